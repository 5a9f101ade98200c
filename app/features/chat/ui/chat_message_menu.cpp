/*
 * Builds two overlays of the chat: the actions menu of a message and the dialog that confirms a
 * deletion. Both put their content in the same painted card and hand it to a popup surface or a
 * veil. The menu is framed from an estimate, trimmed to the card's real height, moved into window
 * coordinates, and only then are its rows given their taps. Callbacks hold the overlay through a
 * guarded pointer, so one that is already gone is skipped, and they close the overlay before they
 * run the caller's function.
 */
#include "features/chat/ui/chat_message_menu.h"

#include "core/texts/texts_table.h"
#include "features/chat/domain/chat_texts.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

namespace {

constexpr int kRowHeight = 48;
constexpr int kMenuWidth = 240;

// The label is a pointer to a member, so the look itself has no language; the text is read from
// the ChatTexts in use when the menu opens.
struct ActionLook {
    QString icon;
    QString ChatTexts::*label;
};

// A new action needs a case both here and in menuActionName: the value returned after the switch
// has no icon and a null label pointer.
ActionLook lookOf(MessageMenuAction action)
{
    switch (action) {
    case MessageMenuAction::reply:
        return {u"assets/new_icons/size24/ic_arrowshape_turn_up_left.svg"_s, &ChatTexts::reply};
    case MessageMenuAction::edit:
        return {u"assets/new_icons/size24/ic_pencil.svg"_s, &ChatTexts::edit};
    case MessageMenuAction::copy:
        return {u"assets/new_icons/size24/ic_square_doubled_up_right.svg"_s, &ChatTexts::copy};
    case MessageMenuAction::select:
        return {u"assets/new_icons/size24/ic_checkmark_circle.svg"_s, &ChatTexts::select};
    case MessageMenuAction::remove:
        return {u"assets/new_icons/size24/ic_trash.svg"_s, &ChatTexts::deleteMessage};
    case MessageMenuAction::mute:
        return {u"assets/new_icons/size24/ic_block.svg"_s, &ChatTexts::forbidWriting};
    case MessageMenuAction::unMute:
        return {u"assets/new_icons/size24/ic_bubble_check.svg"_s, &ChatTexts::allowWriting};
    }
    return {};
}

// One row: a 24 px icon, 8 px, the label, 16 px around.
class MenuRow final : public ui::KitControl {
public:
    MenuRow(QString icon, QString label, QWidget *parent = nullptr)
        : KitControl(parent)
        , m_icon(std::move(icon))
        , m_label(std::move(label))
    {
        setFixedHeight(kRowHeight);
        // Reads the member, as the parameter of the same purpose has been moved from by now.
        setAccessibleName(m_label);
    }
    [[nodiscard]] const QString &label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &colours = ui::appUiColorsOf(this);
        if (states().hovered || states().pressed)
            p.fillRect(rect(), colours.fieldFill);
        // The icon is centred in the height: (48 - 24) / 2 leaves 12 px above and below it.
        ui::paintSvg(p, m_icon, QRectF(16, (height() - 24) / 2.0, 24, 24), colours.iconPrimary);
        // The text starts at 16 + 24 + 8 = 48 and gives up 16 more on the right, hence the 64: a
        // row 240 wide leaves 176 for its label.
        ui::paintText(p, QRectF(48, 0, width() - 64, height()),
                      {m_label, ui::appTextStylesOf(this).regular16, colours.textPrimary,
                       Qt::AlignLeft | Qt::AlignVCenter, 1});
    }

private:
    QString m_icon;
    QString m_label;
};

class MenuCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &colours = ui::appUiColorsOf(this);
        p.setPen(QPen(colours.outlineNeutral, 1));
        p.setBrush(colours.backgroundRaised);
        // A 1 px pen is centred on its path, so half a pixel of inset keeps the whole outline
        // inside the widget and on the pixel grid.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

class Divider final : public QWidget {
public:
    Divider()
    {
        setFixedHeight(1);
        setObjectName(u"menuDivider"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), ui::appUiColorsOf(this).divider);
    }
};

QWidget *divider()
{
    // Created without a parent; the layout it is added to makes the card its owner.
    return new Divider;
}

} // namespace

// These names are also keys: openMessageMenu matches rows to actions by them, so two actions must
// not share one. Note that remove is named "menu_delete".
QString menuActionName(MessageMenuAction action)
{
    switch (action) {
    case MessageMenuAction::reply:
        return u"menu_reply"_s;
    case MessageMenuAction::edit:
        return u"menu_edit"_s;
    case MessageMenuAction::copy:
        return u"menu_copy"_s;
    case MessageMenuAction::select:
        return u"menu_select"_s;
    case MessageMenuAction::remove:
        return u"menu_delete"_s;
    case MessageMenuAction::mute:
        return u"menu_mute"_s;
    case MessageMenuAction::unMute:
        return u"menu_unMute"_s;
    }
    return {};
}

QRect messageMenuFrame(QRect button, QRect body, int actionCount, int width)
{
    // As estimated before the rows exist: 56 a row and 1 a divider between them.
    const int height = 56 * actionCount + std::max(0, actionCount - 1);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge itself.
    const int spaceBelow = body.bottom() + 1 - (button.bottom() + 1);
    // Both sides keep a gap of 12. Three actions are estimated at 56 * 3 + 2 = 170, so the menu
    // opens below with 182 or more free there, and otherwise ends 12 above the button.
    const int top =
        spaceBelow >= height + 12 ? button.bottom() + 1 + 12 : button.top() - height - 12;
    const int right = button.right() + 1 + 12;
    return {right - width, top, width, height};
}

QPointer<ui::PopupSurface> openMessageMenu(QWidget *body, QRect globalButton,
                                           const QList<MessageMenuAction> &actions,
                                           std::function<void(MessageMenuAction)> chosen)
{
    // Without a body or actions nothing is created and the returned pointer is null.
    if (!body || actions.isEmpty())
        return {};
    QWidget *window = body->window();
    const auto &texts = textsOf<ChatTexts>(body);
    auto *card = new MenuCard;
    card->setObjectName(u"messageMenu"_s);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    // One copy of the callback serves the taps of all rows and lives as long as any of them.
    auto shared = std::make_shared<std::function<void(MessageMenuAction)>>(std::move(chosen));
    for (int i = 0; i < actions.size(); ++i) {
        if (i > 0)
            rows->addWidget(divider());
        const ActionLook look = lookOf(actions[i]);
        auto *row = new MenuRow(look.icon, texts.*look.label);
        row->setObjectName(menuActionName(actions[i]));
        rows->addWidget(row);
    }
    const QRect bodyRect(body->mapToGlobal(QPoint(0, 0)), body->size());
    card->adjustSize();
    QRect frame =
        messageMenuFrame(globalButton, bodyRect, int(actions.size()), std::max(200, kMenuWidth));
    // The real rows are shorter than the estimate: keep the edge that touches the button.
    const int real = card->sizeHint().height();
    // Three rows really take 3 * 48 + 2 + 8 = 154, not 170. Above the button the bottom edge stays
    // and the top moves down; below it the top stays and the height shrinks.
    if (frame.top() < globalButton.top())
        frame.setTop(frame.bottom() + 1 - real);
    else
        frame.setHeight(real);
    // The frame was worked out in global coordinates, while the surface is placed inside the
    // window.
    frame.moveTopLeft(window->mapFromGlobal(frame.topLeft()));
    ui::PopupMotion motion;
    motion.startScaleX = motion.startScaleY = 0.9;
    // The origin is relative to the frame: its right edge, at the bottom when the menu sits above
    // the button and at the top otherwise, so it grows from the button's side. The button is
    // mapped too, because the frame is in window coordinates by now.
    motion.origin = QPointF(
        frame.width(),
        frame.top() < window->mapFromGlobal(globalButton.topLeft()).y() ? frame.height() : 0);
    auto *surface = new ui::PopupSurface(window, card, motion);
    QPointer<ui::PopupSurface> guard = surface;
    // Taps are set in a second pass because they capture the guard, which exists only once the
    // surface has taken the card.
    for (auto *row : card->findChildren<MenuRow *>()) {
        const QString name = row->objectName();
        for (MessageMenuAction action : actions)
            if (menuActionName(action) == name)
                row->setOnTap([guard, shared, action] {
                    // Closing animates and deletes the menu later: the row outlives this call.
                    if (guard)
                        guard->close();
                    (*shared)(action);
                });
    }
    // Dismissing closes the menu without calling `chosen`.
    QObject::connect(surface, &ui::PopupSurface::dismissRequested, surface, [guard] {
        if (guard)
            guard->close();
    });
    surface->place(frame);
    surface->open();
    return guard;
}

ui::DialogVeil *confirmMessageDeletion(QWidget *host, int count, std::function<void()> confirmed)
{
    const auto &texts = textsOf<ChatTexts>(host);
    // Any count but 1 gets the wording for several messages.
    const bool single = count == 1;
    auto *card = new MenuCard;
    card->setObjectName(u"deleteMessagesDialog"_s);
    card->setMinimumWidth(300);
    card->setMaximumWidth(600);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    auto *title = new ui::KitLabel(
        single ? texts.deleteOneTitle : texts.deleteManyTitle,
        [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    title->setObjectName(u"deleteTitle"_s);
    auto *question = new ui::KitLabel(
        single ? texts.deleteOneQuestion : texts.deleteManyQuestion,
        [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    question->setObjectName(u"deleteQuestion"_s);
    question->setMaxLines(3);
    auto *remove = new ui::PriorityButton(texts.confirmDelete, ui::PriorityButtonSize::large,
                                          ui::PriorityButtonStyle::danger);
    remove->setObjectName(u"confirmDelete"_s);
    remove->setButtonWidth(-1);
    auto *cancel = new ui::AppTextButton(texts.dismissDelete);
    cancel->setObjectName(u"dismissDelete"_s);
    layout->addWidget(title);
    layout->addWidget(question);
    layout->addSpacing(4);
    layout->addWidget(remove);
    layout->addSpacing(4);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    card->setFixedWidth(360);
    // The veil's callback is needed before the veil exists, so it captures this empty cell, which
    // is filled right after show() returns. Until then the callback does nothing.
    auto shared = std::make_shared<QPointer<ui::DialogVeil>>();
    ui::DialogVeil *veil = ui::DialogVeil::show(host, card, [shared] {
        if (*shared)
            (*shared)->dismiss();
    });
    *shared = veil;
    remove->setOnTap([shared, confirmed = std::move(confirmed)] {
        // The copy on the stack stays valid even if dismissing destroys the button and this
        // closure with it; after the dismissal only the copy is used. An empty function is allowed
        // and just closes the dialog.
        const auto run = confirmed;
        if (*shared)
            (*shared)->dismiss();
        if (run)
            run();
    });
    // Cancelling takes the same way out but leaves `confirmed` uncalled.
    cancel->setOnTap([shared] {
        if (*shared)
            (*shared)->dismiss();
    });
    return veil;
}

} // namespace kelvara::chat

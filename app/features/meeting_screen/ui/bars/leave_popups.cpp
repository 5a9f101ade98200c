/*
 * Builds the two cards over the Leave button and the surface that places them. Each card is a
 * column of equal-width buttons on a rounded background, and reports a press through the callback
 * it was given; it neither closes itself nor leaves the meeting. leaveCardAbove() measures a
 * finished card, so its content must be complete before the call, and hands back a surface that
 * the caller still has to open.
 */
#include "features/meeting_screen/ui/bars/leave_popups.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kPadding = 24;
constexpr int kRadius = 32;
constexpr int kButtonGap = 12;

// Made without a parent: the column's addWidget() hands the button to the card.
ui::PriorityButton *fullWidthButton(const QString &name, const QString &label,
                                    ui::PriorityButtonStyle style, std::function<void()> tap)
{
    auto *button = new ui::PriorityButton(label, ui::PriorityButtonSize::large, style);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    button->setOnTap(std::move(tap));
    return button;
}

QVBoxLayout *cardColumn(QWidget *card)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kButtonGap);
    // Ties the card to its content: the layout keeps it at its size hint, so 332 wide buttons with
    // 24 on each side give a card of 380.
    column->setSizeConstraint(QLayout::SetFixedSize);
    return column;
}

} // namespace

// Works in the coordinates of the button's window. With the button's top-right corner at (1000,
// 700) and a card of 380 by 200, the card starts at (620, 488) and ends at 688, 12 above the
// button.
ui::PopupSurface *leaveCardAbove(QWidget &button, QWidget *card)
{
    QWidget *shownIn = button.window();
    // The card has not been shown yet, so its size is settled here; both the motion's origin and
    // the place depend on it.
    card->adjustSize();
    const QSize size = card->size();
    ui::PopupMotion motion;
    motion.openMs = motion.closeMs = kLeaveCardMs;
    motion.openCurve = motion.closeCurve = ui::backOutCurve();
    motion.fadeCurve = ui::easeInOutCurve();
    motion.startScaleX = motion.startScaleY = 0.85;
    // In the card's own coordinates: its bottom-right corner, the one next to the button.
    motion.origin = QPointF(size.width(), size.height());
    auto *surface = new ui::PopupSurface(shownIn, card, motion);
    // Leaves a press on the button to LeaveButton::tap(), which closes the card itself; counted as
    // outside, it could close the card and the tap then open it again.
    surface->ignoreOutsidePressesOn(&button);
    const QPoint corner = button.mapTo(shownIn, QPoint(button.width(), 0));
    QRect place(corner - QPoint(size.width(), kLeaveCardGap + size.height()), size);
    // A button corner at x = 300 would put the card at -80, so it moves to 0. The inner qMax keeps
    // the upper bound from going negative in a window narrower than the card, which then starts at
    // 0 too.
    place.moveLeft(qBound(0, place.left(), qMax(0, shownIn->width() - size.width())));
    surface->place(place);
    return surface;
}

LeavePopupCard::LeavePopupCard(QWidget *parent)
    : QWidget(parent)
{
    // Keeps what lies outside the rounded corners see-through; paintEvent() fills only the shape
    // itself.
    setAttribute(Qt::WA_TranslucentBackground);
}

void LeavePopupCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The colour is looked up at each paint, so a repaint after a theme change takes the new one.
    painter.fillPath(card, ui::appUiColorsOf(this).cardBackground);
}

// The labels are read once, through parent, with the broadcast flag picking the wording. Each
// button holds its own copy of the callback, so the caller's function need not outlive the
// constructor.
LeaveChoicePopup::LeaveChoicePopup(bool broadcast, const std::function<void(LeaveChoice)> &chosen,
                                   QWidget *parent)
    : LeavePopupCard(parent)
    , m_endForAll(fullWidthButton(u"endForAll"_s,
                                  broadcast ? textsOf<MeetingScreenTexts>(parent).endBroadcast
                                            : textsOf<MeetingScreenTexts>(parent).endMeetingForAll,
                                  ui::PriorityButtonStyle::danger,
                                  [chosen] { chosen(LeaveChoice::finishForAll); }))
    , m_leave(fullWidthButton(u"leaveMeeting"_s,
                              broadcast ? textsOf<MeetingScreenTexts>(parent).leaveBroadcast
                                        : textsOf<MeetingScreenTexts>(parent).leaveMeeting,
                              ui::PriorityButtonStyle::primaryInvert,
                              [chosen] { chosen(LeaveChoice::leave); }))
{
    setObjectName(u"leaveChoicePopup"_s);
    auto *column = cardColumn(this);
    for (auto *button : {m_endForAll, m_leave}) {
        // 380 less 24 on both sides: 332.
        button->setFixedWidth(kWidth - 2 * kPadding);
        column->addWidget(button);
    }
}

// Choice and broadcast together pick one of four questions; a choice other than leave gets the
// wording for ending. The callback receives true for "Yes" and false for "No", and the choice
// itself stays with the caller.
LeaveConfirmPopup::LeaveConfirmPopup(LeaveChoice choice, bool broadcast,
                                     const std::function<void(bool yes)> &answered, QWidget *parent)
    : LeavePopupCard(parent)
    , m_choice(choice)
    , m_message(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
{
    setObjectName(u"leaveConfirmPopup"_s);
    const bool leave = choice == LeaveChoice::leave;
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(parent);
    if (leave && broadcast)
        m_message->setText(texts.leaveBroadcastQuestion);
    else if (leave)
        m_message->setText(texts.leaveMeetingQuestion);
    else if (broadcast)
        m_message->setText(texts.endBroadcastForAllQuestion);
    else
        m_message->setText(texts.endMeetingForAllQuestion);
    m_message->setObjectName(u"leaveQuestion"_s);
    m_message->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    auto *column = cardColumn(this);
    const int inner = kWidth - 2 * kPadding;
    // The text must be set before this: the height is what the question needs when wrapped at 332,
    // and a longer translation makes a taller card.
    m_message->setFixedSize(inner, m_message->heightForWidth(inner));
    column->addWidget(m_message);
    // A spacer adds to the layout's own spacing: 8 here and the usual 12 leave 20 between the
    // question and "Yes".
    column->addSpacing(20 - kButtonGap);
    // Ending for all is what cannot be undone: its "Yes" is the danger one.
    auto *yes =
        fullWidthButton(u"leaveYes"_s, texts.yes,
                        leave ? ui::PriorityButtonStyle::primary : ui::PriorityButtonStyle::danger,
                        [answered] { answered(true); });
    auto *no = fullWidthButton(u"leaveNo"_s, texts.no, ui::PriorityButtonStyle::primaryInvert,
                               [answered] { answered(false); });
    // The keyboard starts on the safe answer.
    setFocusProxy(no);
    // "Yes" lies above "No", though the keyboard starts on the lower one.
    for (auto *button : {yes, no}) {
        button->setFixedWidth(inner);
        column->addWidget(button);
    }
}

// The question as shown, in the language the card was built with.
QString LeaveConfirmPopup::message() const
{
    return m_message->text();
}

} // namespace kelvara::room

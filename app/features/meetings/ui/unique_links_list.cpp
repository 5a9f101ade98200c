/*
 * Shows the issued links as cards with ticks, under a header that selects them all and opens a
 * menu for the selection. The selection lives in the bloc: ticks send events, and render() sets
 * the header and rows from the state. The cards are rebuilt only when the links or the selection
 * differ from those last drawn, or after a language change. The menu reports through one close
 * callback, which takes the dialog down first and then passes the choice, if there is one, to the
 * owner's actions.
 */
#include "features/meetings/ui/unique_links_list.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "features/meetings/ui/card_modal.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::unique_links_event;
constexpr int kMenuMaxHeight = 264;
constexpr int kMenuWidth = 400;

ui::KitLabel *label(const QString &text, bool secondary)
{
    auto *shown = new ui::KitLabel(
        text,
        [secondary](const QWidget *w) {
            return secondary ? ui::appTextStylesOf(w).regular12 : ui::appTextStylesOf(w).medium14;
        },
        [secondary](const QWidget *w) {
            return secondary ? ui::appUiColorsOf(w).textSecondary
                             : ui::appUiColorsOf(w).textPrimary;
        });
    shown->setMaxLines(1);
    return shown;
}

// A raised card around one link.
class LinkCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A plain QWidget draws no rounded background, so the card fills one here. The colour is read
    // from the theme at each paint, so a repaint is enough to pick up a new one.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::appUiColorsOf(this).cardBackground);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// "Until" and the expiry in the language's short month form, as "31 Dec 2025, 23:59".
QString untilText(const QWidget *context, const QDateTime &expiry)
{
    // QLocale supplies the month names in the app's language, which QDateTime's own toString()
    // would not follow. Any language other than Russian gets the English form.
    const QLocale locale(languageOf(context) == Language::ru ? QLocale::Russian : QLocale::English);
    return textsOf<UniqueLinksTexts>(context).until +
           locale.toString(expiry.toLocalTime(), u"d MMM yyyy, HH:mm"_s);
}

// Every control here ends in close: the cross with nullopt, the three buttons with their action.
// The caller can so tell a plain dismissal from a choice.
QWidget *menuContent(const UniqueLinksTexts &texts, qsizetype count,
                     std::function<void(std::optional<SelectedInvitesAction>)> close)
{
    auto *content = new QWidget;
    content->setObjectName(u"selectedLinksMenu"_s);
    content->setMaximumHeight(kMenuMaxHeight);
    // The closing bracket is added here, so the opening one has to come from the text itself; with
    // three links the title ends in "3)".
    auto *title = label(texts.selectedLinks + QString::number(count) + u")"_s, false);
    title->setObjectName(u"selectedLinksTitle"_s);
    auto *cross = new ui::SvgIconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20);
    cross->setObjectName(u"selectedLinksClose"_s);
    cross->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    cross->setOnTap([close] { close(std::nullopt); });
    auto *header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(cross);
    // Capturing by reference works because this helper is called only while the function runs. The
    // tap handler inside it runs later and so holds its own copies of close and action.
    const auto entry = [&](const QString &name, const QString &text, ui::PriorityButtonStyle style,
                           const QString &icon, SelectedInvitesAction action) {
        auto *button = new ui::PriorityButton(text, ui::PriorityButtonSize::medium, style);
        button->setObjectName(name);
        button->setButtonWidth(-1);
        // The text-file entry passes no icon and stays without one.
        if (!icon.isEmpty())
            button->setIconAsset(icon);
        button->setOnTap([close, action] { close(action); });
        return button;
    };
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(entry(u"selectedLinksCopy"_s, texts.copyByList,
                            ui::PriorityButtonStyle::secondary,
                            u"assets/new_icons/size20/ic_copy.svg"_s, SelectedInvitesAction::copy));
    column->addWidget(entry(u"selectedLinksFile"_s, texts.createTextFile,
                            ui::PriorityButtonStyle::secondary, {},
                            SelectedInvitesAction::createTxt));
    column->addWidget(new ui::ListDivider);
    column->addWidget(entry(u"selectedLinksDelete"_s, texts.remove, ui::PriorityButtonStyle::danger,
                            u"assets/new_icons/size20/ic_trash.svg"_s,
                            SelectedInvitesAction::remove));
    return content;
}

} // namespace

UniqueLinksList::UniqueLinksList(std::shared_ptr<UniqueLinksBloc> links, Actions actions,
                                 QWidget *parent)
    : QWidget(parent)
    , m_links(std::move(links))
    , m_actions(std::move(actions))
    , m_all(new ui::LabeledCheckbox(false, {}))
    , m_menuButton(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                          ui::PriorityButtonStyle::secondary))
    , m_rows(new QVBoxLayout)
{
    setObjectName(u"uniqueLinksList"_s);
    m_all->setObjectName(u"linksSelectAll"_s);
    // No link together with a value stands for the whole list: true when the box is ticked, false
    // when it is cleared.
    m_all->setOnChanged([this](bool all) { m_links->add(event::SelectInvite{std::nullopt, all}); });
    m_menuButton->setObjectName(u"linksMenu"_s);
    m_menuButton->setFixedSize(168, 40);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 0, 0);
    header->addWidget(m_all);
    header->addStretch(1);
    header->addWidget(m_menuButton);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(header);
    column->addLayout(m_rows);

    m_links->watch(this, [this](const models::UniqueLinksBlocState &s) { render(s); });
    onLanguageChange(this, [this] {
        // m_shown does not record the language, so equal lists would otherwise keep cards with the
        // old expiry text. The menu button needs no reset, as render() sets its label each time.
        m_shown.reset();
        render(m_links->state());
    });
}

void UniqueLinksList::render(const models::UniqueLinksBlocState &state)
{
    const UniqueLinksTexts &texts = textsOf<UniqueLinksTexts>(this);
    const qsizetype selected = state.selectedInvites.size();
    setVisible(!state.invites.isEmpty());
    // An empty list would compare 0 with 0, so the first test keeps the box unticked then. With
    // three links, three selected tick it and two do not.
    m_all->setValue(!state.invites.isEmpty() && selected == state.invites.size());
    m_menuButton->setLabel(selected == 0
                               ? texts.selectedNone
                               : texts.selectedCount + QString::number(selected) + u")"_s);
    // With nothing selected the tap gets an empty function, so the button does not open a menu for
    // zero links. Spelling out std::function gives the two branches of the conditional a common
    // type.
    m_menuButton->setOnTap(selected == 0 ? std::function<void()>() : [this] { openMenu(); });
    renderRows(state.invites, state.selectedInvites);
}

void UniqueLinksList::renderRows(const QList<models::UniqueLinkEntity> &invites,
                                 const QList<models::UniqueLinkEntity> &selected)
{
    // The selection is compared too, as it sets the ticks; a change to one tick therefore rebuilds
    // all the cards.
    auto shown = std::make_pair(invites, selected);
    if (m_shown == shown)
        return;
    m_shown = std::move(shown);
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // The layout item does not own its widget, so both are removed. A tick inside a card can
        // lead to this very rebuild, and deferring the deletion keeps the checkbox alive until its
        // handler has returned.
        if (QWidget *gone = item->widget())
            gone->deleteLater();
        delete item;
    }
    for (const models::UniqueLinkEntity &invite : invites) {
        auto *card = new LinkCard;
        card->setObjectName(u"uniqueLink:"_s + invite.link);
        auto *tick = new ui::LabeledCheckbox(selected.contains(invite), {});
        tick->setObjectName(u"uniqueLinkTick"_s);
        // The event names the link and leaves the second value empty, so the box's new state is
        // not passed on. What the card shows next comes from the bloc's selection when the rows
        // are drawn again.
        tick->setOnChanged([this, invite](bool) {
            m_links->add(event::SelectInvite{invite, std::nullopt});
        });
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(label(invite.link, false));
        lines->addWidget(label(untilText(this, invite.linkExpiredAt), true));
        auto *copy = new ui::SvgIconButton(u"assets/new_icons/size20/ic_copy.svg"_s, 20);
        copy->setObjectName(u"uniqueLinkCopy"_s);
        copy->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        // Acts on this link alone, whatever is ticked, and hands over a list of one code.
        // Actions::copy has to be set, as calling an empty function throws.
        copy->setOnTap([this, code = invite.link] { m_actions.copy({code}); });
        auto *line = new QHBoxLayout(card);
        line->setContentsMargins(16, 12, 16, 12);
        line->setSpacing(12);
        line->addWidget(tick);
        line->addLayout(lines, 1);
        line->addWidget(copy);
        m_rows->addWidget(card);
    }
}

void UniqueLinksList::openMenu()
{
    // Taken once, so the title keeps the count from the moment of opening.
    const qsizetype count = m_links->state().selectedInvites.size();
    // The content needs close before showCardModal() has returned the function that takes the
    // dialog down. This shared holder bridges the gap: it starts empty, close keeps a pointer to
    // it, and the assignment at the end fills it.
    auto dismiss = std::make_shared<std::function<void()>>();
    auto close = [self = QPointer(this), dismiss](std::optional<SelectedInvitesAction> action) {
        if (*dismiss)
            (*dismiss)();
        // The dialog is dismissed before the owner hears of the choice, so a handler that opens
        // its own dialog does not find the menu in the way. Nothing is passed on if the list is
        // gone, the menu was closed without an action, or chosen was left unset.
        if (self && action && self->m_actions.chosen)
            self->m_actions.chosen(*action);
    };
    *dismiss =
        showCardModal(this, menuContent(textsOf<UniqueLinksTexts>(this), count, close), kMenuWidth);
}

} // namespace kelvara::meetings

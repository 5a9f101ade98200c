/*
 * Builds the two cards of the meeting lists and fills them with a meeting. A constructor lays out
 * the controls without a meeting; setRoom or setItem then stores the entity and writes the texts
 * from it, and a language change writes them again from the same copy. The cards' tap and menu
 * handlers read the stored entity when they run, so a card can be given another meeting without
 * being wired again. The star differs: its handler carries its own copy of the room, which setRoom
 * renews. Actions may be left empty, but the clock is called without a check and must be set.
 */
#include "features/meetings/ui/meeting_room_cards.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/meeting_card_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

constexpr int kCardRadius = 16;
enum class MenuEntry { copy, remove };

ui::KitLabel *titleLabel()
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    label->setMaxLines(1);
    // Presses on the title go to the card beneath it, so a tap there still opens the meeting.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ui::KitLabel *lineLabel(const char *name)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    label->setMaxLines(1);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ui::PriorityButton *fullWidthButton(const char *name)
{
    auto *button =
        new ui::PriorityButton({}, ui::PriorityButtonSize::small, ui::PriorityButtonStyle::primary);
    button->setButtonWidth(-1);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void paintCard(ui::KitControl &card)
{
    const ui::AppUiColors &colours = ui::appUiColorsOf(&card);
    ui::fillRoundedRect(card, kCardRadius,
                        card.states().hovered ? colours.fillSecondary : colours.cardBackground);
}

} // namespace

// Has to run again whenever the room changes, because the tap handler keeps a copy of the room it
// was given. The branch that sets an empty handler matters on a reused card: it drops the one left
// by an earlier permanent room.
void showRoomStar(ui::SvgIconButton &star, const models::RoomItemEntity &room,
                  const RoomAction &toggle)
{
    // A missing flag counts as false: with isFavorite true and isPermanent unset, the star stays
    // an outline and takes no tap.
    const bool permanent = room.isPermanent.value_or(false);
    const bool favourite = room.isFavorite.value_or(false);
    star.setAsset(favourite && permanent ? ui::KelvaraIcons::star_f.asset()
                                         : ui::KelvaraIcons::star.asset());
    // A temporary room's star is only a mark: it cannot become a favourite.
    if (permanent && toggle)
        star.setOnTap([toggle, room] { toggle(room); });
    else
        star.setOnTap({});
}

QString displayTitleOf(const models::RoomItemEntity &room)
{
    return room.title.isEmpty() ? room.roomId : room.title;
}

MeetingRoomCard::MeetingRoomCard(RoomCardKind kind, RoomCardActions actions,
                                 std::function<QDateTime()> now, QWidget *parent)
    : KitControl(parent)
    , m_kind(kind)
    , m_actions(std::move(actions))
    , m_now(std::move(now))
    , m_title(titleLabel())
    , m_star(new ui::SvgIconButton(ui::KelvaraIcons::star.asset(), 24))
    , m_visited(lineLabel("cardVisited"))
    , m_duration(lineLabel("cardDuration"))
    , m_button(fullWidthButton(kind == RoomCardKind::details ? "cardMore" : "cardConnect"))
{
    // The lists pass kHeight to their pane as the row height, so the card must stand at exactly
    // that height.
    setFixedHeight(kHeight);
    m_title->setObjectName(u"cardTitle"_s);
    m_star->setObjectName(u"cardStar"_s);
    m_star->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    setOnTap([this] {
        if (m_actions.open)
            m_actions.open(m_room);
    });
    // The action is picked at tap time by reference from m_actions; only the details kind leads
    // somewhere other than a tap on the card.
    m_button->setOnTap([this] {
        const RoomAction &action =
            m_kind == RoomCardKind::details ? m_actions.showDetails : m_actions.open;
        if (action)
            action(m_room);
    });

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(m_title, 1);
    top->addWidget(m_star);
    // The details kind has no menu: m_menu stays null, and showTexts stops before the entries.
    if (m_kind != RoomCardKind::details) {
        m_menu = new ui::PopupMenuPanel(
            [](bool) {
                auto *dots = new ui::SvgIcon(ui::KelvaraIcons::dots_v.asset(), {}, 20);
                dots->setTintFrom(
                    [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
                dots->setCursor(Qt::PointingHandCursor);
                return dots;
            },
            {}, [this](const QVariant &entry) { chooseFromMenu(entry); }, {.menuWidth = 280});
        m_menu->setObjectName(u"cardMenu"_s);
        top->addWidget(m_menu);
    }
    // The controls were made without a parent. This layout belongs to the card, so adding them
    // here, the top row's included, makes them the card's children.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(m_visited);
    column->addSpacing(4);
    column->addWidget(m_duration);
    column->addSpacing(12);
    column->addWidget(m_button);
    onLanguageChange(this, [this] { showTexts(); });
}

// The room is stored first, since the star and the texts are both filled from m_room. The object
// name follows the room too: id "abc" gives "roomCard:abc".
void MeetingRoomCard::setRoom(models::RoomItemEntity room)
{
    m_room = std::move(room);
    setObjectName(u"roomCard:"_s + m_room.roomId);
    showRoomStar(*m_star, m_room, m_actions.toggleFavourite);
    showTexts();
}

// Writes all that depends on the language or the clock. The last visit is worded against m_now()
// at this moment and does not change until the next call.
void MeetingRoomCard::showTexts()
{
    const MeetingListsTexts &texts = textsOf<MeetingListsTexts>(this);
    setToolTip(texts.connectToCall);
    m_title->setText(displayTitleOf(m_room));
    m_visited->setText(visitedText(m_room.lastVisited, m_now(), texts));
    m_duration->setText(
        texts.duration + u": "_s +
        meetingDurationText(m_room.duration, texts, LocalizedTexts(languageOf(this))));
    m_button->setLabel(m_kind == RoomCardKind::details ? texts.more : texts.connect);
    if (!m_menu)
        return;
    const QString &removeText = m_kind == RoomCardKind::favouritesMenu ? texts.removeFromFavourites
                                                                       : texts.removeFromHistory;
    // The entries are set anew each time so their labels follow the language; their values are
    // what chooseFromMenu compares.
    m_menu->setEntries({
        ui::MenuActionItem{.value = int(MenuEntry::copy),
                           .label = texts.copyMeetingLink,
                           .leadingAsset = ui::KelvaraIcons::chain_link.asset(),
                           .name = u"cardCopyLink"_s},
        ui::MenuActionItem{.value = int(MenuEntry::remove),
                           .label = removeText,
                           .leadingAsset = ui::KelvaraIcons::trash.asset(),
                           .name = u"cardRemove"_s},
    });
}

// Whatever is not the copy entry counts as remove, so a third menu entry would need its own case
// here. The copy entry's value is 0, which is also what toInt gives for a value it cannot convert.
void MeetingRoomCard::chooseFromMenu(const QVariant &entry)
{
    const RoomAction &action =
        entry.toInt() == int(MenuEntry::copy) ? m_actions.copyLink : m_actions.remove;
    if (action)
        action(m_room);
}

void MeetingRoomCard::paintEvent(QPaintEvent *)
{
    paintCard(*this);
}

PlannedMeetingCard::PlannedMeetingCard(
    std::function<void(const models::RoomPlannedItemEntity &)> open, std::function<QDateTime()> now,
    QWidget *parent)
    : KitControl(parent)
    , m_open(std::move(open))
    , m_now(std::move(now))
    , m_title(titleLabel())
    , m_when(lineLabel("cardPlanned"))
    , m_button(fullWidthButton("cardConnect"))
{
    setFixedHeight(kHeight);
    m_title->setObjectName(u"cardTitle"_s);
    // The card and its button share this handler. It captures only the card, so it opens whichever
    // item is stored at the tap.
    const auto openItem = [this] {
        if (m_open)
            m_open(m_item);
    };
    setOnTap(openItem);
    m_button->setOnTap(openItem);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(4);
    column->addWidget(m_when);
    column->addSpacing(12);
    column->addWidget(m_button);
    onLanguageChange(this, [this] { showTexts(); });
}

void PlannedMeetingCard::setItem(models::RoomPlannedItemEntity item)
{
    m_item = std::move(item);
    setObjectName(u"plannedCard:"_s + m_item.roomId);
    showTexts();
}

void PlannedMeetingCard::showTexts()
{
    const MeetingListsTexts &texts = textsOf<MeetingListsTexts>(this);
    // A planned meeting without a title shows an empty line; unlike the room card, it does not
    // fall back to the room id.
    m_title->setText(m_item.title.value_or(QString()));
    m_when->setText(plannedText(m_item.nextScheduledDate, m_now(), texts));
    m_button->setLabel(texts.connect);
}

void PlannedMeetingCard::paintEvent(QPaintEvent *)
{
    paintCard(*this);
}

} // namespace kelvara::meetings

/*
 * Draws a scrolling row of cards, the main hall and then the rooms offered to the user, with a
 * close button in front for moderators. A change of rooms, lists or language runs render, which
 * reuses the cards by position, places the arrows and hands the selected card to the scroll
 * follower. Taps go back as events, to the meeting holder for moving and to the rooms holder for
 * closing. The arrows follow the scroll bar, so changes of its value or range, and a resize of the
 * strip, place them again.
 */
#include "features/participants/ui/breakout/session_rooms_strip.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/domain/session_room_texts.h"
#include "features/participants/ui/breakout/session_room_dialogs.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/lists/navigation_list_item.h"
#include "ui_kit/layout/scroll_into_view.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

constexpr int kGap = 8;

} // namespace

SessionRoomsStrip::SessionRoomsStrip(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                                     QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_sessions(sessions)
    , m_scroller(new QScrollArea(this))
    , m_row(new QWidget)
    , m_cards(new QHBoxLayout(m_row))
    , m_close(ui::PriorityButton::iconOnly(
          u"assets/new_icons/size24/ic_grid_1x2_shape_badge_xmark.svg"_s,
          ui::PriorityButtonSize::large, ui::PriorityButtonStyle::primary, m_row))
    , m_mainHall(new ui::NavigationListItem({}, m_row))
    , m_left(new ui::SessionRoomsHeaderAction(true, this))
    , m_right(new ui::SessionRoomsHeaderAction(false, this))
    , m_scrolling(new QVariantAnimation(this))
    , m_follow(new ui::ScrollIntoViewOnChange(*m_scroller, Qt::Horizontal))
{
    setObjectName(u"sessionRoomsStrip"_s);
    setFixedHeight(ui::NavigationListItem::kHeight);
    m_close->setObjectName(u"closeSessionRooms"_s);
    m_close->setCornerRadius(ui::priorityMetrics(ui::PriorityButtonSize::large).height / 2.0);
    m_close->setOnTap([this] { confirmClose(); });
    auto *hint = ui::HintTooltip::attach(m_close, {});
    localizeText(hint, &ui::HintTooltip::setMessage, &ParticipantsTexts::closeSessionRooms);
    m_mainHall->setObjectName(u"sessionRoomsMainHall"_s);
    m_mainHall->setOnTap([this] { m_meeting.add(event::MoveToCommonRoom{}); });

    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(kGap);
    m_cards->addWidget(m_close, 0, Qt::AlignVCenter);
    m_cards->addWidget(m_mainHall);
    // Stays the last item. It takes the spare width, so a few cards keep to the left when the row
    // is stretched to the width of the strip.
    m_cards->addStretch();
    m_row->setAttribute(Qt::WA_TranslucentBackground);
    m_scroller->setObjectName(u"sessionRoomsScroller"_s);
    m_scroller->setWidget(m_row);
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The bar is hidden but still holds the scroll position; the arrows and the animation work
    // through it.
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setStyleSheet(u"background: transparent"_s);
    auto *fill = new QHBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_scroller);

    m_left->setObjectName(u"sessionRoomsScrollLeft"_s);
    m_right->setObjectName(u"sessionRoomsScrollRight"_s);
    m_left->setOnTap([this] { scrollBy(-kScrollStep); });
    m_right->setOnTap([this] { scrollBy(kScrollStep); });
    m_scrolling->setDuration(kScrollMs);
    m_scrolling->setEasingCurve(QEasingCurve::InOutCubic);
    QScrollBar *bar = m_scroller->horizontalScrollBar();
    // The animation moves the bar itself, so the arrows learn of it through valueChanged, just as
    // for other scrolling.
    connect(m_scrolling, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant &value) { bar->setValue(value.toInt()); });
    connect(bar, &QScrollBar::valueChanged, this, [this] { placeArrows(); });
    // Cards that come or go can change the range while the value stays the same. The new range may
    // also arrive after render has placed the arrows, once the row has been laid out again.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { placeArrows(); });

    onLanguageChange(this, [this] { render(m_meeting.state()); });
    m_meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.rooms, state.lists};
        },
        [this](const auto &) { render(m_meeting.state()); });
}

// Grows the row until it has a card at this position. render asks for positions in rising order,
// so a call makes at most one card.
ui::NavigationListItem *SessionRoomsStrip::card(int index)
{
    while (m_rooms.size() <= index) {
        auto *made = new ui::NavigationListItem({}, m_row);
        // count() - 1 is the place just before the stretch. With the close button, the main hall
        // and the stretch the count is 3, so the first room card goes in at 2.
        m_cards->insertWidget(m_cards->count() - 1, made);
        m_rooms.append(made);
    }
    return m_rooms[index];
}

void SessionRoomsStrip::render(const models::RoomNewState &state)
{
    const Language language = languageOf(this);
    const models::ParticipantMeta &own = localParticipantMetaOf(state);
    const bool moderator = isModerator(own);
    const QString &current = own.subRoomId;
    const bool transitions = mainRoomMetaOrDefault(state).allowRoomTransition;
    m_close->setVisible(moderator);
    // An empty sub-room id means the user is in the main hall, so this card is the selected one.
    m_mainHall->setContent(
        {.title = textsIn<ParticipantsTexts>(language).mainHall,
         .subtitle = participantCountText(state.lists.participantsWithoutSubRooms.size(), language),
         .leadingAsset = u"assets/new_icons/size24/ic_person_head_crop_doubled.svg"_s,
         .selected = current.isEmpty()});

    int shown = 0;
    int selected = 0; // the main hall's place
    ui::NavigationListItem *selectedCard = m_mainHall;
    for (qsizetype i = 0; i < state.lists.sessionRooms.size(); ++i) {
        const models::SessionRoomEntity &room = state.lists.sessionRooms[i];
        // A skipped room gets no card but still uses up its number, since titles count with i and
        // cards with shown. If the second of three rooms is skipped, the cards at 0 and 1 get the
        // title numbers 1 and 3.
        if (!isSessionRoomOffered(room, current, moderator, transitions))
            continue;
        const bool mine = room.id == current;
        ui::NavigationListItem *item = card(shown++);
        // A reused card may have stood for another room before, so its name, content and tap
        // handler are all set anew.
        item->setObjectName(u"sessionRoomCard:"_s + room.id);
        // The megaphone marks a room that called a moderator, and only moderators and the people
        // in that room see it.
        item->setContent(
            {.title = sessionRoomTitle(room, i + 1, language),
             .subtitle = participantCountText(room.participants.size(), language),
             .trailingAsset = room.isModeratorCalled && (mine || moderator)
                                  ? std::optional(u"assets/new_icons/size24/ic_megaphone.svg"_s)
                                  : std::nullopt,
             .selected = mine});
        if (mine) {
            // shown was already raised when the card was fetched, so the first room card gives 1
            // and 0 remains the main hall's.
            selected = shown;
            selectedCard = item;
        }
        // Copied for the handler, because room refers into the state and the tap comes later.
        const QString id = room.id;
        item->setOnTap([this, id] { m_meeting.add(event::MoveToSubRoom{id}); });
        item->show();
    }
    // Cards no longer needed go; the one tapped may be the sender of this state.
    while (m_rooms.size() > shown) {
        ui::NavigationListItem *gone = m_rooms.takeLast();
        // The layout gives a hidden widget no room, so the gap closes without waiting for the
        // deletion.
        gone->hide();
        gone->deleteLater();
    }
    placeArrows();
    m_follow->update(selected, selectedCard);
}

void SessionRoomsStrip::confirmClose()
{
    openCloseSessionRoomsDialog(window(), [this](bool close) {
        // On a no nothing is added. The event's namespace is written out because the short name
        // event stands for the meeting events in this code.
        if (close)
            m_sessions.add(models::room_sessions_event::CloseSubRooms{});
    });
}

// Starts from where the bar is now, even in the middle of a scroll, so a quick second tap adds its
// step to the current position and not to the earlier target.
void SessionRoomsStrip::scrollBy(int step)
{
    QScrollBar *bar = m_scroller->horizontalScrollBar();
    m_scrolling->stop();
    m_scrolling->setStartValue(bar->value());
    // Keeps the target within the bar's range: from 30, a step of -100 ends at 0.
    m_scrolling->setEndValue(std::clamp(bar->value() + step, 0, bar->maximum()));
    m_scrolling->start();
}

// An arrow is visible only while there is something to scroll to on its side. When all the cards
// fit, the maximum is 0 and both are hidden.
void SessionRoomsStrip::placeArrows()
{
    const QScrollBar *bar = m_scroller->horizontalScrollBar();
    m_left->setVisible(bar->value() > 0);
    m_right->setVisible(bar->value() < bar->maximum());
    const int top = (height() - m_left->height()) / 2;
    // The arrows' circles sit 8 px inside the strip; their shadow margin hangs over its ends.
    m_left->move(-16, top);
    // Mirrors the left arrow. In a strip 800 wide, an arrow 64 wide goes to 752 and ends at 816,
    // 16 past the edge.
    m_right->move(width() - m_right->width() + 16, top);
    // The arrows and the scroller are siblings that overlap, so the arrows are raised to stay on
    // top of it.
    m_left->raise();
    m_right->raise();
}

// The layout holds only the scroller. The arrows are placed by hand from the strip's width and
// height, so a new size has to place them again.
void SessionRoomsStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeArrows();
}

} // namespace kelvara::room

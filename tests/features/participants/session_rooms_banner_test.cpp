// The breakout-room banner over the stage on the meeting page, over a scripted meeting holder:
// the strip's cards, who sees which room, its moves and close, its arrows; the invitation card.
#include "features/meeting_screen/room_screen_fixture.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/participants/domain/session_room_texts.h"
#include "features/participants/ui/breakout/session_room_invitation_card.h"
#include "features/participants/ui/breakout/session_rooms_strip.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/lists/navigation_list_item.h"
#include "ui_kit/dialogs/exit_question.h"
#include "ui_kit/layout/scroll_into_view.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
using models::ParticipantPermissions;
using models::RoomNewState;
using models::SessionRoomEntity;
using ui::NavigationListItem;

// Handed to the local participant where a test needs a moderator; an empty permission list in its
// place makes a plain participant.
const models::PermissionList kModerator{ParticipantPermissions::modifyPermissions,
                                        ParticipantPermissions::moderateRoom};

// Parentheses pick QList's size constructor, so this gives `count` default-constructed people.
// That is enough here, because the cards show how many there are and not who they are.
QList<models::ParticipantWithMeta> people(int count)
{
    return QList<models::ParticipantWithMeta>(count);
}

// A test starts with Ann on the meeting page and no breakout rooms running. It then edits the
// scripted state through meeting->change() and calls settle() before it looks at the widgets.
class SessionRoomsBannerTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        startAs(u"ann"_s, uR"({"displayName": "Ann"})"_s);
        // The width matters to the arrow tests: four cards must fit into it and eleven must not.
        page->resize(1000, 740);
        showMeetingPage({.meeting = meeting.get(),
                         .hardware = &devices,
                         .settings = settings.get(),
                         .sessions = sessions.get()});
        settle();
    }

    // Three rooms running: an unnamed one with one person, "Design" with two calling a
    // moderator, and an unnamed empty one; four people in the main hall.
    void threeRooms(const QString &mine, bool moderator, bool transitions = false)
    {
        // Writes all the fields that decide what the strip shows, permissions included, so it can
        // be called again with another role and nothing of the previous one is left. The
        // invitation flag is not touched.
        meeting->change([&](RoomNewState &s) {
            s.rooms.roomMeta.isSubRoomsStarted = true;
            s.rooms.roomMeta.allowRoomTransition = transitions;
            s.rooms.localParticipantMeta.subRoomId = mine;
            s.rooms.localParticipantMeta.permissions =
                moderator ? kModerator : models::PermissionList{};
            s.lists.participantsWithoutSubRooms = people(4);
            // The position in this list gives an unnamed room its number: r1 is "Room 1" and r3 is
            // "Room 3", although the named room between them shows no number.
            s.lists.sessionRooms = {SessionRoomEntity{u"r1"_s, {}, people(1), false},
                                    SessionRoomEntity{u"r2"_s, u"Design"_s, people(2), true},
                                    SessionRoomEntity{u"r3"_s, {}, {}, false}};
        });
        settle();
    }
    // Turns the visible cards into text: title, " | ", subtitle, then " *" for the selected card
    // and " !" for one with a trailing asset. A selected, calling room of two reads "Design | 2
    // participants * !".
    [[nodiscard]] QStringList cards() const
    {
        // Hidden cards are skipped, so an expected list also proves that no other room shows. The
        // strip itself must exist, as its pointer is used unchecked.
        QStringList shown;
        for (auto *card : find<room::SessionRoomsStrip>(u"sessionRoomsStrip"_s)
                              ->findChildren<NavigationListItem *>())
            if (card->isVisible())
                shown.append(card->content().title + u" | "_s + card->content().subtitle +
                             (card->content().selected ? u" *"_s : QString()) +
                             (card->content().trailingAsset ? u" !"_s : QString()));
        return shown;
    }
    // A null control fails the test, but ASSERT returns from this helper alone: the lines after
    // the tap in the test still run.
    void tap(QWidget *control) const
    {
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        settle();
    }
    // False both for a widget that does not exist and for one that is hidden, itself or through a
    // parent, so a test need not know which of the two the page does.
    bool shown(const QString &name) const
    {
        auto *widget = find(name);
        return widget && widget->isVisible();
    }

    // The page is given its address in SetUp, so it has to live in the fixture and not in a local
    // variable there.
    ScriptedHardware devices{models::HardwareBlocState{}};
};

// Cards, counts, selection and the megaphone by role: a moderator sees every room, a
// participant without moves only the own one, which keeps its number from the full list.
TEST_F(SessionRoomsBannerTest, TheStripShowsTheRoomsEachUserMayEnter)
{
    EXPECT_FALSE(shown(u"sessionRoomsBanner"_s)) << "nothing while rooms are not running";
    // An empty `mine` means the main hall. The megaphone depends on the viewer: Design calls in
    // all five cases, yet the participant in r1 who may move sees its card without "!", while a
    // moderator or somebody inside Design sees the mark.
    const struct {
        const char *what;
        QString mine;
        bool moderator;
        bool transitions;
        QStringList cards;
    } cases[] = {
        {"moderator in the main hall",
         {},
         true,
         false,
         {u"Main hall | 4 participants *"_s, u"Room 1 | 1 participant"_s,
          u"Design | 2 participants !"_s, u"Room 3 | 0 participants"_s}},
        {"participant in the main hall", {}, false, false, {u"Main hall | 4 participants *"_s}},
        {"participant in the third room",
         u"r3"_s,
         false,
         false,
         {u"Main hall | 4 participants"_s, u"Room 3 | 0 participants *"_s}},
        {"participant in the calling room",
         u"r2"_s,
         false,
         false,
         {u"Main hall | 4 participants"_s, u"Design | 2 participants * !"_s}},
        {"participant with moves allowed",
         u"r1"_s,
         false,
         true,
         {u"Main hall | 4 participants"_s, u"Room 1 | 1 participant *"_s,
          u"Design | 2 participants"_s, u"Room 3 | 0 participants"_s}},
    };
    // All cases run on one page, so the strip has to add, drop and reselect cards as the role
    // changes, not just build them right the first time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        threeRooms(c.mine, c.moderator, c.transitions);
        EXPECT_TRUE(shown(u"sessionRoomsStrip"_s));
        EXPECT_EQ(cards(), c.cards);
        EXPECT_EQ(shown(u"closeSessionRooms"_s), c.moderator);
    }
    // The last case left a participant in r1; the picture and the taps below need the moderator in
    // the main hall again.
    threeRooms({}, true);
    grabToPng(*find(u"sessionRoomsBanner"_s), u"session_rooms_strip_moderator"_s);

    // Drops whatever was sent earlier, so that the comparison below holds the two taps alone.
    meeting->sent.clear();
    tap(find(u"sessionRoomCard:r2"_s));
    tap(find(u"sessionRoomsMainHall"_s)); // also when it is the selected one
    // Events are compared as text and in order. The scripted meeting does not carry out the move
    // to r2, so the main hall is still the selected card when it is tapped, and the tap must send
    // its event all the same.
    EXPECT_EQ(meeting->sent, (QStringList{toText(event::MoveToSubRoom{u"r2"_s}),
                                          toText(event::MoveToCommonRoom{})}));
    // After a move the selection follows the own metadata.
    meeting->change([](RoomNewState &s) { s.rooms.localParticipantMeta.subRoomId = u"r2"_s; });
    settle();
    EXPECT_TRUE(find<NavigationListItem>(u"sessionRoomCard:r2"_s)->content().selected);
    EXPECT_FALSE(find<NavigationListItem>(u"sessionRoomsMainHall"_s)->content().selected);
}

// Russian picks the form by the last digits: 21 goes with the singular like 1, 2 takes the second
// form, 5 and 0 the third. English has the singular for 1 alone, so 0 is "participants".
TEST_F(SessionRoomsBannerTest, ParticipantCountsTakeTheLanguagesPluralForms)
{
    const struct {
        qsizetype count;
        Language language;
        QString text;
    } cases[] = {
        {0, Language::en, u"0 participants"_s}, {1, Language::en, u"1 participant"_s},
        {2, Language::ru, u"2 участника"_s},    {5, Language::ru, u"5 участников"_s},
        {21, Language::ru, u"21 участник"_s},   {0, Language::ru, u"0 участников"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(room::participantCountText(c.count, c.language), c.text) << c.count;
}

// Closing all rooms asks first: Keep sends nothing, "Close the halls" sends the close once.
TEST_F(SessionRoomsBannerTest, ClosingTheRoomsFromTheStripAsksFirst)
{
    // The close button is shown to moderators and not to others, hence the role.
    threeRooms({}, true);
    // Looks for a visible dialog, since a dismissed one may still be a child of the page when the
    // second question opens. The cast on the null return keeps both return types equal, which the
    // lambda's deduced type requires.
    const auto question = [&] {
        for (auto *q : page->findChildren<ui::ExitQuestion *>(u"closeSessionRoomsDialog"_s))
            if (q->isVisible())
                return q;
        return static_cast<ui::ExitQuestion *>(nullptr);
    };
    tap(find(u"closeSessionRooms"_s));
    ASSERT_NE(question(), nullptr);
    tap(childNamed<ui::PriorityButton>(question(), u"stay"_s));
    // The close is counted by the sessions object and does not go through the meeting's sent
    // events.
    EXPECT_EQ(sessions->closes, 0);
    tap(find(u"closeSessionRooms"_s));
    ASSERT_NE(question(), nullptr);
    tap(childNamed<ui::PriorityButton>(question(), u"quit"_s));
    // The count covers both rounds, so 1 also confirms that the first answer sent nothing late.
    EXPECT_EQ(sessions->closes, 1);
}

// The arrows show only where the strip can scroll; a press moves it by one card.
TEST_F(SessionRoomsBannerTest, TheArrowsScrollTheStripByOneCard)
{
    threeRooms({}, true);
    // Both pointers are used through the whole test, so the strip must show and hide the same two
    // buttons when its cards change.
    auto *left = find(u"sessionRoomsScrollLeft"_s);
    auto *right = find(u"sessionRoomsScrollRight"_s);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible()) << "four cards fit";
    // Seven more rooms make ten, eleven cards with the main hall: more than the page's width
    // holds.
    meeting->change([](RoomNewState &s) {
        for (int i = 4; i <= 10; ++i)
            s.lists.sessionRooms.append(
                SessionRoomEntity{u"r"_s + QString::number(i), {}, {}, false});
    });
    settle();
    QScrollBar *bar =
        find<room::SessionRoomsStrip>(u"sessionRoomsStrip"_s)->scroller()->horizontalScrollBar();
    // With a range of one step or less, the first press would already end at the right edge, and
    // the checks for a whole step would say little.
    ASSERT_GT(bar->maximum(), room::SessionRoomsStrip::kScrollStep);
    EXPECT_FALSE(left->isVisible()) << "at the left end";
    EXPECT_TRUE(right->isVisible());
    tap(right);
    // The scroll runs on the fixture's clock, so advancing by its full length ends it without any
    // real waiting.
    clock.advance(std::chrono::milliseconds(room::SessionRoomsStrip::kScrollMs));
    EXPECT_EQ(bar->value(), room::SessionRoomsStrip::kScrollStep);
    EXPECT_TRUE(left->isVisible());
    tap(left);
    clock.advance(std::chrono::milliseconds(room::SessionRoomsStrip::kScrollMs));
    EXPECT_EQ(bar->value(), 0) << "clamped at the start";
    // Moves the bar directly, with no press and no settle() after it: the arrows have to follow
    // the bar's value at once, whoever changed it.
    bar->setValue(bar->maximum());
    EXPECT_FALSE(right->isVisible()) << "at the right end";
    grabToPng(*find(u"sessionRoomsBanner"_s), u"session_rooms_strip_scrolled"_s);
}

// After a move the newly selected card comes into view over the scroll time, at the viewport's
// start where the strip can go that far; a state that keeps the selection leaves the user's
// scroll alone.
TEST_F(SessionRoomsBannerTest, AMoveBringsTheSelectedCardIntoView)
{
    // A moderator sees all rooms without leave to move, so r5 and r10 have cards here although the
    // selection starts at r1.
    threeRooms(u"r1"_s, true);
    meeting->change([](RoomNewState &s) {
        for (int i = 4; i <= 10; ++i)
            s.lists.sessionRooms.append(
                SessionRoomEntity{u"r"_s + QString::number(i), {}, {}, false});
    });
    settle();
    QScrollArea *scroller = find<room::SessionRoomsStrip>(u"sessionRoomsStrip"_s)->scroller();
    QScrollBar *bar = scroller->horizontalScrollBar();
    // Maps the card into the viewport's coordinates and asks for the whole rectangle; a card cut
    // off at an edge counts as out of view.
    const auto inView = [this, scroller](const QString &id) {
        const QWidget *card = find(u"sessionRoomCard:"_s + id);
        const QRect at(card->mapTo(scroller->viewport(), QPoint()), card->size());
        return scroller->viewport()->rect().contains(at);
    };
    // Without this guard the later check could pass with no scroll at all.
    ASSERT_FALSE(inView(u"r5"_s));

    // Changes the own room in the state and taps nothing, so the scroll must come from the new
    // selection and not from a press.
    const auto moveTo = [this](const QString &room) {
        meeting->change([&](RoomNewState &s) { s.rooms.localParticipantMeta.subRoomId = room; });
        settle();
    };
    moveTo(u"r5"_s);
    // Stops in the middle to tell a glide from a jump: the bar has left 0 and, as the later
    // comparison shows, is not there yet. The full duration after it takes the total to one and a
    // half, past the end.
    clock.advance(std::chrono::milliseconds(ui::ScrollIntoViewOnChange::kDurationMs / 2));
    const int halfWay = bar->value();
    EXPECT_GT(halfWay, 0) << "on its way";
    clock.advance(std::chrono::milliseconds(ui::ScrollIntoViewOnChange::kDurationMs));
    EXPECT_GT(bar->value(), halfWay);
    EXPECT_TRUE(inView(u"r5"_s));
    // The card's x within the strip is the scroll value that puts its left edge on the viewport's
    // left edge.
    EXPECT_EQ(bar->value(), find(u"sessionRoomCard:r5"_s)->x()) << "at the viewport's start";

    // Plays the user scrolling back to the start. The main hall then goes from 4 to 5 people,
    // which changes a card's text but not the selected room.
    bar->setValue(0);
    meeting->change([](RoomNewState &s) { s.lists.participantsWithoutSubRooms = people(5); });
    settle();
    // Waits a full scroll time, because a scroll started by mistake would still be at 0 right
    // after the change.
    clock.advance(std::chrono::milliseconds(ui::ScrollIntoViewOnChange::kDurationMs));
    EXPECT_EQ(bar->value(), 0) << "the same selection: the strip stays where the user put it";

    // The last card cannot reach the viewport's start: its x lies beyond the bar's maximum, so the
    // bar stops there with the card fully in view.
    moveTo(u"r10"_s);
    clock.advance(std::chrono::milliseconds(ui::ScrollIntoViewOnChange::kDurationMs));
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last card: as far as the strip goes";
    EXPECT_TRUE(inView(u"r10"_s));
    grabToPng(*find(u"sessionRoomsBanner"_s), u"session_rooms_strip_follows_the_move"_s);
}

// The invitation takes the strip's place; its texts by role, its buttons by width, and no
// second Accept while the move runs.
TEST_F(SessionRoomsBannerTest, TheInvitationAnswersOnceAndStacksWhenNarrow)
{
    meeting->change([](RoomNewState &s) { s.rooms.localParticipantMeta.invitedToSubRoom = true; });
    settle();
    EXPECT_FALSE(shown(u"subRoomInvite"_s)) << "not before the rooms start";
    threeRooms({}, false);
    meeting->change([](RoomNewState &s) { s.rooms.localParticipantMeta.invitedToSubRoom = true; });
    settle();
    auto *card = find<room::SessionRoomInvitationCard>(u"subRoomInvite"_s);
    ASSERT_TRUE(shown(u"subRoomInvite"_s));
    EXPECT_FALSE(shown(u"sessionRoomsStrip"_s));
    // A no-break space stands before "breakout", here and before "session" below; a plain space in
    // the expected text would not match.
    EXPECT_EQ(card->message(), u"The moderator invites you to the\u00A0breakout room"_s);
    grabToPng(*find(u"sessionRoomsBanner"_s), u"session_room_invitation"_s);
    // The role changes while the invitation is open, and the same card object must take the new
    // wording.
    meeting->change([](RoomNewState &s) { s.rooms.localParticipantMeta.permissions = kModerator; });
    settle();
    EXPECT_EQ(card->message(), u"Accept an invitation to the\u00A0session room"_s);

    // 560 is the last width that stacks the buttons and 561 the first that sets them side by side.
    const struct {
        int width;
        bool stacked;
    } widths[] = {{560, true}, {561, false}, {900, false}};
    for (const auto &w : widths) {
        // The card is resized by itself, with no settle() in between, so the arrangement must
        // follow the resize directly.
        card->resize(w.width, card->height());
        EXPECT_EQ(card->buttonsStacked(), w.stacked) << w.width;
    }
    // Two steps, because the height depends on the width: at 520 the buttons stack, and only then
    // does the layout's minimum height allow for both rows.
    card->resize(520, card->height());
    card->resize(520, card->layout()->minimumSize().height());
    grabToPng(*card, u"session_room_invitation_stacked"_s);
    page->resize(1000, 740);
    settle();

    meeting->sent.clear();
    tap(find(u"acceptSubRoomInvite"_s));
    // A loading request stands for the move in progress. The second Accept tap must send nothing
    // while Reject still goes out, which leaves one event of each kind in the list.
    meeting->change([](RoomNewState &s) { s.requests.moveBetweenRooms = RequestLoading{}; });
    settle();
    tap(find(u"acceptSubRoomInvite"_s));
    tap(find(u"rejectSubRoomInvite"_s));
    EXPECT_EQ(meeting->sent, (QStringList{toText(event::AcceptSubRoomInvite{}),
                                          toText(event::RejectSubRoomInvite{})}));
    // The state after a finished move: the invitation is gone and the own room is set, so the
    // strip returns with that room selected.
    meeting->change([](RoomNewState &s) {
        s.requests.moveBetweenRooms = RequestSuccess{};
        s.rooms.localParticipantMeta.invitedToSubRoom = false;
        s.rooms.localParticipantMeta.subRoomId = u"r1"_s;
    });
    settle();
    EXPECT_FALSE(shown(u"subRoomInvite"_s));
    EXPECT_TRUE(find<NavigationListItem>(u"sessionRoomCard:r1"_s)->content().selected);
}

} // namespace
} // namespace kelvara::testing

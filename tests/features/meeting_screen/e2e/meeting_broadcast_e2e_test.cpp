// The bar's share-and-broadcast menu over the local backend and the test media server: links,
// and the broadcast's states from the room's metadata and the request under way.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/bars/on_air_status.h"
#include "features/meeting_screen/ui/bars/share_broadcast_menu.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "support/png_grab.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::currentRoomMeta;
// The same path string selects which call a fault applies to and which call faults().count()
// reports, so the tests can delay or refuse a request and then check how many times it was made.
const std::string kStart = protocol::rpc::RoomManagerService::StartBroadcast::path;
const std::string kStop = protocol::rpc::RoomManagerService::StopBroadcast::path;

// joinAsModerator() has to run first, since choose() and showsStatus() dereference the menu it
// finds. The helpers use fatal assertions, which return only from the helper itself, so the tests
// call joinAsModerator() and choose() through ASSERT_NO_FATAL_FAILURE to stop as well.
class MeetingBroadcastE2e : public MeetingPageE2eFixture {
protected:
    // Joined as a moderator of the seeded room, which may broadcast.
    void joinAsModerator()
    {
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        // The grant's ok answer is not enough to go on: the page draws from its own state, so both
        // the moderator role and the room's broadcastEnabled must have arrived there.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return room::isModerator(room::localParticipantMetaOf(meeting().state())) &&
                       currentRoomMeta(meeting().state()).broadcastEnabled;
            },
            kStateWaitMs));
        menu = find<room::ShareBroadcastMenu>(u"shareBroadcastMenu"_s);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, kStateWaitMs));
    }
    // Opens the menu and chooses the entry of that name; waits until the menu has closed.
    void choose(const QString &entry)
    {
        // A tap on the anchor closes a menu that is open, so the tap must wait until an earlier
        // one has gone; otherwise it would close that menu instead of opening a new one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->panel()->isOpen(); }, kStateWaitMs));
        menu->panel()->tapAnchor();
        ASSERT_TRUE(menu->panel()->isOpen());
        QWidget *view = nullptr;
        // The entry is looked up afresh on each poll, and the wait also covers the opening
        // animation, so that the row is at rest when its centre is pressed.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                view = menu->panel()->menu()->findChild<QWidget *>(entry);
                return view && view->isVisible() && !menu->panel()->menu()->isAnimating();
            },
            kStateWaitMs))
            << entry.toStdString();
        // The menu's row around the entry's view takes the press.
        QWidget *row = view->parentWidget();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->panel()->isOpen(); }, kStateWaitMs));
    }
    // Polls the button's text until it matches and notes on the way what it saw. qWaitFor tries
    // the condition before it waits, so a timeout of 0 is a plain check of the present text. Texts
    // that come and go while no showsStatus() runs are not recorded.
    bool showsStatus(const QString &text, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor(
            [&] {
                // Repeats in a row collapse into one entry: polls reading "Not on air", "Not on
                // air", "Starting" leave two entries in the list.
                if (seen.isEmpty() || seen.back() != menu->statusText())
                    seen.append(menu->statusText());
                return menu->statusText() == text;
            },
            timeoutMs);
    }

    // Null until joinAsModerator() has found it.
    room::ShareBroadcastMenu *menu = nullptr;
    QStringList seen; // the button's texts in the order showsStatus saw them
};

TEST_F(MeetingBroadcastE2e, TheEntriesCopyTheParticipantAndTheViewerLink)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    const QString roomId = room::mainRoomIdOf(meeting().state());
    ASSERT_FALSE(roomId.isEmpty());
    EXPECT_FALSE(find(u"invite"_s)->isVisible()) << "the menu has the links";
    menu->panel()->tapAnchor();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !menu->panel()->menu()->isAnimating(); }, kStateWaitMs));
    EXPECT_TRUE(menu->panel()->menu()->findChild<QWidget *>(u"startBroadcast"_s));
    grabToPng(*page()->window(), u"meeting-broadcast-menu"_s);
    // This tap closes the menu again; choose() below waits for the closing before it opens the
    // menu itself.
    menu->panel()->tapAnchor();

    ASSERT_NO_FATAL_FAILURE(choose(u"copyParticipantLink"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromLatin1(kWebBase) + u"/room/"_s + roomId);
    ASSERT_NO_FATAL_FAILURE(choose(u"copyViewerLink"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromLatin1(kWebBase) + u"/broadcast/"_s + roomId);
    // Both titles must be listed in the same poll, so the second copy may not push out the first
    // one's notice.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return noticeTitles().contains(u"Participant link copied"_s) &&
                   noticeTitles().contains(u"Viewer link copied"_s);
        },
        kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();

    // A change of language reaches the button, its hint and the entries.
    menu->window()->findChild<LocalizationScope *>()->setTexts(LocalizedTexts(Language::ru));
    ASSERT_TRUE(showsStatus(u"Не в эфире"_s, 1000));
    EXPECT_TRUE(menu->hintText().startsWith(u"Вы не в эфире"_s));
    // The entry is found by its object name, which stays the same in every language, so choose()
    // works after the switch too.
    ASSERT_NO_FATAL_FAILURE(choose(u"copyViewerLink"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles().contains(u"Ссылка для зрителей скопирована"_s); },
        kStateWaitMs));
}

TEST_F(MeetingBroadcastE2e, StartingGoesOnAirWithATickingTimeAndStoppingGoesOffAir)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    // This check also puts "Not on air" first in the list of seen texts, which the comparison
    // after the start relies on.
    ASSERT_TRUE(showsStatus(u"Not on air"_s, 0));
    EXPECT_EQ(menu->hintText(),
              u"You are not on air. Tap to start broadcasting or copy the link"_s);
    grabToPng(*menu, u"meeting-broadcast-off-air"_s);

    // The delay holds the answer back for 1500 ms, while "Starting" is awaited for 1000 ms at
    // most, so the text has to come from the request under way and not from its answer. With times
    // at 1 the fault is meant for a single call; the same value serves the stop below.
    backend::Fault slow = backend::Fault::delayed(std::chrono::milliseconds(1500));
    slow.times = 1;
    faults().set(kStart, slow);
    ASSERT_NO_FATAL_FAILURE(choose(u"startBroadcast"_s));
    ASSERT_TRUE(showsStatus(u"Starting"_s, 1000));
    EXPECT_TRUE(menu->hintText().startsWith(u"The broadcast is starting"_s));
    QTest::qWait(50); // the new look is shown from the event loop
    grabToPng(*menu, u"meeting-broadcast-starting"_s);
    ASSERT_TRUE(showsStatus(u"On air"_s));
    // The test server puts the room on air before it answers the start: still no "Stopping".
    EXPECT_EQ(seen, (QStringList{u"Not on air"_s, u"Starting"_s, u"On air"_s}));
    EXPECT_TRUE(currentRoomMeta(meeting().state()).broadcasting);
    EXPECT_EQ(menu->hintText(), QString()) << "no hint while on air";
    auto *onAir = find<room::OnAirStatus>(u"onAirStatus"_s);
    ASSERT_NE(onAir, nullptr);
    const QString first = onAir->timeText();
    EXPECT_TRUE(first.startsWith(u"00:0"_s)) << first.toStdString();
    // The status widget is looked up on every poll, so the check does not hang on a pointer to one
    // the bar may have replaced.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *shown = find<room::OnAirStatus>(u"onAirStatus"_s);
            return shown && shown->timeText() != first;
        },
        kStateWaitMs))
        << "the time ticks";
    grabToPng(*menu, u"meeting-broadcast-on-air"_s);

    faults().set(kStop, slow);
    ASSERT_NO_FATAL_FAILURE(choose(u"stopBroadcast"_s));
    ASSERT_TRUE(showsStatus(u"Stopping"_s, 1000));
    EXPECT_TRUE(menu->hintText().startsWith(u"The broadcast is stopping"_s));
    ASSERT_TRUE(showsStatus(u"Not on air"_s));
    // The first three entries, "Not on air", "Starting" and "On air", were compared above; mid(3)
    // leaves what the stop added.
    EXPECT_EQ(seen.mid(3), (QStringList{u"Stopping"_s, u"Not on air"_s}));
    EXPECT_FALSE(currentRoomMeta(meeting().state()).broadcasting);
    // One call each: neither the delay nor the page's redraws led to a second request.
    EXPECT_EQ(faults().count(kStart), 1);
    EXPECT_EQ(faults().count(kStop), 1);
}

TEST_F(MeetingBroadcastE2e, AFailedStartEndsNotOnAirWithoutTheStartedNotice)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    backend::Fault refused;
    refused.code = grpc::StatusCode::UNAVAILABLE;
    // Without the delay the refusal could arrive before "Starting" had been seen.
    refused.delay = std::chrono::milliseconds(1500);
    faults().set(kStart, refused);
    ASSERT_NO_FATAL_FAILURE(choose(u"startBroadcast"_s));
    ASSERT_TRUE(showsStatus(u"Starting"_s, 1000));
    // The failed request in the state is the signal to go on. The button's text is then read
    // without another wait, so it must already follow that state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return isFailed(meeting().state().requests.broadcasting); },
                                kStateWaitMs));
    EXPECT_EQ(menu->statusText(), u"Not on air"_s);
    // What the media server sent of the room since is taken in: an "on air" would be here.
    ASSERT_TRUE(caughtUpWithServer());
    EXPECT_FALSE(currentRoomMeta(meeting().state()).broadcasting);
    EXPECT_FALSE(noticeTitles().contains(u"The broadcast has started"_s))
        << noticeTitles().join(u", "_s).toStdString();
}

} // namespace
} // namespace kelvara::testing

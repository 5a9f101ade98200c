// The participant card and the row menu over the meeting page, against the local backend, the
// test media server and Node peers: what each choice sends and when the card goes.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "features/participants/ui/moderation/moderation_dialogs.h"
#include "features/participants/ui/moderation/participant_card.h"
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"
#include "features/participants/ui/moderation/participant_moderation_ui.h"
#include "features/participants/ui/moderation/participant_row_menu.h"
#include "media/room_metadata.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/overlay/popup_surface.h"

#include "kelvara/v1/room_service.grpc.pb.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

// Clicks through the card and the menus as a user would, then reads the backend's call record to
// see which requests arrived and with what fields. The fixture brings in Sam as a Node peer and
// empties the record before a test acts, so its counts start from zero. State flows round a loop:
// a choice sends a request, the server or the media link changes metadata, and the meeting state
// that the widgets read follows some time later. That is why nearly all effects are polled for
// with qWaitFor up to a time limit. That a choice sends nothing is shown by counting after a later
// call that did arrive.
constexpr const char *kGive = "/kelvara.v1.RoomManagerService/GivePermissions";
constexpr const char *kRemove = "/kelvara.v1.RoomManagerService/RemovePermissions";
constexpr const char *kKick = "/kelvara.v1.RoomManagerService/KickParticipant";
constexpr const char *kBan = "/kelvara.v1.RoomManagerService/BanParticipant";
constexpr const char *kMute = "/kelvara.v1.RoomManagerService/MuteParticipantTrack";
// The rights as Sam's participant metadata spells them, for setMetadata. The requests carry the
// same kind of right as enum numbers, so the two forms are not interchangeable in comparisons.
const QJsonArray kModeratorRights{
    u"ROOM_PERMISSION_MODIFY_PERMISSIONS"_s, u"ROOM_PERMISSION_MODERATE_ROOM"_s,
    u"ROOM_PERMISSION_SHARE_AUDIO"_s, u"ROOM_PERMISSION_SHARE_VIDEO"_s,
    u"ROOM_PERMISSION_SHARE_SCREEN"_s};

// Shared steps for these tests: joining with Sam, finding his entry, opening the card, answering a
// question and decoding what was sent. Helpers that use ASSERT return void and only leave
// themselves on failure, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class ParticipantModerationE2e : public MeetingPageE2eFixture {
protected:
    // In as Bob, made a moderator by Alice, with Sam in the room.
    void joinWithSam(bool camera = true)
    {
        ASSERT_NO_FATAL_FAILURE(join());
        // The peer comes back by reference and the fixture keeps only its address, so nothing here
        // deletes it. The camera flag is the one thing tests vary.
        sam = &addPeer(u"peer-sam"_s, u"Sam"_s, camera, true);
        ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
        // An accepted grant says only that the backend took it. The moderation widgets work from
        // the client's state, so the wait lasts until our own metadata there shows the role.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
            kStateWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(entryOf(u"peer-sam"_s).participant); },
                                    kStateWaitMs));
        // Only what the test does from here on counts.
        faults().forgetCalls();
    }
    // Finds an entry by a linear look through the full participant list. With no match it returns
    // a default entry whose participant is null, and callers use exactly that to tell that a peer
    // has not arrived yet or has left.
    [[nodiscard]] models::ParticipantWithMeta entryOf(const QString &identity) const
    {
        for (const auto &entry : meeting().state().lists.allParticipantsListTile)
            if (entry.participant->identity == identity)
                return entry;
        return {};
    }
    // Built anew at each call from two borrowed pointers; it holds the fixture's meeting and
    // moderation objects and must not outlive them.
    [[nodiscard]] room::ParticipantModerationUi ui() const { return {&meeting(), &moderation()}; }
    room::ParticipantMenuWidget *openCard(const QString &identity)
    {
        // Two calls in one: cardOpener binds the page and gives back a callable, which then opens
        // the card for the entry as it stands now. Sam must therefore already be in the list.
        ui().cardOpener(page())(entryOf(identity));
        auto *card = find<room::ParticipantMenuWidget>(u"participantCard"_s);
        // This check does not stop the test, and a missing card is returned as null, so callers
        // assert on the pointer before they use it.
        EXPECT_TRUE(card && card->isVisible());
        return card;
    }
    // Polls by object name until no card is found. Since the name is looked up afresh on each try,
    // no pointer to a card that may already be deleted is touched.
    bool cardGone()
    {
        return QTest::qWaitFor(
            [&] { return !find<room::ParticipantMenuWidget>(u"participantCard"_s); }, kStateWaitMs);
    }
    // The sum over the five moderation methods, whoever called them: a grant or removal made by
    // Alice counts too. A total of 1 thus also proves that the other four methods were not called.
    [[nodiscard]] int moderationCalls()
    {
        return faults().count(kGive) + faults().count(kRemove) + faults().count(kKick) +
               faults().count(kBan) + faults().count(kMute);
    }
    // Rebuilds the message from the recorded bytes. The bytes carry no type name, so Request must
    // be the message that belongs to the method. With no recorded call the expectation fails and
    // an empty request is returned, which lets the caller's field checks run without a crash.
    template <class Request> Request lastRequest(const char *method)
    {
        Request request;
        const auto call = faults().last(method);
        EXPECT_TRUE(call.has_value()) << method;
        if (call)
            request.ParseFromString(call->requestBytes);
        return request;
    }
    // Keeps the permissions in the order they were sent, so comparing the result with a list
    // checks the order as well as the members.
    template <class Request> QList<int> lastPermissions(const char *method)
    {
        QList<int> sent;
        const Request request = lastRequest<Request>(method);
        for (int permission : request.permissions())
            sent.append(permission);
        return sent;
    }
    ui::PriorityButton *questionButton(const QString &dialog, const QString &button)
    {
        // An answered question may linger hidden until it is deleted: take the shown one.
        auto visible = [&]() -> QWidget * {
            for (auto *candidate : page()->window()->findChildren<QWidget *>(dialog))
                if (candidate->isVisible())
                    return candidate;
            return nullptr;
        };
        QWidget *shown = nullptr;
        // The lambda stores the widget it finds in shown while it tests it, so the widget that
        // ended the wait is the one searched for the button. If the time runs out, shown is null
        // and so is the result.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (shown = visible()) != nullptr; }, kStateWaitMs))
            << dialog.toStdString();
        return shown ? shown->findChild<ui::PriorityButton *>(button) : nullptr;
    }
    // An answered question may linger hidden until it is deleted.
    [[nodiscard]] bool questionGone(const QString &dialog)
    {
        return QTest::qWaitFor(
            [&] {
                const auto shown = page()->window()->findChildren<QWidget *>(dialog);
                // none_of is true for an empty list, so a deleted question and a hidden one both
                // count as gone.
                return std::ranges::none_of(shown, &QWidget::isVisible);
            },
            kStateWaitMs);
    }
    // Takes the type twice, once as the backend's enum and once as the client's. They must name
    // the same room kind, or the closing wait runs out of time.
    void setRoomType(v1::RoomType type, models::RoomType shown)
    {
        {
            // The room table is shared with the running backend, so it is read and changed under
            // its mutex. The inner block ends the lock before the flush and the wait, which could
            // otherwise hold up a backend thread that needs it. A room missing from the table
            // makes at() throw.
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms.at(kRoom);
            room.settings.set_roomtype(type);
            // The settings are changed first and the metadata is then made from that same room, so
            // the backend's record and what the link announces to clients agree.
            link->setRoomMetadata(kRoom, backend::roomMetadata(room).dump());
        }
        link->flush();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().rooms.roomMeta.roomType == shown; }, kStateWaitMs));
    }

    // Null until joinWithSam has run.
    RtcNodePeer *sam = nullptr;
};

// Three ways out without a choice come first, then one mute. Calls reach the server in order, so a
// count of 1 after the mute rules out a request from the earlier steps. The later half uses the
// same open card to confirm the assignment and to watch it lose its rights button's effect.
TEST_F(ParticipantModerationE2e, TheCardSendsOnlyWhatIsConfirmedAndGoesWithThePeer)
{
    ASSERT_NO_FATAL_FAILURE(joinWithSam());
    const auto entry = entryOf(u"peer-sam"_s);
    // joinedAt is in seconds since the epoch. Sam joined moments ago, so two minutes leave room
    // for a slow run, while an unset 0 would fall far below the bound.
    EXPECT_GT(entry.participant->joinedAt, QDateTime::currentSecsSinceEpoch() - 120)
        << "the server's join time";
    auto *card = openCard(u"peer-sam"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<ui::KitLabel *>(u"participantCardMinutes"_s)->text(),
              u"There are 0 minutes in the meeting"_s);
    EXPECT_TRUE(card->findChild<QWidget *>(u"participantCardRights"_s));
    grabToPng(*page()->window(), u"participant-card"_s);

    // Closing, a tap beside it and "Cancel" of the assignment send nothing.
    ASSERT_NO_FATAL_FAILURE(click(card->findChild<QWidget *>(u"participantCardClose"_s)));
    ASSERT_TRUE(cardGone());
    card = openCard(u"peer-sam"_s);
    ASSERT_NE(card, nullptr);
    // Five pixels in from the veil's top left corner, which is beside the card and not on it. The
    // click goes to the veil itself, the widget that covers the page behind the card.
    QTest::mouseClick(page()->window()->findChild<ui::DialogVeil *>(), Qt::LeftButton, {},
                      QPoint(5, 5));
    ASSERT_TRUE(cardGone());
    card = openCard(u"peer-sam"_s);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(card->findChild<QWidget *>(u"participantCardRights"_s)));
    ASSERT_NO_FATAL_FAILURE(click(questionButton(u"assignModeratorDialog"_s, u"cancel"_s)));

    // In an all-on-screen room the microphone button turns the live microphone off.
    ASSERT_NO_FATAL_FAILURE(
        setRoomType(v1::ROOM_TYPE_ALL_ON_SCREEN, models::RoomType::allOnScreen));
    // Cancelling the question left the card open. It is closed and opened again so that the
    // buttons checked next belong to a card built after the room's type changed.
    card->closeCard();
    ASSERT_TRUE(cardGone());
    card = openCard(u"peer-sam"_s);
    ASSERT_NE(card, nullptr);
    // Checked before the click because the microphone button's effect depends on it: shown on, it
    // mutes the track; the mute count below relies on that.
    ASSERT_TRUE(card->moderation().buttons[0].shownOn) << "Sam's live microphone";
    ASSERT_NO_FATAL_FAILURE(click(card->findChild<QWidget *>(u"participantCardMicrophone"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kMute) == 1; }, kStateWaitMs));
    // The server has this later call: one sent on the way out would have come before it.
    EXPECT_EQ(moderationCalls(), 1) << "closing, a tap beside and cancel sent nothing";

    // Confirmed, the assignment gives all five rights; then Sam's rights are not ours to change.
    ASSERT_NO_FATAL_FAILURE(click(card->findChild<QWidget *>(u"participantCardRights"_s)));
    auto *assign = questionButton(u"assignModeratorDialog"_s, u"confirm"_s);
    grabToPng(*page()->window(), u"participant-card-assign"_s);
    ASSERT_NO_FATAL_FAILURE(click(assign));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kGive) == 1; }, kStateWaitMs));
    EXPECT_EQ(lastPermissions<v1::GivePermissionsRequest>(kGive), (QList<int>{6, 5, 2, 4, 3}));
    // The label may not exist yet while the grant is on its way back as metadata, so the lookup is
    // repeated on each try and null counts as not yet shown.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto *prohibited = card->findChild<QWidget *>(u"participantCardProhibited"_s);
            return prohibited && prohibited->isVisible();
        },
        kStateWaitMs));
    // An empty event means the card's fourth button has nothing to send once Sam is a moderator,
    // since we are a moderator too and not the owner.
    EXPECT_FALSE(card->moderation().buttons[3].event);
    grabToPng(*page()->window(), u"participant-card-prohibited"_s);

    // Sam leaves: the card goes.
    sam->call(u"quit"_s, {}, 3000);
    EXPECT_TRUE(cardGone());
}

TEST_F(ParticipantModerationE2e, TheCardClosesWhenWeStopModerating)
{
    ASSERT_NO_FATAL_FAILURE(joinWithSam(false));
    ASSERT_NE(openCard(u"peer-sam"_s), nullptr);
    // Alice takes the role back through the backend, and that request is itself recorded.
    // joinWithSam forgot her earlier grant, so this removal is the 1 expected below and the card's
    // closing adds nothing.
    ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), false).ok());
    EXPECT_TRUE(cardGone());
    EXPECT_EQ(moderationCalls(), 1) << "only Alice's";
}

// The same block is tried twice from one open card, first refused and then accepted. The success
// notice must wait for the server's answer, and Sam's departure must not bring a second one.
TEST_F(ParticipantModerationE2e, BlockingFromTheCardTellsTheOutcomeOnceAnswered)
{
    ASSERT_NO_FATAL_FAILURE(joinWithSam(false));
    // Refused: the reason, and no success.
    faults().set(kBan, backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE));
    auto *card = openCard(u"peer-sam"_s);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(card->findChild<QWidget *>(u"participantCardBlock"_s)));
    ASSERT_NO_FATAL_FAILURE(click(questionButton(u"blockParticipantDialog"_s, u"confirm"_s)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles().contains(u"Failed to ban the user"_s); }, kStateWaitMs));
    EXPECT_FALSE(noticeTitles().contains(u"The participant is blocked"_s));
    // Lifts the refusal but keeps the call record: the refused ban still counts, which is why the
    // next wait is for 2. The notices are cleared too, so that those read later come from the
    // second try.
    faults().clear();
    clearNotices();

    // Answered: Sam is banned and out, and one notice says so.
    ASSERT_NO_FATAL_FAILURE(click(card->findChild<QWidget *>(u"participantCardBlock"_s)));
    auto *block = questionButton(u"blockParticipantDialog"_s, u"confirm"_s);
    grabToPng(*page()->window(), u"participant-card-block"_s);
    ASSERT_NO_FATAL_FAILURE(click(block));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kBan) == 2; }, kStateWaitMs));
    // The count has reached 2, so the last recorded ban is the accepted one. Its room, participant
    // and ban flag are read from the bytes the server received.
    const auto banned = lastRequest<v1::BanParticipantRequest>(kBan);
    EXPECT_EQ(banned.roomid(), kRoom);
    EXPECT_EQ(banned.participantid(), "peer-sam");
    EXPECT_TRUE(banned.ban());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles().contains(u"The participant is blocked"_s); }, kStateWaitMs));
    // Sam's leaving, the other way a notice could come, has reached us by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entryOf(u"peer-sam"_s).participant; }, kStateWaitMs));
    EXPECT_EQ(noticeTitles().count(u"The participant is blocked"_s), 1);
    EXPECT_TRUE(notices().last().description.startsWith(u"Sam"_s));
}

// Sam's role is set through his metadata and the menu is opened again after each change. Role
// changes send at once, while a removal goes through a question first.
TEST_F(ParticipantModerationE2e, TheRowMenuOffersTheRoomsRolesAndSendsOneEvent)
{
    ASSERT_NO_FATAL_FAILURE(joinWithSam(false));
    ASSERT_TRUE(setMetadata(u"peer-sam"_s, {{u"permissions"_s, kModeratorRights}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return room::isModerator(entryOf(u"peer-sam"_s).participantMeta); }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(
        setRoomType(v1::ROOM_TYPE_ALL_ON_SCREEN, models::RoomType::allOnScreen));
    // The factory is called directly with a bare host widget, so the menu can be tried without the
    // participants panel. The host is a child of the page and goes with it.
    auto factory = ui().rowMenuFactory();
    auto *host = new QWidget(page());
    // The cast is unchecked, so it holds only while the factory makes a ParticipantRowMenu.
    auto *menu = static_cast<room::ParticipantRowMenu *>(factory(entryOf(u"peer-sam"_s), host));
    host->setGeometry(600, 200, 40, 40);
    host->show();
    auto openedEntries = [&] {
        // A tap while the last menu still closes is ignored.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->panel()->isOpen(); }, 3000));
        click(menu->panel());
        EXPECT_TRUE(menu->panel()->isOpen());
        QStringList labels;
        if (auto *surface = menu->panel()->menu()) {
            // Brings the opening animation to its end, so that the entries and the screenshot show
            // the menu at rest.
            surface->finishAnimations();
            for (auto *entry : surface->findChildren<ui::CheckmarkItem *>(u"entry"_s))
                labels.append(entry->label());
        }
        return labels;
    };
    // Returns as soon as an entry is clicked, since the click may close the menu and the list of
    // entries should not be walked further. False means that no entry had that label, so a renamed
    // entry fails the test at the call.
    auto choose = [&](const QString &label) {
        for (auto *entry : menu->panel()->menu()->findChildren<ui::CheckmarkItem *>(u"entry"_s))
            if (entry->label() == label)
                return entry->click(), true;
        return false;
    };
    EXPECT_EQ(openedEntries(), (QStringList{u"Participant"_s, u"Delete"_s, u"Block"_s}));
    grabToPng(*page()->window(), u"participant-row-menu"_s);
    ASSERT_TRUE(choose(u"Participant"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kRemove) == 1; }, kStateWaitMs));
    // Turning a moderator into a participant takes away two of the five rights; the sharing rights
    // are not in the request.
    EXPECT_EQ(lastPermissions<v1::RemovePermissionsRequest>(kRemove), (QList<int>{6, 5}));

    // The menu reads the metadata as it opens: Sam now is a participant.
    ASSERT_TRUE(setMetadata(u"peer-sam"_s, {{u"permissions"_s, QJsonArray{}}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !room::isModerator(entryOf(u"peer-sam"_s).participantMeta); }, kStateWaitMs));
    // Only the role entry changes with the metadata: a moderator is offered "Participant", a
    // participant "Moderator". The two removals stay as they were.
    EXPECT_EQ(openedEntries(), (QStringList{u"Moderator"_s, u"Delete"_s, u"Block"_s}));

    // Delete asks first: "Keep" sends nothing, "Delete" kicks.
    ASSERT_TRUE(choose(u"Delete"_s));
    ASSERT_NO_FATAL_FAILURE(click(questionButton(u"removeParticipantDialog"_s, u"keep"_s)));
    ASSERT_TRUE(questionGone(u"removeParticipantDialog"_s));
    // Opened again because choosing "Delete" closed the menu. The labels are not needed here, only
    // the open menu that choose searches.
    openedEntries();
    ASSERT_TRUE(choose(u"Delete"_s));
    ASSERT_NO_FATAL_FAILURE(click(questionButton(u"removeParticipantDialog"_s, u"confirm"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kKick) == 1; }, kStateWaitMs));
    EXPECT_EQ(lastRequest<v1::KickParticipantRequest>(kKick).participantid(), "peer-sam");
    EXPECT_TRUE(sam->waitForEvent(u"disconnected"_s));
    EXPECT_EQ(faults().count(kKick), 1) << "\"Keep\" sent none";
}

// The tile's menu is the row's, parted into roles, permissions and removals; it sits on
// another's tile only, and a choice sends its one call.
TEST_F(ParticipantModerationE2e, TheTileMenuOffersTheRowsEntriesInGroupsOnOthersTilesOnly)
{
    ASSERT_NO_FATAL_FAILURE(joinWithSam());
    // The type matters for the labels: in a webinar the menu speaks of a listener and offers
    // separate rights for microphone, camera and presentation, which the all-on-screen room above
    // did not list.
    ASSERT_NO_FATAL_FAILURE(setRoomType(v1::ROOM_TYPE_WEBINAR, models::RoomType::webinar));
    ASSERT_TRUE(setMetadata(u"peer-sam"_s,
                            {{u"permissions"_s, QJsonArray{u"ROOM_PERMISSION_SHARE_AUDIO"_s}}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return models::holdsShareAudio(entryOf(u"peer-sam"_s).participantMeta.permissions); },
        kStateWaitMs));
    // The visible tile of a participant, whatever the layout names it.
    const auto tileOf = [&](const QString &identity) -> room::ParticipantTile * {
        // The window may hold hidden tiles and tiles without a participant. Both are skipped, so
        // the result is a tile that a user could tap, or null.
        for (auto *tile : page()->window()->findChildren<room::ParticipantTile *>())
            if (tile->isVisible() && tile->track().participant &&
                tile->track().participant->identity == identity)
                return tile;
        return nullptr;
    };
    const auto menuOf = [&](const QString &identity) -> room::ParticipantRowMenu * {
        auto *tile = tileOf(identity);
        auto *menu =
            tile ? tile->findChild<room::ParticipantRowMenu *>(u"tileParticipantMenu"_s) : nullptr;
        return menu && menu->isVisible() ? menu : nullptr;
    };
    room::ParticipantRowMenu *menu = nullptr;
    // The tile and its menu button appear after the metadata has been worked in. The pointer is
    // stored by the try that succeeds and used for the rest of the test.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (menu = menuOf(u"peer-sam"_s)) != nullptr; }, kStateWaitMs))
        << "Sam's tile offers the menu";
    // Our own tile must be there first: menuOf also gives null when there is no tile, so the next
    // check would otherwise pass for the wrong reason.
    ASSERT_NE(tileOf(ownIdentity()), nullptr);
    EXPECT_EQ(menuOf(ownIdentity()), nullptr) << "none on our own tile";
    grabToPng(*page()->window(), u"participant-tile-menu-closed"_s);

    ASSERT_NO_FATAL_FAILURE(click(menu->panel()));
    ASSERT_TRUE(menu->panel()->isOpen());
    auto *surface = menu->panel()->menu();
    surface->finishAnimations();
    QStringList labels;
    for (auto *entry : surface->findChildren<ui::CheckmarkItem *>(u"entry"_s))
        labels.append(entry->label());
    // Sam holds the audio right alone, so the microphone entry reads "Forbid" while camera and
    // presentation read "Allow". The groups are 2 roles, 3 permissions and 2 removals, which need
    // the 2 separators counted next.
    EXPECT_EQ(labels,
              (QStringList{u"Listener"_s, u"Moderator"_s, u"Forbid microphone"_s, u"Allow camera"_s,
                           u"Allow presentation"_s, u"Delete"_s, u"Block"_s}));
    EXPECT_EQ(surface->findChildren<QWidget *>(u"participantMenuSeparator"_s).size(), 2);
    grabToPng(*page()->window(), u"participant-tile-menu"_s);
    for (auto *entry : surface->findChildren<ui::CheckmarkItem *>(u"entry"_s))
        if (entry->label() == u"Forbid microphone"_s)
            entry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kRemove) == 1; }, kStateWaitMs));
    EXPECT_EQ(lastPermissions<v1::RemovePermissionsRequest>(kRemove),
              (QList<int>{v1::ROOM_PERMISSION_SHARE_AUDIO}));
    // One removal and nothing else: forbidding the microphone by right does not also send a mute.
    EXPECT_EQ(moderationCalls(), 1);
}

} // namespace
} // namespace kelvara::testing

// Moderating from the meeting page end to end: the participants panel's row buttons and banned
// section, and the end of the meeting for everyone, against the local backend, the test media
// server and Node peers let in by the backend.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"
#include "features/participants/ui/panel/banned_section_row.h"
#include "features/participants/ui/panel/participant_panel_row.h"
#include "features/participants/ui/panel/participants_section.h"
#include "media/room_metadata.h"
#include "protocol/backend/grpc/grpc_status_failure.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include "kelvara/v1/room_service.grpc.pb.h"

#include <QApplication>
#include <QJsonDocument>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

// The full gRPC method paths under which faults() counts calls and keeps their requests. They must
// match the service and method names exactly, or the counts never move and the waits run out.
constexpr const char *kMuteTrack = "/kelvara.v1.RoomManagerService/MuteParticipantTrack";
constexpr const char *kGivePermissions = "/kelvara.v1.RoomManagerService/GivePermissions";
// The seeded room's id as a QString, to compare with the names mediaRooms() reads from the media
// server.
const QString kRoomName = QString::fromLatin1(seed::freeRoom);

// The scene is set by direct RPCs sent with a user's token and by metadata written for peers; what
// is tested are clicks on the page's own widgets. Results are read from three sides: the backend's
// recorded calls through faults(), the media server's state and data log, and what the page shows.
// Each step crosses processes, so nearly every check is a bounded wait rather than a single look.
class MeetingModerationE2e : public MeetingPageE2eFixture {
protected:
    // The base runs first because its addresses and certificate are used here. A fatal assertion
    // leaves only the function it stands in, so the failure has to be asked for before going on;
    // the helpers below are wrapped in ASSERT_NO_FATAL_FAILURE for the same reason.
    void SetUp() override
    {
        MeetingPageE2eFixture::SetUp();
        if (HasFatalFailure())
            return;
        grpc::SslCredentialsOptions tls;
        // The channel checks the backend against this certificate instead of gRPC's default roots.
        tls.pem_root_certs = caCertificatePem().toStdString();
        m_roomService = v1::RoomService::NewStub(
            grpc::CreateChannel(addresses().grpcTarget(), grpc::SslCredentials(tls)));
    }

    // Makes a new context for each call, since gRPC does not allow one ClientContext to serve
    // several RPCs. As a temporary in the call expression it lives until the blocking call
    // returns, which is as long as gRPC needs it.
    static std::unique_ptr<grpc::ClientContext> as(const char *token, const char *key = nullptr)
    {
        auto context = std::make_unique<grpc::ClientContext>();
        context->AddMetadata("authorization", std::string("Bearer ") + token);
        // The guest's calls pass no key, and then the header is left out altogether rather than
        // sent empty.
        if (key)
            context->AddMetadata("zqx-validation-key", key);
        // A stalled backend ends the call with a deadline error after five seconds instead of
        // hanging the test.
        context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
        return context;
    }
    // Returns the status instead of asserting it, so a test can use joining itself as the check,
    // as the unlock test does after the ban is lifted.
    grpc::Status joinRoomAs(const char *token, const char *key = nullptr)
    {
        v1::JoinRoomRequest join;
        join.set_roomid(kRoom);
        v1::JoinRoomResponse joined;
        return m_roomService->JoinRoom(as(token, key).get(), join, &joined);
    }
    // A Node peer that the backend lets in as that user (JoinRoom, GetRoomToken).
    RtcNodePeer &addUserPeer(const char *token, const char *key, bool camera)
    {
        // EXPECT, because ASSERT needs a function that returns void and this one must return a
        // peer. A failed join is recorded and the function goes on.
        EXPECT_TRUE(joinRoomAs(token, key).ok());
        v1::GetRoomTokenRequest request;
        request.set_roomid(kRoom);
        request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
        v1::GetRoomTokenResponse reply;
        EXPECT_TRUE(moderator().GetRoomToken(as(token, key).get(), request, &reply).ok());
        // The peer connects with the token the backend issued for this user, so tests find it at
        // the media server under the seeded user id, not under an invented one.
        return connectPeer(QString::fromStdString(reply.roomtoken()), camera, false);
    }

    // Into the room as Bob, whom Alice makes a moderator, with the participants panel open.
    void joinAsModerator()
    {
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
        // An OK from the grant does not mean that the page knows of it yet. The wait is on the
        // page's own state, so the panel opens with Bob already a moderator.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
            kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(openPanel());
    }
    void openPanel()
    {
        ASSERT_NO_FATAL_FAILURE(click(find(u"participantsButton"_s)));
        // Looks the panel up again at each poll: it may not exist right after the click, and null
        // counts as not shown yet.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto *panel = find(u"participantsPanel"_s);
                return panel && panel->isVisible();
            },
            kStateWaitMs));
    }
    // The panel's row of that name, or null.
    room::ParticipantPanelRow *rowOf(const QString &name) const
    {
        // Searches the whole page, because a participant's row can sit in different sections, and
        // passes over rows that are hidden. The first match wins, so names within a test must
        // differ. The pointer is borrowed and a row may be replaced when its participant changes
        // section: look it up again after a change rather than keep it.
        for (auto *row : page()->findChildren<room::ParticipantPanelRow *>())
            if (row->shownName() == name && row->isVisibleTo(page()))
                return row;
        return nullptr;
    }
    // Waits until the panel shows a row of that name (or none).
    bool listed(const QString &name, bool shown = true, int timeoutMs = kStateWaitMs)
    {
        // Comparing the two booleans serves both directions: with shown false the wait ends once
        // the row is gone.
        return QTest::qWaitFor([&] { return (rowOf(name) != nullptr) == shown; }, timeoutMs);
    }
    // What the row's microphone and camera buttons would do now.
    std::pair<room::RowAction, room::RowAction> buttonsOf(const QString &name) const
    {
        // An absent row gives the same pair as a row without buttons, so a test that expects no
        // buttons must first make sure that the row is listed.
        auto *row = rowOf(name);
        if (!row)
            return {room::RowAction::none, room::RowAction::none};
        return {row->controls().microphone.action, row->controls().camera.action};
    }
    // The seeded room offers a broadcast, under which no row moderates: switched here.
    void setBroadcastEnabled(bool enabled)
    {
        {
            // The lock covers the change and its announcement together. The inner block releases
            // it before the wait, so nothing else that needs this mutex is held up while the page
            // catches up.
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms.at(kRoom);
            room.settings.set_broadcastenabled(enabled);
            link->setRoomMetadata(kRoom, backend::roomMetadata(room).dump());
        }
        link->flush();
        // Waits for the value to arrive in the page's state, not just in the backend's, so the
        // caller can go on to the rows at once.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().rooms.roomMeta.broadcastEnabled == enabled; },
            kStateWaitMs));
    }
    // The room's kind as the backend keeps it and the media server shows it.
    void setRoomType(v1::RoomType type, models::RoomType shown)
    {
        {
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms.at(kRoom);
            room.settings.set_roomtype(type);
            link->setRoomMetadata(kRoom, backend::roomMetadata(room).dump());
        }
        link->flush();
        // The backend's enum and the page's enum are separate types, so the caller passes both.
        // They must name the same kind, or this wait runs out.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().rooms.roomMeta.roomType == shown; }, kStateWaitMs));
    }
    QStringList bannedRows() const
    {
        QStringList rows;
        // Hidden rows do not count, so a hidden banned section reads as an empty list.
        for (auto *row : page()->findChildren<room::BannedSectionRow *>())
            if (row->isVisibleTo(page()))
                rows.append(row->shownName());
        return rows;
    }
    // Request must be the message type of that method, since the recorded bytes do not say what
    // they are. If there was no call, the failure is recorded and a default message comes back, so
    // the caller's field checks can still run.
    template <class Request> Request lastRequest(const char *method)
    {
        Request request;
        const auto call = faults().last(method);
        EXPECT_TRUE(call.has_value()) << method;
        if (call)
            request.ParseFromString(call->requestBytes);
        return request;
    }
    // Asks the media server itself which rooms it has, so the end of a meeting is checked there
    // and not by the backend's word.
    QStringList mediaRooms()
    {
        QStringList names;
        const auto listed = sfu.control(u"/rooms"_s, {}, "GET");
        for (const auto &name : listed ? listed->array() : QJsonArray())
            names.append(name.toString());
        return names;
    }

private:
    std::unique_ptr<v1::RoomService::Stub> m_roomService;
};

// Permission names as they stand in a participant's metadata. Mira gets this set, Sam the shorter
// one below, and Lena none.
const QJsonArray kModerator{u"ROOM_PERMISSION_MODIFY_PERMISSIONS"_s,
                            u"ROOM_PERMISSION_MODERATE_ROOM"_s, u"ROOM_PERMISSION_SHARE_AUDIO"_s,
                            u"ROOM_PERMISSION_SHARE_VIDEO"_s, u"ROOM_PERMISSION_SHARE_SCREEN"_s};
const QJsonArray kSpeaker{u"ROOM_PERMISSION_SHARE_AUDIO"_s, u"ROOM_PERMISSION_SHARE_VIDEO"_s};

using room::RowAction;
using Buttons = std::pair<RowAction, RowAction>;
constexpr Buttons kNothing{RowAction::none, RowAction::none};

// The rows' microphone and camera buttons follow the room's kind and the roles: nothing on the
// owner's, the user's own or another moderator's row; in a webinar a moderator forbids or allows
// each source, elsewhere only turns off what is on. A press reaches the backend.
TEST_F(MeetingModerationE2e, TheRowButtonsOfferWhatTheRoomKindAndTheRoleAllow)
{
    // Joins without joinAsModerator(), since the first checks need Bob while he does not moderate
    // yet.
    ASSERT_NO_FATAL_FAILURE(join());
    addUserPeer(seed::aliceToken, seed::aliceValidationKey, false); // the owner
    addPeer(u"peer-mod"_s, u"Mira"_s, false);
    addPeer(u"peer-spk"_s, u"Sam"_s, false);
    addPeer(u"peer-lis"_s, u"Lena"_s, false);
    // These peers are not seeded users, so their rights are written straight into their metadata
    // instead of being granted through the backend.
    ASSERT_TRUE(setMetadata(u"peer-mod"_s, {{u"permissions"_s, kModerator}}));
    ASSERT_TRUE(setMetadata(u"peer-spk"_s, {{u"permissions"_s, kSpeaker}}));
    ASSERT_NO_FATAL_FAILURE(openPanel());
    for (const QString &name : {u"Alice"_s, u"Mira"_s, u"Sam"_s, u"Lena"_s})
        ASSERT_TRUE(listed(name)) << name.toStdString();
    EXPECT_EQ(buttonsOf(u"Lena"_s), kNothing) << "nothing for someone who does not moderate";
    EXPECT_EQ(find(u"participantTabs"_s)->isVisible(), false);

    ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
        kStateWaitMs));
    // The tabs come with the role: hidden just above, shown once Bob moderates.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return find(u"participantTabs"_s)->isVisible(); }, kStateWaitMs));
    // A webinar is the kind in which Lena's row would otherwise have both buttons, so finding none
    // here is the broadcast's doing. The same kind without the broadcast is checked in the table
    // below.
    ASSERT_NO_FATAL_FAILURE(setRoomType(v1::ROOM_TYPE_WEBINAR, models::RoomType::webinar));
    ASSERT_TRUE(meeting().state().rooms.roomMeta.broadcastEnabled);
    EXPECT_EQ(buttonsOf(u"Lena"_s), kNothing) << "a broadcast moderates no one";
    ASSERT_NO_FATAL_FAILURE(setBroadcastEnabled(false));
    // The expected pairs, microphone first and camera second: speaker is for Sam's row, listener
    // for Lena's.
    struct Row {
        v1::RoomType type;
        models::RoomType shown;
        Buttons speaker, listener;
    };
    // The room is a webinar at this point, so the first entry really switches it and the second
    // switches it back. It has to end as a webinar, because the press after the loop needs a
    // button that changes a right. Sam and Lena have the same actions there although only Sam
    // holds the rights: the action is a toggle, and the tooltip tells which way it goes.
    const QList<Row> rows{
        {v1::ROOM_TYPE_ALL_ON_SCREEN, models::RoomType::allOnScreen, kNothing, kNothing},
        {v1::ROOM_TYPE_WEBINAR,
         models::RoomType::webinar,
         {RowAction::toggleMicrophoneRight, RowAction::toggleCameraRight},
         {RowAction::toggleMicrophoneRight, RowAction::toggleCameraRight}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(values::enumName(row.shown)));
        setRoomType(row.type, row.shown);
        // The rows may follow a little after the room's state, so Sam's row is waited for and the
        // others are then read once.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return buttonsOf(u"Sam"_s) == row.speaker; }, kStateWaitMs));
        EXPECT_EQ(buttonsOf(u"Lena"_s), row.listener);
        EXPECT_EQ(buttonsOf(u"Mira"_s), kNothing) << "another moderator";
        EXPECT_EQ(buttonsOf(u"Alice"_s), kNothing) << "the owner is untouched";
        EXPECT_FALSE(rowOf(u"Alice"_s)->controls().canModerate);
    }
    grabToPng(*page(), u"meeting-moderation-moderator"_s);

    // "Allow to turn on microphone" on the listener's row gives her the microphone's right.
    const int before = faults().count(kGivePermissions);
    ASSERT_NO_FATAL_FAILURE(
        click(childNamed<ui::SvgIconButton>(rowOf(u"Lena"_s), u"rowMicrophone"_s)));
    // Counted from the value before the press, so permission calls made while setting the scene do
    // not matter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kGivePermissions) == before + 1; },
                                kStateWaitMs));
    const auto given = lastRequest<v1::GivePermissionsRequest>(kGivePermissions);
    EXPECT_EQ(given.participantid(), "peer-lis");
    // Stops here if the list is empty, since its first element is read next.
    ASSERT_EQ(given.permissions_size(), 1);
    EXPECT_EQ(given.permissions(0), v1::ROOM_PERMISSION_SHARE_AUDIO);
    // The tooltip is compared because the action would not show the change: it is
    // toggleMicrophoneRight both before and after. Now that Lena holds the right, the same button
    // offers to take it away.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *lena = rowOf(u"Lena"_s);
            return lena &&
                   lena->controls().microphone.tooltip == room::RowTooltip::forbidMicrophone;
        },
        kStateWaitMs))
        << "the row follows the right it gave";
}

// Follows one press through the whole chain: the row's button, the mute call naming one track, the
// media server turning it off, and the notice sent to Gina alone. Anna is there only to show that
// others are not told.
TEST_F(MeetingModerationE2e, TheCameraButtonMutesOnlyThatParticipant)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(setBroadcastEnabled(false));
    auto &gina = addUserPeer(seed::guestToken, nullptr, true);
    auto &anna = addPeer(u"peer-anna"_s, u"Anna"_s);
    const QString ginaRow = u"Gina"_s;
    ASSERT_TRUE(listed(ginaRow));
    // Gina joins with her camera on, but the button has something to mute only once the page knows
    // of her track, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonsOf(ginaRow).second == RowAction::muteCamera; },
                                kStateWaitMs));

    ASSERT_NO_FATAL_FAILURE(click(childNamed<ui::SvgIconButton>(rowOf(ginaRow), u"rowCamera"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kMuteTrack) == 1; }, kStateWaitMs));
    const auto muted = lastRequest<v1::MuteParticipantTrackRequest>(kMuteTrack);
    EXPECT_EQ(muted.roomid(), seed::freeRoom);
    EXPECT_EQ(muted.participantid(), seed::guestId);
    // The media server gives out track ids, so the expected one is read from its record of Gina.
    EXPECT_EQ(
        QString::fromStdString(muted.tracksid()),
        serverParticipant(QString::fromLatin1(seed::guestId))[u"tracks"_s][0][u"sid"_s].toString());
    EXPECT_TRUE(gina.waitForEvent(u"dataReceived"_s,
                                  {{u"topic"_s, u"trackMuted"_s}, {u"payload"_s, u"camera"_s}}));
    // Off at the server: the row's button has nothing more to turn off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttonsOf(ginaRow).second == RowAction::none; },
                                kStateWaitMs));
    EXPECT_EQ(childNamed<ui::SvgIconButton>(rowOf(ginaRow), u"rowCamera"_s)->asset(),
              u"assets/new_icons/size24/ic_video_slash.svg"_s);
    // Expects exactly one notice with exactly one destination, [[guestId]]. A second notice would
    // add an element, and one sent to everyone would have an empty list inside.
    QJsonArray told;
    for (const auto &entry : dataLog())
        if (entry[u"topic"_s].toString() == u"trackMuted"_s)
            told.append(entry[u"destinations"_s]);
    EXPECT_EQ(told, (QJsonArray{QJsonArray{QString::fromLatin1(seed::guestId)}}));
    // The server relayed the request before this one: once Anna has this, she would have had it.
    ASSERT_TRUE(gina.call(u"sendData"_s, {{u"payload"_s, u"after"_s}, {u"topic"_s, u"probe"_s}}));
    // Must be fatal: the absence checked next means something only once the probe has arrived.
    ASSERT_TRUE(anna.waitForEvent(u"dataReceived"_s, {{u"topic"_s, u"probe"_s}}));
    EXPECT_FALSE(anna.hasEvent(u"dataReceived"_s, {{u"topic"_s, u"trackMuted"_s}}));
}

// In a webinar a raised hand without the microphone's right shows "Give the floor": the right
// goes first, then the request to turn the microphone on, to everyone, naming her.
TEST_F(MeetingModerationE2e, GivingTheFloorGrantsTheMicrophoneThenAsksForIt)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(setBroadcastEnabled(false));
    ASSERT_NO_FATAL_FAILURE(setRoomType(v1::ROOM_TYPE_WEBINAR, models::RoomType::webinar));
    auto &gina = addUserPeer(seed::guestToken, nullptr, false);
    const QString ginaId = QString::fromLatin1(seed::guestId);
    ASSERT_TRUE(listed(u"Gina"_s));
    // Alice takes the right away explicitly, so the test does not lean on what the seeded guest
    // starts with.
    v1::RemovePermissionsRequest take;
    take.set_roomid(kRoom);
    take.set_participantid(seed::guestId);
    take.add_permissions(v1::ROOM_PERMISSION_SHARE_AUDIO);
    google::protobuf::Empty empty;
    ASSERT_TRUE(moderator().RemovePermissions(asAlice().get(), take, &empty).ok());
    // The hand goes up after the right is gone: with the right still there, the row would show the
    // hand icon and no button.
    ASSERT_TRUE(setMetadata(ginaId, {{u"handRaisedTS"_s, 1700000000000.0}}));
    // Set afresh at each poll and null while the row or its button is missing, so the wait cannot
    // end on a pointer from an earlier poll.
    ui::PriorityButton *floor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *row = rowOf(u"Gina"_s);
            floor = row ? row->findChild<ui::PriorityButton *>(u"giveTheFloor"_s) : nullptr;
            return floor && floor->isVisible();
        },
        kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return find<room::ParticipantsSection>(u"participantsSection:raisedHand"_s)->title() ==
                   u"Raised hand (1)"_s;
        },
        kStateWaitMs));
    // Her row moved to the raised hands: the button is that row's.
    floor = rowOf(u"Gina"_s)->findChild<ui::PriorityButton *>(u"giveTheFloor"_s);
    ASSERT_TRUE(floor->isVisible());
    // Reads the whole data log anew at each call, which lets the wait below see entries that
    // arrive later.
    auto asked = [&] {
        QJsonArray requests;
        for (const auto &entry : dataLog())
            if (entry[u"topic"_s].toString() == u"requestTurnOnDevice"_s)
                requests.append(entry);
        return requests;
    };

    const int before = faults().count(kGivePermissions);
    ASSERT_NO_FATAL_FAILURE(click(floor));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kGivePermissions) == before + 1; },
                                kStateWaitMs));
    const auto given = lastRequest<v1::GivePermissionsRequest>(kGivePermissions);
    EXPECT_EQ(given.participantid(), seed::guestId);
    ASSERT_EQ(given.permissions_size(), 1);
    EXPECT_EQ(given.permissions(0), v1::ROOM_PERMISSION_SHARE_AUDIO);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked().size() == 1; }, kStateWaitMs));
    const QJsonObject request = asked().last().toObject();
    EXPECT_EQ(request[u"sender"_s].toString(), ownIdentity());
    // An empty destination list addresses everyone, unlike the mute notice, which names its one
    // receiver. That is why the payload has to say whom the request is for.
    EXPECT_EQ(request[u"destinations"_s].toArray(), QJsonArray{});
    // The log holds the payload in Base64. It is compared as a parsed object, so spacing and key
    // order do not matter.
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromBase64(request[u"payload"_s].toString().toLatin1()))
            .object(),
        (QJsonObject{{u"participantId"_s, ginaId}}));
    EXPECT_TRUE(gina.waitForEvent(u"dataReceived"_s, {{u"topic"_s, u"requestTurnOnDevice"_s}}));
    // With the right, the row shows the hand again instead of the button.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *row = rowOf(u"Gina"_s);
            return row && !row->controls().giveTheFloor && row->controls().handIcon;
        },
        kStateWaitMs));
}

// Gina joins and is banned only at the backend and never connects to the media server, so the
// banned section must get her from the backend's list. The second half then ends the same meeting,
// for which Bob must still be a moderator.
TEST_F(MeetingModerationE2e, UnlockLiftsTheBanAndTheEndForEveryone)
{
    // Banned before we moderate: the list we load then has her.
    ASSERT_TRUE(joinRoomAs(seed::guestToken).ok());
    v1::BanParticipantRequest ban;
    ban.set_roomid(kRoom);
    ban.set_participantid(seed::guestId);
    // One method serves both directions: true bans here, and the "Yes" below must send the same
    // message with false.
    ban.set_ban(true);
    google::protobuf::Empty empty;
    ASSERT_TRUE(moderator().BanParticipant(asAlice().get(), ban, &empty).ok());
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bannedRows() == QStringList{u"Gina"_s}; }, kStateWaitMs));
    EXPECT_EQ(find<room::ParticipantsSection>(u"participantsSection:banned"_s)->title(),
              u"Banned (1)"_s);
    grabToPng(*page(), u"meeting-moderation-banned"_s);

    // "No" sends nothing; "Yes" lifts the ban, the list reloads empty and she may join again.
    const char *kBan = "/kelvara.v1.RoomManagerService/BanParticipant";
    // Taken after Alice's own ban, which went through the same method. Exactly one more call after
    // both answers shows that "No" sent nothing.
    const int before = faults().count(kBan);
    auto *row =
        page()->findChild<room::BannedSectionRow *>(u"bannedRow:"_s + QLatin1String(seed::guestId));
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(childNamed<ui::PriorityButton>(row, u"unlock"_s)));
    auto *question = find<room::ParticipantConfirmDialog>(u"unbanParticipantDialog"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), u"Do you want to unban Gina?"_s);
    ASSERT_NO_FATAL_FAILURE(click(childNamed<ui::PriorityButton>(question, u"keep"_s)));
    // The second dialog has the same object name, so the first must be gone before the search
    // below, or it could find the closing one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !find<room::ParticipantConfirmDialog>(u"unbanParticipantDialog"_s); }));
    // The row pointer still holds here, since "No" changed nothing. After "Yes" the list reloads,
    // and the row is not touched again.
    ASSERT_NO_FATAL_FAILURE(click(childNamed<ui::PriorityButton>(row, u"unlock"_s)));
    question = find<room::ParticipantConfirmDialog>(u"unbanParticipantDialog"_s);
    ASSERT_NE(question, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(childNamed<ui::PriorityButton>(question, u"confirm"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kBan) == before + 1; }, kStateWaitMs));
    const auto lifted = lastRequest<v1::BanParticipantRequest>(kBan);
    EXPECT_EQ(lifted.roomid(), seed::freeRoom);
    EXPECT_EQ(lifted.participantid(), seed::guestId);
    EXPECT_FALSE(lifted.ban());
    EXPECT_EQ(faults().count(kBan), before + 1) << "\"No\" sent none";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannedRows().isEmpty(); }, kStateWaitMs));
    EXPECT_FALSE(find(u"participantsSection:banned"_s)->isVisible());
    EXPECT_TRUE(joinRoomAs(seed::guestToken).ok());

    // The end for everyone: the media room is gone and the meeting's end is shown.
    ASSERT_TRUE(mediaRooms().contains(kRoomName));
    // Drops earlier notices, so the exact comparison at the end sees only what ending the meeting
    // brings.
    clearNotices();
    ASSERT_NO_FATAL_FAILURE(click(find(u"leave"_s)));
    // Each of these two buttons appears only after the press before it, so each is waited for.
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"endForAll"_s));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"leaveYes"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mediaRooms().contains(kRoomName); }, kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, kStateWaitMs));
    // The room's going at the server comes back as its notice, after the route or before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !noticeTitles().isEmpty(); }, kStateWaitMs));
    // Whole lists are compared, so a second notice or a second change of page would fail as well.
    EXPECT_EQ(noticeTitles(), QStringList{u"Meeting ended"_s});
    EXPECT_EQ(routesTaken(), QStringList{u"feedbackPageName"_s});
}

} // namespace
} // namespace kelvara::testing

// Moderating from the meeting page end to end: the participants panel's menus and banned list,
// and the end of the meeting for everyone, against the local backend, the test media server and
// Node peers let in by the backend.
#include "meeting_page_e2e_fixture.h"

#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/domain/participant_actions.h"
#include "media/room_metadata.h"
#include "protocol/grpc/grpc_status_failure.h"
#include "support/png_grab.h"
#include "ui_kit/controls/list_rows.h"
#include "ui_kit/controls/popup_menu.h"
#include "ui_kit/controls/small_controls.h"
#include "ui_kit/overlay/popup_surface.h"

#include "kelvara/v1/room_service.grpc.pb.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonDocument>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;
using Action = room::ParticipantAction;

constexpr const char *kMuteTrack = "/kelvara.v1.RoomManagerService/MuteParticipantTrack";
constexpr const char *kGivePermissions = "/kelvara.v1.RoomManagerService/GivePermissions";
const QString kRoomName = QString::fromLatin1(seed::freeRoom);

// Lets peers in through the backend with its own RoomService stub, so they carry real user
// identities, and drives the participants panel through its rows and context menus. Rights and
// room kinds travel as metadata from the server to the page, so the helpers and tests wait for the
// page's state after each change.
class MeetingModerationE2e : public MeetingPageE2eFixture {
protected:
    void SetUp() override
    {
        MeetingPageE2eFixture::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so it has to be checked
        // before its addresses and certificate are used.
        if (HasFatalFailure())
            return;
        grpc::SslCredentialsOptions tls;
        tls.pem_root_certs = caCertificatePem().toStdString();
        m_roomService = v1::RoomService::NewStub(
            grpc::CreateChannel(addresses().grpcTarget(), grpc::SslCredentials(tls)));
    }

    // Builds a new context for each call, because a gRPC client context cannot be reused. The
    // deadline of five seconds turns a hanging backend into a failed status. The validation key is
    // sent only when one is given.
    static std::unique_ptr<grpc::ClientContext> as(const char *token, const char *key = nullptr)
    {
        auto context = std::make_unique<grpc::ClientContext>();
        context->AddMetadata("authorization", std::string("Bearer ") + token);
        if (key)
            context->AddMetadata("zqx-validation-key", key);
        context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
        return context;
    }
    grpc::Status joinRoomAs(const char *token, const char *key = nullptr)
    {
        v1::JoinRoomRequest join;
        join.set_roomid(kRoom);
        v1::JoinRoomResponse joined;
        // The temporary context lives until the end of the full expression, which is after the
        // blocking call has returned.
        return m_roomService->JoinRoom(as(token, key).get(), join, &joined);
    }
    // A Node peer that the backend lets in as that user (JoinRoom, GetRoomToken).
    RtcNodePeer &addUserPeer(const char *token, const char *key, bool camera)
    {
        // Joining comes before asking for the token, since it is the token that opens the media
        // room. Both checks are non-fatal because the function has to return a peer reference, and
        // a fatal assertion needs a void function.
        EXPECT_TRUE(joinRoomAs(token, key).ok());
        v1::GetRoomTokenRequest request;
        request.set_roomid(kRoom);
        request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
        v1::GetRoomTokenResponse reply;
        EXPECT_TRUE(moderator().GetRoomToken(as(token, key).get(), request, &reply).ok());
        return connectPeer(QString::fromStdString(reply.roomtoken()), camera, false);
    }

    // Into the room as Bob, whom Alice makes a moderator, with the participants panel open.
    void joinAsModerator()
    {
        join();
        ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
        // The grant is made at the backend and reaches this client later as participant metadata.
        // Without the wait the panel could open while Bob is still an ordinary participant.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
            5000));
        openPanel();
    }
    void openPanel()
    {
        click(find(u"participantsButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"participantList"_s)->isVisible(); }, 3000));
    }
    // Waits until the participant list shows a row of that name.
    bool listed(const QString &name, bool shown = true, int timeoutMs = 10000)
    {
        // With shown set to false it waits for the row to disappear instead. The result is false
        // when the timeout passes first.
        return QTest::qWaitFor([&] { return (rowOf(name) >= 0) == shown; }, timeoutMs);
    }
    int rowOf(const QString &name) const
    {
        // Compares the whole row text and returns the first match, or -1, so names in a test have
        // to be distinct.
        auto *list = find<QListWidget>(u"participantList"_s);
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == name)
                return row;
        return -1;
    }
    // Opens a row's context menu as a right click does; the menu shown, or null.
    template <class View> QMenu *openMenuOn(View *view, const QModelIndex &index, const char *menu)
    {
        // The row's centre is in viewport coordinates, which is why the event is sent to the
        // viewport and not to the view. The global position is derived from the same point.
        const QPoint at = view->visualRect(index).center();
        QContextMenuEvent press(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &press);
        QApplication::processEvents();
        // Menus that were closed earlier may still be children of the page under the same name, so
        // only a visible one counts.
        for (auto *shown : page()->findChildren<QMenu *>(QString::fromLatin1(menu)))
            if (shown->isVisible())
                return shown;
        return nullptr;
    }
    // Null means either that no row has this name or that no menu appeared, so a null says
    // something about the menu only once the row is known to be listed.
    QMenu *participantMenu(const QString &name)
    {
        auto *list = find<QListWidget>(u"participantList"_s);
        const int row = rowOf(name);
        return row < 0 ? nullptr
                       : openMenuOn(list, list->model()->index(row, 0), "participantMenu");
    }
    // The actions of the participant's menu, by name; the menu is closed again.
    QStringList menuOf(const QString &name)
    {
        QMenu *menu = participantMenu(name);
        if (!menu)
            return {};
        QStringList names;
        // Action names have the form "participantAction:kick", and section 1 keeps what follows
        // the first colon, here "kick". These are the same strings that names() builds, in the
        // menu's order.
        for (QAction *action : menu->actions())
            names.append(action->objectName().section(u':', 1));
        // Closing it keeps the next openMenuOn from finding this menu as the visible one.
        menu->close();
        return names;
    }
    // Chooses the action in the participant's menu; false when it is not offered.
    bool choose(const QString &name, Action action)
    {
        QMenu *menu = participantMenu(name);
        return menu && trigger(menu, action);
    }
    // Takes a menu that is already open, so a test can change the room between opening and
    // choosing. True means that the action was found and triggered, not that a request was sent.
    static bool trigger(QMenu *menu, Action action)
    {
        const std::string_view wanted = values::enumName(action);
        auto *item = menu->findChild<QAction *>(u"participantAction:"_s + QLatin1String(wanted));
        if (!item)
            return false;
        item->trigger();
        return true;
    }
    // The room's kind as the backend keeps it and the media server shows it.
    void setRoomType(v1::RoomType type, models::RoomType shown)
    {
        {
            // The lock covers the change of the settings and the queued metadata, so both describe
            // the same room. It is released before the wait below, during which the backend may
            // need the state again.
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms.at(kRoom);
            room.settings.set_roomtype(type);
            link->setRoomMetadata(kRoom, backend::roomMetadata(room).dump());
        }
        link->flush();
        // The menus depend on the room kind in the page's state, so the helper returns once that
        // has caught up with the server.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().stateRoomMeta.roomType == shown; }, 5000));
    }
    // Reads the texts from the model, so rows scrolled out of view count too.
    QStringList bannedRows() const
    {
        auto *banned = find<QListView>(u"bannedList"_s);
        QStringList rows;
        for (int row = 0; row < banned->model()->rowCount(); ++row)
            rows.append(banned->model()->index(row, 0).data().toString());
        return rows;
    }
    // Decodes the bytes of the last recorded call of that method. With no such call the
    // expectation fails and an empty request comes back, so the caller's own checks still run and
    // report.
    template <class Request> Request lastRequest(const char *method)
    {
        Request request;
        const auto call = faults().last(method);
        EXPECT_TRUE(call.has_value()) << method;
        if (call)
            request.ParseFromString(call->requestBytes);
        return request;
    }
    // Asks the media server and not the backend, so it shows whether a room really exists there.
    // Without a reply the list is empty.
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

// The full set of a moderator's rights. Its five entries match the five permissions expected
// further down when Lena is made a moderator.
const QJsonArray kModerator{u"ROOM_PERMISSION_MODIFY_PERMISSIONS"_s,
                            u"ROOM_PERMISSION_MODERATE_ROOM"_s, u"ROOM_PERMISSION_SHARE_AUDIO"_s,
                            u"ROOM_PERMISSION_SHARE_VIDEO"_s, u"ROOM_PERMISSION_SHARE_SCREEN"_s};
// Sound and video without the screen, so a speaker's menu offers to take the first two away and to
// give the third.
const QJsonArray kSpeaker{u"ROOM_PERMISSION_SHARE_AUDIO"_s, u"ROOM_PERMISSION_SHARE_VIDEO"_s};

// Gives the expected names in the order written. QStringList equality compares order as well, so
// the tests also fix the order of the menu.
QStringList names(std::initializer_list<Action> actions)
{
    QStringList listed;
    for (const Action action : actions) {
        const std::string_view name = values::enumName(action);
        listed.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
    }
    return listed;
}

TEST_F(MeetingModerationE2e, TheMenuOffersWhatTheRoomKindAndTheRoleAllow)
{
    join();
    addUserPeer(seed::aliceToken, seed::aliceValidationKey, true); // the owner
    addPeer(u"peer-mod"_s, u"Mira"_s);
    addPeer(u"peer-spk"_s, u"Sam"_s);
    addPeer(u"peer-lis"_s, u"Lena"_s);
    // The roles of these peers come from metadata alone: Mira gets all rights, Sam two, and Lena
    // is left without a permissions entry to stand for the listener.
    ASSERT_TRUE(setMetadata(u"peer-mod"_s, {{u"permissions"_s, kModerator}}));
    ASSERT_TRUE(setMetadata(u"peer-spk"_s, {{u"permissions"_s, kSpeaker}}));
    openPanel();
    for (const QString &name : {u"Alice"_s, u"Mira"_s, u"Sam"_s, u"Lena"_s})
        ASSERT_TRUE(listed(name)) << name.toStdString();
    // Five tiles are Bob's own and one for each of the four peers. Waiting for them means the room
    // is complete before the menus are read.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return meeting().state().participantTracks.size() == 5; }, 10000));
    EXPECT_EQ(participantMenu(u"Lena"_s), nullptr) << "no menu for someone who does not moderate";
    grabToPng(*page(), u"meeting-moderation-listener"_s);

    ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); }, 5000));
    // The right toggles for Sam: he has sound and video, so those are offered for removal, while
    // the screen is offered as a gift. The next list is the same for Lena, who has none of the
    // three.
    const auto rights = names({Action::makeModerator, Action::removeMicrophone,
                               Action::removeCamera, Action::giveScreenShare});
    const auto noRights = names({Action::makeModerator, Action::giveMicrophone, Action::giveCamera,
                                 Action::giveScreenShare});
    // The tail shared by every menu below. It can be shared because the cameras of all three are
    // on: the menu drops muteCamera for a camera that is off, as the camera test checks.
    const auto devices =
        names({Action::askToTurnOnMicrophone, Action::muteCamera, Action::kick, Action::ban});
    // One room kind, as the backend stores it and as the page's state names it, with the menu
    // expected for each of the three roles.
    struct Row {
        v1::RoomType type;
        models::RoomType shown;
        QStringList moderator, speaker, listener;
    };
    // A webinar replaces the single rights with whole roles: Sam, a speaker, is offered
    // makeModerator and makeListener and then the four shared actions, six in all. In an
    // unspecified room the role of a moderator cannot be taken away, so Mira's menu is the shared
    // tail alone.
    const QList<Row> rows{
        {v1::ROOM_TYPE_ALL_ON_SCREEN, models::RoomType::allOnScreen,
         names({Action::removeModerator}) + devices, rights + devices, noRights + devices},
        {v1::ROOM_TYPE_WEBINAR, models::RoomType::webinar,
         names({Action::removeModerator, Action::makeSpeaker, Action::makeListener}) + devices,
         names({Action::makeModerator, Action::makeListener}) + devices,
         names({Action::makeModerator, Action::makeSpeaker}) + devices},
        {v1::ROOM_TYPE_UNSPECIFIED, models::RoomType::unspecified, devices, rights + devices,
         noRights + devices},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(values::enumName(row.shown)));
        setRoomType(row.type, row.shown);
        EXPECT_EQ(menuOf(u"Mira"_s), row.moderator);
        EXPECT_EQ(menuOf(u"Sam"_s), row.speaker);
        EXPECT_EQ(menuOf(u"Lena"_s), row.listener);
        EXPECT_EQ(participantMenu(u"Alice"_s), nullptr) << "the owner is untouched";
        EXPECT_EQ(participantMenu(u"Bob"_s), nullptr) << "nor is the user's own row";
    }
    grabToPng(*page(), u"meeting-moderation-moderator"_s);
    // menuOf closes the menu it reads, so the picture needs a newly opened one.
    QMenu *menu = participantMenu(u"Sam"_s);
    ASSERT_NE(menu, nullptr);
    grabToPng(*menu, u"meeting-moderation-participant-menu"_s);
    menu->close();

    // A choice reaches the backend, and the row follows the rights it gave.
    setRoomType(v1::ROOM_TYPE_ALL_ON_SCREEN, models::RoomType::allOnScreen);
    // Counted from here, so that earlier calls of the same method do not matter.
    const int before = faults().count(kGivePermissions);
    ASSERT_TRUE(choose(u"Lena"_s, Action::makeModerator));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return faults().count(kGivePermissions) == before + 1; }, 5000));
    const auto given = lastRequest<v1::GivePermissionsRequest>(kGivePermissions);
    EXPECT_EQ(given.participantid(), "peer-lis");
    EXPECT_EQ(given.permissions_size(), 5);
    // The new rights come back through the server as metadata, so the menu is opened and read
    // again until it matches. Lena ends with the same menu as Mira had in this room kind.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return menuOf(u"Lena"_s) == names({Action::removeModerator}) + devices; }, 5000));
}

TEST_F(MeetingModerationE2e, MutingACameraReachesOnlyThatParticipant)
{
    joinAsModerator();
    // Gina is the target and Anna a bystander who must hear nothing of the mute.
    auto &gina = addUserPeer(seed::guestToken, nullptr, true);
    auto &anna = addPeer(u"peer-anna"_s, u"Anna"_s);
    const QString ginaRow = u"Gina"_s;
    ASSERT_TRUE(listed(ginaRow));
    // Finds Gina by identity in the page's own list on each call, so it follows what the menu is
    // built from. It is also false when she is not listed.
    auto cameraOn = [&] {
        for (const auto &entry : meeting().state().allParticipantsListTile)
            if (entry.participant->identity == QLatin1String(seed::guestId))
                return room::isCameraOn(*entry.participant.get());
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(cameraOn, 10000));

    // The menu was opened on a camera that goes off before the choice: nothing is sent.
    QMenu *stale = participantMenu(ginaRow);
    ASSERT_NE(stale, nullptr);
    ASSERT_TRUE(gina.call(u"mute"_s, {{u"kind"_s, u"video"_s}, {u"muted"_s, true}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cameraOn(); }, 5000));
    ASSERT_TRUE(trigger(stale, Action::muteCamera));
    // That nothing is sent cannot be waited for, so the test gives a request half a second to show
    // up.
    QTest::qWait(500);
    EXPECT_EQ(faults().count(kMuteTrack), 0);
    EXPECT_FALSE(menuOf(ginaRow).contains(names({Action::muteCamera}).first()));

    ASSERT_TRUE(gina.call(u"mute"_s, {{u"kind"_s, u"video"_s}, {u"muted"_s, false}}));
    ASSERT_TRUE(QTest::qWaitFor(cameraOn, 5000));
    ASSERT_TRUE(choose(ginaRow, Action::muteCamera));
    // The count starts from zero, so exactly one also confirms that the choice from the stale menu
    // sent nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kMuteTrack) == 1; }, 5000));
    const auto muted = lastRequest<v1::MuteParticipantTrackRequest>(kMuteTrack);
    EXPECT_EQ(muted.roomid(), seed::freeRoom);
    EXPECT_EQ(muted.participantid(), seed::guestId);
    // The request must name the track by the id the media server gave it. Gina publishes her
    // camera and no other track is expected, so the first entry is the one.
    EXPECT_EQ(
        QString::fromStdString(muted.tracksid()),
        serverParticipant(QString::fromLatin1(seed::guestId))[u"tracks"_s][0][u"sid"_s].toString());
    EXPECT_TRUE(gina.waitForEvent(u"dataReceived"_s,
                                  {{u"topic"_s, u"trackMuted"_s}, {u"payload"_s, u"camera"_s}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cameraOn(); }, 5000)) << "muted at the server";
    // Collects the destinations of each trackMuted message. The expected value is nested: one
    // message in the outer array, addressed to one identity in the inner one. A second message or
    // a wider audience would both show here.
    QJsonArray told;
    for (const auto &entry : dataLog())
        if (entry[u"topic"_s].toString() == u"trackMuted"_s)
            told.append(entry[u"destinations"_s]);
    EXPECT_EQ(told, (QJsonArray{QJsonArray{QString::fromLatin1(seed::guestId)}}));
    // Leaves time for a stray message to reach Anna before her events are checked.
    QTest::qWait(300);
    EXPECT_FALSE(anna.hasEvent(u"dataReceived"_s, {{u"topic"_s, u"trackMuted"_s}}));
}

// Asking for the microphone of someone without its right grants the right, then asks; with the
// right, the request alone goes out to everyone, naming her.
TEST_F(MeetingModerationE2e, AskingForTheMicrophoneGrantsItsRightFirst)
{
    joinAsModerator();
    auto &gina = addUserPeer(seed::guestToken, nullptr, false);
    const QString ginaId = QString::fromLatin1(seed::guestId);
    ASSERT_TRUE(listed(u"Gina"_s));
    // The right is taken away through the backend first, because the branch under test is the one
    // for someone who lacks it. RemovePermissions is a different method, so it does not add to the
    // count of grants.
    v1::RemovePermissionsRequest take;
    take.set_roomid(kRoom);
    take.set_participantid(seed::guestId);
    take.add_permissions(v1::ROOM_PERMISSION_SHARE_AUDIO);
    google::protobuf::Empty empty;
    ASSERT_TRUE(moderator().RemovePermissions(asAlice().get(), take, &empty).ok());
    const auto micRight = names({Action::giveMicrophone}).first();
    // The offer to give the microphone shows that the page knows of the loss. Choosing earlier
    // could take the branch for someone who still has the right.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuOf(u"Gina"_s).contains(micRight); }, 5000));
    // Whole log entries are kept and not just counted, since the sender, destinations and payload
    // are checked later.
    auto asked = [&] {
        QJsonArray requests;
        for (const auto &entry : dataLog())
            if (entry[u"topic"_s].toString() == u"requestTurnOnDevice"_s)
                requests.append(entry);
        return requests;
    };

    const int before = faults().count(kGivePermissions);
    ASSERT_TRUE(choose(u"Gina"_s, Action::askToTurnOnMicrophone));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return faults().count(kGivePermissions) == before + 1; }, 5000));
    const auto given = lastRequest<v1::GivePermissionsRequest>(kGivePermissions);
    EXPECT_EQ(given.participantid(), seed::guestId);
    // Only the missing right is granted, not the full set of a speaker.
    ASSERT_EQ(given.permissions_size(), 1);
    EXPECT_EQ(given.permissions(0), v1::ROOM_PERMISSION_SHARE_AUDIO);
    // The second request must start with the right already known to the page. Otherwise it could
    // grant again, and the count at the end would be one too high.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return menuOf(u"Gina"_s).contains(names({Action::removeMicrophone}).first()); },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked().size() == 1; }, 5000));

    ASSERT_TRUE(choose(u"Gina"_s, Action::askToTurnOnMicrophone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked().size() == 2; }, 5000));
    const QJsonObject request = asked().last().toObject();
    EXPECT_EQ(request[u"sender"_s].toString(), ownIdentity());
    // An empty destination list addresses the whole room, so the payload has to say who is meant.
    EXPECT_EQ(request[u"destinations"_s].toArray(), QJsonArray{});
    EXPECT_FALSE(request[u"reliable"_s].toBool());
    // The log holds the payload in base64. Comparing parsed objects makes the spacing and key
    // order of the JSON irrelevant.
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromBase64(request[u"payload"_s].toString().toLatin1()))
            .object(),
        (QJsonObject{{u"participantId"_s, ginaId}}));
    EXPECT_TRUE(gina.waitForEvent(u"dataReceived"_s, {{u"topic"_s, u"requestTurnOnDevice"_s}}));
    // Still one grant after two requests, so the second went out alone.
    EXPECT_EQ(faults().count(kGivePermissions), before + 1);
}

TEST_F(MeetingModerationE2e, KickBanUnbanAndTheEndForEveryone)
{
    joinAsModerator();
    // This reference stays with the first connection. Gina's return below is a new peer with its
    // own events, so the disconnect caused by the kick cannot be taken for the one caused by the
    // ban.
    auto &gina = addUserPeer(seed::guestToken, nullptr, false);
    const QString ginaId = QString::fromLatin1(seed::guestId);
    const QString ginaRow = u"Gina"_s;
    ASSERT_TRUE(listed(ginaRow));

    // Kicked: out of the media room, off the list.
    ASSERT_TRUE(choose(ginaRow, Action::kick));
    EXPECT_TRUE(gina.waitForEvent(u"disconnected"_s));
    EXPECT_TRUE(listed(ginaRow, false));
    EXPECT_TRUE(serverParticipant(ginaId).isEmpty());

    // Banned: she comes back and is banned, and out; the banned list reloads and she cannot
    // join again.
    auto &back = addUserPeer(seed::guestToken, nullptr, false);
    // Her return also shows that a kick, unlike a ban, does not keep her from joining again.
    ASSERT_TRUE(listed(ginaRow));
    ASSERT_TRUE(choose(ginaRow, Action::ban));
    EXPECT_TRUE(back.waitForEvent(u"disconnected"_s));
    EXPECT_TRUE(listed(ginaRow, false));
    // Bans have a list of their own, shown after the filter is switched. The chip beside it must
    // agree with the number of rows.
    chooseFilter(u"Banned"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannedRows().size() == 1; }, 5000));
    EXPECT_EQ(find<ui::CounterChip>(u"participantFilterCount"_s)->text(), u"1"_s);
    // The refusal is checked by its kind and not by its wording: the status code and message are
    // turned into the client's failure type. The result can be empty, so it is tested before the
    // type is asked for.
    const grpc::Status refused = joinRoomAs(seed::guestToken);
    const auto failure = protocol::failureOfServerText(
        refused.error_code(), QString::fromStdString(refused.error_message()));
    EXPECT_TRUE(failure && failure->is<UserBannedFailure>()) << refused.error_message();
    grabToPng(*page(), u"meeting-moderation-banned"_s);

    // Unbanned from the list: reloaded empty, and she may join again.
    auto *banned = find<QListView>(u"bannedList"_s);
    // The menu helper is a template because this list is a QListView over a model, while the
    // participants are in a QListWidget. Row 0 is the only row, as checked above.
    QMenu *menu = openMenuOn(banned, banned->model()->index(0, 0), "bannedMenu");
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction *>(u"unban"_s)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannedRows().isEmpty(); }, 5000));
    EXPECT_EQ(find<ui::CounterChip>(u"participantFilterCount"_s)->text(), u"0"_s);
    EXPECT_TRUE(joinRoomAs(seed::guestToken).ok());

    // The end for everyone: the media room is gone and the meeting's end is shown.
    ASSERT_TRUE(mediaRooms().contains(kRoomName));
    // Earlier notices are dropped, so the exact comparison below sees just those of the meeting's
    // end.
    clearNotices();
    click(find(u"leave"_s));
    // The choice to end for all and its confirmation appear one after the other, so each click
    // waits for its button.
    clickWhenShown(u"endForAll"_s);
    clickWhenShown(u"leaveYes"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mediaRooms().contains(kRoomName); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, 10000));
    // Gives a second notice or route time to appear. Both lists are compared whole, so a repeated
    // end would fail the test.
    QTest::qWait(300);
    EXPECT_EQ(noticeTitles(), QStringList{u"Meeting ended"_s});
    EXPECT_EQ(routesTaken(), QStringList{u"feedbackPageName"_s});
}

} // namespace
} // namespace kelvara::testing

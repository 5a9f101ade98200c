// Every moderation action a moderator's controls send, per room type, viewer and target, through
// the moderation holder to the local backend: exactly the calls and permission lists the
// controls promise, and the result in the target's metadata as the viewer's media room sees it.
// Where the controls offer nothing (the owner's row, a moderator's row to another moderator)
// the holder and the backend still let nothing change.
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/moderation_calls.h"
#include "features/meeting_session/room_prepare_fixture.h"
#include "support/backend_calls.h"

#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "media/participant_metadata.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "rtc_node_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <grpcpp/grpcpp.h>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::moderator_event;
namespace media = platform::media;
namespace seed = backend::seed;
using models::MediaParticipant;
using models::ModeratorEvent;
using models::RoomType;

const QString kRoom = QString::fromLatin1(seed::freeRoom);

// The order within these lists matters, because a sent list is compared element by element. CHAT
// is in none of them, so taking kEverything away from Marta leaves her {CHAT}.
const QList<int> kEverything{MODERATE, MODIFY, AUDIO, SCREEN, VIDEO};
const QList<int> kRights{MODERATE, MODIFY};
const QList<int> kSharing{AUDIO, VIDEO, SCREEN};

enum class Role { moderator, speaker, listener, owner };

// A person the viewer acts on. The id serves as the key in the backend's users and permissions and
// as the identity in the media room. The baseline is what the person holds whenever a cell starts.
struct Target {
    const char *id;
    const char *name;
    Role role;
    std::set<int> baseline;
};

// Defined ahead of kOwner, which copies it: objects in one source file are initialised in the
// order of their definitions.
const std::set<int> kOwnersRights{CHAT, AUDIO, VIDEO, SCREEN, MODIFY, MODERATE};
const Target kModerator{
    "user-marta", "Marta", Role::moderator, {CHAT, AUDIO, VIDEO, SCREEN, MODIFY, MODERATE}};
const Target kSpeaker{"user-ivan", "Ivan", Role::speaker, {CHAT, AUDIO, VIDEO, SCREEN}};
const Target kListener{"guest-gus", "Gus", Role::listener, {CHAT}};
const Target kOwner{seed::aliceId, "Alice", Role::owner, kOwnersRights};

// One call the holder makes: its method and, for the permission calls, the list sent.
struct Call {
    std::string path;
    QList<int> permissions;
    // Compares the path and the list, including the list's order.
    bool operator==(const Call &) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print calls when a comparison
// fails.
void PrintTo(const Call &call, std::ostream *out)
{
    *out << call.path << " [";
    for (int p : call.permissions)
        *out << p << ' ';
    *out << ']';
}

// Selects the branch of check that verifies the outcome, and with it which of the optional fields
// of Cell count.
enum class Effect { permissions, trackMuted, removed, banned };

// One control's action on a target, as the moderator's controls send it.
struct Cell {
    std::string action;
    ModeratorEvent event;
    std::vector<Call> calls;
    Effect effect = Effect::permissions;
    std::set<int> after;               // Effect::permissions
    media::TrackSource source{};       // Effect::trackMuted
    bool asksForTheMicrophone = false; // a "requestTurnOnDevice" message follows
};

// Removes first and adds second, so a permission in both lists ends up held. For Marta made a
// speaker, MODERATE and MODIFY go and the three sharing rights are added again, which leaves
// {CHAT, AUDIO, VIDEO, SCREEN}.
std::set<int> changed(std::set<int> held, const QList<int> &given, const QList<int> &taken)
{
    for (int p : taken)
        held.erase(p);
    held.insert(given.begin(), given.end());
    return held;
}

models::RoomMeta roomMetaOf(RoomType type)
{
    models::RoomMeta meta;
    meta.ownerId = QString::fromLatin1(seed::aliceId);
    meta.roomType = type;
    return meta;
}

// What the card, the row buttons and the row menu offer for the target in a room of that type,
// and what each sends. For the owner (offered nothing) every event a moderator would be offered
// is listed, to see that nothing comes of it.
std::vector<Cell> cellsFor(RoomType type, const Target &target, const MediaParticipant &p)
{
    const bool webinar = type == RoomType::webinar;
    // The owner counts as a moderator here, so the owner's cells carry the same events as a
    // moderator's. Whether they may have an effect is decided later, by offersControls.
    const bool moderator = target.role == Role::moderator || target.role == Role::owner;
    const auto holds = [&](int permission) { return target.baseline.contains(permission); };
    const auto give = [](QList<int> list) { return Call{kGive, std::move(list)}; };
    const auto remove = [](QList<int> list) { return Call{kRemove, std::move(list)}; };
    // Derives the expected rights from the expected calls, so the two can't disagree. The order
    // between gives and removes is lost on the way, which does no harm: the one cell with both
    // removes kRights and gives kSharing, and these don't overlap.
    const auto byPermission = [&](std::string action, ModeratorEvent e,
                                  const std::vector<Call> &calls) {
        QList<int> given, taken;
        for (const auto &call : calls)
            (call.path == kGive ? given : taken) += call.permissions;
        return Cell{std::move(action), std::move(e), calls, Effect::permissions,
                    changed(target.baseline, given, taken)};
    };
    std::vector<Cell> cells;
    // The result depends on the room type when rights are taken away. Marta keeps {CHAT, AUDIO,
    // VIDEO, SCREEN} in an all-on-screen room, where only kRights go, but just {CHAT} in a
    // webinar.
    if (!moderator)
        cells.push_back(byPermission("Moderator (card, menus)",
                                     event::ToggleModerator{p, roomMetaOf(type), false},
                                     {give(kEverything)}));
    else
        cells.push_back(byPermission(webinar ? "take away moderator rights (card)"
                                             : "Participant (menus), card",
                                     event::ToggleModerator{p, roomMetaOf(type), true},
                                     {remove(webinar ? kEverything : kRights)}));
    // No call at all is expected here, whereas the owner's other cells keep their calls and expect
    // the backend to refuse them. The rights computed in the cell go unused, as check returns
    // before reading them for the owner.
    if (target.role == Role::owner)
        cells.back().calls.clear(); // the holder never changes the owner's rights
    // In a webinar the device controls give or take the permission to share; in the other room
    // type they mute the published track and leave the permissions alone.
    if (webinar) {
        // Ivan holds AUDIO, so his microphone cell expects a remove of [AUDIO]; Gus doesn't, so
        // his expects a give of [AUDIO].
        const auto toggle = [&](int permission) {
            return holds(permission) ? remove({permission}) : give({permission});
        };
        cells.push_back(byPermission("microphone (card, row, tile)",
                                     event::ToggleMicrophone{p, holds(AUDIO), moderator},
                                     {toggle(AUDIO)}));
        cells.push_back(byPermission("camera (card, row, menus)",
                                     event::ToggleCamera{p, holds(VIDEO), moderator},
                                     {toggle(VIDEO)}));
        cells.push_back(byPermission("screen (card, row, menus)",
                                     event::ToggleScreenShare{p, holds(SCREEN), moderator},
                                     {toggle(SCREEN)}));
        // Each baseline contains CHAT, so removing kEverything turns any of these targets into a
        // listener with {CHAT}.
        if (target.role != Role::listener)
            cells.push_back(
                byPermission("Listener (menus)", event::ToggleListener{p}, {remove(kEverything)}));
        if (target.role != Role::speaker) {
            // A moderator takes two calls, the moderator rights off and then the sharing rights
            // on; a listener needs only the second.
            std::vector<Call> calls;
            if (moderator)
                calls.push_back(remove(kRights));
            calls.push_back(give(kSharing));
            cells.push_back(
                byPermission("Speaker (menus)", event::ToggleSpeaker{p, moderator}, calls));
        }
        // Of the targets only Gus lacks AUDIO. The cell expects the permission call and, after it,
        // a message in the media room that asks him to turn the microphone on.
        if (!holds(AUDIO)) {
            auto floor =
                byPermission("Give the floor (tile, raised hand)",
                             event::RequestTurnOnDevice{p, media::TrackSource::Microphone, false},
                             {give({AUDIO})});
            floor.asksForTheMicrophone = true;
            cells.push_back(std::move(floor));
        }
    } else {
        for (const auto source : {media::TrackSource::Microphone, media::TrackSource::Camera,
                                  media::TrackSource::ScreenShareVideo}) {
            // The call has no permission list. The track it names is checked separately in check,
            // against the sid the viewer saw. The switch fills in the action and the event.
            Cell mute{"", {}, {Call{kMute, {}}}, Effect::trackMuted, {}, source};
            switch (source) {
            case media::TrackSource::Microphone:
                mute.action = "microphone (card, row)";
                mute.event = event::MuteMicrophone{p};
                break;
            case media::TrackSource::Camera:
                mute.action = "camera (card, row)";
                mute.event = event::MuteCamera{p};
                break;
            default:
                mute.action = "screen (card, row)";
                mute.event = event::MuteScreenShare{p};
                break;
            }
            cells.push_back(std::move(mute));
        }
    }
    // The two that end the person's stay come last.
    cells.push_back(Cell{
        "Delete (menus), kick (card)", event::Kicked{p}, {Call{kKick, {}}}, Effect::removed, {}});
    // Two calls are expected, the ban and then a fetch of the ban list. The fetch is expected even
    // when the backend refuses the ban.
    cells.push_back(Cell{"Block (menus, card)",
                         event::Banned{kRoom, QString::fromLatin1(target.id), true},
                         {Call{kBan, {}}, Call{kBanList, {}}},
                         Effect::banned,
                         {}});
    return cells;
}

struct Config {
    bool viewerIsOwner;
    RoomType type;
};

// Yields names such as OwnerInAWebinar. GoogleTest allows only letters, digits and underscores in
// them.
std::string nameOf(const ::testing::TestParamInfo<Config> &info)
{
    return std::string(info.param.viewerIsOwner ? "Owner" : "Moderator") +
           (info.param.type == RoomType::webinar ? "InAWebinar" : "InAnAllOnScreenRoom");
}

// Runs one viewer against several targets in a single meeting. SetUp seeds the backend, connects
// the viewer, creates the holder and brings the targets in as peers. Then check plays one cell at
// a time and puts back what the later cells depend on, so the cells can share the meeting but rely
// on their order.
class ModerationTableTest : public RoomPrepareFixture,
                            public ::testing::WithParamInterface<Config> {
protected:
    void SetUp() override
    {
        RoomPrepareFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for before going on.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        {
            // The lock covers the seeding only and is released before the viewer joins through the
            // backend.
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms[kRoom.toStdString()];
            room.settings.set_roomtype(GetParam().type == RoomType::webinar
                                           ? v1::ROOM_TYPE_WEBINAR
                                           : v1::ROOM_TYPE_ALL_ON_SCREEN);
            room.settings.set_broadcastenabled(false);
            for (const auto *target : {&kModerator, &kSpeaker, &kListener}) {
                auto &user = state().users[target->id];
                user.id = target->id;
                user.displayName = target->name;
                // bringIn builds the same "<id>-token" text to sign the target in, so the two have
                // to stay alike.
                user.accessToken = std::string(target->id) + "-token";
                user.guest = target->role == Role::listener;
            }
        }
        viewer = joinAsViewer();
        ASSERT_TRUE(viewer);
        bloc = std::make_unique<room::ModeratorBloc>(moderatorUseCasesOver(*m_repository));
        // The holder asks for the rooms through this callback, which reads the viewer member at
        // the time of the call. TearDown therefore drops the holder before the viewer.
        bloc->followRooms([this] { return QList<room::MediaRoomPtr>{viewer}; });
        // Tracks are published only in the all-on-screen room, since only its cells mute them.
        for (const auto *target : targets())
            bringIn(*target, GetParam().type == RoomType::allOnScreen);
    }
    // Takes things down from the user to the used: the holder goes before the peers and the
    // viewer's room, and the repository its use cases were built over goes after them.
    void TearDown() override
    {
        closeCalls(); // a test stopped mid-call leaves one out
        bloc.reset();
        for (auto &[id, peer] : m_peers)
            peer->call(u"quit"_s, {}, 3000);
        m_peers.clear();
        viewer.reset();
        // The room leaves in the background; gone, it has let go of everything it held.
        EXPECT_TRUE(nothingLeft());
        m_repository.reset();
        RoomPrepareFixture::TearDown();
    }

    // Alice is left out when she is the viewer herself. With Bob as viewer she joins as a peer, as
    // the fourth target.
    std::vector<const Target *> targets() const
    {
        if (GetParam().viewerIsOwner)
            return {&kModerator, &kSpeaker, &kListener};
        return {&kModerator, &kSpeaker, &kListener, &kOwner};
    }
    // Tells check whether a cell may change anything. Alice may act on Marta, Bob may not, and
    // nobody may act on Alice.
    bool offersControls(const Target &target) const
    {
        return target.role != Role::owner &&
               (GetParam().viewerIsOwner || target.role != Role::moderator);
    }

    // The viewer's media room in the meeting: Alice, or Bob whom Alice made a moderator.
    std::shared_ptr<media::MediaRoom> joinAsViewer()
    {
        // The checks in this function don't stop it, because GoogleTest's fatal assertions need a
        // void function. A failed connection returns null instead, and SetUp stops on that.
        const bool owner = GetParam().viewerIsOwner;
        if (owner)
            signInAsAlice();
        else
            signInAsBob();
        EXPECT_TRUE(run(m_repository->joinRoom({kRoom, std::nullopt})).has_value());
        // Bob gets the pair in kRights through a real backend call made as Alice. It follows his
        // join and comes before his room token is requested.
        if (!owner) {
            v1::GivePermissionsRequest rights;
            rights.set_roomid(kRoom.toStdString());
            rights.set_participantid(seed::bobId);
            rights.add_permissions(v1::ROOM_PERMISSION_MODERATE_ROOM);
            rights.add_permissions(v1::ROOM_PERMISSION_MODIFY_PERMISSIONS);
            google::protobuf::Empty empty;
            EXPECT_TRUE(moderator().GivePermissions(asAlice().get(), rights, &empty).ok());
        }
        const auto token =
            run(m_repository->getRoomToken({kRoom, owner ? u"Alice"_s : u"Bob"_s, true}));
        EXPECT_TRUE(token.has_value());
        std::shared_ptr<media::MediaRoom> room = engine->createRoom(room::meetingRoomOptions({}));
        const auto connected = run(room->connect(QUrl(QString::fromStdString(link->signalUrl())),
                                                 token.value_or(QString())));
        EXPECT_TRUE(connected.has_value());
        return connected ? room : nullptr;
    }

    // The target joins with its permissions as they started (a new peer after it left), and
    // the viewer sees it with them and, when asked, with microphone, camera and screen live.
    void bringIn(const Target &target, bool publish)
    {
        {
            // Prepares the backend before the token request. The ban is lifted for a target that
            // comes back after the block cell, and the baseline overwrites whatever earlier cells
            // left.
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms[kRoom.toStdString()];
            room.banned.erase(target.id);
            room.permissions[target.id] = target.baseline;
        }
        v1::GetRoomTokenRequest request;
        request.set_roomid(kRoom.toStdString());
        request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
        request.set_displayname(target.name);
        v1::GetRoomTokenResponse reply;
        grpc::ClientContext context;
        // Alice signs in with her seeded account and an additional header; the others use the
        // token that SetUp stored for them.
        context.AddMetadata("authorization", "Bearer " + (target.role == Role::owner
                                                              ? std::string(seed::aliceToken)
                                                              : std::string(target.id) + "-token"));
        if (target.role == Role::owner)
            context.AddMetadata("zqx-validation-key", seed::aliceValidationKey);
        ASSERT_TRUE(moderator().GetRoomToken(&context, request, &reply).ok());
        auto peer = std::make_unique<RtcNodePeer>();
        ASSERT_TRUE(peer->isReady()) << peer->whyNotReady().toStdString();
        ASSERT_TRUE(
            peer->call(u"connect"_s, {{u"url"_s, QString::fromStdString(link->signalUrl())},
                                      {u"token"_s, QString::fromStdString(reply.roomtoken())}}))
            << peer->lastError().toStdString();
        for (const auto *command : {"publishAudio", "publishVideo", "shareScreen"}) {
            if (publish) {
                ASSERT_TRUE(peer->call(QString::fromLatin1(command)))
                    << command << ": " << peer->lastError().toStdString();
            }
        }
        // For a target that returns, this replaces the peer of its earlier stay, which is
        // destroyed here.
        m_peers[target.id] = std::move(peer);
        // Joining is finished only when the viewer's room shows it. Returning earlier would let a
        // cell start without the participant, with other permissions, or with no live track to
        // mute.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto seen = seenByViewer(target);
                return seen && permissionsOf(*seen) == target.baseline &&
                       (!publish || (seen->isSourceEnabled(media::TrackSource::Microphone) &&
                                     seen->isSourceEnabled(media::TrackSource::Camera) &&
                                     seen->isSourceEnabled(media::TrackSource::ScreenShareVideo)));
            },
            kStateWaitMs))
            << target.id << " is seen by the viewer";
    }

    // Back to how the target started, at the backend and in its metadata.
    void restore(const Target &target)
    {
        {
            // The permissions live in two places, the backend's state and the participant's
            // metadata, and both are reset. They are written directly, without a moderation call.
            std::lock_guard lock(state().mutex);
            state().rooms[kRoom.toStdString()].permissions[target.id] = target.baseline;
        }
        link->editParticipantMetadata(kRoom.toStdString(), target.id,
                                      {{"permissions", backend::permissionNames(target.baseline)}});
        // The next cell is built from the participant as the viewer sees it, so the restored
        // metadata has to arrive first.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto seen = seenByViewer(target);
                return seen && permissionsOf(*seen) == target.baseline;
            },
            kStateWaitMs));
    }

    media::ParticipantPtr seenByViewer(const Target &target) const
    {
        return viewer->participantByIdentity(QString::fromLatin1(target.id));
    }
    static std::set<int> permissionsOf(const media::Participant &participant)
    {
        // The metadata lists permissions by name, and protobuf turns each name into its enum
        // value. Unknown names are skipped, and metadata that is missing or isn't JSON gives an
        // empty set.
        std::set<int> held;
        const auto meta = QJsonDocument::fromJson(participant.metadata.toUtf8()).object();
        for (const auto &name : meta.value(u"permissions"_s).toArray()) {
            v1::RoomPermission permission{};
            if (v1::RoomPermission_Parse(name.toString().toStdString(), &permission))
                held.insert(permission);
        }
        return held;
    }
    std::set<int> backendPermissionsOf(const Target &target)
    {
        std::lock_guard lock(state().mutex);
        const auto &room = state().rooms[kRoom.toStdString()];
        // Looks the target up with find, so that reading doesn't add an entry; no entry counts as
        // no permissions.
        const auto found = room.permissions.find(target.id);
        return found == room.permissions.end() ? std::set<int>{} : found->second;
    }
    bool bannedAtBackend(const Target &target)
    {
        std::lock_guard lock(state().mutex);
        return state().rooms[kRoom.toStdString()].banned.contains(target.id);
    }

    // The calls of the moderation methods since the last forgetCalls, in the order of the cell.
    std::vector<Call> callsMade(const Target &target, const std::vector<Call> &expected)
    {
        // Matches the nth expected call of a path with the nth logged call of that path. For a
        // remove and a give, each takes the first entry of its own path, so the order between
        // different paths isn't compared. A call not yet logged is left out, which makes the
        // result shorter than expected; check waits on that. Surplus calls don't show up here and
        // are caught by the count in check.
        std::vector<Call> made;
        std::map<std::string, size_t> next;
        for (const auto &wanted : expected) {
            const auto all = faults().calls(wanted.path);
            const size_t at = next[wanted.path]++;
            if (at >= all.size())
                continue;
            Call call{wanted.path, {}};
            v1::GivePermissionsRequest permissions; // RemovePermissions has the same layout
            if ((wanted.path == kGive || wanted.path == kRemove) &&
                permissions.ParseFromString(all[at].requestBytes)) {
                EXPECT_EQ(permissions.participantid(), target.id);
                EXPECT_EQ(permissions.roomid(), kRoom.toStdString());
                for (int p : permissions.permissions())
                    call.permissions.append(p);
            }
            made.push_back(std::move(call));
        }
        return made;
    }
    // Leaves out the ban list, which check adds itself.
    int moderationCallCount()
    {
        int count = 0;
        for (const auto &path : {kGive, kRemove, kMute, kKick, kBan})
            count += faults().count(path);
        return count;
    }
    QJsonArray dataLog()
    {
        link->flush();
        // A failed request gives an empty array, the same as a room without messages.
        const auto listed = sfu.control(u"/rooms/"_s + kRoom + u"/data-log"_s, {}, "GET");
        return listed ? listed->array() : QJsonArray();
    }

    // Sends the cell's event and checks what arrives and what comes of it.
    void check(const Target &target, const Cell &cell)
    {
        const auto seen = seenByViewer(target);
        ASSERT_TRUE(seen);
        // Read before the event is sent, so it is the track the viewer knew when it asked for the
        // mute. It stays empty for the other effects.
        const QString trackSid =
            cell.effect == Effect::trackMuted && seen->publicationBySource(cell.source)
                ? seen->publicationBySource(cell.source)->sid
                : QString();
        // The message count and the cleared call log are the starting point for this cell, so both
        // have to come before the event.
        const int messagesBefore = int(dataLog().size());
        faults().forgetCalls();
        bloc->add(cell.event);
        const bool allowed = offersControls(target);
        // For the owner's moderator cell this is true at once, as zero calls are expected. Only
        // the wait for the backend and the total count below can then show that nothing was sent.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return callsMade(target, cell.calls).size() == cell.calls.size(); },
            kStateWaitMs));
        ASSERT_TRUE(backendCaughtUp(clients())); // nothing more follows
        EXPECT_EQ(callsMade(target, cell.calls), cell.calls);
        // Catches calls beyond the expected ones, whatever their path among the counted methods.
        EXPECT_EQ(moderationCallCount() + faults().count(kBanList), int(cell.calls.size()));
        if (cell.effect == Effect::trackMuted && !cell.calls.empty()) {
            v1::MuteParticipantTrackRequest mute;
            const auto call = faults().last(kMute);
            ASSERT_TRUE(call && mute.ParseFromString(call->requestBytes));
            EXPECT_EQ(mute.roomid(), kRoom.toStdString());
            EXPECT_EQ(mute.participantid(), target.id);
            EXPECT_EQ(QString::fromStdString(mute.tracksid()), trackSid);
        }

        // An unchanged target proves nothing while a call is still on its way, so the branch first
        // waits until no call is open.
        if (!allowed) {
            // The backend refuses: the target keeps its rights, its tracks and its place.
            ASSERT_TRUE(QTest::qWaitFor([&] { return openCallsIn(callLog()) == 0; }, kStateWaitMs));
            EXPECT_EQ(backendPermissionsOf(target), target.baseline);
            EXPECT_EQ(permissionsOf(*seenByViewer(target)), target.baseline);
            EXPECT_FALSE(bannedAtBackend(target));
            ASSERT_TRUE(seenByViewer(target));
            if (cell.effect == Effect::trackMuted) {
                EXPECT_TRUE(seenByViewer(target)->isSourceEnabled(cell.source));
            }
            return;
        }
        switch (cell.effect) {
        // The metadata takes time to reach the viewer and is waited for; after that the backend's
        // own record must agree at once.
        case Effect::permissions:
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return permissionsOf(*seenByViewer(target)) == cell.after; }, kStateWaitMs))
                << "the viewer sees the new rights";
            EXPECT_EQ(backendPermissionsOf(target), cell.after);
            // The log must have grown since the event, so that a request left by an earlier cell
            // can't pass for this one.
            if (cell.asksForTheMicrophone) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        const auto log = dataLog();
                        return log.size() > messagesBefore &&
                               log.last()[u"topic"_s].toString() == u"requestTurnOnDevice"_s;
                    },
                    kStateWaitMs));
            }
            restore(target);
            break;
        // Nothing is unmuted afterwards. Each source is muted once per target, and the kick and
        // block cells that follow don't look at tracks.
        case Effect::trackMuted:
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !seenByViewer(target)->isSourceEnabled(cell.source); }, kStateWaitMs));
            break;
        case Effect::removed:
        case Effect::banned:
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return seenByViewer(target) == nullptr; }, kStateWaitMs))
                << "out of the media room";
            // A kick must leave no ban behind, and a block must leave one. The target then returns
            // without tracks, since no later cell needs them.
            EXPECT_EQ(bannedAtBackend(target), cell.effect == Effect::banned);
            bringIn(target, false);
            break;
        }
    }

    std::unique_ptr<room::ModeratorBloc> bloc;
    std::shared_ptr<media::MediaRoom> viewer;

private:
    // Declared ahead of m_repository, which is built with it, so that it is destroyed later.
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
    // Keyed by target id, with one peer for each target at a time.
    std::map<std::string, std::unique_ptr<RtcNodePeer>> m_peers;
};

TEST_P(ModerationTableTest, EachActionSendsItsCallsAndTheTargetsMetadataFollows)
{
    for (const auto *target : targets()) {
        const auto type = GetParam().type;
        // The number of cells depends only on the room type and the target, so an empty
        // participant will do for counting. In a webinar Marta and Gus have eight and Ivan seven;
        // in an all-on-screen room each target has six.
        const size_t count = cellsFor(type, *target, {}).size();
        for (size_t i = 0; i < count; ++i) {
            // Made anew each time: a peer brought back after a kick is a participant of its own.
            const auto cell = cellsFor(type, *target, MediaParticipant(seenByViewer(*target)))[i];
            SCOPED_TRACE(std::string(target->name) + ": " + cell.action);
            // A fatal failure inside check only leaves check. This stops the whole test, as later
            // cells build on the state the failed one should have restored.
            ASSERT_NO_FATAL_FAILURE(check(*target, cell));
        }
    }
}

// The four configurations cover both viewers in both room types. The empty first argument leaves
// the suite without a prefix.
INSTANTIATE_TEST_SUITE_P(, ModerationTableTest,
                         ::testing::Values(Config{true, RoomType::allOnScreen},
                                           Config{true, RoomType::webinar},
                                           Config{false, RoomType::allOnScreen},
                                           Config{false, RoomType::webinar}),
                         nameOf);

} // namespace
} // namespace kelvara::testing

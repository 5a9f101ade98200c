// Being in a meeting end to end: the meeting page as the program composes it, joined through the
// pre-join screen, against the local backend (Alice moderating over gRPC), the test media server
// and Node peers in the room.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "features/meeting_screen/ui/reactions/floating_reaction.h"
#include "features/meeting_screen/ui/reactions/reactions_menu.h"
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"
#include "features/participants/ui/panel/participant_panel_row.h"
#include "platform/media/media_room.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
namespace media = platform::media;
namespace seed = backend::seed;
using models::RoomNewState;

const QString kRoomName = QString::fromLatin1(seed::freeRoom);

class MeetingPageE2e : public MeetingPageE2eFixture {
protected:
    // The three peers: Анна speaks when asked, Светлана may moderate, Joanna looks on.
    void withThreePeers()
    {
        ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
        ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-sveta"_s, u"Светлана"_s));
        ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-joanna"_s, u"Joanna"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tiles().size() == 4; }, kStateWaitMs))
            << tiles().join(u", "_s).toStdString();
    }
    RtcNodePeer &peer(int index) { return *peers.at(index); }

    bool control(const QString &path, const QJsonObject &body = {})
    {
        return sfu.control(u"/rooms/"_s + kRoomName + path, body).has_value();
    }
    bool speakers(const QList<std::pair<QString, double>> &levels)
    {
        QJsonArray list;
        for (const auto &[identity, level] : levels)
            list.append(QJsonObject{{u"identity"_s, identity}, {u"level"_s, level}});
        return control(u"/speakers"_s, {{u"speakers"_s, list}});
    }
    bool serverData(const QByteArray &payload, const QString &topic)
    {
        return control(u"/data"_s, {{u"payload"_s, QString::fromUtf8(payload)},
                                    {u"topic"_s, topic},
                                    {u"destinations"_s, QJsonArray{ownIdentity()}}});
    }
    grpc::Status updateRoom(const std::function<void(v1::UpdateActiveRoomRequest &)> &edit)
    {
        v1::UpdateActiveRoomRequest request;
        request.set_roomid(kRoom);
        edit(request);
        google::protobuf::Empty empty;
        return moderator().UpdateActiveRoom(asAlice().get(), request, &empty);
    }
    void setNotifications(bool on)
    {
        core::AppConfigState next = settings->state();
        next.notificationsEnabled = on;
        settings->change(next);
    }
    long raisedHands() const
    {
        return std::ranges::count_if(alerts().state().alerts, [](const models::AlertEntity &a) {
            return a.alertType == models::AlertType::raiseHand;
        });
    }
    int visibleQuestions(const char *name) const
    {
        int count = 0;
        for (auto *question : page()->findChildren<room::MeetingPromptDialog *>())
            count += question->objectName() == QLatin1String(name) && question->isVisible();
        return count;
    }
    room::MeetingPromptDialog *question(const char *name) const
    {
        for (auto *found : page()->findChildren<room::MeetingPromptDialog *>())
            if (found->objectName() == QLatin1String(name) && found->isVisible())
                return found;
        return nullptr;
    }
    // Clicks the named control, or triggers the named action of a menu; false when neither is
    // there to be used.
    bool pressed(const QString &name)
    {
        if (auto *action = find<QAction>(name)) {
            if (!action->isVisible() || !action->isEnabled())
                return false;
            action->trigger();
            return true;
        }
        auto *button = find(name);
        if (!button || !button->isVisible())
            return false;
        click(button); // shown, so there to be clicked
        return true;
    }
    // The routes once the meeting page and its holder are gone: nothing is left to take
    // another.
    QStringList settledRoutes()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return meetingGone(); }, kStateWaitMs))
            << "the meeting page goes";
        return routesTaken();
    }
    // Whether a remote participant of that name is in the holder's list: the metadata sent with
    // it has been taken in.
    bool listedAs(const QString &name) const
    {
        return std::ranges::any_of(
            meeting().state().lists.remoteParticipantList,
            [&](const models::ParticipantMeta &m) { return m.displayName == name; });
    }
    std::shared_ptr<media::MediaRoom> ownRoom() const
    {
        return meeting().state().rooms.room.shared();
    }
    // The sid of a participant's track of that source at the media server, the source numbered
    // as the signalling protocol numbers it.
    static constexpr int kCameraSource = 1;
    static constexpr int kScreenShareSource = 3;
    QString trackSid(const QString &identity, int source)
    {
        for (const auto &track : serverParticipant(identity)[u"tracks"_s].toArray())
            if (track[u"source"_s].toInt() == source)
                return track[u"sid"_s].toString();
        return {};
    }
};

// Tiles, the large tile and the full screen follow who speaks and who shares.
TEST_F(MeetingPageE2e, TheTilesAndTheLargeTileFollowTheSpeakersAndTheShare)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(withThreePeers());
    const QString bob = ownIdentity();
    EXPECT_EQ(tiles().front(), bob + u"/camera"_s) << "our tile first";

    // Each time a peer other than the one shown large starts speaking: by its own audio first
    // (the server then follows the audio levels), then as the server is told.
    QStringList quiet{u"peer-anna"_s, u"peer-sveta"_s, u"peer-joanna"_s};
    quiet.removeAll(largeTile());
    const QString first = quiet.takeFirst();
    ASSERT_TRUE(peer(first == u"peer-anna"_s ? 0 : 1).call(u"publishAudio"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return largeTile() == first; }, kStateWaitMs))
        << "loud audio: " << largeTile().toStdString();
    quiet.append(first);
    const QString second = quiet.takeFirst();
    ASSERT_TRUE(speakers({{second, 0.8}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return largeTile() == second; }, kStateWaitMs))
        << "injected: " << largeTile().toStdString();
    const QString third = quiet.takeFirst();
    ASSERT_TRUE(speakers({{second, 0.2}, {third, 0.9}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return largeTile() == third; }, kStateWaitMs))
        << "injected louder: " << largeTile().toStdString();

    // A participant who shares besides the camera is prominent; the share takes the large tile.
    ASSERT_TRUE(control(u"/synthetic"_s, {{u"identity"_s, u"peer-share"_s},
                                          {u"metadata"_s, uR"({"displayName": "Sharer"})"_s},
                                          {u"screenShare"_s, true}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles().size() == 6; }, kStateWaitMs))
        << tiles().join(u", "_s).toStdString();
    EXPECT_EQ(tiles().mid(0, 3),
              (QStringList{bob + u"/camera"_s, u"peer-share/camera"_s, u"peer-share/share"_s}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &large = meeting().state().tiles.activeSpeakerTrack;
            return large && large->isScreenShare && largeTile() == u"peer-share"_s;
        },
        kStateWaitMs));

    // The share takes the full screen as it comes; collapsed it is the large tile again, a tap on
    // it brings the full screen back, and the full screen ends with the share.
    const auto shareFullScreen = [&] {
        const auto &full = meeting().state().view.fullScreenTrack;
        return full && full->isScreenShare;
    };
    ASSERT_TRUE(QTest::qWaitFor(shareFullScreen, kStateWaitMs))
        << "the share, full screen as it comes";
    QPointer<QWidget> fullScreen = find(u"fullScreen"_s);
    ASSERT_NE(fullScreen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fullScreen->isVisible(); }, kStateWaitMs));
    grabToPng(*page()->window(), u"share_full_screen"_s);
    auto *collapse = fullScreen->findChild<QWidget *>(u"tileCollapse"_s);
    ASSERT_NE(collapse, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(collapse));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !meeting().state().view.fullScreenTrack; }, kStateWaitMs));
    QWidget *large = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            large = find(u"largeTile"_s);
            return large && large->isVisible() &&
                   large->findChild<QWidget *>(u"share:peer-share"_s) != nullptr;
        },
        kStateWaitMs))
        << "collapsed, the share is the large tile";
    grabToPng(*page()->window(), u"share_collapsed_large_tile"_s);
    ASSERT_NO_FATAL_FAILURE(click(large->findChild<QWidget *>(u"share:peer-share"_s)));
    ASSERT_TRUE(QTest::qWaitFor(shareFullScreen, kStateWaitMs))
        << "the share, full screen by a tap";
    fullScreen = find(u"fullScreen"_s);
    ASSERT_NE(fullScreen, nullptr);
    ASSERT_TRUE(control(u"/participants/peer-share/remove"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !meeting().state().view.fullScreenTrack; }, kStateWaitMs));
    EXPECT_TRUE(!fullScreen || !fullScreen->isVisible());
}

// What others do in the room and what the moderator changes reach us as alerts and notices.
TEST_F(MeetingPageE2e, PeersAndTheModeratorReachUsAsAlertsNoticesAndPrompts)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(withThreePeers());

    // A raised hand: one alert per raise, none with the notifications off.
    const auto raise = [&](const QString &name, int at) {
        return setMetadata(u"peer-anna"_s, {{u"displayName"_s, name}, {u"handRaisedTS"_s, at}});
    };
    ASSERT_TRUE(raise(u"Анна"_s, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return raisedHands() == 1; }, kStateWaitMs));
    // Each change carries a new name: once it shows, the raise with it has been handled.
    ASSERT_TRUE(raise(u"Анна К."_s, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedAs(u"Анна К."_s); }, kStateWaitMs));
    EXPECT_EQ(raisedHands(), 1) << "the same raise, renamed";
    setNotifications(false);
    ASSERT_TRUE(raise(u"Анна"_s, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedAs(u"Анна"_s); }, kStateWaitMs));
    EXPECT_EQ(raisedHands(), 1) << "notifications off";
    setNotifications(true);

    // A waiting participant is listed as waiting and gets no tile.
    ASSERT_TRUE(control(u"/synthetic"_s,
                        {{u"identity"_s, u"peer-waiting"_s},
                         {u"metadata"_s, uR"({"displayName": "Wes", "waiting": true})"_s}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &waiting = meeting().state().lists.waitingParticipantList;
            return waiting.size() == 1 && waiting.front().displayName == u"Wes"_s;
        },
        kStateWaitMs));
    // The same state lists the tiles: a waiting participant's would be among them now.
    EXPECT_FALSE(tiles().contains(u"peer-waiting/camera"_s)) << tiles().join(u", "_s).toStdString();
    EXPECT_EQ(tiles().size(), 4);
    const auto namesIn = [](const QList<models::ParticipantWithMeta> &listed) {
        QStringList names;
        for (const auto &p : listed)
            names << p.participantMeta.displayName;
        return names;
    };
    const auto &lists = meeting().state();
    const QStringList inside = namesIn(lists.lists.activeParticipantsListTile) +
                               namesIn(lists.lists.handRaisedParticipantsListTile) +
                               namesIn(lists.lists.moderatorsParticipantsListTile);
    EXPECT_EQ(namesIn(lists.lists.waitingParticipantsListTile), QStringList{u"Wes"_s});
    EXPECT_TRUE(inside.contains(u"Анна"_s) && !inside.contains(u"Wes"_s))
        << "among the participants: " << inside.join(u", "_s).toStdString();

    // Our moderator rights: given, then taken while the meeting's management is open.
    const auto privacy = [&](v1::RoomPrivacy to) {
        return updateRoom([to](v1::UpdateActiveRoomRequest &r) { r.set_roomprivacy(to); });
    };
    clearNotices();
    ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles() == QStringList{u"You have become a moderator"_s}; },
        kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();
    ASSERT_TRUE(privacy(v1::ROOM_PRIVACY_ZQ_AUTH_INVITES).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return meeting().state().rooms.roomMeta.roomPrivacy ==
                   models::RoomPrivacy::zqAuthInvites;
        },
        kStateWaitMs));
    meeting().add(event::OpenDrawer{models::OpenDrawer::meetingManage});
    ASSERT_EQ(meeting().state().view.openDrawer, models::OpenDrawer::meetingManage);
    clearNotices();
    ASSERT_TRUE(grantModerator(ownIdentity(), false).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meeting().state().view.openDrawer; }, kStateWaitMs))
        << "the management closes with the rights";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !noticeTitles().isEmpty(); }, kStateWaitMs));
    EXPECT_EQ(noticeTitles(), QStringList{u"You are no longer a moderator"_s})
        << "one notice; none for the privacy changed while we moderated";
    clearNotices();
    ASSERT_TRUE(privacy(v1::ROOM_PRIVACY_ZQ_AUTH).ok());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles() == QStringList{u"Meeting type changed"_s}; }, kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();

    // A camera mute from a moderator among the peers is a critical notice; from another, nothing.
    ASSERT_TRUE(grantModerator(u"peer-sveta"_s, true).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &remote = meeting().state().lists.remoteParticipantList;
            return std::ranges::any_of(remote, [](const models::ParticipantMeta &m) {
                return m.displayName == u"Светлана"_s &&
                       m.permissions.contains(models::ParticipantPermissions::moderateRoom);
            });
        },
        kStateWaitMs));
    struct Mute {
        int sender;
        QString name;
        QStringList notices;
    };
    auto *overlay = find<room::ReactionsOverlay>(u"reactionsOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    for (const Mute &row :
         {Mute{1, u"Светлана"_s, {u"Camera is disabled"_s}}, Mute{2, u"Joanna"_s, {}}}) {
        SCOPED_TRACE(row.sender);
        clearNotices();
        const auto sent = [&](const QString &topic, const QString &payload) {
            return peer(row.sender)
                .call(u"sendData"_s, {{u"payload"_s, payload},
                                      {u"topic"_s, topic},
                                      {u"destinations"_s, QJsonArray{ownIdentity()}}})
                .has_value();
        };
        ASSERT_TRUE(sent(u"trackMuted"_s, u"camera"_s));
        // A reaction of the same sender comes after the mute on its ordered channel: once it
        // rises, the mute has been handled.
        const QJsonObject wave{{u"displayName"_s, row.name},
                               {u"reactionType"_s, u"REACTION_TYPE_LIKE"_s},
                               {u"xPos"_s, 0.1 * row.sender}};
        ASSERT_TRUE(sent(u"roomReaction"_s,
                         QString::fromUtf8(QJsonDocument(wave).toJson(QJsonDocument::Compact))));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::ranges::any_of(overlay->shown(), [&](const auto *shown) {
                    return shown->reaction().displayName == row.name;
                });
            },
            kStateWaitMs))
            << "the sender's reaction after its mute";
        EXPECT_EQ(noticeTitles(), row.notices);
        if (!row.notices.isEmpty()) {
            EXPECT_EQ(notices().front().kind, core::NotificationKind::critical);
        }
    }

    // The organiser asks us to turn the microphone on: Turn on, and the peers hear us.
    if (auto *microphone = find<QAbstractButton>(u"microphone"_s)) {
        ASSERT_NO_FATAL_FAILURE(click(microphone));
    } else
        meeting().add(event::SelectAudioInput{});
    const auto room = ownRoom();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !room->localParticipant()->isSourceEnabled(media::TrackSource::Microphone); },
        kStateWaitMs));
    const QString bob = ownIdentity();
    const auto heard = [&] { return peer(2).trackOf(bob, u"audio"_s).value(u"peak"_s).toInt(); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::qWait(300); // the peer's peak is of the audio since its last reading
            return heard() < 50;
        },
        kStateWaitMs));
    ASSERT_TRUE(
        serverData(R"({"participantId": ")" + bob.toUtf8() + R"("})", u"requestTurnOnDevice"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return question("turnOnDeviceDialog") != nullptr; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(question("turnOnDeviceDialog")->yesButton()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard() > 1000; }, kStateWaitMs))
        << "the peer hears us";
}

// A dropped signalling socket comes back with our tracks; a loss that lasts ends the meeting.
TEST_F(MeetingPageE2e, ADroppedLinkIsRestoredAndALongLossEndsTheMeeting)
{
    engine->limitReconnects(2, std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(join());
    auto &anna = addPeer(u"peer-anna"_s, u"Анна"_s);
    ASSERT_FALSE(HasFatalFailure());
    const QString bob = ownIdentity();
    ASSERT_TRUE(QTest::qWaitFor([&] { return anna.framesOf(bob, u"video"_s) > 0; }, kStateWaitMs));
    const auto dropSocket = [&](bool forget) {
        return control(u"/participants/"_s + bob + u"/drop-socket"_s, {{u"forget"_s, forget}});
    };

    ASSERT_TRUE(dropSocket(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticeTitles().contains(u"Connection restored!"_s); },
                                kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();
    EXPECT_EQ(notices().front().description, u"Trying to reconnect..."_s);
    const auto room = ownRoom();
    EXPECT_EQ(room->localParticipant()->publications.size(), 2);
    const int frames = anna.framesOf(bob, u"video"_s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return anna.framesOf(bob, u"video"_s) > frames + 10; }, kStateWaitMs))
        << "our camera still reaches the peer";
    EXPECT_TRUE(routesTaken().isEmpty());

    clearNotices();
    ASSERT_TRUE(sfu.control(u"/faults"_s, {{u"silentJoin"_s, true}}));
    ASSERT_TRUE(dropSocket(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();
    EXPECT_EQ(settledRoutes(), QStringList{u"feedbackPageName"_s});
    ASSERT_FALSE(notices().isEmpty());
    EXPECT_EQ(notices().back().title, u"You left the meeting"_s);
    EXPECT_EQ(notices().back().description, u"Failed to reconnect"_s);
    EXPECT_TRUE(noticeTitles().contains(u"Check your connection"_s));
}

// A moderator left alone while the meeting records is asked at once whether to stop.
TEST_F(MeetingPageE2e, AModeratorLeftAloneWhileRecordingIsAskedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(join());
    auto &anna = addPeer(u"peer-anna"_s, u"Анна"_s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
    v1::StartRecordRequest start;
    start.set_roomid(kRoom);
    google::protobuf::Empty empty;
    ASSERT_TRUE(moderator().StartRecord(asAlice().get(), start, &empty).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &s = meeting().state();
            return s.rooms.roomMeta.recording && s.lists.remoteParticipantList.size() == 1 &&
                   s.rooms.localParticipantMeta.permissions.contains(
                       models::ParticipantPermissions::moderateRoom);
        },
        kStateWaitMs));
    EXPECT_EQ(visibleQuestions("recordingEndsDialog"), 0);
    // Time stands still from here: a question that waited for a timer would never come.
    ManualClock clock;
    anna.call(u"quit"_s, {}, 3000); // the peer leaves; its process answers no more
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return meeting().state().lists.remoteParticipantList.isEmpty(); }, kStateWaitMs));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return visibleQuestions("recordingEndsDialog") == 1; }, kStateWaitMs))
        << "at once";
}

// The controls of the page: reactions, the participants search, traffic saving, the camera.
TEST_F(MeetingPageE2e, TheBarsReactionsSearchAndTrafficSavingReachTheServer)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(withThreePeers());
    ASSERT_TRUE(control(u"/synthetic"_s, {{u"identity"_s, u"peer-share"_s},
                                          {u"metadata"_s, uR"({"displayName": "Sharer"})"_s},
                                          {u"video"_s, false},
                                          {u"screenShare"_s, true}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles().size() == 5; }, kStateWaitMs));
    ASSERT_NE(find(u"reactions"_s), nullptr);

    // Hovering lifts the like and a click sends it; ten clicks within the reactions' window: one
    // shown, one lossy packet to the main room.
    int echoes = 0;
    QObject counting; // goes before what it counts
    QObject::connect(&meeting(), &room::MeetingRoomBloc::reactionSent, &counting,
                     [&](const models::RoomReactionEntity &) { ++echoes; });
    ASSERT_NO_FATAL_FAILURE(click(find(u"reactions"_s)));
    auto *menu = find<room::ReactionsMenu>(u"reactionsMenu"_s);
    auto *like = find(u"reactionButton_like"_s);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(like, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return like->isVisible(); }, kStateWaitMs));
    // From elsewhere first: the pointer may already rest where the like is (a repeated run).
    QTest::mouseMove(page(), QPoint(1, 1));
    QTest::mouseMove(like);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selected() == models::ReactionType::like; },
                                kStateWaitMs));
    // The ten clicks go within one turn of the event loop: the window's timer cannot end
    // between them, however slow each click is.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(like, Qt::LeftButton, {}, like->rect().center());
    EXPECT_EQ(echoes, 1) << "one within the window";
    const QString bob = ownIdentity();
    const auto reactionsSent = [&] {
        QList<QJsonObject> sent;
        for (const auto &entry : dataLog()) {
            const auto payload = QJsonDocument::fromJson(
                QByteArray::fromBase64(entry[u"payload"_s].toString().toLatin1()));
            if (entry[u"sender"_s].toString() == bob &&
                payload.object().contains(u"reactionType"_s))
                sent.append(QJsonObject{{u"entry"_s, entry}, {u"payload"_s, payload.object()}});
        }
        return sent;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reactionsSent().isEmpty(); }, kStateWaitMs));
    // The holder sends from the handler the window let through once: no second packet is on
    // its way.
    const auto sent = reactionsSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0][u"entry"_s][u"reliable"_s].toBool()) << "lossy";
    const QJsonObject reaction = sent[0][u"payload"_s].toObject();
    EXPECT_EQ(reaction.keys(), (QStringList{u"displayName"_s, u"reactionType"_s, u"xPos"_s}));
    EXPECT_EQ(reaction[u"displayName"_s].toString(), u"Bob"_s);
    EXPECT_EQ(reaction[u"reactionType"_s].toString(), u"REACTION_TYPE_LIKE"_s);
    const double x = reaction[u"xPos"_s].toDouble(-1);
    EXPECT_TRUE(x >= 0 && x < 1) << x;
    // Shown to the user over the stage as their own.
    auto *overlay = find<room::ReactionsOverlay>(u"reactionsOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    const auto shown = overlay->shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->reaction().displayName, u"You"_s);
    EXPECT_EQ(shown[0]->reaction().xPos, x);

    // The participants search: any case, Cyrillic too.
    auto *search = find<QLineEdit>(u"participantSearch"_s);
    if (!search || !search->isVisible()) {
        ASSERT_NO_FATAL_FAILURE(click(find(u"participantsButton"_s)));
    }
    search = find<QLineEdit>(u"participantSearch"_s);
    ASSERT_NE(search, nullptr);
    const auto listed = [&] {
        QStringList names;
        for (auto *row : page()->findChildren<room::ParticipantPanelRow *>())
            names << row->shownName();
        names.sort();
        return names;
    };
    struct Search {
        QString typed;
        QStringList names;
    };
    for (const Search &row :
         {Search{u"аН"_s, {u"Анна"_s, u"Светлана"_s}}, Search{u"ANN"_s, {u"Joanna"_s}}}) {
        SCOPED_TRACE(row.typed.toStdString());
        search->setFocus();
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        // One key press a letter, with its text: QTest's own typing knows only ASCII.
        for (const QChar letter : row.typed)
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == row.names; }, kStateWaitMs))
            << listed().join(u", "_s).toStdString();
    }

    // Traffic saving from the bar: the cameras are let go at the server, the share is kept.
    const auto subscribed = [&] {
        QSet<QString> sids;
        for (const auto &sid : serverParticipant(bob)[u"subscriptions"_s].toArray())
            sids.insert(sid.toString());
        return sids;
    };
    QSet<QString> cameras;
    for (const QString &peer : {u"peer-anna"_s, u"peer-sveta"_s, u"peer-joanna"_s})
        cameras.insert(trackSid(peer, kCameraSource));
    const QString share = trackSid(u"peer-share"_s, kScreenShareSource);
    ASSERT_FALSE(share.isEmpty());
    // Saving starts from every camera and the share received.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto now = subscribed();
            return now.contains(cameras) && now.contains(share);
        },
        kStateWaitMs))
        << QStringList(subscribed().values()).join(u", "_s).toStdString();
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "saving" : "not saving");
        controller()->toggleSaveTraffic();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto now = subscribed();
                return now.intersects(cameras) != saving && (saving || now.contains(cameras)) &&
                       now.contains(share);
            },
            kStateWaitMs))
            << QStringList(subscribed().values()).join(u", "_s).toStdString() << " / cameras "
            << QStringList(cameras.values()).join(u", "_s).toStdString();
    }
}

// The camera turned on from the bar is published at the quality of the settings.
TEST_F(MeetingPageE2e, TheCameraFromTheBarIsSentAtTheChosenQuality)
{
    core::AppConfigState next = settings->state();
    next.isCameraEnabled = false;
    next.videoOutputQuality = core::VideoOutputQuality::p360;
    settings->change(next);
    ASSERT_NO_FATAL_FAILURE(join());
    auto &anna = addPeer(u"peer-anna"_s, u"Анна"_s);
    ASSERT_FALSE(HasFatalFailure());
    auto *camera = find(u"camera"_s);
    ASSERT_NE(camera, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(camera));
    const QString bob = ownIdentity();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return anna.trackOf(bob, u"video"_s).value(u"frames"_s).toInt() > 0; },
        kStateWaitMs));
    const QJsonObject track = anna.trackOf(bob, u"video"_s);
    EXPECT_EQ(track.value(u"width"_s).toInt(), 640);
    EXPECT_EQ(track.value(u"height"_s).toInt(), 360);
}

// A breakout room from the page: the invitation accepted, the return, and the server taking us
// out; the main room stays connected beside the second connection, and each return is one.
TEST_F(MeetingPageE2e, ABreakoutRoomIsEnteredAndLeftFromThePage)
{
    ASSERT_NO_FATAL_FAILURE(join());
    const QString subRoom = u"room-free-sub-1"_s;
    google::protobuf::Empty empty;
    const auto invite = [&] {
        v1::CreateSubRoomsRequest create;
        create.set_roomid(kRoom);
        create.set_subroomscount(1);
        if (meeting().state().lists.sessionRooms.isEmpty()) {
            ASSERT_TRUE(moderator().CreateSubRooms(asAlice().get(), create, &empty).ok());
        }
        v1::AddParticipantsToSubRoomRequest add;
        add.set_roomid(kRoom);
        add.set_subroomid(subRoom.toStdString());
        add.add_participantids(ownIdentity().toStdString());
        ASSERT_TRUE(moderator().AddParticipantsToSubRoom(asAlice().get(), add, &empty).ok());
        v1::StartSubRoomsRequest start;
        start.set_roomid(kRoom);
        moderator().StartSubRooms(asAlice().get(), start,
                                  &empty); // already running after the first
    };
    int returns = 0;
    bool loading = false;
    QObject counting; // goes before what it counts
    meeting().watch(&counting, [&](const RoomNewState &s) {
        returns += !loading && isLoading(s.requests.moveBetweenRooms) && s.rooms.subRoom ? 1 : 0;
        loading = isLoading(s.requests.moveBetweenRooms);
    });
    const auto enter = [&] {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *strip = find(u"subRoomInvite"_s);
                return strip && strip->isVisible();
            },
            kStateWaitMs))
            << "the invitation is offered";
        ASSERT_NO_FATAL_FAILURE(click(find(u"acceptSubRoomInvite"_s)));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return bool(meeting().state().rooms.subRoom); }, kStateWaitMs));
        EXPECT_EQ(meeting().state().rooms.subRoom.get()->name(), subRoom);
        EXPECT_EQ(engine->liveRooms(), 2) << "a second connection";
        EXPECT_EQ(ownRoom()->connectionState(), media::ConnectionState::Connected)
            << "the main room is kept";
    };
    const auto returnedOnce = [&] {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !meeting().state().rooms.subRoom; }, kStateWaitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !isLoading(meeting().state().requests.moveBetweenRooms); }, kStateWaitMs));
        // What the server sent up to now has been taken in: a second return would have begun.
        ASSERT_TRUE(caughtUpWithServer());
        EXPECT_EQ(returns, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 1; }, kStateWaitMs));
        returns = 0;
    };
    struct Leave {
        const char *what;
        std::function<void()> leave;
    };
    const Leave rows[] = {
        {"the main hall from the strip",
         [&] { ASSERT_NO_FATAL_FAILURE(click(find(u"sessionRoomsMainHall"_s))); }},
        {"removed from the sub-room",
         [&] {
             v1::RemoveParticipantsFromSubRoomRequest remove;
             remove.set_roomid(kRoom);
             remove.set_subroomid(subRoom.toStdString());
             remove.add_participantids(ownIdentity().toStdString());
             ASSERT_TRUE(
                 moderator().RemoveParticipantsFromSubRoom(asAlice().get(), remove, &empty).ok());
         }},
        {"the sub-room deleted",
         [&] {
             v1::DeleteSubRoomRequest remove;
             remove.set_roomid(kRoom);
             remove.set_subroomid(subRoom.toStdString());
             ASSERT_TRUE(moderator().DeleteSubRoom(asAlice().get(), remove, &empty).ok());
         }},
    };
    ASSERT_NO_FATAL_FAILURE(invite());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"subRoomInvite"_s) != nullptr; }, kStateWaitMs));
    bool invited = true;
    for (const Leave &row : rows) {
        SCOPED_TRACE(row.what);
        if (!std::exchange(invited, false)) {
            ASSERT_NO_FATAL_FAILURE(invite());
        }
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_NO_FATAL_FAILURE(row.leave());
        ASSERT_NO_FATAL_FAILURE(returnedOnce());
    }
}

// Taken down while the room is connected (another route, or the window closed at exit), the
// page leaves the room without a notice and without leading anywhere.
TEST_F(MeetingPageE2e, APageTakenDownWhileConnectedLeavesTheRoomSilently)
{
    ASSERT_NO_FATAL_FAILURE(join());
    clearNotices();
    ASSERT_TRUE(router().goNamed(u"meeting"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mediaParticipants(kRoom).contains(ownIdentity()); },
                                kStateWaitMs));
    EXPECT_EQ(settledRoutes(), QStringList{u"meeting"_s});
    EXPECT_TRUE(noticeTitles().isEmpty()) << noticeTitles().join(u", "_s).toStdString();
}

// The meeting ends from outside: its notice (none for a removed guest or a server going down)
// and the way out, once.
enum class End { kicked, deleted, webinarDeleted, guestRemoved, serverShutdown };

struct MeetingEnd {
    End end;
    QStringList notices;
    QString route;
    int authorizationRequests = 0;
};

class MeetingEndE2e : public MeetingPageE2e, public ::testing::WithParamInterface<MeetingEnd> {
protected:
    void endBy(End end)
    {
        google::protobuf::Empty empty;
        v1::KickParticipantRequest kick;
        kick.set_roomid(kRoom);
        kick.set_participantid(ownIdentity().toStdString());
        v1::CloseRoomRequest close;
        close.set_roomid(kRoom);
        switch (end) {
        case End::kicked:
            ASSERT_TRUE(moderator().KickParticipant(asAlice().get(), kick, &empty).ok());
            break;
        case End::webinarDeleted:
            ASSERT_TRUE(updateRoom([](v1::UpdateActiveRoomRequest &r) {
                            r.set_roomtype(v1::ROOM_TYPE_WEBINAR);
                        }).ok());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return meeting().state().rooms.roomMeta.roomType == models::RoomType::webinar;
                },
                kStateWaitMs));
            [[fallthrough]];
        case End::deleted:
            ASSERT_TRUE(moderator().CloseRoom(asAlice().get(), close, &empty).ok());
            break;
        case End::guestRemoved:
            // The backend takes the guests out of a meeting for signed-in users only.
            ASSERT_TRUE(updateRoom([](v1::UpdateActiveRoomRequest &r) {
                            r.set_roomprivacy(v1::ROOM_PRIVACY_ZQ_AUTH);
                        }).ok());
            break;
        case End::serverShutdown:
            ASSERT_TRUE(control(u"/participants/"_s + ownIdentity() + u"/remove"_s,
                                {{u"reason"_s, u"SERVER_SHUTDOWN"_s}}));
            break;
        }
    }
};

TEST_P(MeetingEndE2e, ShowsItsNoticeAndLeavesOnce)
{
    const MeetingEnd &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(join(kRoom, row.end == End::guestRemoved));
    ASSERT_NO_FATAL_FAILURE(endBy(row.end));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, kStateWaitMs));
    EXPECT_EQ(settledRoutes(), QStringList{row.route});
    EXPECT_EQ(noticeTitles(), row.notices);
    EXPECT_EQ(authorizationRequests, row.authorizationRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MeetingEndE2e,
    ::testing::Values(MeetingEnd{End::kicked, {u"You were excluded"_s}, u"feedbackPageName"_s},
                      MeetingEnd{End::deleted, {u"Meeting ended"_s}, u"feedbackPageName"_s},
                      MeetingEnd{End::webinarDeleted, {u"Webinar ended"_s}, u"feedbackPageName"_s},
                      // Only the privacy's own notice: the removal itself shows none.
                      MeetingEnd{End::guestRemoved, {u"Meeting type changed"_s}, u"meeting"_s, 1},
                      MeetingEnd{End::serverShutdown, {}, u"feedbackPageName"_s}));

} // namespace
} // namespace kelvara::testing

#pragma once

#include "composition/meeting/process_media_engine.h"
#include "core/locator/service_locator.h"
#include "core/routing/router.h"
#include "features/meeting_screen/ui/room_screen_controller.h"
#include "features/meeting_session/room_prepare_fixture.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "models/support/feature_flags.h"
#include "rtc_node_peer.h"
#include "support/fake_url_launcher.h"
#include "support/fake_wake_lock.h"
#include "support/settable_holder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace kelvara::core {
class AppConfigCubit;
class NotificationBloc;
class ReleaseNotesBloc;
class SerialWorker;
} // namespace kelvara::core
namespace kelvara::room {
class HardwareBloc;
class PrepareRoomScreen;
class ModeratorBloc;
} // namespace kelvara::room

namespace kelvara::testing {

// The meeting page as the program builds it ("roomPage" over composition::meetingPage), reached
// through the pre-join screen with camera and microphone on, against the local backend (Alice,
// the owner, moderates over gRPC) and the test media server, with Node peers in the room.
class MeetingPageE2eFixture : public RoomPrepareFixture {
protected:
    static constexpr const char *kRoom = backend::seed::freeRoom;
    static constexpr const char *kWebBase = "https://kelvara.test"; // where our links start

    void SetUp() override;
    void TearDown() override;

    // Through the pre-join screen into the room, signed in as bob (or the guest): waits until
    // the meeting page is shown with what the settings turned on published (both by default).
    // Fails fatally: called through ASSERT_NO_FATAL_FAILURE.
    void join(const char *roomId = kRoom, bool guest = false);
    // The pre-join screen of the room as join() opens it, signed in as bob (or the guest); the
    // room's lookup has been sent, nothing more. Null, with the failure told, when it did not open.
    [[nodiscard]] room::PrepareRoomScreen *openPrepareRoom(const char *roomId = kRoom,
                                                           bool guest = false);
    // A Node peer in the room, named by its metadata, publishing what is asked. A step that
    // fails is a fatal failure (the peer is still there to be used): called through
    // ASSERT_NO_FATAL_FAILURE, or followed by a check of HasFatalFailure().
    RtcNodePeer &addPeer(const QString &identity, const QString &displayName, bool camera = true,
                         bool microphone = false);
    // A Node peer in the room with a token of its own (one the backend issued), publishing
    // what is asked; fails as addPeer does.
    RtcNodePeer &connectPeer(const QString &token, bool camera, bool microphone);
    // A Node peer with the media token GetRoomToken hands a guest of that name (made here), as
    // a person joining through the backend is; fails as addPeer does.
    RtcNodePeer &backendPeer(const char *id, const QString &name, bool microphone = false);

    // The deadline of every backend call from now on; the clients are made anew once no call
    // is out, and their new connection is opened before this returns. The call under test gets
    // a short one, everything around it the shipped one. Fails fatally.
    void useCallDeadline(std::chrono::milliseconds deadline);
    void useShippedDeadline() { useCallDeadline(callTimeout()); }
    // The backend calls sent and not yet answered, by the call logs.
    [[nodiscard]] int openCalls() const;
    // The calls of that method ("/kelvara.v1.RoomManagerService/StopRecord") our client has
    // started since the test began, by its call log: written as the call starts, so a call a
    // step would send is there once the step has run, before the server has it.
    [[nodiscard]] int callsSent(const std::string &path) const;
    // Changes these keys of the participant's metadata at the media server (null removes one).
    bool setMetadata(const QString &identity, const QJsonObject &changes);
    // Waits until our client has taken in what the media server sent it before now: a mark
    // set in our own metadata reaches the main room after it on the same link. The positive
    // sign a "nothing more comes" check waits for.
    [[nodiscard]] bool caughtUpWithServer();
    // Our identity at the media server.
    [[nodiscard]] QString ownIdentity() const;

    // The meeting holder, the alerts holder and the controller of the page shown.
    [[nodiscard]] room::MeetingRoomBloc &meeting() const { return *m_meeting.lock(); }
    [[nodiscard]] room::AlertsBloc &alerts() const { return *m_alerts.lock(); }
    [[nodiscard]] room::ModeratorBloc &moderation() const { return *m_moderation.lock(); }
    [[nodiscard]] room::RoomSessionsBloc &sessions() const { return *m_sessions.lock(); }
    [[nodiscard]] room::HardwareBloc &hardware() const { return *m_hardware; }
    [[nodiscard]] room::RoomScreenController *controller() const;
    [[nodiscard]] QWidget *page() const;
    template <class W = QWidget> W *find(const QString &name) const
    {
        return m_window->findChild<W *>(name);
    }
    void click(QWidget *control);
    // Clicks the named control once it is shown (a card shows its buttons when it has opened).
    void clickWhenShown(const QString &name);
    [[nodiscard]] core::Router &router() const { return *m_router; }
    // What the meeting page finds its holders in: a test adds the rows of another feature.
    [[nodiscard]] core::ServiceLocator &pageLocator() const { return *m_locator; }
    [[nodiscard]] QWidget &window() const { return *m_window; }
    // The meeting page and its holder are gone (nothing of the meeting is left to act).
    [[nodiscard]] bool meetingGone() const { return page() == nullptr && m_meeting.expired(); }

    // The titles of the notices shown since the page opened (or since the last clear), read
    // from the pile as it is now.
    [[nodiscard]] QStringList noticeTitles() const;
    [[nodiscard]] const QList<room::InMeetingNotice> &notices() const
    {
        collectNotices();
        return m_notices;
    }
    void clearNotices()
    {
        collectNotices();
        m_notices.clear();
    }
    // Routes taken since the page opened, by name ("feedbackPageName", "meeting").
    [[nodiscard]] const QStringList &routesTaken() const { return m_routes; }
    // The tiles of the holder, as "<identity>/camera" or "<identity>/share".
    [[nodiscard]] QStringList tiles() const;
    [[nodiscard]] QString largeTile() const;

    // Alice gives the participant the moderator's permissions, or takes them.
    grpc::Status grantModerator(const QString &participantId, bool grant);

    // What the media server relayed in the room: sender, topic, destinations, payload.
    [[nodiscard]] QJsonArray dataLog(const QString &room = QString::fromLatin1(kRoom));
    [[nodiscard]] QJsonObject serverParticipant(const QString &identity,
                                                const QString &room = QString::fromLatin1(kRoom));

    std::shared_ptr<core::AppConfigCubit> settings;
    std::shared_ptr<core::NotificationBloc> notifications;
    std::shared_ptr<core::ReleaseNotesBloc> releaseNotes;
    int authorizationRequests = 0; // a removed guest is asked to sign in
    // What the page reads its feature flags from, replaced before join() (none set: all on).
    std::shared_ptr<models::FeatureFlagsHolder> featureFlags =
        std::make_shared<SettableHolder<models::FeatureFlagMap>>();
    std::vector<std::unique_ptr<RtcNodePeer>> peers;
    // What the page's links are handed to.
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();

private:
    void compose();
    void collectNotices() const;
    RtcNodePeer &connectPeer(const QString &token, bool camera, bool microphone,
                             const QJsonObject &metadata, const QString &identity);

    QTemporaryDir m_dir;
    std::shared_ptr<core::SerialWorker> m_worker;
    protocol::InMemoryEventLogSink m_log;
    std::shared_ptr<protocol::RoomRepository> m_rooms;
    std::shared_ptr<composition::ProcessMediaEngine> m_engines;
    std::shared_ptr<room::HardwareBloc> m_hardware;
    std::shared_ptr<FakeWakeLock> m_wakeLock = std::make_shared<FakeWakeLock>();
    // The room rows as the composition root registers them; the page's locator hands their
    // holders on and keeps sight of them.
    std::unique_ptr<core::ServiceLocator> m_rows;
    std::unique_ptr<core::ServiceLocator> m_locator;
    std::shared_ptr<core::Router> m_router;
    std::unique_ptr<QWidget> m_window;
    room::RoomPrepareBloc *m_prepare = nullptr; // the shown pre-join screen's holder
    std::weak_ptr<room::MeetingRoomBloc> m_meeting;
    std::weak_ptr<room::AlertsBloc> m_alerts;
    std::weak_ptr<room::ModeratorBloc> m_moderation;
    std::weak_ptr<room::RoomSessionsBloc> m_sessions;
    QStringList m_routes;
    // Kept as the cards come, also when read between the watch's ticks.
    mutable QList<room::InMeetingNotice> m_notices;
    mutable QList<room::InMeetingNotice> m_shownCards;
    bool m_guest = false;
    int m_mark = 0; // the last mark caughtUpWithServer() set
    std::shared_ptr<QStringList> m_laterCalls =
        std::make_shared<QStringList>(); // after a change of deadline
};

} // namespace kelvara::testing

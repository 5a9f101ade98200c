#pragma once

#include "base/values/copy_with.h"
#include "core/holders/notification_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/room_screen_controller.h"
#include "features/meeting_session/in_process_meeting.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "protocol/event_log/event_log_sink.h"
#include "support/fake_wake_lock.h"
#include "support/manual_clock.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace kelvara::testing {

// The meeting holder as the room screen sees it: it follows the rooms it is given, as the
// real one does, lets a test write the rest of the state, and keeps the events it was sent.
class ScriptedMeeting final : public room::MeetingRoomHolder {
public:
    ScriptedMeeting();

    void follow(const std::shared_ptr<platform::media::MediaRoom> &room, bool subRoom = false);
    void set(models::RoomNewState next) { publish(std::move(next)); }
    template <class F> void change(F edit)
    {
        models::RoomNewState next = state();
        edit(next);
        publish(std::move(next));
    }
    // A room event as the followed room would deliver it.
    void deliver(const platform::media::RoomEvent &event, bool subRoom = false);
    void effect(models::RoomEffect roomEffect) { raise(std::move(roomEffect)); }

    QStringList sent; // text forms of the events handed to it
    // The reader of the rooms it follows, as the real holder has one.
    room::MeetingSession session;

private:
    template <class... Cases> void record()
    {
        (on<Cases>([this](const Cases &e) { sent.append(toText(e)); }), ...);
    }
};

// The breakout-room holder as the room screen feeds it: keeps what it was given.
class RecordedSessions final : public room::RoomSessionsHolder {
public:
    RecordedSessions()
        : room::RoomSessionsHolder(models::RoomSessionsState{})
    {
        on<models::room_sessions_event::UpdateSessionRooms>(
            [this](const models::room_sessions_event::UpdateSessionRooms &update) {
                updates.append(update);
            });
        on<models::room_sessions_event::CloseSubRooms>(
            [this](const models::room_sessions_event::CloseSubRooms &) { ++closes; });
    }

    QList<models::room_sessions_event::UpdateSessionRooms> updates;
    int closes = 0;
};

// One meeting page with its controller over an in-process media room that Ann (or whoever
// the test says) has joined, on a hand-moved clock.
class RoomScreenFixture : public ::testing::Test {
protected:
    static constexpr auto kRoom = "daily";

    void SetUp() override;
    void TearDown() override;

    // Joins the in-process room and starts the controller over it.
    void startAs(const QString &identity, const QString &participantMeta = {});
    // Starts the controller over a room joined elsewhere, with the user's metadata.
    void startIn(std::shared_ptr<platform::media::MediaRoom> joined,
                 const QString &participantMeta = {});
    void setSettings(const std::function<void(core::AppConfigState &)> &edit);
    // The settings as the next start reads them, once every write has landed.
    core::AppConfigState storedSettings();
    [[nodiscard]] QStringList noticeTitles() const;
    // The meeting page over the app's background, filling the test's window.
    room::MeetingRoomPage *showMeetingPage(room::MeetingRoomPage::Services services);
    template <class W = QWidget> W *find(const QString &name) const
    {
        return page->findChild<W *>(name);
    }
    // Posted room events reach the holder and the controller.
    static void settle();

    // Tests over a real media server give it back before anything is timed.
    std::unique_ptr<ManualClock> ownClock = std::make_unique<ManualClock>();
    ManualClock &clock = *ownClock;
    InProcessMeeting media;
    std::shared_ptr<platform::media::MediaRoom> room;
    std::unique_ptr<ScriptedMeeting> meeting = std::make_unique<ScriptedMeeting>();
    std::unique_ptr<core::AppConfigCubit> settings;
    std::unique_ptr<room::AlertsBloc> alerts = std::make_unique<room::AlertsBloc>();
    std::unique_ptr<RecordedSessions> sessions = std::make_unique<RecordedSessions>();
    std::unique_ptr<core::NotificationBloc> banners = std::make_unique<core::NotificationBloc>();
    protocol::InMemoryEventLogSink log;
    std::shared_ptr<FakeWakeLock> wakeLock = std::make_shared<FakeWakeLock>();
    std::unique_ptr<QWidget> page;
    room::RoomScreenController *controller = nullptr;
    QStringList routes; // "feedback:<room>" or "meeting"
    int guestRemovals = 0;

private:
    std::shared_ptr<core::SerialWorker> m_worker =
        std::make_shared<core::SerialWorker>(QStringLiteral("room-screen-test"));
    QTemporaryDir m_dir;
};

} // namespace kelvara::testing

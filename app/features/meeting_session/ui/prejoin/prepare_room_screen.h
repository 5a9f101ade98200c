#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/ui/device_menus.h"
#include "models/room/room_prepare_values.h"
#include "models/room/room_route_args.h"

#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QStackedLayout;

namespace kelvara::room {

class CameraPreview;
class DeviceToggleRow;
class JoinNameEntry;
class JoinRefusalPage;
class PrepareRoomForm;
class RoomErrorView;

using RoomPrepareHolder =
    StateHolder<models::RoomPrepareState, models::RoomPrepareEvent, models::RoomPrepareEffect>;

// The signed-in user as the pre-join screen sees it.
struct PrepareRoomUser {
    QString id;
    QString displayName;
    bool guest = false;
};

// The pre-join screen: the preview with its device buttons, the form, and the waiting room
// the same screen becomes; refusal pages when the join check fails.
class PrepareRoomScreen final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<RoomPrepareHolder> prepare; // this screen's own
        HardwareHolder *hardware = nullptr;         // the application's, outlives the screen
        std::unique_ptr<JoinNameEntry> nameEntry;
        PrepareRoomUser user;
        std::function<std::pair<bool, bool>()> cameraAndMicInSettings;
        std::function<void(const QString &name)> changeDisplayedName;
        std::function<void(const QString &title)> showCriticalNotice;
        std::function<void(std::function<void()> done)> openPermissionSettings;
    };
    struct Navigation {
        std::function<void(models::RoomPageArgs)> openRoom;
        std::function<void()> openMeetings;
        std::function<void()> leave; // back to where the screen was opened from
        std::function<void(const models::RoomConnectInfoPayload &)> authorize;
    };

    PrepareRoomScreen(models::PrepareRoomArgs args, Services services, Navigation navigation,
                      QWidget *parent = nullptr);
    ~PrepareRoomScreen() override;

    // The back control: asks first in the waiting room.
    void confirmLeave();
    // The user's name once it is known, unless a name is entered already.
    void offerName(const QString &name);

    CameraPreview *preview() const { return m_preview; }
    // What a failed join shows: a refusal page, or the failure's own text. Null otherwise.
    JoinNameEntry &nameEntry() const { return *m_services.nameEntry; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void start();
    void render(const models::RoomPrepareState &state);
    void react(const models::RoomPrepareState &state);
    void renderDevices();
    void onEffect(const models::RoomPrepareEffect &effect);
    void onConnectPressed();
    void choose(const platform::media::MediaDevice &device);
    void openRoomScreen();
    void reject();
    void leave();
    QString meetingTitle() const;
    bool plannedForLater(const models::RoomPrepareState &state) const;

    models::PrepareRoomArgs m_args;
    Services m_services;
    Navigation m_navigation;
    std::optional<models::RoomPrepareState> m_last;
    std::optional<models::HardwareBlocState> m_lastHardware;
    bool m_inWaitingRoom = false;
    bool m_openedRoom = false;
    bool m_left = false;
    bool m_startReached = false; // the countdown ended: Connect no longer waits
    QStackedLayout *m_pages;
    QWidget *m_prepare;
    QBoxLayout *m_sides;
    CameraPreview *m_preview;
    DeviceToggleRow *m_devices;
    PrepareRoomForm *m_form;
    QWidget *m_failedJoin = nullptr;
};

} // namespace kelvara::room

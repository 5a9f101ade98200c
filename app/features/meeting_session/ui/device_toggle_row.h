/*
 * Declares a row that holds no device logic of its own: show() hands it the state to draw, and the
 * Actions callbacks carry taps and choices out.
 */
#pragma once

#include "features/meeting_session/ui/device_menus.h"
#include "platform/media/media_device.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class PopupMenuPanel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The default is a device that is off, cannot be tapped and has no menu.
struct DeviceToggle {
    bool on = false;
    bool enabled = false;
    QList<DeviceChoice> menu; // empty: the menu button is off
};

// The camera and microphone buttons of the preview, 12 apart, each with its device menu.
class DeviceToggleRow final : public QWidget {
    Q_OBJECT
public:
    // Each callback may be empty: a missing toggle leaves its button without a tap, and a missing
    // choose ignores the choice.
    struct Actions {
        std::function<void()> toggleCamera;
        std::function<void()> toggleMicrophone;
        // Serves both menus and is not told which one was used.
        std::function<void(const platform::media::MediaDevice &)> choose;
    };

    explicit DeviceToggleRow(Actions actions, QWidget *parent = nullptr);
    void show(const DeviceToggle &camera, const DeviceToggle &microphone);

    ui::PopupMenuPanel *cameraMenu() const { return m_cameraMenu; }
    ui::PopupMenuPanel *microphoneMenu() const { return m_microphoneMenu; }

private:
    void apply(ui::PriorityButton *button, ui::PopupMenuPanel *menu, const DeviceToggle &toggle,
               const std::function<void()> &press, const QString &iconOn, const QString &iconOff);

    Actions m_actions;
    ui::PriorityButton *m_camera;
    ui::PriorityButton *m_microphone;
    ui::PopupMenuPanel *m_cameraMenu;
    ui::PopupMenuPanel *m_microphoneMenu;
    // Devices by menu index, replaced on each show().
    QList<platform::media::MediaDevice> m_cameraDevices;
    QList<platform::media::MediaDevice> m_microphoneDevices;
};

} // namespace kelvara::room

#pragma once

#include "features/meeting_session/ui/device_menus.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class PopupMenuPanel;
}

namespace kelvara::room {

struct HandsetTexts;

// How a handset names an audio route: by its identifier, as the phone's routes are named.
[[nodiscard]] QString audioOutputLabel(const QString &deviceId, const HandsetTexts &texts);

// The audio outputs as full-width buttons, "Mute the sound" and "Return to Call". Picking an
// output while the sound is muted unmutes it first; mute(true) mutes, mute(false) unmutes.
class AudioOutputSheet final : public QWidget {
    Q_OBJECT
public:
    AudioOutputSheet(HardwareHolder &hardware, std::function<void(bool mute)> mute,
                     std::function<void()> close, QWidget *parent = nullptr);

private:
    void rebuild(const models::HardwareBlocState &state);

    HardwareHolder &m_hardware;
    std::function<void(bool)> m_mute;
    QWidget *m_outputs;
};

// Opens the sheet over context's window; the sound is muted through the device holder.
void openAudioOutputSheet(QWidget *context, HardwareHolder &hardware);

// The app bar's speaker button: a menu of the audio outputs under it, the chosen one ticked.
class AudioOutputButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuWidth = 252;

    explicit AudioOutputButton(HardwareHolder &hardware, QWidget *parent = nullptr);

private:
    void refresh(const models::HardwareBlocState &state);

    HardwareHolder &m_hardware;
    ui::PopupMenuPanel *m_menu;
};

} // namespace kelvara::room

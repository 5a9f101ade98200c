#pragma once

#include "features/settings/ui/settings_page_base.h"
#include "features/settings/ui/settings_services.h"

#include <functional>

namespace kelvara::settings {

// Opens a page of the in-meeting panel by its route name.
using OpenRoomSettings = std::function<void(const QString &route)>;

inline const QString kRoomSettingsRoute = QStringLiteral("roomSettingsPageName");
inline const QString kRoomGeneralSettingsRoute = QStringLiteral("roomGeneralSettingsPageName");
inline const QString kRoomAudioSettingsRoute = QStringLiteral("roomAudioSettingsPageName");
inline const QString kRoomVideoSettingsRoute = QStringLiteral("roomVideoSettingsPageName");
inline const QString kRoomOutputQualityRoute = QStringLiteral("roomOutputVideoQualitySettingsName");

// The panel's first page: the three topics and the application theme, which is stored.
class RoomSettingsMainPage final : public SettingsPageBase {
    Q_OBJECT
public:
    RoomSettingsMainPage(const SettingsServices &services, const SettingsTexts &texts,
                         const OpenRoomSettings &open, QWidget *parent = nullptr);
};

// The language and the reaction switches; a switch holds for the meeting's process only.
class RoomGeneralSettingsPage final : public SettingsPageBase {
    Q_OBJECT
public:
    RoomGeneralSettingsPage(const SettingsServices &services, const SettingsTexts &texts,
                            QWidget *parent = nullptr);
};

// The audio outputs by their route names, or the notice that there are none.
class RoomAudioSettingsPage final : public SettingsPageBase {
    Q_OBJECT
public:
    RoomAudioSettingsPage(const SettingsServices &services, const SettingsTexts &texts,
                          QWidget *parent = nullptr);
};

// Traffic saving and the way to the output quality.
class RoomVideoSettingsPage final : public SettingsPageBase {
    Q_OBJECT
public:
    RoomVideoSettingsPage(const SettingsServices &services, const SettingsTexts &texts,
                          const OpenRoomSettings &open, QWidget *parent = nullptr);
};

// The six qualities, the current one ticked. From a meeting a new one is not stored and the
// meeting's cameras restart at it; otherwise it is stored only.
class OutputQualityPage final : public SettingsPageBase {
    Q_OBJECT
public:
    OutputQualityPage(const SettingsServices &services, const SettingsTexts &texts,
                      bool fromMeeting, QWidget *parent = nullptr);

private:
    void showQualities(core::VideoOutputQuality current);

    SettingsServices m_services;
    bool m_fromMeeting;
    QWidget *m_rows;
};

// An output chosen in the meeting goes to the devices only while the meeting is in a room.
void selectAudioOutputInMeeting(const SettingsServices &services,
                                const std::optional<platform::media::MediaDevice> &device);

} // namespace kelvara::settings

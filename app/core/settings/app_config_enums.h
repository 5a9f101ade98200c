#pragma once

#include "base/values/fields.h"

namespace kelvara::core {

enum class VideoOutputQuality { p1080, p720, p480, p360, p240, p144 };
KELVARA_ENUM(VideoOutputQuality, p1080, p720, p480, p360, p240, p144);

enum class ThemeMode { system, light, dark };
KELVARA_ENUM(ThemeMode, system, light, dark);

enum class RoomLayoutType { speaker, gallery, galleryExtended };
KELVARA_ENUM(RoomLayoutType, speaker, gallery, galleryExtended);

// Where the settings were opened, and their pages.
enum class SettingsFrom { home, prepare, room };
KELVARA_ENUM(SettingsFrom, home, prepare, room);

enum class SettingsOption { general, audio, video, virtualBackground, info };
KELVARA_ENUM(SettingsOption, general, audio, video, virtualBackground, info);

} // namespace kelvara::core

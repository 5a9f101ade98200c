#pragma once

#include "ui_kit/controls/icons.h"

namespace kelvara::ui::KelvaraIcons {

// The glyphs of the meeting's handset form, kept apart from the widely included set.
inline constexpr IconGlyph cam_off{0xF300};
inline constexpr IconGlyph mic_off{0xF301};
inline constexpr IconGlyph chat_alt{0xF302};
inline constexpr IconGlyph icon_participants{0xF303};
inline constexpr IconGlyph hand{0xF304};
inline constexpr IconGlyph hand_off{0xF305};
inline constexpr IconGlyph hand_2{0xF306};
inline constexpr IconGlyph phone_down{0xF307};
inline constexpr IconGlyph phone_down_alt{0xF308};
inline constexpr IconGlyph log_out{0xF309};
inline constexpr IconGlyph sound{0xF30A};
inline constexpr IconGlyph sound_volume{0xF30B};
inline constexpr IconGlyph sound_volume_off{0xF30C};
inline constexpr IconGlyph checked{0xF30D};
inline constexpr IconGlyph screen_sharing_icon_2{0xF30E};
inline constexpr IconGlyph settings{0xF30F};
inline constexpr IconGlyph share_repost_1{0xF310};
inline constexpr IconGlyph headset{0xF311};
inline constexpr IconGlyph runner_line{0xF312};
inline constexpr IconGlyph bell{0xF313};
inline constexpr IconGlyph overlay{0xF314};
inline constexpr IconGlyph cam_turn{0xF315};
inline constexpr IconGlyph cam_turn_front{0xF316};
inline constexpr IconGlyph page_sidebar_right{0xF317};
inline constexpr IconGlyph gallery_extended{0xF318};
inline constexpr IconGlyph users{0xF319};
inline constexpr IconGlyph filter{0xF31A};
inline constexpr IconGlyph screen_show{0xF31B};
inline constexpr IconGlyph screen_show_off{0xF31C};
inline constexpr IconGlyph moderator_badge{0xF31D};
inline constexpr IconGlyph signal_cell{0xF340};
inline constexpr IconGlyph signal_cell_out{0xF341};
inline constexpr IconGlyph signal_cell_bad{0xF342};
inline constexpr IconGlyph signal_cell_normal{0xF343};

} // namespace kelvara::ui::KelvaraIcons

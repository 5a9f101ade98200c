#pragma once

#include "ui_kit/controls/icons.h"

namespace kelvara::ui::KelvaraIcons {

// The glyphs of the meetings page and its details, kept apart from the widely included set.
inline constexpr IconGlyph star_f{0xF320};
inline constexpr IconGlyph dots_v{0xF321};
inline constexpr IconGlyph chain_link{0xF322};
inline constexpr IconGlyph phone_plus{0xF323};
inline constexpr IconGlyph calendar_date{0xF324};
inline constexpr IconGlyph caret_left{0xF325};
inline constexpr IconGlyph caret_right{0xF326};
inline constexpr IconGlyph download_alt{0xF327};
inline constexpr IconGlyph search{0xF328};
inline constexpr IconGlyph arrow_back{0xF329};
inline constexpr IconGlyph move_up{0xF32A};

} // namespace kelvara::ui::KelvaraIcons

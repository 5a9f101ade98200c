#pragma once

#include "core/settings/background_image_model.h"

#include <QList>

namespace kelvara::core {

// The six pictures offered for each theme, the default first.
[[nodiscard]] QList<BackgroundImageModel> lightBackgroundChoices();
[[nodiscard]] QList<BackgroundImageModel> darkBackgroundChoices();

} // namespace kelvara::core

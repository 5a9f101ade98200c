#pragma once

#include "models/common/picked_file.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::profile {

// Asks for one picture without blocking; answers none when the user cancels.
using ImagePicker =
    std::function<void(QWidget *context, std::function<void(std::optional<models::PickedFile>)>)>;

} // namespace kelvara::profile

#pragma once

#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "features/profile/ui/image_picker.h"
#include "platform/files/file_picker.h"

#include <memory>

namespace kelvara::composition {

// One background picture ("png", "jpg", "jpeg") through the app's file picker, over the
// active window.
room::BackgroundFilePicker backgroundPicturePicker(std::shared_ptr<platform::FilePicker> picker);

// One avatar picture through the app's file picker; the answer reaches the asking screen only
// while it is there.
profile::ImagePicker avatarPicturePicker(std::shared_ptr<platform::FilePicker> picker);

} // namespace kelvara::composition

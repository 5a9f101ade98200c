#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_room.h"

#include <memory>

class QWidget;

namespace kelvara::room {

// Asks the engine for the screens and windows, shows the share picker over context's window
// and shares the chosen source in the room. A page gone meanwhile shows nothing.
void openScreenSharePicker(QWidget *context, std::shared_ptr<platform::media::MediaEngine> engine,
                           std::shared_ptr<platform::media::MediaRoom> room);

} // namespace kelvara::room

#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_room.h"

#include <QPointer>

#include <qcorotask.h>

#include <memory>

class QWidget;

namespace kelvara::room {

// Opens the share picker over context's window and publishes the chosen source in the room;
// without a choice nothing happens. The picker goes with the page that opened it.
void openScreenSharePicker(QWidget *context, std::shared_ptr<platform::media::MediaEngine> engine,
                           std::shared_ptr<platform::media::MediaRoom> room);

// Captures the source at 1920×1080, 15 fps, at most 2.5 Mbit/s, and publishes it without
// simulcast. On failure the capture stops, the error goes to the debug log and context (when
// still there) shows the screen-share failure notice.
QCoro::Task<> publishScreenShare(std::shared_ptr<platform::media::MediaEngine> engine,
                                 std::shared_ptr<platform::media::MediaRoom> room, QString sourceId,
                                 QPointer<QWidget> context);

// "Check your connection" / "Failed to enable screen sharing" in context's notice stack.
void showScreenShareFailure(QWidget *context);

// Stops our screen share in the room; a failure shows the notice above in context.
QCoro::Task<> stopScreenShare(std::shared_ptr<platform::media::MediaRoom> room,
                              QPointer<QWidget> context);

} // namespace kelvara::room

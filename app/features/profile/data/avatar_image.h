#pragma once

#include "base/failures/failure.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kelvara::profile {

// Decodes a picked picture on a worker (with an allocation limit, so a hostile file can't
// exhaust memory), scales it to fit 1080 x 1920 and encodes it as JPEG of quality 80.
QCoro::Task<FailureOr<QByteArray>> readAvatarJpegInBackground(QString path);

} // namespace kelvara::profile

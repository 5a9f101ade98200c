#pragma once

#include "base/failures/failure.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kelvara::support {

// The largest picture decoded for an upload; a bigger one is refused before decoding.
inline constexpr qint64 kMaxImagePixels = qint64{40} * 1000 * 1000;

// A picked picture made ready for the support chat's upload: the longer side shrunk by its
// size band (up to 500 px kept, then 0.9, 0.75, 0.5) and written as JPEG at quality 90, so the
// upload's ".jpeg" name and image/jpeg type hold for PNG sources too. Blocking: for a worker.
// An unreadable, undecodable or oversized picture is an InvalidFileSizeFailure or
// UnexpectedFailure naming the reason.
[[nodiscard]] FailureOr<QByteArray> prepareSupportImage(const QString &path);

// The same on a worker thread.
QCoro::Task<FailureOr<QByteArray>> prepareSupportImageOnWorker(QString path);

} // namespace kelvara::support

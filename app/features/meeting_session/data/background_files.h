#pragma once

#include "base/failures/failure.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

// Background images are read and checked on a worker: a 10 MiB file must not stall the UI.
namespace kelvara::room {

inline constexpr qint64 kMaxBackgroundBytes = qint64{10} * 1024 * 1024;

// The file's bytes; BackgroundTooLargeFailure past maxBytes (nothing more is read), an
// UnexpectedFailure when it cannot be read.
QCoro::Task<FailureOr<QByteArray>> readBackgroundFile(QString path, qint64 maxBytes);

// Whether the bytes decode as a picture, with the decoder's memory bounded so that a small
// file claiming huge dimensions is refused rather than allocated.
QCoro::Task<bool> decodesAsImage(QByteArray bytes);

} // namespace kelvara::room

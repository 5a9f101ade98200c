#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <expected>

namespace kelvara::platform {

// Writes `text` as a new file of `folder` (made when missing), off the calling thread. A file
// of that name is never overwritten: "links.txt" taken, "links (1).txt" is tried, and so on.
// The path written, or a short text of what failed.
QCoro::Task<std::expected<QString, QString>> writeNewTextFile(QString folder, QString name,
                                                              QByteArray text);

} // namespace kelvara::platform

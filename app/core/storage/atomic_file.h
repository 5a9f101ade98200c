#pragma once

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

// Blocking file helpers for worker threads.
namespace kelvara::core {

// Writes through a temporary file renamed over the target: a reader (or a crash at any
// moment) sees either the old file or the whole new one.
std::expected<void, QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

// The file's bytes, or nothing when there is no file.
std::expected<std::optional<QByteArray>, QString> readFileIfExists(const QString &path);

// Copies a file that could not be read to "<path>.broken-<UTC time>" before it is
// replaced, so no stored data is lost; gives the copy's path.
std::expected<QString, QString> keepAside(const QString &path);

} // namespace kelvara::core

#pragma once

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

// Blocking file helpers for worker threads. A state file is only ever a regular file of
// this user: whatever else stands at its place (a link, a folder, a pipe, a device, a file
// of someone else) is moved aside, never followed, read or written through.
namespace kelvara {

// The most a state file may hold; a bigger one is not ours to read.
inline constexpr qint64 kMaxStateFileBytes = qint64{8} * 1024 * 1024;

// Writes through a temporary file renamed over the target: a reader (or a crash at any
// moment) sees either the old file or the whole new one. The file is made 0600, its folder
// 0700.
std::expected<void, QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

// As writeFileAtomically for a file in a folder other programs share: the folder is made when
// missing but keeps its mode, and the new file keeps the mode of the regular file it replaces
// (`newMode` when there is none). Whatever stands at the path is replaced, never written
// through; look at it first.
std::expected<void, QString> replaceFileAtomically(const QString &path, const QByteArray &bytes,
                                                   unsigned newMode);

// What to do with a thing at a state file's place that is not our own regular file.
enum class OnForeign { MoveAside, LeaveBe };

// The file's bytes, or nothing when there is no file, or when what was there could not be
// a state file (and was moved aside, unless told to leave it be).
std::expected<std::optional<QByteArray>, QString>
readFileIfExists(const QString &path, OnForeign onForeign = OnForeign::MoveAside);

// The bytes of a regular file of this user of at most `maxBytes`, or nothing when nothing is
// at the path. Anything else there is left be and the error says what it is. Never blocks on
// what stands there (a pipe, a device) and never follows a link.
std::expected<std::optional<QByteArray>, QString> readUserFileIfExists(const QString &path,
                                                                       qint64 maxBytes);

// Why the file must not be written: our own file the user made read-only, or a folder we
// cannot or may not write; empty when it can be written. The mode bits are taken as meant,
// even for a user whom they do not stop.
QString readOnlyReason(const QString &path);

// Moves aside whatever at the path is not our own regular file of at most `maxBytes` (see
// above); fails only when such a thing cannot be moved.
std::expected<void, QString> clearPlaceForOwnFile(const QString &path,
                                                  qint64 maxBytes = kMaxStateFileBytes);

// Moves a file that could not be used to "<path>.broken-<UTC time>" before it is replaced,
// so no stored data is lost; gives the new path.
std::expected<QString, QString> keepAside(const QString &path);

} // namespace kelvara

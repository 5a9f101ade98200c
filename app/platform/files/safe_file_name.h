#pragma once

#include <QString>

namespace kelvara::platform {

// The longest name kept, in UTF-8 bytes: the name with ".part" after it still fits the 255
// bytes a file name may have.
inline constexpr int kMaxSafeNameBytes = 250;

// A file name from the network made safe to write inside one folder: only its last path part,
// no ':' or other characters the file systems refuse, no control characters, no trailing dots
// or blanks, no device name (CON, PRN, AUX, NUL, COM1.., LPT1..), at most kMaxSafeNameBytes;
// "file" when nothing is left.
[[nodiscard]] QString safeFileName(const QString &name);

// The name with " (n)" before its extension: "scan.pdf", 2 -> "scan (2).pdf"; 0 leaves it. The
// stem is shortened so that the result keeps to kMaxSafeNameBytes.
[[nodiscard]] QString numberedFileName(const QString &safeName, int number);

} // namespace kelvara::platform

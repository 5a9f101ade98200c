#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvara::host {

// Invalid UTF-16 (an unpaired surrogate) gives the empty text, never replacement characters.
std::string utf8FromUtf16(const wchar_t *text);
std::wstring utf16FromUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

// The process's arguments after the program path, split by the shell's rules; empty when the
// command line cannot be split.
std::vector<std::string> commandLineArgumentsUtf8();

} // namespace kelvara::host

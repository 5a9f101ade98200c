#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace kelvara::host {

// A command line as one WM_COPYDATA: our tag, each argument's UTF-8 followed by a NUL, at most
// kMaxCommandLineBytes. Nothing else is taken: any process on the desktop may send one.
std::string encodeCommandLine(const std::vector<std::string> &arguments);
std::optional<std::vector<std::string>> decodeCommandLine(const COPYDATASTRUCT &message);

} // namespace kelvara::host

#pragma once

#include <string>
#include <vector>

namespace kelvara::host {

// The arguments after the program path, split by the shell's rules (those of
// CommandLineToArgvW), without loading shell32 for them: a second start pays for every module.
std::vector<std::wstring> splitCommandLine(const wchar_t *commandLine);

} // namespace kelvara::host

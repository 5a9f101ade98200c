#pragma once

#include <string_view>

namespace kelvara::host {

// The debug log: OutputDebugString always, and a line appended to the file named by
// KELVARA_HOST_TRACE when set (the tests read what wine's stubs cannot show).
void hostLog(std::string_view line);

} // namespace kelvara::host

#pragma once

namespace kelvara::host {

// Under a debugger without a console of its parent, the program's output gets a console.
void attachDebugConsoleWhenDebugged();

} // namespace kelvara::host

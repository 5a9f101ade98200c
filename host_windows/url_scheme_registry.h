#pragma once

#include <string>

namespace kelvara::host {

// HKCU\Software\Classes\<scheme> as a URL protocol whose open command starts `executable` with
// the link: "<executable>" "%1". Written at every start, so the scheme follows the program
// that ran last. Empty on success, else the system's message for the failed call.
std::wstring registerUrlScheme(const std::wstring &scheme, const std::wstring &executable);

// The running program's path; empty when it cannot be had.
std::wstring runningExecutablePath();

// The start step: a failure is logged and the start goes on.
void registerDeepLinkScheme();

} // namespace kelvara::host

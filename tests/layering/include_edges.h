#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvara::testing {

// Every quoted include under `appDir` that the module table does not allow, one line each:
// "<file>: #include \"<header>\" (<why>)".
std::vector<std::string> includeViolations(const std::filesystem::path &appDir);

} // namespace kelvara::testing

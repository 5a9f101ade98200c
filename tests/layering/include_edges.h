#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::testing {

// Where a file of app/ sits: its row of the table and, in a feature, the feature and its layer.
struct Place {
    std::string row;
    std::string feature;
    std::string layer;
};

// `relative` is a path under app/ ("features/chat/ui/x.h").
Place placeOf(const std::string &relative);

// The row of a generated or third-party wire header ("wire", "engine_wire"), if it is one.
std::optional<std::string> wireRowOf(const std::string &header);

// One include of a file: as written, and the file under app/ it reaches (empty when it reaches
// none, as a system or library header does).
struct Include {
    std::string line;
    std::string header;
    std::string inApp;
};

// `#include "…"` and `#include <…>` alike: a quoted one looks beside the file first, then under
// app/ (every module's include directory); `./` and `../` go from the file's folder.
std::vector<Include> includesOf(const std::filesystem::path &appDir, const std::string &relative);

// Why the table refuses `include` in the file at `from`, if it does.
std::optional<std::string> whyRefused(const Place &from, const Include &include);

// Every include under `appDir` that the table does not allow, one line each:
// "<file>: <include line> (<why>)".
std::vector<std::string> includeViolations(const std::filesystem::path &appDir);

} // namespace kelvara::testing

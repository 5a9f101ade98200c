#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelvara::testing {

// Each target's direct links, read from a graph in the form `cmake --graphviz` writes: every
// edge line ends in "// <target> -> <library>".
using LinkGraph = std::map<std::string, std::set<std::string>>;
LinkGraph readLinkGraph(const std::filesystem::path &dotFile);

// Every link of a module of app/ that the table refuses or that none of the module's files
// includes, and every module a module includes without linking it, one line each:
// "<target> -> <library> (<why>)". `qtHeaders` holds Qt's QtCore, QtWidgets... folders.
std::vector<std::string> linkViolations(const std::filesystem::path &appDir, const LinkGraph &links,
                                        const std::filesystem::path &qtHeaders);

} // namespace kelvara::testing

/*
 * Scans the sources under a folder for include lines and reports those that the module tables do
 * not allow. includeViolations walks the tree, places each .h and .cpp file with placeOf, and has
 * includesOf read its includes and resolve them to paths under the same folder. whyRefused then
 * compares the two places with the tables from module_edges.h and gives a reason or nothing. The
 * functions keep no state between calls, and paths are compared as text with forward slashes,
 * relative to the scanned folder.
 */
#include "layering/include_edges.h"

#include "layering/module_edges.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace kelvara::testing {
namespace {

// "features" is accepted by name because placeOf splits that folder into rows such as "feature
// ui".
bool isRow(const std::string &name)
{
    return kAllowedEdges.contains(name) || name == "features";
}

// `path` made plain, or empty when it leaves app/.
std::string insideApp(const std::filesystem::path &path)
{
    // "core/store/../../features/x.h" becomes "features/x.h", so climbing through folders cannot
    // hide the target; a path that still begins with ".." has left the tree.
    const std::string plain = path.lexically_normal().generic_string();
    return plain.empty() || plain.starts_with("..") || plain.starts_with('/') ? std::string()
                                                                              : plain;
}

std::string resolve(const std::filesystem::path &appDir, const std::string &relative,
                    const std::string &header, bool quoted)
{
    const std::filesystem::path folder = std::filesystem::path(relative).parent_path();
    if (header.starts_with("./") || header.starts_with("../"))
        return insideApp(folder / header);
    // A file beside the includer wins over one of the same name under the root, but just if it
    // exists.
    if (quoted) {
        std::string beside = insideApp(folder / header);
        if (!beside.empty() && std::filesystem::is_regular_file(appDir / beside))
            return beside;
    }
    std::string fromRoot = insideApp(header);
    if (fromRoot.empty())
        return {};
    // A header that is not on disk still counts when its first folder is a known row, so the edge
    // is checked all the same. "QString" has no slash, is compared whole and is normally no row,
    // so it resolves to nothing.
    if (std::filesystem::is_regular_file(appDir / fromRoot) ||
        isRow(fromRoot.substr(0, fromRoot.find('/'))))
        return fromRoot;
    return {};
}

} // namespace

std::optional<std::string> wireRowOf(const std::string &header)
{
    for (const auto &wire : kWireHeaders) {
        if (header.starts_with(wire.prefix) && header.ends_with(wire.suffix))
            return wire.row;
    }
    return std::nullopt;
}

// The engine and backend folders are tested first, as they lie inside other modules and their
// first folder would give the wrong row. "core/c.h" gives row "core"; "features/chat/ui/x.h" gives
// row "feature ui", feature "chat", layer "ui".
Place placeOf(const std::string &relative)
{
    for (const auto &folder : kEngineFolders) {
        if (relative.starts_with(folder))
            return {"media_engine", {}, {}};
    }
    for (const auto &folder : kBackendFolders) {
        if (relative.starts_with(folder))
            return {"protocol_backend", {}, {}};
    }
    const auto first = relative.find('/');
    Place place{relative.substr(0, first), {}, {}};
    if (place.row != "features" || first == std::string::npos)
        return place;
    const auto second = relative.find('/', first + 1);
    // Without a second slash the length is huge and substr stops at the end of the text.
    place.feature = relative.substr(first + 1, second - first - 1);
    if (second != std::string::npos) {
        const auto third = relative.find('/', second + 1);
        // A layer needs a folder: "features/chat/x.h" has none, so its row stays "features", which
        // whyRefused rejects.
        if (third != std::string::npos)
            place.layer = relative.substr(second + 1, third - second - 1);
    }
    if (kFeatureLayerRank.contains(place.layer))
        place.row = "feature " + place.layer;
    return place;
}

// Works line by line without evaluating conditions, so includes in all #if branches are listed.
std::vector<Include> includesOf(const std::filesystem::path &appDir, const std::string &relative)
{
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    std::ifstream in(appDir / relative);
    std::vector<Include> found;
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, include))
            continue;
        const bool quoted = match[1] == "\"";
        const std::string header = match[2];
        // Rebuilt from the match, so odd spacing and trailing comments do not reach the report.
        found.push_back({quoted ? "#include \"" + header + '"' : "#include <" + header + '>',
                         header, resolve(appDir, relative, header, quoted)});
    }
    return found;
}

std::optional<std::string> whyRefused(const Place &from, const Include &include)
{
    Place to;
    // A wire header counts as such just when it reaches no file of the tree; other headers from
    // outside are not judged.
    if (const auto wire = wireRowOf(include.header); wire && include.inApp.empty())
        to.row = *wire;
    else if (!include.inApp.empty())
        to = placeOf(include.inApp);
    else
        return std::nullopt;

    if (from.row == "features" || (!to.feature.empty() && to.row == "features"))
        return "outside the feature layers ui, state, domain, data, service";
    if (!from.feature.empty() && !to.feature.empty()) {
        if (from.feature != to.feature) {
            const auto allowed = kAllowedFeatureEdges.find(from.feature);
            if (allowed == kAllowedFeatureEdges.end() || !allowed->second.contains(to.feature))
                return "feature " + from.feature + " includes feature " + to.feature;
        }
        // The check for row "features" above has already turned away unknown layers, so `at` finds
        // both. A layer may include its own rank or a higher one: ui may include data, not the
        // reverse.
        if (kFeatureLayerRank.at(from.layer) > kFeatureLayerRank.at(to.layer))
            return from.layer + " includes " + to.layer +
                   (from.feature == to.feature ? " of its feature" : " of feature " + to.feature);
        return std::nullopt;
    }
    if (from.row == to.row)
        return std::nullopt;
    const auto edges = kAllowedEdges.find(from.row);
    if (edges == kAllowedEdges.end())
        return "module " + from.row + " is not in the table";
    const std::string toRow = to.feature.empty() ? to.row : "features";
    // The second lookup lets the table allow a single header of a module that is otherwise
    // refused.
    if (edges->second.contains(toRow) || edges->second.contains(include.inApp))
        return std::nullopt;
    return "edge " + from.row + " -> " + toRow + " is not in the table";
}

std::vector<std::string> includeViolations(const std::filesystem::path &appDir)
{
    std::vector<std::string> violations;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(appDir)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const std::string relative = entry.path().lexically_relative(appDir).generic_string();
        const Place from = placeOf(relative);
        for (const auto &include : includesOf(appDir, relative)) {
            if (const auto why = whyRefused(from, include))
                violations.push_back(relative + ": " + include.line + " (" + *why + ')');
        }
    }
    // Directory iteration has no fixed order; sorting makes the report repeatable.
    std::ranges::sort(violations);
    return violations;
}

} // namespace kelvara::testing

#include "layering/include_edges.h"

#include "layering/module_edges.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

namespace kelvara::testing {
namespace {

// Where a file of app/ sits: its module and, in a feature, the feature and its layer.
struct Place {
    std::string module;
    std::string feature;
    std::string layer;
};

Place placeOf(const std::string &relative)
{
    const auto first = relative.find('/');
    Place place{relative.substr(0, first), {}, {}};
    if (place.module != "features" || first == std::string::npos)
        return place;
    const auto second = relative.find('/', first + 1);
    place.feature = relative.substr(first + 1, second - first - 1);
    if (second != std::string::npos) {
        const auto third = relative.find('/', second + 1);
        if (third != std::string::npos)
            place.layer = relative.substr(second + 1, third - second - 1);
    }
    return place;
}

std::optional<std::string> whyRefused(const Place &from, const Place &to)
{
    if (from.module == to.module) {
        if (from.module != "features")
            return std::nullopt;
        if (from.feature != to.feature) {
            const auto allowed = kAllowedFeatureEdges.find(from.feature);
            if (allowed == kAllowedFeatureEdges.end() || !allowed->second.contains(to.feature))
                return "feature " + from.feature + " includes feature " + to.feature;
        }
        const auto fromRank = kFeatureLayerRank.find(from.layer);
        const auto toRank = kFeatureLayerRank.find(to.layer);
        if (fromRank == kFeatureLayerRank.end() || toRank == kFeatureLayerRank.end())
            return "outside the feature layers ui, state, domain, data";
        if (fromRank->second > toRank->second)
            return from.layer + " includes " + to.layer +
                   (from.feature == to.feature ? " of its feature" : " of feature " + to.feature);
        return std::nullopt;
    }
    const auto edges = kAllowedModuleEdges.find(from.module);
    if (edges == kAllowedModuleEdges.end())
        return "module " + from.module + " is not in the table";
    if (!edges->second.contains(to.module))
        return "edge " + from.module + " -> " + to.module + " is not in the table";
    return std::nullopt;
}

std::vector<std::string> quotedIncludes(const std::filesystem::path &file)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(file);
    std::vector<std::string> found;
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, include))
            found.push_back(match[1]);
    }
    return found;
}

} // namespace

std::vector<std::string> includeViolations(const std::filesystem::path &appDir)
{
    std::vector<std::string> violations;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(appDir)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const std::string relative = entry.path().lexically_relative(appDir).generic_string();
        const Place from = placeOf(relative);
        for (const auto &header : quotedIncludes(entry.path())) {
            std::optional<std::string> why;
            if (header.starts_with(kWireIncludePrefix)) {
                if (from.module != kWireModule)
                    why = "generated wire header outside " + std::string(kWireModule);
            } else if (std::filesystem::exists(appDir / header)) {
                why = whyRefused(from, placeOf(header));
            }
            if (why) {
                std::string line = relative;
                line += ": #include \"";
                line += header;
                line += "\" (";
                line += *why;
                line += ')';
                violations.push_back(std::move(line));
            }
        }
    }
    std::ranges::sort(violations);
    return violations;
}

} // namespace kelvara::testing

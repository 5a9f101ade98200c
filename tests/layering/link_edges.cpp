#include "layering/link_edges.h"

#include "layering/include_edges.h"
#include "layering/module_edges.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>

namespace kelvara::testing {
namespace {

struct Module {
    std::string row;
    std::string feature;
    std::vector<std::string> folders;
};

std::optional<Module> moduleOf(const std::string &target)
{
    if (target.starts_with(kFeatureTargetPrefix)) {
        const std::string feature = target.substr(std::string_view(kFeatureTargetPrefix).size());
        return Module{"features", feature, {"features/" + feature + '/'}};
    }
    for (const auto &module : kModuleTargets) {
        if (module.target == target)
            return Module{module.row, {}, module.folders};
    }
    return std::nullopt;
}

// Engine folders lie under platform's and backend folders under protocol's, but belong to
// their own targets.
bool isIn(const Module &module, const std::string &file)
{
    if (module.row == "platform" && placeOf(file).row == "media_engine")
        return false;
    if (module.row == "protocol" && placeOf(file).row == "protocol_backend")
        return false;
    return std::ranges::any_of(module.folders,
                               [&](const std::string &folder) { return file.starts_with(folder); });
}

// The rows a module's files are placed in: a feature's layers, or the module's row.
std::set<std::string> rowsOf(const Module &module)
{
    if (module.feature.empty())
        return {module.row};
    std::set<std::string> rows;
    for (const auto &[layer, rank] : kFeatureLayerRank)
        rows.insert("feature " + layer);
    return rows;
}

std::optional<std::string> whyEdgeRefused(const Module &from, const Module &to)
{
    if (!from.feature.empty() && !to.feature.empty()) {
        const auto allowed = kAllowedFeatureEdges.find(from.feature);
        if (allowed == kAllowedFeatureEdges.end() || !allowed->second.contains(to.feature))
            return "feature " + from.feature + " links feature " + to.feature;
        return std::nullopt;
    }
    if (from.row == to.row)
        return std::nullopt;
    for (const auto &row : rowsOf(from)) {
        const auto edges = kAllowedEdges.find(row);
        if (edges != kAllowedEdges.end() && edges->second.contains(to.row))
            return std::nullopt;
        // A single header allowed from a row does not make its whole module linkable, but the
        // module holding it is still needed to link.
        if (edges != kAllowedEdges.end()) {
            for (const auto &entry : edges->second) {
                if (entry.contains('/') && placeOf(entry).row == to.row)
                    return std::nullopt;
            }
        }
    }
    return "edge " + from.row + " -> " + to.row + " is not in the table";
}

std::string lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// QCoro's library of a QCoro header, by its name.
std::string qcoroLibraryOf(const std::string &header)
{
    std::string name = lowered(header);
    if (name.starts_with("qcoro/"))
        name = name.substr(6);
    if (!name.starts_with("qcoro"))
        return {};
    for (const auto &[prefix, library] :
         std::vector<std::pair<std::string, std::string>>{{"qcorowebsocket", "WebSockets"},
                                                          {"qcorodbus", "DBus"},
                                                          {"qcoronetwork", "Network"},
                                                          {"qcorotcp", "Network"},
                                                          {"qcoroabstractsocket", "Network"},
                                                          {"qcorolocalsocket", "Network"}}) {
        if (name.starts_with(prefix))
            return "QCoro6::" + library;
    }
    return "QCoro6::Core";
}

// The Qt module folder of a Qt header ("QtWidgets" for <QWidget> or <QtWidgets/QWidget>).
class QtHeaders {
public:
    explicit QtHeaders(const std::filesystem::path &root)
    {
        std::error_code error;
        for (const auto &module : std::filesystem::directory_iterator(root, error)) {
            for (const auto &file : std::filesystem::directory_iterator(module.path(), error))
                m_moduleOf.try_emplace(file.path().filename().string(),
                                       module.path().filename().string());
        }
    }

    [[nodiscard]] std::string moduleOf(const std::string &header) const
    {
        const auto slash = header.find('/');
        if (slash != std::string::npos)
            return header.starts_with("Qt") ? header.substr(0, slash) : std::string();
        const auto found = m_moduleOf.find(header);
        return found == m_moduleOf.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> m_moduleOf;
};

// The module target a file of app/ is built into.
std::string targetOf(const std::string &file)
{
    const Place place = placeOf(file);
    if (!place.feature.empty())
        return kFeatureTargetPrefix + place.feature;
    for (const auto &module : kModuleTargets) {
        if (isIn(Module{module.row, {}, module.folders}, file))
            return module.target;
    }
    return {};
}

// Every target `target` links, directly or through others.
std::set<std::string> reachedFrom(const LinkGraph &links, const std::string &target)
{
    std::set<std::string> reached;
    std::vector<std::string> next{target};
    while (!next.empty()) {
        const std::string current = next.back();
        next.pop_back();
        const auto found = links.find(current);
        if (found == links.end())
            continue;
        for (const auto &library : found->second) {
            if (reached.insert(library).second)
                next.push_back(library);
        }
    }
    return reached;
}

} // namespace

LinkGraph readLinkGraph(const std::filesystem::path &dotFile)
{
    static const std::regex edge(R"re(->.*//\s*(\S+)\s*->\s*(\S+)\s*$)re");
    LinkGraph graph;
    std::ifstream in(dotFile);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, edge))
            graph[match[1]].insert(match[2]);
    }
    return graph;
}

std::vector<std::string> linkViolations(const std::filesystem::path &appDir, const LinkGraph &links,
                                        const std::filesystem::path &qtHeaders)
{
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(appDir)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path().lexically_relative(appDir).generic_string());
    }
    const QtHeaders qt(qtHeaders);

    std::vector<std::string> violations;
    const auto refuse = [&](const std::string &from, const std::string &to,
                            const std::string &why) {
        violations.push_back(from + " -> " + to + " (" + why + ')');
    };
    for (const auto &[target, libraries] : links) {
        const auto module = moduleOf(target);
        if (!module || module->folders.empty())
            continue;
        std::vector<Include> includes;
        for (const auto &file : files) {
            if (isIn(*module, file))
                std::ranges::move(includesOf(appDir, file), std::back_inserter(includes));
        }
        const auto includedAny = [&](const auto &matches) {
            return std::ranges::any_of(includes, matches);
        };

        for (const auto &library : libraries) {
            if (library == kOptionsTarget)
                continue;
            if (const auto linked = moduleOf(library)) {
                if (const auto why = whyEdgeRefused(*module, *linked)) {
                    refuse(target, library, *why);
                    continue;
                }
                const bool used = includedAny([&](const Include &include) {
                    if (linked->folders.empty())
                        return include.inApp.empty() && wireRowOf(include.header) == linked->row;
                    return !include.inApp.empty() && isIn(*linked, include.inApp);
                });
                if (!used)
                    refuse(target, library, "unused link");
                continue;
            }
            bool known = true;
            bool used = false;
            if (library.starts_with("Qt6::")) {
                const std::string folder = "Qt" + library.substr(5);
                used = includedAny([&](const Include &include) {
                    return include.inApp.empty() && qt.moduleOf(include.header) == folder;
                });
            } else if (library.starts_with("QCoro6::")) {
                used = includedAny([&](const Include &include) {
                    return include.inApp.empty() && qcoroLibraryOf(include.header) == library;
                });
            } else if (const auto prefixes = kLibraryHeaders.find(library);
                       prefixes != kLibraryHeaders.end()) {
                used = includedAny([&](const Include &include) {
                    return include.inApp.empty() &&
                           std::ranges::any_of(prefixes->second, [&](const std::string &prefix) {
                               return include.header.starts_with(prefix);
                           });
                });
            } else {
                known = false;
            }
            if (!known)
                refuse(target, library, "library without known headers");
            else if (!used)
                refuse(target, library, "unused link");
        }

        // A module included but linked by nothing on the way builds only by chance.
        const auto reached = reachedFrom(links, target);
        std::set<std::string> missing;
        for (const auto &include : includes) {
            if (include.inApp.empty())
                continue;
            const std::string owner = targetOf(include.inApp);
            if (!owner.empty() && owner != target && !reached.contains(owner))
                missing.insert(owner);
        }
        for (const auto &owner : missing)
            refuse(target, owner, "included but not linked");
    }
    std::ranges::sort(violations);
    return violations;
}

} // namespace kelvara::testing

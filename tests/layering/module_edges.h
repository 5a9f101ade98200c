#pragma once

#include <map>
#include <set>
#include <string>

namespace kelvara::testing {

// The modules each module of app/ may include, besides itself. Features meet only through
// these; inside a feature, `ui` may include `state`, `domain` and `data`, and so on down.
inline const std::map<std::string, std::set<std::string>> kAllowedModuleEdges = {
    {"entry",
     {"composition", "features", "chat_kit", "ui_kit", "protocol", "models", "core", "platform",
      "base"}},
    {"composition",
     {"features", "chat_kit", "ui_kit", "protocol", "models", "core", "platform", "base"}},
    {"features", {"chat_kit", "ui_kit", "protocol", "models", "core", "platform", "base"}},
    {"chat_kit", {"ui_kit", "protocol", "models", "core", "platform", "base"}},
    {"ui_kit", {"protocol", "models", "core", "platform", "base"}},
    {"protocol", {"models", "core", "platform", "base"}},
    {"models", {"core", "platform", "base"}},
    {"core", {"platform", "base"}},
    {"platform", {"base"}},
    {"base", {}},
};

// Features that build on others: the meeting's screens on its session, the meeting screen on the
// participants' panels it hosts. Between them the layers go down as inside one feature.
inline const std::map<std::string, std::set<std::string>> kAllowedFeatureEdges = {
    {"meeting_screen", {"meeting_session", "participants"}},
    {"participants", {"meeting_session"}},
};

// The layers inside a feature, top first. `service` holds entries that platform runners call
// (background services); it sits beside `data`.
inline const std::map<std::string, int> kFeatureLayerRank = {
    {"ui", 0}, {"state", 1}, {"domain", 2}, {"data", 3}, {"service", 3}};

// Generated wire headers: only this module includes them.
inline constexpr char kWireIncludePrefix[] = "kelvara/v1/";
inline constexpr char kWireModule[] = "protocol";

} // namespace kelvara::testing

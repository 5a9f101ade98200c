#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelvara::testing {

// The rows of the table: the folders under app/, with the media engine a row of its own (the
// platform's loader opens it by file name, so no other row includes or links it), and the
// generated and third-party wire headers as the rows `wire` (the backend's gRPC and protobuf,
// protocol_backend's alone) and `engine_wire` (the engine's own signalling messages).
inline const std::vector<std::string> kEngineFolders = {
    "platform/media/livekit/", "platform/media/system/", "platform/media/engine_module/"};
// The backend over gRPC is a row of its own for the same reason: the composition opens its module
// by file name, and only the backend sees the wire.
inline const std::vector<std::string> kBackendFolders = {"protocol/backend/"};

// What each row may include besides itself. An entry with a '/' names one header: models hold
// devices and camera positions as values and rooms and tracks by forward-declared handle, and
// reach no further into platform. The chat kit draws the shared chat messages with the design
// kit's controls. Features go by layer: a feature's ui sees no protocol, its lower layers see no
// kit.
inline const std::map<std::string, std::set<std::string>> kAllowedEdges = {
    {"entry", {"composition", "ui_kit", "core", "platform", "base"}},
    {"composition",
     {"features", "chat_kit", "ui_kit", "protocol", "models", "core", "platform", "base"}},
    {"feature ui", {"chat_kit", "ui_kit", "models", "core", "platform", "base"}},
    {"feature state", {"protocol", "models", "core", "platform", "base"}},
    {"feature domain", {"protocol", "models", "core", "platform", "base"}},
    {"feature data", {"protocol", "models", "core", "platform", "base"}},
    {"feature service", {"protocol", "models", "core", "platform", "base"}},
    {"chat_kit", {"ui_kit", "models", "core", "base"}},
    {"ui_kit", {"core", "base"}},
    {"protocol", {"models", "core", "base"}},
    {"protocol_backend", {"wire", "protocol", "models", "core", "base"}},
    {"models", {"core", "base", "platform/media/media_types.h", "platform/media/media_device.h"}},
    {"core", {"base"}},
    {"platform", {"base"}},
    {"media_engine", {"engine_wire", "platform", "base"}},
    {"base", {}},
};

// Wire headers by how their path begins or ends, and the row each belongs to.
struct WireHeader {
    std::string prefix;
    std::string suffix;
    std::string row;
};
inline const std::vector<WireHeader> kWireHeaders = {
    {"grpcpp/", "", "wire"},
    {"grpc/", "", "wire"},
    {"google/protobuf/", "", "wire"},
    {"kelvara/v1/", "", "wire"},
    {"livekit/", ".pb.h", "engine_wire"},
    {"", ".pb.h", "wire"},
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

} // namespace kelvara::testing

namespace kelvara::testing {

// The CMake targets of the rows, each built from the files under its folders.
struct ModuleTarget {
    std::string target;
    std::string row;
    std::vector<std::string> folders;
};
inline const std::vector<ModuleTarget> kModuleTargets = {
    {"app", "entry", {"entry/"}},
    {"kelvara_composition", "composition", {"composition/"}},
    {"kelvara_chat_kit", "chat_kit", {"chat_kit/"}},
    {"kelvara_ui_kit", "ui_kit", {"ui_kit/"}},
    {"kelvara_protocol", "protocol", {"protocol/"}},
    {"kelvara_protocol_module", "protocol_backend", {"protocol/backend/module/"}},
    {"kelvara_protocol_backend", "protocol_backend", {"protocol/backend/"}},
    {"kelvara_models", "models", {"models/"}},
    {"kelvara_core", "core", {"core/"}},
    {"kelvara_platform", "platform", {"platform/"}},
    {"kelvara_media_engine", "media_engine", {"platform/media/livekit/", "platform/media/system/"}},
    {"kelvara_media", "media_engine", {"platform/media/engine_module/"}},
    {"kelvara_base", "base", {"base/"}},
    {"kelvara_proto", "wire", {}},
    {"kelvara_livekit_proto", "engine_wire", {}},
};
// Each feature's target: this prefix and the feature's folder name.
inline constexpr char kFeatureTargetPrefix[] = "kelvara_feature_";

// Libraries whose headers are found by how their paths begin; Qt's modules and QCoro's are
// found by their own header folders instead. kelvara_options carries flags, no headers.
inline const std::map<std::string, std::vector<std::string>> kLibraryHeaders = {
    {"nlohmann_json::nlohmann_json", {"nlohmann/"}},
    {"simdjson::simdjson", {"simdjson"}},
    {"Qt6Keychain::Qt6Keychain", {"qt6keychain/"}},
    {"ICU::i18n", {"unicode/"}},
    {"ICU::uc", {"unicode/"}},
    {"SQLite::SQLite3", {"sqlite3.h"}},
    {"rlottie::rlottie", {"rlottie"}},
    {"PkgConfig::KELVARA_GST", {"gst/", "nice/", "glib", "gio/"}},
    {"PkgConfig::KELVARA_XCB", {"xcb/"}},
};
inline constexpr char kOptionsTarget[] = "kelvara_options";

} // namespace kelvara::testing

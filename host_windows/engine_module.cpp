#include "engine_module.h"

namespace kelvara::host {
namespace {

constexpr DWORD kSearch = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

bool complete(const KelvaraEngine &engine)
{
    return engine.create_view && engine.view_window && engine.handle_top_level_message &&
           engine.deliver_command_line && engine.reload_fonts && engine.destroy_view;
}

} // namespace

std::unique_ptr<EngineModule> EngineModule::load(std::string &error)
{
    // What the engine loads in turn is looked for in the same places.
    SetDefaultDllDirectories(kSearch);
    HMODULE module = LoadLibraryExW(L"app.dll", nullptr, kSearch);
    if (!module) {
        error = "app.dll could not be loaded (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    const auto entry = reinterpret_cast<KelvaraEngineEntry>(
        reinterpret_cast<void *>(GetProcAddress(module, KELVARA_ENGINE_ENTRY_NAME)));
    const KelvaraHost host{KELVARA_ENGINE_ABI_VERSION, sizeof(KelvaraHost)};
    KelvaraEngine engine{};
    if (!entry)
        error = "app.dll has no engine entry";
    else if (entry(&host, &engine) != 0)
        error = "app.dll refused this host";
    else if (engine.abi_version != KELVARA_ENGINE_ABI_VERSION ||
             engine.size < sizeof(KelvaraEngine))
        error = "app.dll speaks engine ABI version " + std::to_string(engine.abi_version);
    else if (!complete(engine))
        error = "app.dll left engine operations out";
    if (!error.empty()) {
        FreeLibrary(module);
        return nullptr;
    }
    return std::unique_ptr<EngineModule>(new EngineModule(module, engine));
}

EngineModule::~EngineModule()
{
    FreeLibrary(m_module);
}

} // namespace kelvara::host

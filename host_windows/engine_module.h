#pragma once

#include <kelvara/engine_abi.h>

#include <windows.h>

#include <memory>
#include <string>

namespace kelvara::host {

// app.dll from the program's own folder (never the current directory or PATH), its entry
// called with this host's ABI version and the table it fills checked.
class EngineModule {
public:
    // Null with `error` set when the module is missing, has no entry, refuses the host or
    // answers with another version.
    static std::unique_ptr<EngineModule> load(std::string &error);
    ~EngineModule();
    EngineModule(const EngineModule &) = delete;
    EngineModule &operator=(const EngineModule &) = delete;

    [[nodiscard]] const KelvaraEngine &engine() const { return m_engine; }

private:
    EngineModule(HMODULE module, const KelvaraEngine &engine)
        : m_module(module)
        , m_engine(engine)
    {
    }
    HMODULE m_module;
    KelvaraEngine m_engine;
};

} // namespace kelvara::host

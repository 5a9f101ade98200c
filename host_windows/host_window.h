#pragma once

#include "win32_window.h"

#include <kelvara/engine_abi.h>

#include <string>
#include <vector>

namespace kelvara::host {

// The top-level window the engine draws into: the engine's view is its child content, and the
// engine sees every message first.
class HostWindow final : public Win32Window {
public:
    HostWindow(const KelvaraEngine &engine, std::vector<std::string> arguments);
    ~HostWindow() override;
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    [[nodiscard]] void *view() const { return m_view; }

protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool onCreate() override;
    void onDestroy() override;

private:
    LRESULT receiveCommandLine(LPARAM lparam);
    void releaseView();

    const KelvaraEngine &m_engine;
    std::vector<std::string> m_arguments;
    void *m_view = nullptr;
};

} // namespace kelvara::host

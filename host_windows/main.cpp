// kelvara_client.exe: one top-level window for the engine in app.dll, one per user session.
#include "debug_console.h"
#include "engine_module.h"
#include "host_names.h"
#include "host_trace.h"
#include "host_window.h"
#include "single_instance.h"
#include "url_scheme_registry.h"
#include "utf8.h"
#include "win32_api.h"

#include <objbase.h>

#include <memory>

namespace {

using namespace kelvara::host;

constexpr POINT kOrigin{10, 10};
constexpr SIZE kSize{1280, 720};

int runMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int runPrimary(std::vector<std::string> arguments)
{
    std::string error;
    const auto module = EngineModule::load(error);
    if (!module) {
        hostLog("error: " + error);
        return 1;
    }
    registerDeepLinkScheme();
    const KelvaraEngine &engine = module->engine();
    HostWindow window(engine, std::move(arguments));
    if (!window.create(kWindowTitle, kOrigin, kSize)) {
        hostLog("error: the window or the engine's view could not be made");
        window.destroy();
        return 1;
    }
    window.setQuitOnClose(true);
    return engine.run_loop ? engine.run_loop(window.view()) : runMessageLoop();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    std::vector<std::string> arguments = commandLineArgumentsUtf8();
    SingleInstance instance;
    switch (instance.claimOrHandOver(arguments)) {
    case SingleInstance::Role::HandedOver:
        return 0;
    case SingleInstance::Role::Failed:
        return 1;
    case SingleInstance::Role::Primary:
        break;
    }
    attachDebugConsoleWhenDebugged();
    const auto initialize =
        systemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    const auto uninitialize =
        systemFunction<decltype(&CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    const bool com =
        initialize && uninitialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    const int code = runPrimary(std::move(arguments));
    if (com)
        uninitialize();
    return code;
}

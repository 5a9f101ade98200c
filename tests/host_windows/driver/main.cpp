// Runs the host's scenarios under wine: driver.exe BUILT_DIR [NAME_PART]. Every scenario
// starts from no host window; a failed one is told with what it expected, and the run's exit
// code is the number of failed scenarios.
#include "scenarios.h"

#include <cstdio>

using namespace kelvara::rig;

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: driver.exe BUILT_DIR [NAME_PART]\n");
        return 2;
    }
    // Window rectangles in the pixels the host sees.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (!prepareRig(argv[1])) {
        std::fprintf(stderr, "the install folders could not be made from %ls\n", argv[1]);
        return 2;
    }
    const std::string only = argc > 2 ? utf8(argv[2]) : std::string();
    std::vector<Scenario> all;
    for (const auto &group : {handOverScenarios(), windowScenarios(), startFailureScenarios(),
                              registryScenarios(), reliabilityScenarios(), resourceScenarios()})
        all.insert(all.end(), group.begin(), group.end());
    int failed = 0;
    for (const Scenario &scenario : all) {
        if (!only.empty() && std::string(scenario.name).find(only) == std::string::npos)
            continue;
        const ULONGLONG began = GetTickCount64();
        Failures failures;
        beginTraces(scenario.name);
        if (!waitUntilNoHostWindow())
            failures.expect(false, "a host window was left from before");
        else
            scenario.run(failures);
        failures.expect(waitUntilNoHostWindow(), "no host window is left");
        const double seconds = static_cast<double>(GetTickCount64() - began) / 1000.0;
        std::printf("[%s] %s (%.1f s)\n", failures.list().empty() ? " OK " : "FAIL", scenario.name,
                    seconds);
        for (const std::string &failure : failures.list())
            std::printf("       %s\n", failure.c_str());
        std::fflush(stdout);
        failed += failures.list().empty() ? 0 : 1;
    }
    std::printf("%d scenario(s) failed\n", failed);
    return failed;
}

// A start whose engine cannot be had ends with 1 and leaves no window.
#include "../rig_messages.h"
#include "scenarios.h"

namespace kelvara::rig {

namespace {

// Each case runs a host of its own. If the process never launched, `started &&` skips the wait and
// the exit check fails; the window check comes after the wait, when the host should have ended.
void failsWithoutAnEngine(Failures &failures)
{
    struct Case {
        const char *name;
        Install install;
        const wchar_t *mode;
    };
    for (const Case &c : {Case{"no app.dll", Install::NoEngine, nullptr},
                          Case{"no entry", Install::NoEntry, nullptr},
                          Case{"create_view fails", Install::Engine, L"fail_create"},
                          Case{"another ABI version", Install::Engine, L"other_version"}}) {
        // Set before the start, because the engine reads the mode from the environment of the host
        // process.
        setEnvironment(kEngineModeVariable, c.mode);
        HostProcess host;
        const bool started = host.start(c.install, {});
        failures.expect(started && host.waitForExit(10000) == 1u, std::string(c.name) + ": exit 1");
        failures.expect(hostWindows().empty(), std::string(c.name) + ": no window left");
    }
    // A mode left behind could reach the hosts that later scenarios start.
    setEnvironment(kEngineModeVariable, nullptr);
}

} // namespace

std::vector<Scenario> startFailureScenarios()
{
    return {{"a_start_without_an_engine_fails", failsWithoutAnEngine}};
}

} // namespace kelvara::rig

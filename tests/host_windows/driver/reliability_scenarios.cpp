// Starts that race each other, and a running instance that no longer answers.
#include "../rig_messages.h"
#include "scenarios.h"

namespace kelvara::rig {
namespace {

constexpr int kPairs = 20;

void simultaneousStartsLeaveOneWindow(Failures &failures)
{
    for (int pair = 0; pair < kPairs; ++pair) {
        const std::string name = "pair " + std::to_string(pair) + ": ";
        HostProcess first;
        HostProcess second;
        if (!first.start(Install::Engine, {L"kelvara://room/p"}) ||
            !second.start(Install::Engine, {L"kelvara://room/q"}))
            return failures.expect(false, name + "both started");
        // The one that hands over ends; the other keeps the window.
        const HANDLE both[] = {first.process(), second.process()};
        const DWORD ended = WaitForMultipleObjects(2, both, FALSE, 15000);
        HostProcess &handedOver = ended == WAIT_OBJECT_0 ? first : second;
        HostProcess &running = ended == WAIT_OBJECT_0 ? second : first;
        failures.expect(ended < WAIT_OBJECT_0 + 2 && handedOver.waitForExit(0) == 0u,
                        name + "one start hands over and exits 0");
        const auto windows = hostWindows();
        failures.expect(windows.size() == 1,
                        name + "one window, not " + std::to_string(windows.size()));
        failures.expect(!running.waitForExit(0), name + "the other runs on");
        for (HWND window : windows)
            PostMessageW(window, WM_CLOSE, 0, 0);
        failures.expect(running.waitForExit(10000) == 0u, name + "it exits 0 on close");
        if (!failures.list().empty())
            return;
    }
}

void aHungInstanceFailsTheSecondStart(Failures &failures)
{
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    PostMessageW(a.window, kHangMessage, 20000, 0);
    HostProcess b;
    const ULONGLONG began = GetTickCount64();
    failures.expect(b.start(Install::Engine, {L"kelvara://room/x"}), "B started");
    const auto code = b.waitForExit(8000);
    const ULONGLONG took = GetTickCount64() - began;
    failures.expect(code == 1u, "B exits 1");
    failures.expect(took <= 6000, "B ends within 6 s, not " + std::to_string(took) + " ms");
    failures.expect(countLines(engineTrace(), "create_view") == 1, "B made no view");
    a.process.kill(); // it would answer only after the hang
}

} // namespace

std::vector<Scenario> reliabilityScenarios()
{
    return {
        {"a_hung_instance_fails_the_second_start", aHungInstanceFailsTheSecondStart},
        {"simultaneous_starts_leave_one_window", simultaneousStartsLeaveOneWindow},
    };
}

} // namespace kelvara::rig

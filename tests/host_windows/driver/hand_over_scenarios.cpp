// A second start hands its command line to the running window and ends without one of its own.
#include "../trace_format.h"
#include "host_names.h"
#include "scenarios.h"

namespace kelvara::rig {
namespace {

constexpr DWORD kSecondStartMs = 12000;

// B's exit code, after it handed `arguments` to the running A.
std::optional<DWORD> secondStart(const std::vector<std::wstring> &arguments)
{
    HostProcess second;
    if (!second.start(Install::Engine, arguments))
        return std::nullopt;
    return second.waitForExit(kSecondStartMs);
}

std::string delivered(const std::vector<std::string> &arguments)
{
    return "deliver_command_line " + quotedList(arguments);
}

void expectOneViewAndWindow(Failures &failures)
{
    failures.expect(countLines(engineTrace(), "create_view") == 1, "only A made a view");
    failures.expect(hostWindows().size() == 1, "only A has a window");
}

void restoresAMinimisedWindow(Failures &failures)
{
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    ShowWindow(a.window, SW_SHOWMINIMIZED);
    failures.expect(IsIconic(a.window) != 0, "A is minimised before B");
    failures.expect(secondStart({L"kelvara://room/x"}) == 0u, "B exits 0");
    failures.expect(countLines(engineTrace(), delivered({"kelvara://room/x"})) == 1,
                    "A's engine got [\"kelvara://room/x\"]");
    expectOneViewAndWindow(failures);
    failures.expect(!IsIconic(a.window), "A is no longer minimised");
    failures.expect(IsWindowVisible(a.window) != 0, "A is shown");
    failures.expect(GetForegroundWindow() == a.window, "A is in front");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
}

void keepsAMaximisedWindowMaximised(Failures &failures)
{
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    ShowWindow(a.window, SW_SHOWMAXIMIZED);
    failures.expect(secondStart({L"kelvara://room/y"}) == 0u, "B exits 0");
    failures.expect(waitForEngineLine(delivered({"kelvara://room/y"})), "A got the link");
    failures.expect(IsZoomed(a.window) != 0, "A stays maximised");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
}

// What reaches the engine, at start and handed over, for arguments of every kind.
void carriesArgumentsExactly(Failures &failures)
{
    struct Case {
        const char *name;
        std::vector<std::wstring> arguments;
        std::vector<std::string> expected;
    };
    const std::wstring long8k(std::size_t{8} * 1024, L'a');
    const std::vector<Case> cases = {
        {"no argument", {}, {}},
        {"cyrillic, japanese, emoji",
         {L"\x043a\x0435\x043b\x044c\x0432\x0430\x0440\x0430", L"\x65e5\x672c", L"\xd83d\xde00"},
         {"\xd0\xba\xd0\xb5\xd0\xbb\xd1\x8c\xd0\xb2\xd0\xb0\xd1\x80\xd0\xb0",
          "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x98\x80"}},
        {"a lone surrogate", {L"a", L"x\xd800y", L"b"}, {"a", "", "b"}},
        {"an empty argument, quotes, blanks and backslashes",
         {L"", L"say \"hi\"", L"C:\\dir\\", L"a\\\\\"b c", L"\\\\server\\x y"},
         {"", "say \"hi\"", "C:\\dir\\", "a\\\\\"b c", "\\\\server\\x y"}},
        {"8 KiB", {long8k}, {utf8(long8k)}},
        {"control characters",
         {L"a\tb\x01\x1f\x7f"
          L"c"},
         {"a\tb\x01\x1f\x7f"
          "c"}},
    };
    for (const Case &c : cases) {
        beginTraces(std::string("arguments_") + std::to_string(&c - cases.data()));
        RunningHost a;
        if (!startRunningHost(a, c.arguments)) {
            failures.expect(false, std::string(c.name) + ": A started");
            continue;
        }
        const std::string list = quotedList(c.expected);
        const auto trace = engineTrace();
        failures.expect(!trace.empty() && trace[0].starts_with("create_view ") &&
                            trace[0].ends_with(" " + list),
                        std::string(c.name) + ": A's view got " + list);
        failures.expect(secondStart(c.arguments) == 0u, std::string(c.name) + ": B exits 0");
        failures.expect(waitForEngineLine(delivered(c.expected)),
                        std::string(c.name) + ": handed over as " + list);
        failures.expect(closeRunningHost(a) == 0u, std::string(c.name) + ": A exits 0");
    }
}

// Any process on the desktop can send WM_COPYDATA; only our own form is taken.
void refusesForeignCommandLineMessages(Failures &failures)
{
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    struct Case {
        const char *name;
        ULONG_PTR tag;
        std::string payload;
    };
    const std::vector<Case> cases = {
        {"untagged", 0, std::string("kelvara://room/x\0", 17)},
        {"1 MiB", host::kCommandLineTag, std::string(std::size_t{1024} * 1024, 'a') + '\0'},
        {"not UTF-8", host::kCommandLineTag, std::string("\xff\xfe\0", 3)},
        {"no closing NUL", host::kCommandLineTag, "kelvara://room/x"},
    };
    for (const Case &c : cases) {
        COPYDATASTRUCT message{c.tag, static_cast<DWORD>(c.payload.size()),
                               const_cast<char *>(c.payload.data())};
        DWORD_PTR accepted = TRUE;
        const bool answered =
            SendMessageTimeoutW(a.window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message),
                                SMTO_ABORTIFHUNG, 5000, &accepted) != 0;
        failures.expect(answered && accepted == FALSE, std::string(c.name) + " is refused");
    }
    failures.expect(roundTrip(a.window), "A runs on");
    failures.expect(countLines(engineTrace(), "deliver_command_line") == 0,
                    "nothing reached the engine");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
}

} // namespace

std::vector<Scenario> handOverScenarios()
{
    return {
        {"hand_over_restores_a_minimised_window", restoresAMinimisedWindow},
        {"hand_over_keeps_a_maximised_window", keepsAMaximisedWindowMaximised},
        {"arguments_reach_the_engine_exactly", carriesArgumentsExactly},
        {"foreign_command_line_messages_are_refused", refusesForeignCommandLineMessages},
    };
}

} // namespace kelvara::rig

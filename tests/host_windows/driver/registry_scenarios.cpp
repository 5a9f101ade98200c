// The URL scheme written at every start, read back from the prefix's registry.
#include "scenarios.h"

namespace kelvara::rig {
namespace {

constexpr wchar_t kScheme[] = L"Software\\Classes\\kelvara";
constexpr wchar_t kShell[] = L"Software\\Classes\\kelvara\\shell";
constexpr wchar_t kCommand[] = L"Software\\Classes\\kelvara\\shell\\open\\command";
constexpr char kFailureLog[] = "error: Failed to add deep link scheme on Windows";

void removeSchemeKey()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kScheme);
}

void writesTheSchemeForTheRunningProgram(Failures &failures)
{
    removeSchemeKey();
    // An older install elsewhere: the start points the scheme at itself.
    RegSetKeyValueW(HKEY_CURRENT_USER, kCommand, nullptr, REG_SZ, L"\"C:\\old\\k.exe\" \"%1\"",
                    sizeof L"\"C:\\old\\k.exe\" \"%1\"");
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    failures.expect(readText(kScheme, L"URL Protocol") == std::wstring(),
                    "\"URL Protocol\" is the empty text");
    const std::wstring expected = L"\"" + hostPath(Install::Engine) + L"\" \"%1\"";
    const auto command = readText(kCommand, nullptr);
    failures.expect(command == expected, "the command is " + utf8(expected) + ", not " +
                                             utf8(command.value_or(L"(none)")));
    failures.expect(countLines(hostTrace(), kFailureLog) == 0, "no failure logged");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
}

// Wine keeps no access rights on registry keys, so the refusal comes from a volatile "shell"
// key, under which the lasting command key cannot be made.
void aRefusedRegistryWriteIsLoggedAndTheStartGoesOn(Failures &failures)
{
    removeSchemeKey();
    HKEY shell = nullptr;
    failures.expect(RegCreateKeyExW(HKEY_CURRENT_USER, kShell, 0, nullptr, REG_OPTION_VOLATILE,
                                    KEY_ALL_ACCESS, nullptr, &shell, nullptr) == ERROR_SUCCESS,
                    "the volatile key is made");
    RegCloseKey(shell);

    RunningHost a;
    failures.expect(startRunningHost(a), "A starts all the same");
    const auto logged = hostTrace();
    failures.expect(countLines(logged, kFailureLog) == 1, "one failure line is logged");
    failures.expect(!readText(kCommand, nullptr), "no command was written");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
    removeSchemeKey();
}

} // namespace

std::vector<Scenario> registryScenarios()
{
    return {
        {"url_scheme_points_at_the_running_program", writesTheSchemeForTheRunningProgram},
        {"url_scheme_failure_is_logged", aRefusedRegistryWriteIsLoggedAndTheStartGoesOn},
    };
}

} // namespace kelvara::rig

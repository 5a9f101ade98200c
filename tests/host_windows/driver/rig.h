#pragma once

// What the scenarios drive: host programs started in prepared folders, their windows, the
// traces of the host and the fake engine, and the registry of the wine prefix.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvara::rig {

// The folders a host runs from: the engine beside it as app.dll, or not.
enum class Install { Engine, NoEngine, NoEntry };

class Failures {
public:
    void expect(bool ok, const std::string &what);
    [[nodiscard]] const std::vector<std::string> &list() const { return m_list; }

private:
    std::vector<std::string> m_list;
};

class HostProcess {
public:
    HostProcess() = default;
    ~HostProcess();
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;

    bool start(Install install, const std::vector<std::wstring> &arguments);
    // The exit code, or nothing when it still runs after `ms`.
    std::optional<DWORD> waitForExit(DWORD ms);
    void kill();
    [[nodiscard]] HANDLE process() const { return m_process.hProcess; }

private:
    PROCESS_INFORMATION m_process{};
};

// Set up once per run: the install folders under a fresh temporary folder.
bool prepareRig(const std::wstring &builtDir);
std::wstring installDir(Install install);
std::wstring hostPath(Install install);

// Fresh trace files for a scenario, named in the environment the hosts inherit.
void beginTraces(const std::string &scenario);
std::vector<std::string> engineTrace();
std::vector<std::string> hostTrace();
// Waits until a line of the trace starts with `prefix`; the lines so far when it came.
bool waitForEngineLine(const std::string &prefix, DWORD ms = 10000);
int countLines(const std::vector<std::string> &lines, const std::string &prefix);

void setEnvironment(const wchar_t *name, const wchar_t *value); // null value removes it

// The host windows on the desktop, and waiting for them.
std::vector<HWND> hostWindows();
HWND waitForHostWindow(DWORD ms = 10000);
bool waitUntilNoHostWindow(DWORD ms = 10000);
// Sends a message that returns once the window's thread has taken everything before it.
bool roundTrip(HWND window);

// HKCU values of the prefix.
bool setDword(const wchar_t *key, const wchar_t *name, DWORD value);
void deleteValue(const wchar_t *key, const wchar_t *name);
std::optional<std::wstring> readText(const wchar_t *key, const wchar_t *name);

// One running host with its window and view, for scenarios that only need it there.
struct RunningHost {
    HostProcess process;
    HWND window = nullptr;
};
bool startRunningHost(RunningHost &host, const std::vector<std::wstring> &arguments = {});
// Closes its window and waits for the exit code.
std::optional<DWORD> closeRunningHost(RunningHost &host);

std::string utf8(const std::wstring &wide);

} // namespace kelvara::rig

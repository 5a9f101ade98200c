#include "rig.h"

#include "../rig_messages.h"
#include "host_names.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kelvara::rig {
namespace {

std::wstring g_root;
std::wstring g_engineTrace;
std::wstring g_hostTrace;

constexpr DWORD kPollMs = 10;

// Another process's state is only seen by looking again.
template <typename Condition> bool waitUntil(Condition condition, DWORD ms)
{
    const ULONGLONG deadline = GetTickCount64() + ms;
    do {
        if (condition())
            return true;
        Sleep(kPollMs);
    } while (GetTickCount64() < deadline);
    return false;
}

bool copyTo(const std::wstring &from, const std::wstring &to)
{
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

std::vector<std::string> linesOf(const std::wstring &path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// An argument quoted by the rules CommandLineToArgvW undoes.
std::wstring quoted(const std::wstring &argument)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

} // namespace

void Failures::expect(bool ok, const std::string &what)
{
    constexpr std::size_t kLongest = 300; // an 8 KiB argument is not printed whole
    if (!ok)
        m_list.push_back(what.size() > kLongest ? what.substr(0, kLongest) + "..." : what);
}

HostProcess::~HostProcess()
{
    kill();
}

bool HostProcess::start(Install install, const std::vector<std::wstring> &arguments)
{
    const std::wstring program = hostPath(install);
    std::wstring commandLine = quoted(program);
    for (const std::wstring &argument : arguments)
        commandLine += L" " + quoted(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          installDir(install).c_str(), &startup, &m_process) != 0;
}

std::optional<DWORD> HostProcess::waitForExit(DWORD ms)
{
    if (!m_process.hProcess || WaitForSingleObject(m_process.hProcess, ms) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

void HostProcess::kill()
{
    if (!m_process.hProcess)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(m_process.hProcess, 99);
        WaitForSingleObject(m_process.hProcess, 5000);
    }
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    m_process = {};
}

bool prepareRig(const std::wstring &builtDir)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    g_root = std::wstring(temp) + L"kelvara_host_rig_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(g_root.c_str(), nullptr);
    const std::wstring host = builtDir + L"\\kelvara_client.exe";
    bool ok = true;
    for (const Install install : {Install::Engine, Install::NoEngine, Install::NoEntry}) {
        CreateDirectoryW(installDir(install).c_str(), nullptr);
        ok = ok && copyTo(host, hostPath(install));
    }
    ok = ok &&
         copyTo(builtDir + L"\\tests\\fake_engine.dll", installDir(Install::Engine) + L"\\app.dll");
    ok = ok &&
         copyTo(builtDir + L"\\tests\\no_entry.dll", installDir(Install::NoEntry) + L"\\app.dll");
    return ok;
}

std::wstring installDir(Install install)
{
    switch (install) {
    case Install::Engine:
        return g_root + L"\\engine";
    case Install::NoEngine:
        return g_root + L"\\no_engine";
    case Install::NoEntry:
        return g_root + L"\\no_entry";
    }
    return g_root;
}

std::wstring hostPath(Install install)
{
    return installDir(install) + L"\\kelvara_client.exe";
}

void beginTraces(const std::string &scenario)
{
    const std::wstring name(scenario.begin(), scenario.end());
    g_engineTrace = g_root + L"\\" + name + L".engine.trace";
    g_hostTrace = g_root + L"\\" + name + L".host.trace";
    DeleteFileW(g_engineTrace.c_str());
    DeleteFileW(g_hostTrace.c_str());
    setEnvironment(kEngineTraceVariable, g_engineTrace.c_str());
    setEnvironment(L"KELVARA_HOST_TRACE", g_hostTrace.c_str());
    setEnvironment(kEngineModeVariable, nullptr);
}

std::vector<std::string> engineTrace()
{
    return linesOf(g_engineTrace);
}
std::vector<std::string> hostTrace()
{
    return linesOf(g_hostTrace);
}

int countLines(const std::vector<std::string> &lines, const std::string &prefix)
{
    int count = 0;
    for (const std::string &line : lines)
        count += line.starts_with(prefix) ? 1 : 0;
    return count;
}

bool waitForEngineLine(const std::string &prefix, DWORD ms)
{
    return waitUntil([&prefix] { return countLines(engineTrace(), prefix) > 0; }, ms);
}

void setEnvironment(const wchar_t *name, const wchar_t *value)
{
    SetEnvironmentVariableW(name, value); // what the hosts started next inherit
}

std::vector<HWND> hostWindows()
{
    std::vector<HWND> windows;
    for (HWND window = FindWindowExW(nullptr, nullptr, host::kWindowClassName, nullptr); window;
         window = FindWindowExW(nullptr, window, host::kWindowClassName, nullptr))
        windows.push_back(window);
    return windows;
}

HWND waitForHostWindow(DWORD ms)
{
    HWND window = nullptr;
    waitUntil([&window] { return (window = FindWindowW(host::kWindowClassName, nullptr)); }, ms);
    return window;
}

bool waitUntilNoHostWindow(DWORD ms)
{
    return waitUntil([] { return !FindWindowW(host::kWindowClassName, nullptr); }, ms);
}

bool roundTrip(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

bool setDword(const wchar_t *key, const wchar_t *name, DWORD value)
{
    return RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value) ==
           ERROR_SUCCESS;
}

void deleteValue(const wchar_t *key, const wchar_t *name)
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
}

std::optional<std::wstring> readText(const wchar_t *key, const wchar_t *name)
{
    wchar_t text[4096];
    DWORD size = sizeof text;
    DWORD type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, text, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ || size < sizeof(wchar_t))
        return std::nullopt;
    return std::wstring(text, size / sizeof(wchar_t) - 1);
}

bool startRunningHost(RunningHost &host, const std::vector<std::wstring> &arguments)
{
    if (!host.process.start(Install::Engine, arguments) || !waitForEngineLine("create_view"))
        return false;
    host.window = waitForHostWindow();
    return host.window && roundTrip(host.window);
}

std::optional<DWORD> closeRunningHost(RunningHost &host)
{
    PostMessageW(host.window, WM_CLOSE, 0, 0);
    return host.process.waitForExit(10000);
}

std::string utf8(const std::wstring &wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), out.data(), length,
                        nullptr, nullptr);
    return out;
}

} // namespace kelvara::rig

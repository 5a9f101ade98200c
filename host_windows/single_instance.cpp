#include "single_instance.h"

#include "command_line_message.h"
#include "host_names.h"
#include "host_trace.h"

namespace kelvara::host {
namespace {

constexpr DWORD kWaitForWindowMs = 10000;
constexpr DWORD kPollMs = 20;
// A blocking send would hang this start for ever on a hung instance.
constexpr UINT kForwardTimeoutMs = 5000;

bool forward(HWND running, const std::vector<std::string> &arguments)
{
    const std::string payload = encodeCommandLine(arguments);
    if (payload.size() > kMaxCommandLineBytes) {
        hostLog("the command line is too long to hand over");
        return false;
    }
    COPYDATASTRUCT message{kCommandLineTag, static_cast<DWORD>(payload.size()),
                           const_cast<char *>(payload.data())};
    DWORD_PTR accepted = FALSE;
    if (!SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, kForwardTimeoutMs, &accepted)) {
        hostLog("the running instance did not answer");
        return false;
    }
    return accepted != FALSE;
}

void bringToFront(HWND running)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    int show = SW_SHOWNORMAL;
    if (GetWindowPlacement(running, &placement)) {
        if (placement.showCmd == SW_SHOWMINIMIZED)
            show = SW_RESTORE;
        else if (placement.showCmd == SW_SHOWMAXIMIZED)
            show = SW_SHOWMAXIMIZED;
    }
    ShowWindow(running, show);
    SetWindowPos(running, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(running);
}

} // namespace

SingleInstance::~SingleInstance()
{
    if (m_owned)
        ReleaseMutex(m_mutex);
    if (m_mutex)
        CloseHandle(m_mutex);
}

SingleInstance::Role SingleInstance::claimOrHandOver(const std::vector<std::string> &arguments)
{
    m_mutex = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    if (!m_mutex) {
        hostLog("the single-instance mutex could not be made");
        return Role::Failed;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        m_owned = true;
        return Role::Primary;
    }
    const ULONGLONG deadline = GetTickCount64() + kWaitForWindowMs;
    do {
        if (HWND running = FindWindowW(kWindowClassName, nullptr)) {
            if (!forward(running, arguments))
                return Role::Failed;
            bringToFront(running);
            return Role::HandedOver;
        }
        const DWORD waited = WaitForSingleObject(m_mutex, kPollMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            m_owned = true; // the owner ended, with or without a window
            return Role::Primary;
        }
    } while (GetTickCount64() < deadline);
    hostLog("no running window to hand the command line to");
    return Role::Failed;
}

} // namespace kelvara::host

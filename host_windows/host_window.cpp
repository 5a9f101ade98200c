#include "host_window.h"

#include "command_line_message.h"
#include "host_trace.h"
#include "win32_api.h"

namespace kelvara::host {
namespace {

std::vector<const char *> pointersOf(const std::vector<std::string> &texts)
{
    std::vector<const char *> pointers;
    pointers.reserve(texts.size());
    for (const std::string &text : texts)
        pointers.push_back(text.c_str());
    return pointers;
}

} // namespace

HostWindow::HostWindow(const KelvaraEngine &engine, std::vector<std::string> arguments)
    : m_engine(engine)
    , m_arguments(std::move(arguments))
{
}

HostWindow::~HostWindow()
{
    releaseView();
}

bool HostWindow::onCreate()
{
    releaseView();
    const RECT client = clientRect();
    const auto argv = pointersOf(m_arguments);
    m_view = m_engine.create_view(handle(), client.right - client.left, client.bottom - client.top,
                                  static_cast<int32_t>(argv.size()), argv.data());
    if (!m_view)
        return false;
    HWND content = static_cast<HWND>(m_engine.view_window(m_view));
    if (!content)
        return false;
    setChildContent(content);
    // Hidden until the engine has restored its layout and shows the window itself.
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
}

void HostWindow::onDestroy()
{
    releaseView();
}

void HostWindow::releaseView()
{
    if (m_view) {
        m_engine.destroy_view(m_view);
        m_view = nullptr;
    }
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_view) {
        int64_t result = 0;
        if (m_engine.handle_top_level_message(m_view, window, message, wparam, lparam, &result))
            return static_cast<LRESULT>(result);
    }
    switch (message) {
    case WM_FONTCHANGE:
        if (m_view)
            m_engine.reload_fonts(m_view);
        break;
    case WM_COPYDATA:
        return receiveCommandLine(lparam);
    default:
        break;
    }
    return Win32Window::messageHandler(window, message, wparam, lparam);
}

// What opens is for the core's deep-link rules; here only the form is checked.
LRESULT HostWindow::receiveCommandLine(LPARAM lparam)
{
    const auto *message = pointerFrom<const COPYDATASTRUCT>(lparam);
    const auto arguments = message ? decodeCommandLine(*message) : std::nullopt;
    if (!arguments || !m_view) {
        hostLog("refused a command line message");
        return FALSE;
    }
    const auto argv = pointersOf(*arguments);
    m_engine.deliver_command_line(m_view, static_cast<int32_t>(argv.size()), argv.data());
    return TRUE;
}

} // namespace kelvara::host

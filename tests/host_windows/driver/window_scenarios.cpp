// The window the host makes: its rectangle, its theme and what its messages do.
#include "../rig_messages.h"
#include "scenarios.h"

namespace kelvara::rig {
namespace {

constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A RECT holds edges, not a size, so width and height are differences: {15, 15, 1935, 1095} prints
// as "(15, 15) 1920 x 1080".
std::string rectText(const RECT &r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " +
           std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

// 144 dpi is 1.5 times the 96 dpi baseline, so the expected 1920 x 1080 at (15, 15) corresponds to
// 1280 x 720 at (10, 10) unscaled.
void scalesTheStartRectangleByTheMonitorDpi(Failures &failures)
{
    failures.expect(setDword(kDesktop, L"LogPixels", 144), "LogPixels set");
    RunningHost a;
    const bool started = startRunningHost(a);
    // Removed before the early return below, so that a failed start does not leave the changed DPI
    // to later scenarios.
    deleteValue(kDesktop, L"LogPixels");
    if (!started)
        return failures.expect(false, "A started");
    RECT r{};
    GetWindowRect(a.window, &r);
    failures.expect(r.left == 15 && r.top == 15 && r.right - r.left == 1920 &&
                        r.bottom - r.top == 1080,
                    "the window is 1920 x 1080 at (15, 15), not " + rectText(r));
    failures.expect(!IsWindowVisible(a.window), "the window stays hidden for the engine");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
}

void followsTheAppTheme(Failures &failures)
{
    struct Case {
        const char *name;
        std::optional<DWORD> light;
        const char *traced; // null: no call
    };
    for (const Case &c : {Case{"dark", 0u, "dark_mode on"}, Case{"light", 1u, "dark_mode off"},
                          Case{"absent", std::nullopt, nullptr}}) {
        // The checks below compare exact line counts, so each case gets a trace name of its own,
        // such as "theme_dark". The registry is set before the start because the first theme call
        // is expected during it.
        beginTraces(std::string("theme_") + c.name);
        if (c.light)
            setDword(kPersonalize, L"AppsUseLightTheme", *c.light);
        else
            deleteValue(kPersonalize, L"AppsUseLightTheme");
        RunningHost a;
        if (!startRunningHost(a)) {
            failures.expect(false, std::string(c.name) + ": A started");
            continue;
        }
        // Reads the trace afresh at each call. "dark_mode" is the part that the on and off lines
        // share, so the count covers both.
        const auto dwmCalls = [] { return countLines(hostTrace(), "dark_mode"); };
        const std::string name = c.name;
        if (c.traced) {
            failures.expect(countLines(hostTrace(), c.traced) == 1, name + ": " + c.traced);
            // The line above counts the expected value alone; this count also catches an extra
            // call with the opposite value.
            failures.expect(dwmCalls() == 1, name + ": one attribute set at start");
        } else {
            failures.expect(dwmCalls() == 0, name + ": no attribute set");
        }
        // SendMessageW returns after the window has handled the message, so the trace can be read
        // at once. The total includes the call made at start: 1 + 1 = 2, or still 0 when the value
        // is absent.
        SendMessageW(a.window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        failures.expect(dwmCalls() == (c.traced ? 2 : 0),
                        name + ": a colour change applies the theme again");
        failures.expect(closeRunningHost(a) == 0u, name + ": A exits 0");
    }
    deleteValue(kPersonalize, L"AppsUseLightTheme");
}

// The exit code is taken first; the window and the "destroy_view" line are looked at once the host
// has been closed.
void closesOnWmClose(Failures &failures)
{
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
    failures.expect(!FindWindowW(nullptr, L"Kelvara"), "its window is gone");
    failures.expect(countLines(engineTrace(), "destroy_view") == 1, "the view was destroyed");
}

// GetWindowRect answers in screen coordinates while the client rectangle starts at (0, 0), so the
// child's two corners are mapped into the parent before comparing. Without a child its rectangle
// stays empty, and the `child` test keeps that from equalling an empty client area.
bool childFillsClient(HWND window)
{
    HWND child = GetWindow(window, GW_CHILD);
    RECT client{};
    RECT childRect{};
    GetClientRect(window, &client);
    GetWindowRect(child, &childRect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT *>(&childRect), 2);
    return child && EqualRect(&client, &childRect);
}

// All steps share one host and build on each other's state. Each message is sent, not posted, so
// its effect is there when the next line checks it.
void handlesTheWindowMessages(Failures &failures)
{
    RunningHost a;
    if (!startRunningHost(a))
        return failures.expect(false, "A started");
    failures.expect(childFillsClient(a.window), "the view fills the client area at start");

    SendMessageW(a.window, WM_FONTCHANGE, 0, 0);
    failures.expect(countLines(engineTrace(), "reload_fonts") == 1, "WM_FONTCHANGE reloads fonts");

    // Wine sends no WM_DPICHANGED without a monitor move: the engine sends it as the system would.
    SendMessageW(a.window, kSyntheticDpiChange, MAKEWPARAM(40, 30), MAKELPARAM(1500, 900));
    // The fake engine unpacks the message into the rectangle {40, 30, 1540, 930} and sends it on
    // as WM_DPICHANGED, hence 1500 x 900 at (40, 30).
    RECT r{};
    GetWindowRect(a.window, &r);
    failures.expect(r.left == 40 && r.top == 30 && r.right - r.left == 1500 &&
                        r.bottom - r.top == 900,
                    "WM_DPICHANGED moves to the suggested rectangle, not " + rectText(r));
    failures.expect(childFillsClient(a.window), "the view follows the new size");

    // SWP_NOMOVE makes the zero position ignored; just the size changes, which brings WM_SIZE.
    SetWindowPos(a.window, nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    failures.expect(childFillsClient(a.window), "WM_SIZE fits the view to the client area");

    // The view must lose the focus first: focusing a window that already has it sends no
    // WM_SETFOCUS, and no new line would be traced.
    SendMessageW(a.window, kClearFocus, 0, 0);
    // Earlier steps may have focused the view already, so the check is for one line more than this
    // count.
    const int focusBefore = countLines(engineTrace(), "child_focus");
    SendMessageW(a.window, WM_ACTIVATE, WA_ACTIVE, 0);
    failures.expect(countLines(engineTrace(), "child_focus") == focusBefore + 1,
                    "WM_ACTIVATE focuses the view");
    failures.expect(closeRunningHost(a) == 0u, "A exits 0");
}

} // namespace

std::vector<Scenario> windowScenarios()
{
    return {
        {"start_rectangle_follows_the_dpi", scalesTheStartRectangleByTheMonitorDpi},
        {"title_bar_follows_the_app_theme", followsTheAppTheme},
        {"wm_close_ends_the_program", closesOnWmClose},
        {"window_messages", handlesTheWindowMessages},
    };
}

} // namespace kelvara::rig

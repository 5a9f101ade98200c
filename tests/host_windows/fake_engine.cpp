// A stand-in for app.dll: a child window that fills the client area, every call traced.
#include "../../bench/host_windows/bench_event.h"
#include "rig_messages.h"
#include "trace_format.h"

#include <kelvara/engine_abi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kelvara::rig;

constexpr wchar_t kViewClass[] = L"KelvaraFakeEngineView";

// Owned through the opaque pointer that createView returns: viewWindow casts it back and
// destroyView deletes it.
struct View {
    HWND window = nullptr;
};

// Does nothing when the variable is unset or empty. The file is opened and closed for each line,
// so the driver can read a line while the host still runs.
void trace(const std::string &line)
{
    const wchar_t *path = _wgetenv(kEngineTraceVariable);
    if (!path || !*path)
        return;
    // Append keeps the earlier lines, and binary mode keeps "\n" from becoming "\r\n".
    if (FILE *file = _wfopen(path, L"ab")) {
        const std::string text = line + "\n";
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// `argc` must not be negative, as it is cast to an unsigned size. A null argument becomes an empty
// text, because a std::string cannot be built from null.
std::vector<std::string> textsOf(int32_t argc, const char *const *argv)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(argc));
    for (int32_t i = 0; i < argc; ++i)
        texts.emplace_back(argv[i] ? argv[i] : "");
    return texts;
}

bool mode(const wchar_t *name)
{
    const wchar_t *value = _wgetenv(kEngineModeVariable);
    return value && std::wstring(value) == name;
}

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_SETFOCUS)
        trace("child_focus");
    return DefWindowProcW(window, message, wparam, lparam);
}

void *createView(void *parent, int32_t width, int32_t height, int32_t argc, const char *const *argv)
{
    // Traced ahead of the mode check, so a creation that is made to fail still leaves its line but
    // does not signal the bench event.
    trace("create_view " + std::to_string(width) + " " + std::to_string(height) + " " +
          quotedList(textsOf(argc, argv)));
    if (mode(L"fail_create"))
        return nullptr;
    kelvara::bench::signalBenchEvent();
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = viewProcedure;
    // The class is registered and looked up under the same module handle, that of the executable;
    // the two must agree for CreateWindowExW to find it.
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.lpszClassName = kViewClass;
    RegisterClassW(&viewClass);
    auto *view = new View;
    view->window =
        CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                        static_cast<HWND>(parent), nullptr, GetModuleHandleW(nullptr), nullptr);
    return view;
}

void *viewWindow(void *view)
{
    return static_cast<View *>(view)->window;
}

// Returns 1 when it has handled the message and set `*result`, and 0 with `*result` untouched for
// the rest.
int32_t handleTopLevelMessage(void *, void *hwnd, uint32_t message, uint64_t wparam, int64_t lparam,
                              int64_t *result)
{
    if (message == kHangMessage) {
        Sleep(static_cast<DWORD>(wparam));
        *result = 0;
        return 1;
    }
    if (message == kClearFocus) {
        SetFocus(nullptr);
        *result = 0;
        return 1;
    }
    if (message == kSyntheticDpiChange) {
        // wparam (40, 30) and lparam (1500, 900) give {40, 30, 1540, 930}. The halves are read
        // unsigned, so negative positions cannot be expressed. The rectangle is a local whose
        // address travels in the message, so it must be sent: a posted message would outlive it.
        RECT suggested{LOWORD(wparam), HIWORD(wparam), LOWORD(wparam) + LOWORD(lparam),
                       HIWORD(wparam) + HIWORD(lparam)};
        *result = SendMessageW(static_cast<HWND>(hwnd), WM_DPICHANGED, MAKEWPARAM(144, 144),
                               reinterpret_cast<LPARAM>(&suggested));
        return 1;
    }
    return 0;
}

void deliverCommandLine(void *, int32_t argc, const char *const *argv)
{
    trace("deliver_command_line " + quotedList(textsOf(argc, argv)));
    kelvara::bench::signalBenchEvent();
}

void reloadFonts(void *)
{
    trace("reload_fonts");
}

// Frees the record alone; the child window goes when the system destroys its parent.
void destroyView(void *view)
{
    trace("destroy_view");
    delete static_cast<View *>(view);
}

} // namespace

extern "C" __declspec(dllexport) int32_t
    kelvara_engine_entry(const KelvaraHost *host, KelvaraEngine *out)
{
    // A refused host leaves `*out` unwritten.
    if (!host || host->abi_version != KELVARA_ENGINE_ABI_VERSION)
        return 1;
    *out = KelvaraEngine{};
    // In "other_version" mode the number is one too high while the rest is filled in as usual, so
    // the version is the one thing a host can object to.
    out->abi_version =
        mode(L"other_version") ? KELVARA_ENGINE_ABI_VERSION + 1 : KELVARA_ENGINE_ABI_VERSION;
    out->size = sizeof(KelvaraEngine);
    out->create_view = createView;
    out->view_window = viewWindow;
    out->handle_top_level_message = handleTopLevelMessage;
    out->deliver_command_line = deliverCommandLine;
    out->reload_fonts = reloadFonts;
    out->destroy_view = destroyView;
    return 0;
}

#include "url_scheme_registry.h"

#include "host_trace.h"
#include "utf8.h"

#include <windows.h>

namespace kelvara::host {
namespace {

class Key {
public:
    Key() = default;
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    HKEY *out() { return &m_key; }
    [[nodiscard]] HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::wstring systemMessage(LSTATUS status)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return L"error " + std::to_wstring(status) + (message.empty() ? L"" : L": " + message);
}

LSTATUS setText(HKEY key, const wchar_t *name, const std::wstring &text)
{
    // The terminating zero counts in the size.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

} // namespace

std::wstring registerUrlScheme(const std::wstring &scheme, const std::wstring &executable)
{
    const std::wstring command = L"\"" + executable + L"\" \"%1\"";
    Key root;
    Key schemeKey;
    Key commandKey;
    LSTATUS status = RegOpenCurrentUser(KEY_ALL_ACCESS, root.out());
    if (status == ERROR_SUCCESS)
        status =
            RegCreateKeyW(root.get(), (L"Software\\Classes\\" + scheme).c_str(), schemeKey.out());
    if (status == ERROR_SUCCESS)
        status = setText(schemeKey.get(), L"URL Protocol", L"");
    if (status == ERROR_SUCCESS)
        status = RegCreateKeyW(schemeKey.get(), L"shell\\open\\command", commandKey.out());
    if (status == ERROR_SUCCESS)
        status = setText(commandKey.get(), nullptr, command);
    return status == ERROR_SUCCESS ? std::wstring() : systemMessage(status);
}

std::wstring runningExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void registerDeepLinkScheme()
{
    const std::wstring executable = runningExecutablePath();
    const std::wstring failure = executable.empty() ? L"the program's path is unknown"
                                                    : registerUrlScheme(L"kelvara", executable);
    if (!failure.empty())
        hostLog("error: Failed to add deep link scheme on Windows: " +
                utf8FromUtf16(failure.c_str()));
}

} // namespace kelvara::host

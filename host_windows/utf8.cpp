#include "utf8.h"

#include "command_line_split.h"

#include <windows.h>

namespace kelvara::host {

std::string utf8FromUtf16(const wchar_t *text)
{
    if (!text)
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), length, nullptr,
                            nullptr) != length)
        return {};
    utf8.pop_back(); // the terminating zero
    return utf8;
}

std::wstring utf16FromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

bool isValidUtf8(std::string_view text)
{
    return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                               static_cast<int>(text.size()), nullptr, 0) > 0;
}

std::vector<std::string> commandLineArgumentsUtf8()
{
    std::vector<std::string> utf8;
    for (const std::wstring &argument : splitCommandLine(GetCommandLineW()))
        utf8.push_back(utf8FromUtf16(argument.c_str()));
    return utf8;
}

} // namespace kelvara::host

#include "command_line_split.h"

namespace kelvara::host {
namespace {

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The program path: quoted up to the next quote, or up to the first blank; no escapes.
const wchar_t *afterProgramPath(const wchar_t *at)
{
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"')
            ++at;
        return *at ? at + 1 : at;
    }
    while (*at && !isBlank(*at))
        ++at;
    return at;
}

// 2n backslashes before a quote give n and the quote opens or closes; 2n+1 give n and a
// literal quote; "" inside quotes is a literal quote. Backslashes elsewhere are as they are.
const wchar_t *readArgument(const wchar_t *at, std::wstring &argument)
{
    bool quoted = false;
    std::size_t backslashes = 0;
    for (; *at && (quoted || !isBlank(*at)); ++at) {
        if (*at == L'\\') {
            ++backslashes;
            continue;
        }
        if (*at == L'"') {
            argument.append(backslashes / 2, L'\\');
            if (backslashes % 2) {
                argument += L'"';
            } else if (quoted && at[1] == L'"') {
                argument += L'"';
                ++at;
            } else {
                quoted = !quoted;
            }
        } else {
            argument.append(backslashes, L'\\');
            argument += *at;
        }
        backslashes = 0;
    }
    argument.append(backslashes, L'\\');
    return at;
}

} // namespace

std::vector<std::wstring> splitCommandLine(const wchar_t *commandLine)
{
    std::vector<std::wstring> arguments;
    if (!commandLine)
        return arguments;
    const wchar_t *at = afterProgramPath(commandLine);
    for (;;) {
        while (isBlank(*at))
            ++at;
        if (!*at)
            return arguments;
        arguments.emplace_back();
        at = readArgument(at, arguments.back());
    }
}

} // namespace kelvara::host

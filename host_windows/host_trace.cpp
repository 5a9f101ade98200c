#include "host_trace.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace kelvara::host {

void hostLog(std::string_view line)
{
    std::string text(line);
    text += '\n';
    OutputDebugStringA(text.c_str());
    const wchar_t *path = _wgetenv(L"KELVARA_HOST_TRACE");
    if (!path || !*path)
        return;
    if (FILE *file = _wfopen(path, L"ab")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

} // namespace kelvara::host

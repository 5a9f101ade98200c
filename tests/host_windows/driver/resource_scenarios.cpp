// What the program carries besides code: its icon, its version and its DPI awareness.
#include "scenarios.h"

namespace kelvara::rig {
namespace {

std::wstring versionText(const std::vector<BYTE> &block, const wchar_t *name)
{
    void *value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    return std::wstring(static_cast<const wchar_t *>(value), length - 1);
}

void carriesItsResources(Failures &failures)
{
    const std::wstring program = hostPath(Install::Engine);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(program.c_str(), nullptr));
    if (block.empty() ||
        !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data()))
        return failures.expect(false, "the program has a version resource");
    struct Case {
        const wchar_t *name;
        const wchar_t *expected;
    };
    for (const Case &c :
         {Case{L"ProductName", L"Kelvara"}, Case{L"InternalName", L"Kelvara"},
          Case{L"FileDescription", L"kelvara_client"}, Case{L"OriginalFilename", L"Kelvara.exe"},
          Case{L"FileVersion", L"5.6.1+1"}, Case{L"ProductVersion", L"5.6.1+1"}})
        failures.expect(versionText(block, c.name) == c.expected,
                        utf8(c.name) + " is " + utf8(c.expected) + ", not " +
                            utf8(versionText(block, c.name)));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    failures.expect(
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) &&
            fixed->dwFileVersionMS == MAKELONG(6, 5) && fixed->dwFileVersionLS == MAKELONG(1, 1),
        "the numeric version is 5.6.1.1");

    HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    failures.expect(image && FindResourceW(image, MAKEINTRESOURCEW(101), RT_GROUP_ICON),
                    "icon group 101 is there");
    HRSRC manifest = image ? FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST) : nullptr;
    const auto *text =
        manifest ? static_cast<const char *>(LockResource(LoadResource(image, manifest))) : nullptr;
    failures.expect(text &&
                        std::string(text, SizeofResource(image, manifest)).find("PerMonitorV2") !=
                            std::string::npos,
                    "the manifest asks for per-monitor-v2 DPI awareness");
    if (image)
        FreeLibrary(image);
}

} // namespace

std::vector<Scenario> resourceScenarios()
{
    return {{"the_program_carries_its_resources", carriesItsResources}};
}

} // namespace kelvara::rig

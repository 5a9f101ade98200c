// The floor of any hand-over: a process that asks user32 for one window and ends (under wine,
// user32's start-up is most of a second start).
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return FindWindowW(L"KelvaraBenchNoSuchWindow", nullptr) ? 1 : 0;
}

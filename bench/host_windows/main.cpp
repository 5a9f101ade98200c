// host_bench.exe BUILT_DIR [RUNS]: medians over RUNS (20) of
//  - start to window created: kelvara_client.exe (fake engine as app.dll, marked in create_view)
//    against a bare window program (marked after CreateWindowEx);
//  - a second start to the running host's deliver_command_line, against a no-op program's
//    whole run, and against one that only looks for a window (user32's start-up, under wine
//    most of a second start).
// The programs take turns, run by run; each start is timed from just before CreateProcess.
#include "bench_event.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kelvara::bench::kBenchEventVariable;

constexpr wchar_t kEventName[] = L"KelvaraHostBenchMark";
constexpr DWORD kWaitMs = 15000;

double nowMs()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Started {
    PROCESS_INFORMATION process{};
    double at = 0;
    bool ok = false;
};

Started start(const std::wstring &program, const std::wstring &arguments = {})
{
    std::wstring commandLine =
        L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    Started started;
    started.at = nowMs();
    started.ok = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                nullptr, folder.c_str(), &startup, &started.process) != 0;
    return started;
}

void finish(Started &started)
{
    WaitForSingleObject(started.process.hProcess, kWaitMs);
    CloseHandle(started.process.hProcess);
    CloseHandle(started.process.hThread);
}

// Start to the mark, then the program's window closed and the process gone.
double startToWindow(HANDLE mark, const std::wstring &program, const wchar_t *windowClass)
{
    ResetEvent(mark);
    Started started = start(program);
    if (!started.ok || WaitForSingleObject(mark, kWaitMs) != WAIT_OBJECT_0)
        return -1;
    const double took = nowMs() - started.at;
    HWND window = nullptr;
    while (!(window = FindWindowW(windowClass, nullptr)))
        Sleep(1);
    PostMessageW(window, WM_CLOSE, 0, 0);
    finish(started);
    return took;
}

double handOver(HANDLE mark, const std::wstring &host)
{
    ResetEvent(mark);
    Started second = start(host, L"kelvara://room/bench");
    if (!second.ok || WaitForSingleObject(mark, kWaitMs) != WAIT_OBJECT_0)
        return -1;
    const double took = nowMs() - second.at;
    finish(second);
    return took;
}

double wholeRun(const std::wstring &program)
{
    Started started = start(program);
    if (!started.ok)
        return -1;
    WaitForSingleObject(started.process.hProcess, kWaitMs);
    const double took = nowMs() - started.at;
    finish(started);
    return took;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The host runs from a folder of its own with the fake engine beside it as app.dll.
std::wstring installHost(const std::wstring &built)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"kelvara_host_bench";
    CreateDirectoryW(folder.c_str(), nullptr);
    const bool ok = CopyFileW((built + L"\\kelvara_client.exe").c_str(),
                              (folder + L"\\kelvara_client.exe").c_str(), FALSE) &&
                    CopyFileW((built + L"\\tests\\fake_engine.dll").c_str(),
                              (folder + L"\\app.dll").c_str(), FALSE);
    return ok ? folder + L"\\kelvara_client.exe" : std::wstring();
}

void report(const char *what, const std::vector<double> &ours, const char *baselineName,
            const std::vector<double> &baseline)
{
    const double a = median(ours);
    const double b = median(baseline);
    std::printf("%-34s median %7.1f ms   %-22s median %7.1f ms   ratio %.2f\n", what, a,
                baselineName, b, a / b);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: host_bench.exe BUILT_DIR [RUNS]\n");
        return 2;
    }
    const std::wstring built = argv[1];
    const int runs = argc > 2 ? _wtoi(argv[2]) : 20;
    const std::wstring host = installHost(built);
    const std::wstring bare = built + L"\\bench\\bare_window.exe";
    const std::wstring noOp = built + L"\\bench\\no_op.exe";
    const std::wstring findWindow = built + L"\\bench\\find_window.exe";
    HANDLE mark = CreateEventW(nullptr, TRUE, FALSE, kEventName);
    if (host.empty() || !mark || runs < 1) {
        std::fprintf(stderr, "the host could not be installed beside its engine\n");
        return 2;
    }
    SetEnvironmentVariableW(kBenchEventVariable, kEventName);
    std::vector<double> hostStarts, bareStarts, handOvers, noOpRuns, findWindowRuns;
    // A first run of each loads what later runs find in the cache.
    startToWindow(mark, host, L"KelvaraHostWindow");
    startToWindow(mark, bare, L"KelvaraBenchBareWindow");
    wholeRun(noOp);
    for (int run = 0; run < runs; ++run) {
        hostStarts.push_back(startToWindow(mark, host, L"KelvaraHostWindow"));
        bareStarts.push_back(startToWindow(mark, bare, L"KelvaraBenchBareWindow"));
    }
    // The running host for the hand-overs.
    ResetEvent(mark);
    Started running = start(host);
    if (!running.ok || WaitForSingleObject(mark, kWaitMs) != WAIT_OBJECT_0)
        return 1;
    for (int run = 0; run < runs; ++run) {
        handOvers.push_back(handOver(mark, host));
        noOpRuns.push_back(wholeRun(noOp));
        findWindowRuns.push_back(wholeRun(findWindow));
    }
    PostMessageW(FindWindowW(L"KelvaraHostWindow", nullptr), WM_CLOSE, 0, 0);
    finish(running);
    const auto failed = [](const std::vector<double> &v) {
        return std::any_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
    };
    if (failed(hostStarts) || failed(bareStarts) || failed(handOvers) || failed(noOpRuns) ||
        failed(findWindowRuns)) {
        std::fprintf(stderr, "a run did not reach its mark\n");
        return 1;
    }
    std::printf("%d runs each\n", runs);
    report("host start to window created", hostStarts, "bare window", bareStarts);
    report("second start to deliver_command_line", handOvers, "no-op program run", noOpRuns);
    report("second start to deliver_command_line", handOvers, "window lookup run", findWindowRuns);
    return 0;
}

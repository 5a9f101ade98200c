#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

// What every benchmark measures with: the calling thread's CPU time and the median of runs.
namespace kelvara::bench {

// The calling thread's CPU time in milliseconds.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The middle value of the runs (the upper one of an even count).
inline double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace kelvara::bench

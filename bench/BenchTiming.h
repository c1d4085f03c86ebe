#pragma once

// Timing for the benchmarks: every figure is a median of wall-clock times,
// set against its target with the same PASS/FAIL words in every program.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace corvanta::bench {

// Wall-clock seconds `work` takes.
inline double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Wall-clock and processor seconds `work` takes. On a busy machine the wall
// clock also counts the time spent waiting for a processor, more so the
// longer the work runs; the processor time does not.
struct Timing {
    double wall = -1;
    double cpu = -1;
};

inline Timing timing(const std::function<void()> &work)
{
    const std::clock_t cpuStart = std::clock();
    const double wall = seconds(work);
    return {wall, double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// The middle value; the mean of the two middle ones for an even count.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline const char *verdict(bool pass)
{
    return pass ? "PASS" : "FAIL";
}

} // namespace corvanta::bench

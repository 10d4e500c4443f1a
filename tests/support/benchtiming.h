#pragma once
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// Timing for the benchmark programs (built on request, never run as tests):
// milliseconds of runs of some work and their median.
namespace benchtiming {

// Milliseconds one run of `work` takes.
inline double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds of each of `runs` runs of `work`, in order.
inline std::vector<double> timeRuns(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(elapsedMs(work));
    return times;
}

// The middle value; of an even count, the upper of the two middle ones.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace benchtiming

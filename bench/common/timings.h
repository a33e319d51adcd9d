#pragma once
// What every benchmark here reports: the best and the median of its timed runs, and the
// process's peak memory.

#include <QList>
#include <algorithm>
#include <sys/resource.h>

namespace bench {

template<typename T> struct Timings
{
    QList<T> samples;

    Timings &operator<<(T sample)
    {
        samples << sample;
        return *this;
    }
    bool isEmpty() const { return samples.isEmpty(); }
    T best() const { return *std::min_element(samples.begin(), samples.end()); }
    T median() const
    {
        QList<T> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(sorted.size() / 2);
    }
};

// The process's peak resident memory so far, in megabytes.
inline double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace bench

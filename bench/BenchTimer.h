#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

// Milliseconds of one call of work.
template <typename Work>
double TimeMs(Work&& work) {
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The processor time this process has used so far (all its threads), in milliseconds.
double ProcessCpuMs();

// The median of timings; -1 when there are none.
inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n == 0 ? -1 : n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The wall-clock and processor times of the runs of one figure, in milliseconds.
struct TTimings {
    std::vector<double> Wall;
    std::vector<double> Cpu;

    template <typename Work>
    void Time(Work&& work) {
        const double cpu = ProcessCpuMs();
        Wall.push_back(TimeMs(work));
        Cpu.push_back(ProcessCpuMs() - cpu);
    }
    void Medians(double* wall, double* cpu) const {
        *wall = Median(Wall);
        *cpu = Median(Cpu);
    }
};

// The median of `runs` timings of work, in milliseconds.
template <typename Work>
double MedianMs(int runs, Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < std::max(1, runs); ++i)
        times.push_back(TimeMs(work));
    return Median(std::move(times));
}

// The process's resident memory now and at its peak (VmRSS, VmHWM), in KiB.
struct TMemoryStatus {
    long long RssKiB = 0;
    long long PeakKiB = 0;
};
TMemoryStatus ReadMemoryStatus();

// Runs this program again with `arguments` (a figure measured in a process of its own) and
// reads the "key: value" lines it prints. False when the run failed.
bool RunBenchChild(const QStringList& arguments, QMap<QString, QString>* values);

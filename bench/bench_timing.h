// Timing for the benchmark programs: the best wall-clock and the best
// processor time of several runs. On a machine shared with other work the
// processor time is the steadier figure.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

inline double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 1e30, cpu = 1e30;
};

// Runs `prepare` (not timed) and then `fn` (timed), `repeat` times.
inline Timing Best(const std::function<void()>& prepare, const std::function<void()>& fn,
                   int repeat) {
    Timing best;
    for (int i = 0; i < repeat; ++i) {
        prepare();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuNow();
        fn();
        const double c1 = CpuNow();
        const auto t1 = std::chrono::steady_clock::now();
        best.cpu = std::min(best.cpu, c1 - c0);
        best.wall = std::min(best.wall, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

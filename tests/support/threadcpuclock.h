#ifndef GOO_TESTS_THREADCPUCLOCK_H
#define GOO_TESTS_THREADCPUCLOCK_H

#include <chrono>
#include <ctime>
#include <fstream>

// A processor-time clock of clock_gettime as a chrono clock: what a piece of work costs
// whatever else the machine runs meanwhile.
template <clockid_t ID>
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now()
    {
        timespec time{};
        clock_gettime(ID, &time);
        return time_point(std::chrono::seconds(time.tv_sec) +
                          std::chrono::nanoseconds(time.tv_nsec));
    }
};

// The processor time of the calling thread.
using ThreadCpuClock = CpuClock<CLOCK_THREAD_CPUTIME_ID>;
// The processor time of all the process's threads.
using ProcessCpuClock = CpuClock<CLOCK_PROCESS_CPUTIME_ID>;

// The wall clock less the time the calling thread has spent runnable, waiting for a
// processor (Linux's schedstat), as a chrono clock: what a wait costs the thread, sleeping
// included, without the time a machine too busy to run it takes away.
struct RunnableClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<RunnableClock>;
    static constexpr bool is_steady = false;

    static time_point now()
    {
        const auto wall = std::chrono::steady_clock::now().time_since_epoch();
        std::ifstream stat("/proc/thread-self/schedstat");
        long long running = 0;
        long long waiting = 0;
        if (!(stat >> running >> waiting))
            waiting = 0;
        return time_point(std::chrono::duration_cast<duration>(wall) - duration(waiting));
    }
};

#endif

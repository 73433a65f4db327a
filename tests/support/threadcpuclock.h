#ifndef GOO_TESTS_THREADCPUCLOCK_H
#define GOO_TESTS_THREADCPUCLOCK_H

#include <chrono>
#include <ctime>
#include <fstream>

// A chrono clock in nanoseconds whose time is what READ returns.
template <std::chrono::nanoseconds (*READ)(), bool STEADY>
struct NanosecondClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<NanosecondClock>;
    static constexpr bool is_steady = STEADY;

    static time_point now() { return time_point(READ()); }
};

// A processor-time clock of clock_gettime: what a piece of work costs whatever else the
// machine runs meanwhile.
template <clockid_t ID>
std::chrono::nanoseconds processorTime()
{
    timespec time{};
    clock_gettime(ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The wall clock less the time the calling thread has spent runnable, waiting for a
// processor (Linux's schedstat): what a wait costs the thread, sleeping included, without the
// time a machine too busy to run it takes away.
inline std::chrono::nanoseconds runnableTime()
{
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    std::ifstream stat("/proc/thread-self/schedstat");
    long long running = 0;
    long long waiting = 0;
    if (!(stat >> running >> waiting))
        waiting = 0;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(wall) -
           std::chrono::nanoseconds(waiting);
}

// The processor time of the calling thread.
using ThreadCpuClock = NanosecondClock<processorTime<CLOCK_THREAD_CPUTIME_ID>, true>;
// The processor time of all the process's threads.
using ProcessCpuClock = NanosecondClock<processorTime<CLOCK_PROCESS_CPUTIME_ID>, true>;
// The runnable-less wall clock.
using RunnableClock = NanosecondClock<runnableTime, false>;

#endif

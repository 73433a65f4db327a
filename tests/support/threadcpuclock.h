#ifndef GOO_TESTS_THREADCPUCLOCK_H
#define GOO_TESTS_THREADCPUCLOCK_H

#include <chrono>
#include <ctime>

// The processor time of the calling thread, as a chrono clock: what a piece of work costs
// whatever else the machine runs meanwhile.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return time_point(std::chrono::seconds(time.tv_sec) +
                          std::chrono::nanoseconds(time.tv_nsec));
    }
};

#endif

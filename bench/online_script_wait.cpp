// The frames a script's score call presents while it waits for a score server that never
// answers: the longest gap between two presented frames, and the median one, against the
// frame interval the call keeps (OnlineScriptServices::FRAME_INTERVAL_MS), as the runnable
// time of the calling thread (the wall clock less its waits for a processor). Each run is one
// call of the whole script wait (800 ms). Fails when a call presents no frame or answers
// anything. Argument: the number of calls (default 10).
#include "benchsupport.h"
#include "loopbackhttpserver.h"
#include "onlinescriptservices.h"
#include "threadcpuclock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int SCRIPT_WAIT_MS = 800;
constexpr int DEFAULT_CALLS = 10;

using Clock = RunnableClock;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int calls =
        argc > 1 ? std::max(1, std::atoi(argv[1])) : benchsupport::runs(DEFAULT_CALLS);
    LoopbackHttpServer server;
    LoopbackReply silent;
    silent.neverAnswer = true;
    server.setReply("silent.htm", silent);
    OnlineSettings settings;
    settings.scoreServer = server.baseUrl();
    settings.limits.connectTimeoutMs = 20000;
    settings.limits.totalTimeoutMs = 30000;
    settings.scriptWaitMs = SCRIPT_WAIT_MS;
    std::vector<Clock::time_point> presents;
    OnlineScriptServices services(
        settings, [&presents](double) { presents.push_back(Clock::now()); }, [] { return false; });

    std::vector<double> longest;
    std::vector<double> gaps;
    for (int i = 0; i < calls; ++i) {
        presents.clear();
        const Clock::time_point start = Clock::now();
        const std::string reply = services.printWebsite(server.baseUrl() + "silent.htm");
        const Clock::time_point end = Clock::now();
        if (!reply.empty() || presents.empty()) {
            std::fprintf(stderr, "the call answered \"%s\" after %zu frames\n", reply.c_str(),
                         presents.size());
            return 1;
        }
        presents.push_back(end);
        Clock::time_point last = start;
        double most = 0;
        for (const Clock::time_point present : presents) {
            gaps.push_back(milliseconds(present - last));
            most = std::max(most, gaps.back());
            last = present;
        }
        longest.push_back(most);
    }
    std::printf("script wait, longest frame gap / frame interval: %.2f (median of %d calls: "
                "%.1f ms against %d ms; the median gap %.1f ms)\n",
                benchsupport::median(longest) / OnlineScriptServices::FRAME_INTERVAL_MS, calls,
                benchsupport::median(longest), OnlineScriptServices::FRAME_INTERVAL_MS,
                benchsupport::median(gaps));
    return 0;
}

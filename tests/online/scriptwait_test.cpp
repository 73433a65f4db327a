// A script's score call in the started game against a score server that never answers: the
// call ends within the script wait, the game presents a frame at least every 100 ms while
// it waits, and none of the game's own updates runs inside the call.
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "frontendtest.h"
#include "loopbackhttpserver.h"
#include "onlinescriptservices.h"
#include "options.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes the spans in which a thread of its own woke late: a machine too busy to run the
// test's process at all, which no frame timing of the game can help.
class StallWatch {
public:
    StallWatch()
        : thread([this] {
              while (!stop) {
                  const Clock::time_point before = Clock::now();
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                  const Clock::time_point after = Clock::now();
                  if (after - before > std::chrono::milliseconds(30)) {
                      const std::lock_guard<std::mutex> lock(mutex);
                      stalls.push_back({before, after});
                  }
              }
          })
    {
    }
    ~StallWatch()
    {
        stop = true;
        thread.join();
    }
    // The longest stall seen between the two times.
    Clock::duration longestWithin(Clock::time_point from, Clock::time_point to)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Clock::duration longest{};
        for (const auto& [before, after] : stalls) {
            if (after > from && before < to)
                longest = std::max(longest, std::min(after, to) - std::max(before, from));
        }
        return longest;
    }

private:
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> stalls;
    std::thread thread;
};

// A gap between frames is at most 100 ms, beyond what the machine stalled the process.
void expectFrameGap(StallWatch& watch, Clock::time_point from, Clock::time_point to,
                    Clock::time_point start)
{
    EXPECT_LE(to - from - watch.longestWithin(from, to), std::chrono::milliseconds(100))
        << std::chrono::duration<double>(to - start).count() << " s into the call";
}

constexpr int SCRIPT_WAIT_MS = 800;

class ScriptWaitProgram : public frontendtest::ProgramTest {
protected:
    void prepareOptions() override
    {
        Options* options = Options::instance();
        options->setScoreServerAddress(server.baseUrl());
        options->setOnlineAccount("acc");
        // The requests' own time-outs would keep the game waiting far longer.
        options->setOnlineConnectTimeoutMs(20000);
        options->setOnlineTimeoutMs(30000);
        options->setOnlineScriptWaitMs(SCRIPT_WAIT_MS);
    }

    LoopbackHttpServer server;
};

TEST_F(ScriptWaitProgram, ASilentServerKeepsFramesComingAndCostsTheScriptWaitAtMost)
{
    LoopbackReply silent;
    silent.neverAnswer = true;
    for (const char* path : {"getlevelscores.htm", "getprofilescores.htm", "setprofilescores.htm",
                             "validprofilename.htm"})
        server.setReply(path, silent);
    frames(2);

    auto* services = dynamic_cast<OnlineScriptServices*>(
        DOZE::Service<ScriptOnlineServices>::find());
    ASSERT_NE(services, nullptr);
    const OnlineScriptServices::FramePresenter real = services->getFramePresenter();
    std::vector<Clock::time_point> presents;
    services->setFramePresenter([&](double secondsWaited) {
        real(secondsWaited);
        presents.push_back(Clock::now());
    });

    const std::string chunks[] = {
        "return getLevelScores('acc', 1, 16, 'lab1', 'one')",
        "return submitScores('acc', 7)",
        "return validProfileName('acc', 'bob')",
    };
    StallWatch watch;
    for (const std::string& chunk : chunks) {
        SCOPED_TRACE(chunk);
        presents.clear();
        const double gameTime = DOZE::Timer::instance()->getTotalTime();
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(scripttest::evaluate(ScriptManager::instance()->getScript(), chunk), "");
        const Clock::time_point end = Clock::now();
        EXPECT_LT(end - start, std::chrono::milliseconds(SCRIPT_WAIT_MS + 700));
        // Frames throughout, from the call's start to its end.
        ASSERT_GE(presents.size(), static_cast<std::size_t>(SCRIPT_WAIT_MS / 100));
        Clock::time_point last = start;
        for (const Clock::time_point present : presents) {
            expectFrameGap(watch, last, present, start);
            last = present;
        }
        expectFrameGap(watch, last, end, start);
        // No update of the game ran inside the call.
        EXPECT_EQ(DOZE::Timer::instance()->getTotalTime(), gameTime);
        frames(1);
    }
    services->setFramePresenter(real);
}

} // namespace

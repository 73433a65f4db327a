// A script's score call in the started game against a score server that never answers, or
// that answers in the shapes a hostile server sent: the call ends within the script wait (or
// soon after the answer), the game presents a frame at least every 100 ms while it waits,
// and none of the game's own updates runs inside the call.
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

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A moment of the calling thread: the wall clock and the time the thread has spent
// waiting, runnable, for a processor (Linux's schedstat): a machine too busy to run the
// thread, which no frame timing of the game can help.
struct Moment {
    Clock::time_point time;
    std::chrono::nanoseconds waitedForProcessor{0};

    static Moment now()
    {
        Moment moment{Clock::now()};
        std::ifstream stat("/proc/thread-self/schedstat");
        long long running = 0;
        long long waiting = 0;
        if (stat >> running >> waiting)
            moment.waitedForProcessor = std::chrono::nanoseconds(waiting);
        return moment;
    }
};

// A gap between frames is at most 100 ms of the time the thread could run.
void expectFrameGap(const Moment& from, const Moment& to, const Moment& start)
{
    EXPECT_LE((to.time - from.time) - (to.waitedForProcessor - from.waitedForProcessor),
              std::chrono::milliseconds(100))
        << std::chrono::duration<double>(to.time - start.time).count() << " s into the call";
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

    // Runs each chunk as a script call: it answers "" (when expected), ends within the time,
    // and the game presents frames throughout, running none of its own updates inside it.
    void expectFramesThroughEachCall(const std::vector<std::string>& chunks,
                                     std::chrono::milliseconds within, bool answersNothing)
    {
        auto* services = dynamic_cast<OnlineScriptServices*>(
            DOZE::Service<ScriptOnlineServices>::find());
        ASSERT_NE(services, nullptr);
        const OnlineScriptServices::FramePresenter real = services->getFramePresenter();
        std::vector<Moment> presents;
        services->setFramePresenter([&](double secondsWaited) {
            real(secondsWaited);
            presents.push_back(Moment::now());
        });
        for (const std::string& chunk : chunks) {
            SCOPED_TRACE(chunk);
            presents.clear();
            const double gameTime = DOZE::Timer::instance()->getTotalTime();
            const Moment start = Moment::now();
            const std::string answer =
                scripttest::evaluate(ScriptManager::instance()->getScript(), chunk);
            if (answersNothing)
                EXPECT_EQ(answer, "");
            const Moment end = Moment::now();
            EXPECT_LT(end.time - start.time, within);
            // Frames throughout, from the call's start to its end.
            ASSERT_FALSE(presents.empty());
            Moment last = start;
            for (const Moment& present : presents) {
                expectFrameGap(last, present, start);
                last = present;
            }
            expectFrameGap(last, end, start);
            // No update of the game ran inside the call.
            EXPECT_EQ(DOZE::Timer::instance()->getTotalTime(), gameTime);
            frames(1);
        }
        services->setFramePresenter(real);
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
    expectFramesThroughEachCall({"return getLevelScores('acc', 1, 16, 'lab1', 'one')",
                                 "return submitScores('acc', 7)",
                                 "return validProfileName('acc', 'bob')"},
                                std::chrono::milliseconds(SCRIPT_WAIT_MS + 700), true);
}

// Replies in the shapes a hostile server sent, after a while: nesting and attributes at the
// sizes it sent them (past a script's reply cap) and within the cap (refused by the XML
// reader when the call logs the rows). The frames keep coming up to the call's end, which
// comes well within a second of the reply.
TEST_F(ScriptWaitProgram, HostileRepliesKeepFramesComing)
{
    struct Shape {
        const char* name;
        std::string body;
    };
    const auto levels = [](int count) {
        std::string text = "<highscores>";
        for (int i = 0; i < count; ++i)
            text += "<a>";
        return text;
    };
    const auto attributes = [](int count) {
        std::string text = "<highscores><row";
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string(i) + "=\"1\"";
        return text + "/></highscores>";
    };
    const Shape shapes[] = {
        {"200,000 levels", levels(200000)},
        {"20,000 levels", levels(20000)},
        {"60,000 attributes", attributes(60000)},
        {"5,000 attributes", attributes(5000)},
    };
    frames(2);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        LoopbackReply late(200, shape.body);
        late.delayMs = 300;
        for (const char* path : {"getlevelscores.htm", "getprofilescores.htm"})
            server.setReply(path, late);
        server.setReply("setprofilescores.htm", {200, "success"});
        expectFramesThroughEachCall({"return getLevelScores('acc', 1, 16, 'lab1', 'one')",
                                     "return submitScores('acc', 7)"},
                                    std::chrono::milliseconds(300 + 700), false);
    }
}

} // namespace

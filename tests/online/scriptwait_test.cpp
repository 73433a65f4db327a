// A script's score call in the started game against a score server that never answers, or
// that answers in the shapes a hostile server sent: the call ends within the script wait (or
// soon after the answer), the game presents frames while it waits, and none of the game's own
// updates runs inside the call.
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "frontendtest.h"
#include "loopbackhttpserver.h"
#include "onlinescriptservices.h"
#include "options.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"
#include "threadcpuclock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The times of the thread that it could run: a machine too busy to run it is no fault of
// the game's frame timing.
using Clock = RunnableClock;

// A gap between frames is at most <most>.
void expectFrameGap(Clock::time_point from, Clock::time_point to, Clock::time_point start,
                    std::chrono::milliseconds most)
{
    EXPECT_LE(to - from, most) << std::chrono::duration<double>(to - start).count()
                               << " s into the call";
}

constexpr int SCRIPT_WAIT_MS = 800;
// Half of what TinyXML took on the hostile attributes.
constexpr std::chrono::seconds HOSTILE_BOUND{12};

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
    // and the game presents frames throughout, none more than <gap> after the last,
    // running none of its own updates inside it.
    void expectFramesThroughEachCall(const std::vector<std::string>& chunks,
                                     std::chrono::milliseconds within,
                                     std::chrono::milliseconds gap, bool answersNothing)
    {
        auto* services = dynamic_cast<OnlineScriptServices*>(
            DOZE::Service<ScriptOnlineServices>::find());
        ASSERT_NE(services, nullptr);
        const OnlineScriptServices::FramePresenter real = services->getFramePresenter();
        std::vector<Clock::time_point> presents;
        services->setFramePresenter([&](double secondsWaited) {
            real(secondsWaited);
            presents.push_back(Clock::now());
        });
        for (const std::string& chunk : chunks) {
            SCOPED_TRACE(chunk);
            presents.clear();
            const double gameTime = DOZE::Timer::instance()->getTotalTime();
            const Clock::time_point start = Clock::now();
            const std::string answer =
                scripttest::evaluate(ScriptManager::instance()->getScript(), chunk);
            if (answersNothing) {
                EXPECT_EQ(answer, "");
            }
            const Clock::time_point end = Clock::now();
            EXPECT_LT(end - start, within);
            // Frames throughout, from the call's start to its end.
            ASSERT_FALSE(presents.empty());
            Clock::time_point last = start;
            for (const Clock::time_point present : presents) {
                expectFrameGap(last, present, start, gap);
                last = present;
            }
            expectFrameGap(last, end, start, gap);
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
                                std::chrono::milliseconds(SCRIPT_WAIT_MS * 3 / 2),
                                std::chrono::milliseconds(SCRIPT_WAIT_MS / 2), true);
}

// Replies in the shapes a hostile server sent, after a while: nesting and attributes at the
// sizes it sent them (past a script's reply cap) and within the cap (refused by the XML
// reader when the call logs the rows). The frames keep coming up to the call's end, which
// comes soon after the reply: TinyXML crashed on the nesting and took 24 s without a frame
// on the attributes; the reader refuses them in a fifth of a second (under the sanitizers).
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
        expectFramesThroughEachCall(
            {"return getLevelScores('acc', 1, 16, 'lab1', 'one')", "return submitScores('acc', 7)"},
            HOSTILE_BOUND, HOSTILE_BOUND, false);
    }
}

} // namespace

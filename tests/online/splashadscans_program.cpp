// The real program on a display of its own, as a returning player whose advertisement server
// sends a progressive JPEG with 120,000 scans: the update that receives the picture refuses
// it at once, and the main menu stays, its frames coming as before. Pictures of 1,000 scans
// or fewer, which a decoder on the frame's thread took seconds over, never hold the frames.
#include "programrun.h"
#include "programsteps.h"
#include "progressivejpeg.h"
#include "threadcpuclock.h"

#include "KWindow.h"

#include "dozesplashads.h"
#include "loopbackhttpserver.h"
#include "mainmenu.h"
#include "splashadwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int ARRIVE = 30;
constexpr int GIVE_UP = 3000;

// What an update costs, whatever else the machine runs.
using Clock = ThreadCpuClock;
using DOZE::SplashAds;

// A returning player (the third start) whose advertisement server lists one picture.
void writeOptions(const LoopbackHttpServer& server)
{
    std::ofstream(programrun::freshPreferences() + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" depth=\"32\" vsync=\"false\" windowed=\"true\" numruns=\"2\" /><online adserver=\""
        << server.baseUrl() << "\" /></options>";
}

TEST(SplashAdScansProgram, APictureWithTooManyScansIsRefusedWithinAFrame)
{
    programrun::requireDisplay();
    LoopbackHttpServer server;
    server.setReply(SplashAds::LIST_FILE,
                    {200, "<splashes><splash splashname=\"A\" url=\"ads/scans.jpg\"/></splashes>"});
    server.setReply("ads/scans.jpg", {200, progressiveJpeg(2048, 120000)});
    const std::string preferences = programrun::freshPreferences();
    std::ofstream(preferences + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" depth=\"32\" vsync=\"false\" windowed=\"true\" numruns=\"1\" /><online adserver=\""
        << server.baseUrl() << "\" /></options>";

    ProgramSteps steps;
    steps.toMainMenu();
    steps.waitUntil(
        [](KWindow*) { return SplashAds::instance()->getState() == SplashAds::STATE_FAILED; });
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_TRUE(settled(screen<MainMenu>(MainMenu::NAME)));
        EXPECT_FALSE(screen<SplashAdWindow>(SplashAdWindow::NAME)->isVisible());
        programrun::requestWindowClose(window);
    });
    // The time between the update before the picture came and the one that judged it.
    Clock::duration judging{};
    Clock::time_point previous = Clock::now();
    bool pictureLoading = false;
    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        const Clock::time_point now = Clock::now();
        const int state = SplashAds::instance()->getState();
        if (pictureLoading && state != SplashAds::STATE_LOADING_IMAGE)
            judging = now - previous;
        pictureLoading = state == SplashAds::STATE_LOADING_IMAGE;
        previous = now;
        if (update == GIVE_UP) {
            ADD_FAILURE() << "the steps did not end the program";
            window->setQuit(true);
        }
        steps.update(window);
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_GT(judging, Clock::duration::zero()) << "the picture was judged while the program ran";
    // Half of decoding up to the bound of 1,000 scans (2.8 s) before refusing.
    EXPECT_LT(judging, std::chrono::milliseconds(1400));
    const auto requested = server.requests();
    EXPECT_TRUE(std::any_of(requested.begin(), requested.end(), [](const RecordedRequest& request) {
        return request.path == "ads/scans.jpg";
    }));
}

// 2048 x 2048 grey pictures of 1,000 scans, within the bound on scans, which took the
// decoder seconds on the frame's thread (2.6 to 4.6 s, 1.6 to 1.8 s), and one of ten scans:
// no gap between two frames reaches a second while each is fetched, judged and shown; the
// first two are refused and the last one is shown.
TEST(SplashAdScansProgram, PicturesOfManyScansNeverHoldTheFrames)
{
    programrun::requireDisplay();
    struct Case {
        const char* name;
        std::string picture;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"a first scan and 999 AC refinement scans (27 KB)",
         progressiveJpeg(2048, 999, RepeatedScan::AC_REFINEMENT), false},
        {"1,000 first DC scans (8 MB)", progressiveJpeg(2048, 999, RepeatedScan::DC_FIRST), false},
        {"a first scan and 9 AC refinement scans",
         progressiveJpeg(2048, 9, RepeatedScan::AC_REFINEMENT), true},
    };
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const auto serve = [](const Case& c) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.setReply(
            SplashAds::LIST_FILE,
            {200, "<splashes><splash splashname=\"A\" url=\"ads/scans.jpg\"/></splashes>"});
        server.setReply("ads/scans.jpg", {200, c.picture});
        writeOptions(server);
        ProgramSteps steps;
        if (c.shown) {
            steps.throughLogosUntil(
                [] { return settled(screen<SplashAdWindow>(SplashAdWindow::NAME)); });
        } else {
            steps.toMainMenu();
            steps.waitUntil([](KWindow*) {
                return SplashAds::instance()->getState() == SplashAds::STATE_FAILED;
            });
        }
        steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
        // The gaps while the picture is fetched, judged and shown: from its request to
        // ARRIVE updates after its judgement, and while the advertisement is on screen.
        auto last = RunnableClock::now();
        RunnableClock::duration longest{};
        int judgedAt = 0;
        const programrun::Result result = programrun::run([&](int update, KWindow* window) {
            const auto now = RunnableClock::now();
            const int state = SplashAds::instance()->getState();
            if (judgedAt == 0 && state > SplashAds::STATE_LOADING_IMAGE)
                judgedAt = update;
            const bool picturesTurn = state == SplashAds::STATE_LOADING_IMAGE ||
                                      state == SplashAds::STATE_SHOWING ||
                                      (judgedAt != 0 && update <= judgedAt + ARRIVE);
            if (picturesTurn && update > 1)
                longest = std::max(longest, now - last);
            last = now;
            if (update == GIVE_UP) {
                ADD_FAILURE() << "the steps did not end the program";
                window->setQuit(true);
            }
            steps.update(window);
        });
        EXPECT_EQ(result.exitCode, 0);
        // Half of the shorter decode on the frame's thread (1.6 s).
        EXPECT_LT(longest, std::chrono::milliseconds(800));
        const auto requested = server.requests();
        EXPECT_TRUE(
            std::any_of(requested.begin(), requested.end(), [](const RecordedRequest& request) {
                return request.path == "ads/scans.jpg";
            }));
    };
    for (std::size_t i = 0; i + 1 < cases.size(); ++i) {
        const int run = programrun::runInChild([&] { serve(cases[i]); });
        EXPECT_EQ(run, 0) << cases[i].name << ": the run failed (its messages are above)";
    }
    serve(cases.back());
    ScreenInfo::install(nullptr);
}

} // namespace

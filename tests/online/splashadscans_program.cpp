// The real program on a display of its own, as a returning player whose advertisement server
// sends a progressive JPEG with 120,000 scans: the update that receives the picture refuses
// it at once, and the main menu stays, its frames coming as before.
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

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int ARRIVE = 30;
constexpr int GIVE_UP = 3000;

// What an update costs, whatever else the machine runs.
using Clock = ThreadCpuClock;
using DOZE::SplashAds;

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
    EXPECT_LT(judging, std::chrono::milliseconds(500));
    const auto requested = server.requests();
    EXPECT_TRUE(std::any_of(requested.begin(), requested.end(), [](const RecordedRequest& request) {
        return request.path == "ads/scans.jpg";
    }));
}

} // namespace

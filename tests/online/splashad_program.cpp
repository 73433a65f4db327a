// The real program on a display of its own, as a returning player meets an advertisement:
// the loopback server (plain HTTP on 127.0.0.1; the real advertisement server is a secure
// one) serves the generated list and pictures. In the first run the main menu hands over to
// the wide advertisement, which the screen shows scaled and centred; its page button ends
// the program and the page goes to the recorded launcher after shutdown. In the next run the
// same advertisement comes again and Escape returns to the main menu. A hostile server's lists
// are refused while the frames keep coming.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

#include "debugfile.h"
#include "dozebutton.h"
#include "dozesplashads.h"
#include "hostilexml.h"
#include "loopbackhttpserver.h"
#include "mainmenu.h"
#include "splashadwindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int ARRIVE = 30;
constexpr int GIVE_UP = 3000;
constexpr int CHANNEL_TOLERANCE = 12;
const std::string GENERATED = GOO_ADSERVER_DIR;
const char* const PAGE = "https://greygoo.example/more";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Probe {
    int x, y;
    unsigned char r, g, b;
};

// The 1000 x 500 picture at scale 0.784 fills (8, 104)-(792, 496) of the 800 x 600 window;
// its orange frame is 24 picture pixels (about 19 on screen) wide, and black surrounds it.
// clang-format off
const Probe PROBES[] = {
    {3,   300, 0,   0,   0},   {14,  300, 240, 150, 60},
    {797, 300, 0,   0,   0},   {786, 300, 240, 150, 60},
    {400, 99,  0,   0,   0},   {400, 110, 240, 150, 60},
    {400, 501, 0,   0,   0},   {400, 490, 240, 150, 60},
};
// clang-format on

void expectPictureScaledAndCentred(KWindow* window)
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(WIDTH) * HEIGHT * 3)
        << "the window is not on the screen";
    for (const Probe& probe : PROBES) {
        SCOPED_TRACE(std::to_string(probe.x) + ", " + std::to_string(probe.y));
        const std::size_t at = (static_cast<std::size_t>(probe.y) * WIDTH + probe.x) * 3;
        EXPECT_NEAR(picture[at], probe.r, CHANNEL_TOLERANCE);
        EXPECT_NEAR(picture[at + 1], probe.g, CHANNEL_TOLERANCE);
        EXPECT_NEAR(picture[at + 2], probe.b, CHANNEL_TOLERANCE);
    }
}

SplashAdWindow* advertWindow() { return screen<SplashAdWindow>(SplashAdWindow::NAME); }

// The default time-outs: the list's request starts before the slow part of start-up.
void writeOptions(const std::string& preferences, const LoopbackHttpServer& server)
{
    std::ofstream(preferences + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" depth=\"32\" vsync=\"false\" windowed=\"true\" numruns=\"1\" /><online adserver=\""
        << server.baseUrl() << "\" /></options>";
}

TEST(SplashAdProgram, TheMenuHandsOverToTheAdvertWhosePageOpensAfterShutdownAndEscapeReturns)
{
    programrun::requireDisplay();
    LoopbackHttpServer server;
    server.setReply(DOZE::SplashAds::LIST_FILE, {200, readFile(GENERATED + "splash_release.xml")});
    server.setReply("ads/greygoo_wide.png", {200, readFile(GENERATED + "ads/greygoo_wide.png")});
    const std::string preferences = programrun::freshPreferences();
    writeOptions(preferences, server);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    const int firstRun = programrun::runInChild([&] {
        std::vector<std::string> launched;
        SplashAdWindow::setLauncher([&](const std::string& url) { launched.push_back(url); });
        ProgramSteps steps;
        steps.throughLogosUntil([] { return settled(advertWindow()); });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_FALSE(screen<MainMenu>(MainMenu::NAME)->isVisible());
            expectPictureScaledAndCentred(window);
        });
        steps.click([] { return ProgramSteps::centre(*advertWindow()->getButtons().at(0)); });
        const programrun::Result result = steps.run(GIVE_UP);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(launched, std::vector<std::string>{PAGE}) << "the page, once, after shutdown";
        programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath),
                                       {"Delete Manager", std::string("URL: ") + PAGE});
    });
    ASSERT_EQ(firstRun, 0) << "the first run failed (its messages are above)";

    std::vector<std::string> launched;
    SplashAdWindow::setLauncher([&](const std::string& url) { launched.push_back(url); });
    ProgramSteps steps;
    steps.throughLogosUntil([] { return settled(advertWindow()); });
    steps.add(ARRIVE, [](KWindow* window) {
        screentest::pushKey(window, SDL_SCANCODE_ESCAPE, SDL_KEYDOWN);
    });
    steps.add(1,
              [](KWindow* window) { screentest::pushKey(window, SDL_SCANCODE_ESCAPE, SDL_KEYUP); });
    steps.waitUntil([](KWindow*) { return settled(screen<MainMenu>(MainMenu::NAME)); });
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_FALSE(advertWindow()->isVisible());
        programrun::requestWindowClose(window);
    });
    const programrun::Result second = steps.run(GIVE_UP);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(launched.empty());
    SplashAdWindow::setLauncher({});
    ScreenInfo::install(nullptr);
    std::vector<std::string> paths;
    for (const RecordedRequest& request : server.requests())
        paths.push_back(request.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"splash_release.xml", "ads/greygoo_wide.png",
                                               "splash_release.xml", "ads/greygoo_wide.png"}));
}

// The program against a hostile advertisement server, in the shapes it sent: a list nested
// 200,000 levels deep (600 KB, which crashed every start) and one element of 60,000
// attributes (590 KB, 26 s without a frame). The list is refused, the run goes on without
// an advertisement, no update waits a second for the next, and the program ends cleanly.
TEST(SplashAdProgram, HostileListsAreRefusedWhileTheFramesComeAndTheProgramEndsCleanly)
{
    programrun::requireDisplay();
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const auto hostileRun = [](const std::string& list) {
        LoopbackHttpServer server;
        server.setReply(DOZE::SplashAds::LIST_FILE, {200, list});
        writeOptions(programrun::freshPreferences(), server);
        auto last = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration longest{};
        int failedAt = 0;
        const programrun::Result result = programrun::run([&](int update, KWindow* window) {
            const auto now = std::chrono::steady_clock::now();
            if (update > 1)
                longest = std::max(longest, now - last);
            last = now;
            if (failedAt == 0 && DOZE::SplashAds::instance()->getState() ==
                                     DOZE::SplashAds::STATE_FAILED)
                failedAt = update;
            if ((failedAt != 0 && update == failedAt + ARRIVE) || update == GIVE_UP)
                programrun::requestWindowClose(window);
        });
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(failedAt, 0) << "the list was not refused";
        EXPECT_LT(longest, std::chrono::seconds(13)); // half of TinyXML's 26 s
        EXPECT_EQ(server.requests().size(), 1u) << "no picture asked for";
    };
    const int firstRun =
        programrun::runInChild([&] { hostileRun(hostilexml::nested("<splashes>")); });
    ASSERT_EQ(firstRun, 0) << "the nested list's run failed (its messages are above)";
    hostileRun(hostilexml::attributed("<splashes><splash", "</splashes>"));
    ScreenInfo::install(nullptr);
}

} // namespace

// The real program on a display of its own, drawing through SDL's software renderer, as a
// returning player whose advertisement server lists a large picture: pictures up to the
// program's bound of 2048 a side, square, wide and tall, are shown at window sizes of
// 800 x 600 and 1280 x 1024. Each run is a child process of its own, so that a crash inside
// SDL fails its case.
#include "programrun.h"
#include "programsteps.h"

#include "KImage.h"
#include "KWindow.h"

#include "dozesplashads.h"
#include "loopbackhttpserver.h"
#include "splashadwindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int ARRIVE = 30;
constexpr int GIVE_UP = 3000;

using DOZE::SplashAds;

struct Size {
    int width, height;
};

// A JPEG of that size with a pattern the encoder cannot squeeze below the size floor.
std::string pattern(const Size& size)
{
    KImage image;
    auto* pixels = new uint32_t[size_t(size.width) * size.height];
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            pixels[size_t(y) * size.width + x] = 0xff000000u | uint32_t((x * 7) & 255) |
                                                 uint32_t((y * 5) & 255) << 8 |
                                                 uint32_t(((x ^ y) * 3) & 255) << 16;
    }
    image.setPixels(uint32_t(size.width), uint32_t(size.height), false, pixels);
    unsigned char* data = nullptr;
    unsigned long length = 0;
    if (!image.encodeImage(K_IMAGE_FORMAT_JPEG, data, length, 80))
        return std::string();
    std::string bytes(reinterpret_cast<const char*>(data), length);
    delete[] data;
    return bytes;
}

// Shows the picture through the advertisement window; ends the run once it has been on
// screen for a while.
void show(const Size& window, const Size& picture)
{
    LoopbackHttpServer server;
    server.setReply(SplashAds::LIST_FILE,
                    {200, "<splashes><splash splashname=\"A\" url=\"ads/large.jpg\"/></splashes>"});
    const std::string jpeg = pattern(picture);
    ASSERT_FALSE(jpeg.empty());
    server.setReply("ads/large.jpg", {200, jpeg});
    std::ofstream(programrun::freshPreferences() + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << window.width << "\" height=\""
        << window.height
        << "\" depth=\"32\" vsync=\"false\" windowed=\"true\" numruns=\"2\" /><online adserver=\""
        << server.baseUrl() << "\" /></options>";
    ProgramSteps steps;
    steps.throughLogosUntil([] { return settled(screen<SplashAdWindow>(SplashAdWindow::NAME)); });
    steps.add(ARRIVE, [](KWindow* gameWindow) {
        EXPECT_EQ(SplashAds::instance()->getState(), SplashAds::STATE_SHOWING);
        programrun::requestWindowClose(gameWindow);
    });
    const programrun::Result result = programrun::run([&](int update, KWindow* gameWindow) {
        if (update == GIVE_UP) {
            ADD_FAILURE() << "the advertisement was not shown";
            gameWindow->setQuit(true);
        }
        steps.update(gameWindow);
    });
    EXPECT_EQ(result.exitCode, 0);
}

TEST(SplashAdSizeProgram, LargePicturesAreShownOnTheSoftwareRenderer)
{
    programrun::requireDisplay(programrun::Renderer::SOFTWARE);
    const Size windows[] = {{800, 600}, {1280, 1024}};
    const Size pictures[] = {{1600, 1600}, {2048, 2048}, {2048, 600}, {600, 2048}};
    for (const Size& window : windows) {
        for (const Size& picture : pictures) {
            const int run = programrun::runInChild([&] { show(window, picture); });
            EXPECT_EQ(run, 0) << picture.width << "x" << picture.height << " picture in a "
                              << window.width << "x" << window.height
                              << " window: the run failed or crashed (its messages are above)";
        }
    }
}

} // namespace

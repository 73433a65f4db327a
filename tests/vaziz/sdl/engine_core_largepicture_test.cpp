// Large pictures drawn scaled on the software renderer: every draw operation of KGraphicSDL,
// at window sizes of the program, with both scale modes. Each case runs in a child process
// of its own, so a crash inside SDL fails its case instead of ending the test program.
#include "engine_core_fixture.h"
#include "KDrawQueue.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KVertexList.h"
#include "KWindowSDL.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Size {
    int width, height;
};

const Size PICTURES[] = {{1024, 1024}, {1600, 1600}, {2048, 2048}, {2048, 600}, {600, 2048}};
const Size WINDOWS[] = {{800, 600}, {1280, 1024}};

// Left half red, right half blue, both half transparent: a piece drawn twice or left out
// shows as a pixel of another shade.
constexpr unsigned int RED = 0x800000ffu;
constexpr unsigned int BLUE = 0x80ff0000u;
constexpr int HALF_RED = 128;
// The read-back may differ by rounding.
constexpr int SLACK = 2;
// Pixels this close to the drawn edges or the middle line are not judged.
constexpr int EDGE = 3;

// The picture's drawn rectangle: scaled to 98% of the window in its limiting direction and
// centred, as the advertisement is.
struct Placement {
    float x1, y1, x2, y2, zoom;
};

Placement place(const Size& window, const Size& picture)
{
    const float zoom =
        std::min(float(window.width) / picture.width, float(window.height) / picture.height) *
        0.98f;
    const float width = picture.width * zoom;
    const float height = picture.height * zoom;
    const float x1 = (window.width - width) / 2;
    const float y1 = (window.height - height) / 2;
    return {x1, y1, x1 + width, y1 + height, zoom};
}

enum class Draw { FX_BLIT, SCALE2_BLIT, ARBITRARY_QUAD, STRETCH, MATRIX_BLIT, TRIANGLES, QUEUED };

struct DrawCase {
    const char* name;
    Draw draw;
};

const DrawCase DRAWS[] = {
    {"blitAlphaRectFxF", Draw::FX_BLIT},
    {"blitAlphaRectFxFScale2", Draw::SCALE2_BLIT},
    {"blitArbitraryQuad", Draw::ARBITRARY_QUAD},
    {"stretchAlphaRect", Draw::STRETCH},
    {"blitAlphaRectFxFMat", Draw::MATRIX_BLIT},
    {"blitTriStripMat", Draw::TRIANGLES},
    {"queued blit", Draw::QUEUED},
};

void drawPicture(KGraphic& picture, Draw draw, const Placement& at, const Size& size)
{
    const float w = float(size.width);
    const float h = float(size.height);
    // The Fx blits zoom about the source's centre.
    const float dx = (at.x1 + at.x2 - w) / 2;
    const float dy = (at.y1 + at.y2 - h) / 2;
    switch (draw) {
    case Draw::FX_BLIT:
        picture.blitAlphaRectFxF(0, 0, w, h, dx, dy, 0, at.zoom, 1);
        break;
    case Draw::SCALE2_BLIT:
        picture.blitAlphaRectFxFScale2(0, 0, w, h, dx, dy, 0, at.zoom, at.zoom, 1);
        break;
    case Draw::ARBITRARY_QUAD:
        picture.blitArbitraryQuad(0, 0, w, 0, w, h, 0, h, at.x1, at.y1, at.x2, at.y1, at.x2, at.y2,
                                  at.x1, at.y2);
        break;
    case Draw::STRETCH:
        picture.stretchAlphaRect(0, 0, w, h, at.x1, at.y1, at.x2, at.y2);
        break;
    case Draw::MATRIX_BLIT:
        picture.blitAlphaRectFxFMat(0, 0, w, h, at.zoom, 0, at.x1, 0, at.zoom, at.y1, 1);
        break;
    case Draw::TRIANGLES: {
        const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
        strip->setNumVertices(4);
        const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        for (int i = 0; i < 4; ++i) {
            strip->setVertexPos(i, corners[i][0], corners[i][1]);
            strip->setSource(i, &picture, corners[i][0], corners[i][1]);
            strip->setColour(i, 1, 1, 1, 1);
        }
        picture.blitTriStripMat(strip.get(), at.zoom, 0, at.x1, 0, at.zoom, at.y1);
        break;
    }
    case Draw::QUEUED:
        KDrawQueue::begin();
        picture.blitAlphaRectFxF(0, 0, w, h, dx, dy, 0, at.zoom, 1);
        KDrawQueue::end();
        break;
    }
}

enum Outcome { SHOWN = 0, NO_WINDOW = 10, NO_PICTURE = 11, WRONG_PIXELS = 12 };

// In the child: opens the window, draws the picture and presents the frame; then every pixel
// of the drawn rectangle must show the half of the picture it lies in, blended once.
int drawAndCheck(const Size& window, const Size& size, Draw draw, bool linear)
{
    KWindowSDL* gameWindow = openEngineWindow(window.width, window.height);
    if (!gameWindow)
        return NO_WINDOW;
    SDL_Renderer* renderer = gameWindow->getSDLRenderer();
    std::vector<unsigned int> halves(size_t(size.width) * size.height);
    for (size_t i = 0; i < halves.size(); ++i)
        halves[i] = int(i % size.width) < size.width / 2 ? RED : BLUE;
    const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    if (!picture->makePictureFromArray(halves.data(), size.width, size.height))
        return NO_PICTURE;
    picture->setTextureQuality(linear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const Placement at = place(window, size);
    drawPicture(*picture, draw, at, size);
    std::vector<Uint8> pixels(size_t(window.width) * window.height * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                         window.width * 4);
    gameWindow->flipBackBuffer();
    const float middle = (at.x1 + at.x2) / 2;
    for (int y = int(at.y1) + EDGE; y < int(at.y2) - EDGE; ++y) {
        for (int x = int(at.x1) + EDGE; x < int(at.x2) - EDGE; ++x) {
            if (std::abs(x - middle) < EDGE)
                continue;
            const Uint8* got = &pixels[(size_t(y) * window.width + x) * 4];
            const int red = x < middle ? HALF_RED : 0;
            const int blue = x < middle ? 0 : HALF_RED;
            if (std::abs(got[0] - red) > SLACK || got[1] > SLACK || std::abs(got[2] - blue) > SLACK)
                return WRONG_PIXELS;
        }
    }
    delete gameWindow;
    SDL_Quit();
    return SHOWN;
}

std::string describe(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case SHOWN:
        return "shown";
    case NO_WINDOW:
        return "no window";
    case NO_PICTURE:
        return "no picture";
    case WRONG_PIXELS:
        return "wrong pixels";
    default:
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
}

std::string runInChild(const Size& window, const Size& size, Draw draw, bool linear)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(drawAndCheck(window, size, draw, linear));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return "no child process";
    return describe(status);
}

} // namespace

// One case per window and picture size: each draw with each scale mode.
class LargePictureTest : public ::testing::TestWithParam<std::tuple<Size, Size>> {};

TEST_P(LargePictureTest, EveryDrawShowsThePictureScaledOnTheSoftwareRenderer)
{
    // The children open windows of their own; the parent keeps SDL closed.
    ASSERT_EQ(SDL_WasInit(0), 0u);
    const auto& [window, size] = GetParam();
    for (const DrawCase& draw : DRAWS) {
        for (const bool linear : {true, false}) {
            EXPECT_EQ(runInChild(window, size, draw.draw, linear), "shown")
                << draw.name << (linear ? ", linear" : ", nearest");
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Size, Size>>& info)
{
    const Size& window = std::get<0>(info.param);
    const Size& size = std::get<1>(info.param);
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_in_" +
           std::to_string(window.width) + "x" + std::to_string(window.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargePictureTest,
                         ::testing::Combine(::testing::ValuesIn(WINDOWS),
                                            ::testing::ValuesIn(PICTURES)),
                         caseName);

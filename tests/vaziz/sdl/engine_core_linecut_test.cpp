// Lines with ends far off: cut to a rectangle at the line's own points on its edge, the same
// whichever end comes first; and drawn on a real window through the renderer the run names
// (OpenGL, or SDL's software renderer), where a line lights the pixels its part near the
// window lights, whichever end comes first, with one end far off or both, along an axis and
// slanting, at the window's own size and scaled by a fraction.
#include "engine_core_fixture.h"
#include "KGraphic.h"
#include "KLineCut.h"
#include "KPTK.h"
#include "screentest.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each line is cut as given and with its ends swapped: the ends come back in one order (the
// lesser x first), each where the line meets the rectangle's edge, or the line is refused.
TEST(LineCut, EndsOutsideMoveToTheLinesPointOnTheEdgeWhicheverComesFirst)
{
    constexpr float BIGGEST = std::numeric_limits<float>::max();
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    struct Cut {
        const char* name;
        std::array<float, 4> ends;
        bool kept;
        std::array<float, 4> cut;
    };
    const Cut cuts[] = {
        {"inside", {10, 20, 30, 40}, true, {10, 20, 30, 40}},
        {"down from 1e30", {30, 1e30f, 30, 50}, true, {30, 50, 30, 768}},
        {"across from 1e20", {1e20f, 100, 150, 100}, true, {150, 100, 1024, 100}},
        {"across, 1e20 both ways", {-1e20f, 100, 1e20f, 100}, true, {0, 100, 1024, 100}},
        {"slanting, 2^66 both ways",
         {-0x1p66f, -0x1p66f, 0x1p66f, 0x1p66f},
         true,
         {0, 0, 768, 768}},
        {"at a half, 2^70 one way, 2^64 the other",
         {-0x1p70f, -0x1p69f, 0x1p64f, 0x1p63f},
         true,
         {0, 0, 1024, 512}},
        {"at two, to 2^127", {5, 10, 0x1p126f, 0x1p127f}, true, {5, 10, 384, 768}},
        {"the largest floats both ways",
         {-BIGGEST, -BIGGEST, BIGGEST, BIGGEST},
         true,
         {0, 0, 768, 768}},
        {"through a corner only", {-0x1p66f, 0x1p66f, 0x1p66f, -0x1p66f}, true, {0, 0, 0, 0}},
        {"passing a corner by", {-100, 50, 50, -100}, false, {}},
        {"passing by, 2^66 both ways",
         {-0x1p66f, -0x1p66f + 0x1p43f, 0x1p66f, 0x1p66f + 0x1p43f},
         false,
         {}},
        {"beyond one side", {-5, 10, -1e30f, 20}, false, {}},
        {"an end not a number", {10, 20, NOT_A_NUMBER, 40}, false, {}},
        {"an end infinite", {10, 20, 30, INFINITY}, false, {}},
    };
    const SDL_FRect area{0, 0, 1024, 768};
    for (const Cut& line : cuts) {
        SCOPED_TRACE(line.name);
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(swapped ? "ends swapped" : "as given");
            const auto& [x1, y1, x2, y2] = line.ends;
            std::array<float, 4> got = swapped ? std::array<float, 4>{x2, y2, x1, y1} : line.ends;
            ASSERT_EQ(KLineCut::cut(got[0], got[1], got[2], got[3], area), line.kept);
            if (line.kept)
                EXPECT_EQ(got, line.cut);
        }
    }
}

// A window, and the game's size the renderer scales into it (0: the window's own).
struct Screen {
    const char* name;
    int windowWidth, windowHeight;
    int gameWidth, gameHeight;
};

class FarLineWindow : public ::testing::Test {
protected:
    void TearDown() override { delete window; }

    void open(const Screen& screen)
    {
        delete window;
        window = openEngineWindow(screen.windowWidth, screen.windowHeight);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = window->getSDLRenderer();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        rendererName = info.name;
        width = screen.windowWidth;
        height = screen.windowHeight;
        if (screen.gameWidth > 0)
            SDL_RenderSetLogicalSize(renderer, screen.gameWidth, screen.gameHeight);
    }

    // The window's red bytes with the line drawn in white on black.
    std::vector<Uint8> drawn(float x1, float y1, float x2, float y2)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
        pen->drawLine(x1, y1, x2, y2, 1, 1, 1, 1);
        std::vector<Uint8> pixels;
        readPixels(renderer, width, height, pixels);
        std::vector<Uint8> red(pixels.size() / 4);
        for (size_t i = 0; i < red.size(); ++i)
            red[i] = pixels[i * 4];
        return red;
    }

    KWindowSDL* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string rendererName;
    int width = 0;
    int height = 0;
};

// Each line is drawn as given and with its ends swapped, and must light what its near part
// lights (its ends outside the window, within the window's size of it, where no cut is made).
// Slanting lines run at slopes whole pixel steps keep, their far ends exactly on them.
TEST_F(FarLineWindow, FarEndsInEitherOrderShowTheNearPart)
{
    struct Line {
        const char* name;
        std::array<float, 4> far, near;
    };
    const Line lines[] = {
        {"down from 1e30", {30, 1e30f, 30, 50}, {30, 1000, 30, 50}},
        {"up to -1e30", {30, -1e30f, 30, 50}, {30, -400, 30, 50}},
        {"across from 1e20", {1e20f, 100, 150, 100}, {1300, 100, 150, 100}},
        {"across from -3e19", {-3e19f, 100, 150, 100}, {-500, 100, 150, 100}},
        {"across the window, 1e20 both ways", {-1e20f, 100, 1e20f, 100}, {-500, 100, 1300, 100}},
        {"down the window, 3e38 both ways", {200, -3e38f, 200, 3e38f}, {200, -400, 200, 1000}},
        {"slanting, to 2^66", {10, 10, 0x1p66f, 0x1p66f}, {10, 10, 1100, 1100}},
        {"slanting at two, to 2^127", {5, 10, 0x1p126f, 0x1p127f}, {5, 10, 550, 1100}},
        {"slanting, 2^66 both ways",
         {-0x1p66f, -0x1p66f, 0x1p66f, 0x1p66f},
         {-400, -400, 1100, 1100}},
        {"slanting at a half, 2^70 one way, 2^64 the other",
         {-0x1p70f, -0x1p69f, 0x1p64f, 0x1p63f},
         {-600, -300, 1400, 700}},
    };
    // At the window's size, and scaled by 1.25 and 1.333 (letterboxed).
    const Screen screens[] = {{"1024 x 768", 1024, 768, 0, 0},
                              {"1024 x 768 in 1280 x 1024", 1280, 1024, 1024, 768},
                              {"800 x 600 in 1280 x 800", 1280, 800, 800, 600}};
    for (const Screen& screen : screens) {
        open(screen);
        for (const Line& line : lines) {
            SCOPED_TRACE(std::string(line.name) + ", " + screen.name + ", " + rendererName);
            const auto& [x1, y1, x2, y2] = line.far;
            const std::vector<Uint8> near =
                drawn(line.near[0], line.near[1], line.near[2], line.near[3]);
            ASSERT_NE(std::count(near.begin(), near.end(), 255), 0) << "the near part shows";
            for (const bool swapped : {false, true}) {
                SCOPED_TRACE(swapped ? "ends swapped" : "as given");
                const std::vector<Uint8> far =
                    swapped ? drawn(x2, y2, x1, y1) : drawn(x1, y1, x2, y2);
                int unlike = 0;
                for (size_t i = 0; i < far.size(); ++i)
                    unlike += far[i] != near[i];
                EXPECT_EQ(unlike, 0) << "pixels unlike the near part's";
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

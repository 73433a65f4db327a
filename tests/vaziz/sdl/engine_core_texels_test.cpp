// The blits of KGraphicSDL on the software renderer show the texels OpenGL shows: a picture
// whose texels carry their own position in their colour, drawn at its own size, scaled,
// flipped, through the draw queue, through a render target, at a renderer scale (the
// letterboxed screen) and reaching past the window, must show at each pixel the texel under
// that pixel's centre, each texel once at its own size.
#include "engine_core_fixture.h"
#include "KDrawQueue.h"
#include "KGraphic.h"
#include "KPTK.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int TEXELS_ACROSS = 40;
constexpr int TEXELS_DOWN = 30;
constexpr float W = TEXELS_ACROSS;
constexpr float H = TEXELS_DOWN;
// Red and green carry the texel's column and row; blue tells the picture from the black
// background.
constexpr int RED_STEP = 6;
constexpr int GREEN_STEP = 8;
constexpr int PICTURE_BLUE = 128;

// Where texel space lands in the game's pixels: x = a u + b v + c, y = d u + e v + f.
struct Placement {
    float a, b, c, d, e, f;
};

// The game's size when the renderer scales it into the window (letterboxed), 0 for none.
struct GameSize {
    int width, height;
};

using Draw = std::function<void(KGraphic& picture)>;

struct TexelCase {
    const char* name;
    Draw draw;
    // Where each picture drawn lands, in drawing order.
    std::vector<Placement> placements;
    GameSize game;
    // Scaled by a fraction and cut: SDL stretches each piece with its own whole-pixel
    // rounding, so a texel's edges may lie this many pixels from OpenGL's across and down
    // (every texel must still show).
    float slack = 0;
};

void ownSizeAt(KGraphic& picture, short x, short y, bool flipX, bool flipY)
{
    picture.blitAlphaRect(0, 0, W, H, x, y, flipX, flipY);
}

const TexelCase CASES[] = {
    {"own size",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, false, false); },
     {{1, 0, 10, 0, 1, 20}},
     {}},
    {"own size, flipped both ways",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, true, true); },
     {{-1, 0, 50, 0, -1, 50}},
     {}},
    {"zoomed 3x",
     [](KGraphic& p) { p.blitAlphaRectFxF(0, 0, W, H, 60, 30, 0, 3, 1); },
     {{3, 0, 20, 0, 3, 0}},
     {}},
    {"zoomed 2x across, 1x down",
     [](KGraphic& p) { p.blitAlphaRectFxFScale2(0, 0, W, H, 40, 40, 0, 2, 1, 1); },
     {{2, 0, 20, 0, 1, 40}},
     {}},
    {"stretched 3x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 5, 5, 125, 95); },
     {{3, 0, 5, 0, 3, 5}},
     {}},
    {"stretched, flipped across",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 5, 5, 85, 65, 1, 0, true); },
     {{-2, 0, 85, 0, 2, 5}},
     {}},
    {"matrix 2x",
     [](KGraphic& p) { p.blitAlphaRectFxFMat(0, 0, W, H, 2, 0, 7, 0, 2, 9, 1); },
     {{2, 0, 7, 0, 2, 9}},
     {}},
    {"arbitrary quad 2x",
     [](KGraphic& p) {
         p.blitArbitraryQuad(0, 0, W, 0, W, H, 0, H, 30, 10, 110, 10, 110, 70, 30, 70);
     },
     {{2, 0, 30, 0, 2, 10}},
     {}},
    {"matrix quad",
     [](KGraphic& p) {
         p.blitAlphaQuadFxFMat(0, 0, W, H, 1, 0, 0, 0, 1, 0, 12, 14, 52, 14, 52, 44, 12, 44, 1, 1,
                               1, 1);
     },
     {{1, 0, 12, 0, 1, 14}},
     {}},
    {"queued, own size and zoomed",
     [](KGraphic& p) {
         KDrawQueue::begin();
         p.blitAlphaRectFxF(0, 0, W, H, 90, 60, 0, 2, 1);
         ownSizeAt(p, 10, 20, false, false);
         KDrawQueue::end();
     },
     {{2, 0, 70, 0, 2, 45}, {1, 0, 10, 0, 1, 20}},
     {}},
    {"queued, overlapping",
     [](KGraphic& p) {
         KDrawQueue::begin();
         ownSizeAt(p, 10, 20, false, false);
         ownSizeAt(p, 30, 30, true, false);
         ownSizeAt(p, 50, 40, false, false);
         KDrawQueue::end();
     },
     {{1, 0, 10, 0, 1, 20}, {-1, 0, 70, 0, 1, 30}, {1, 0, 50, 0, 1, 40}},
     {}},
    {"own size, reaching past the window",
     [](KGraphic& p) { ownSizeAt(p, 140, 100, false, false); },
     {{1, 0, 140, 0, 1, 100}},
     {}},
    {"letterboxed, own size",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, false, false); },
     {{1, 0, 10, 0, 1, 20}},
     {100, 60}},
    {"stretched 5x, reaching past every side",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -23, -17, 177, 133); },
     {{5, 0, -23, 0, 5, -17}},
     {}},
    {"stretched 2.4x, reaching past the right and bottom",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 70, 50, 166, 122); },
     {{2.4f, 0, 70, 0, 2.4f, 50}},
     {},
     0.5f},
    {"stretched, flipped across, reaching past the left",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -30, 10, 50, 70, 1, 0, true); },
     {{-2, 0, 50, 0, 2, 10}},
     {}},
    {"letterboxed, stretched 2.4x, reaching past every side",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -15, -10, 81, 62); },
     {{2.4f, 0, -15, 0, 2.4f, -10}},
     {100, 60},
     0.5f},
};

std::vector<unsigned int> positionPicture()
{
    std::vector<unsigned int> texels(TEXELS_ACROSS * TEXELS_DOWN);
    for (int v = 0; v < TEXELS_DOWN; ++v) {
        for (int u = 0; u < TEXELS_ACROSS; ++u) {
            texels[v * TEXELS_ACROSS + u] = 0xff000000u | PICTURE_BLUE << 16 |
                                            unsigned(v * GREEN_STEP) << 8 | unsigned(u * RED_STEP);
        }
    }
    return texels;
}

} // namespace

class TexelTest : public EngineWindowTest, public ::testing::WithParamInterface<TexelCase> {
protected:
    // The scale and offset of the game's pixels in the window, as SDL letterboxes them.
    void letterbox(const GameSize& game)
    {
        if (game.width == 0)
            return;
        gameWidth = game.width;
        gameHeight = game.height;
        ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, game.width, game.height), 0);
        scale = std::min(float(WIDTH) / game.width, float(HEIGHT) / game.height);
        offsetX = (WIDTH - int(std::floor(game.width * scale))) / 2;
        offsetY = (HEIGHT - int(std::floor(game.height * scale))) / 2;
    }

    // The texel under the centre of window pixel (x, y), as OpenGL samples it; false where the
    // game's area or the picture does not cover that centre.
    bool texelAt(const Placement& at, float x, float y, int& u, int& v) const
    {
        const float gameX = (x + 0.5f - offsetX) / scale;
        const float gameY = (y + 0.5f - offsetY) / scale;
        if (!(gameX >= 0 && gameX < gameWidth && gameY >= 0 && gameY < gameHeight))
            return false;
        const float pictureX = gameX - at.c;
        const float pictureY = gameY - at.f;
        const float det = at.a * at.e - at.b * at.d;
        const float texelU = (at.e * pictureX - at.b * pictureY) / det;
        const float texelV = (at.a * pictureY - at.d * pictureX) / det;
        if (!(texelU >= 0 && texelU < W && texelV >= 0 && texelV < H))
            return false;
        u = int(std::floor(texelU));
        v = int(std::floor(texelV));
        return true;
    }

    float scale = 1.0f;
    int gameWidth = WIDTH;
    int gameHeight = HEIGHT;
    int offsetX = 0;
    int offsetY = 0;
};

TEST_P(TexelTest, EveryPixelShowsTheTexelUnderItsCentre)
{
    const TexelCase& drawn = GetParam();
    letterbox(drawn.game);
    const std::vector<unsigned int> texels = positionPicture();
    const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(texels.data(), TEXELS_ACROSS, TEXELS_DOWN));
    picture->setTextureQuality(false);
    clearWindow();
    drawn.draw(*picture);
    // Read in window pixels, bars and all.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    const std::vector<Uint8> pixels = readWindow();

    // The colour OpenGL gives the point (x, y) of the window: the texel under it or black.
    const auto openGLAt = [&](float x, float y) {
        int u = 0;
        int v = 0;
        bool covered = false;
        for (const Placement& at : drawn.placements) {
            int atU = 0;
            int atV = 0;
            if (texelAt(at, x, y, atU, atV)) {
                covered = true;
                u = atU;
                v = atV;
            }
        }
        return covered ? std::array<int, 3>{u * RED_STEP, v * GREEN_STEP, PICTURE_BLUE}
                       : std::array<int, 3>{0, 0, 0};
    };
    const auto describe = [](const std::array<int, 3>& colour) {
        if (colour[2] == 0)
            return std::string("background");
        return "texel " + std::to_string(colour[0] / RED_STEP) + "," +
               std::to_string(colour[1] / GREEN_STEP);
    };
    const float slack = drawn.slack;
    const float near[] = {0, -slack, slack};
    std::set<std::string> wanted;
    std::set<std::string> shown;
    int wrong = 0;
    std::ostringstream firstWrong;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Uint8* bytes = &pixels[(size_t(y) * WIDTH + x) * 4];
            const std::array<int, 3> got{bytes[0], bytes[1], bytes[2]};
            const std::array<int, 3> want = openGLAt(x, y);
            wanted.insert(describe(want));
            shown.insert(describe(got));
            bool close = false;
            for (float dx : near) {
                for (float dy : near)
                    close = close || got == openGLAt(x + dx, y + dy);
            }
            if (close)
                continue;
            if (++wrong <= 5)
                firstWrong << " (" << x << "," << y << "): " << describe(got) << " for "
                           << describe(want);
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike OpenGL's, the first:" << firstWrong.str();
    EXPECT_EQ(shown, wanted) << "texels shown";
}

// Drawn into a render target at its own size and the target drawn to the window: the same
// texels, once each.
TEST_F(TexelTest, RenderTargetKeepsEveryTexel)
{
    const std::vector<unsigned int> texels = positionPicture();
    const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(texels.data(), TEXELS_ACROSS, TEXELS_DOWN));
    picture->setTextureQuality(false);
    const std::unique_ptr<KGraphic> target(KPTK::createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(TEXELS_ACROSS, TEXELS_DOWN));
    target->setTextureQuality(false);
    target->beginRenderToTarget();
    picture->blitAlphaRect(0, 0, W, H, 0, 0, false, false);
    target->endRenderToTarget();
    clearWindow();
    target->blitAlphaRect(0, 0, W, H, 10, 20, false, false);
    const std::vector<Uint8> pixels = readWindow();
    const Placement at{1, 0, 10, 0, 1, 20};
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Uint8* got = &pixels[(size_t(y) * WIDTH + x) * 4];
            int u = 0;
            int v = 0;
            if (texelAt(at, x, y, u, v))
                wrong +=
                    got[0] != u * RED_STEP || got[1] != v * GREEN_STEP || got[2] != PICTURE_BLUE;
            else
                wrong += got[2] != 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Draws, TexelTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<TexelCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

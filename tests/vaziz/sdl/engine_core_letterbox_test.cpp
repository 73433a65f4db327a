// The game's picture in a window of another size: the letterbox rule, a full screen whose
// size the display does not offer, the bars, the pointer both ways, and render targets while
// the picture is scaled. Runs on SDL's offscreen driver, whose one display mode is its
// desktop.
#include "KGraphic.h"
#include "KInput.h"
#include "KLetterbox.h"
#include "KPTK.h"
#include "KWindowSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct FitCase {
    long areaWidth, areaHeight, gameWidth, gameHeight;
    int x, y, width, height;
    float scale;
};

TEST(Letterbox, FitsThePictureCentredWithItsAspect)
{
    const FitCase cases[] = {
        // Xvfb's one mode showing 800 x 600: full width, bars above and below.
        {1280, 1024, 800, 600, 0, 32, 1280, 960, 1.6f},
        // A wide desktop: full height, bars left and right.
        {1920, 1080, 800, 600, 240, 0, 1440, 1080, 1.8f},
        // Same aspect: no bars.
        {1024, 768, 800, 600, 0, 0, 1024, 768, 1.28f},
        {800, 600, 800, 600, 0, 0, 800, 600, 1.0f},
        // A desktop smaller than the game shrinks it.
        {800, 600, 1024, 768, 0, 0, 800, 600, 0.78125f},
        // Odd leftovers: the extra pixel goes to the far bar.
        {1025, 600, 800, 600, 112, 0, 800, 600, 1.0f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaWidth << "x" << c.areaHeight << " showing " << c.gameWidth
                                        << "x" << c.gameHeight);
        const KLetterbox box = KLetterbox::fit(c.areaWidth, c.areaHeight, c.gameWidth, c.gameHeight);
        EXPECT_EQ(box.getX(), c.x);
        EXPECT_EQ(box.getY(), c.y);
        EXPECT_EQ(box.getWidth(), c.width);
        EXPECT_EQ(box.getHeight(), c.height);
        EXPECT_FLOAT_EQ(box.getScale(), c.scale);
        EXPECT_EQ(box.fillsArea(), c.x == 0 && c.y == 0 && c.width == c.areaWidth && c.height == c.areaHeight);
    }
}

TEST(Letterbox, MapsPointsBothWays)
{
    const KLetterbox box = KLetterbox::fit(1280, 1024, 800, 600);
    // Window rows 32 to 991 show game rows 0 to 599; 1.6 window pixels per game pixel.
    EXPECT_EQ(box.toGameY(32), 0);
    EXPECT_EQ(box.toGameY(31), -1) << "the top bar is above the game";
    EXPECT_EQ(box.toGameY(991), 599);
    EXPECT_EQ(box.toGameY(992), 600) << "the bottom bar is below it";
    EXPECT_EQ(box.toGameX(1279), 799);
    EXPECT_EQ(box.toGameX(8), 5);
    EXPECT_EQ(box.toAreaX(400), 640);   // 400.5 * 1.6 = 640.8
    EXPECT_EQ(box.toAreaY(300), 512);   // 32 + 300.5 * 1.6 = 512.8
    for (long game = 0; game < 800; ++game)
        ASSERT_EQ(box.toGameX(box.toAreaX(game)), game);

    const KLetterbox same = KLetterbox::fit(800, 600, 800, 600);
    for (const int point : {-7, 0, 123, 799, 812}) {
        EXPECT_EQ(same.toGameX(point), point);
        EXPECT_EQ(same.toAreaY(point), point);
    }
}

// A game of 256 x 384 on the offscreen desktop (1024 x 768): scaled by 2 into the middle
// 512 columns, with 256-column bars on either side.
class LetterboxedWindowTest : public ::testing::Test {
protected:
    static constexpr int GAME_WIDTH = 256;
    static constexpr int GAME_HEIGHT = 384;
    static constexpr int BAR = 256;
    static constexpr int SCALE = 2;

    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_DisplayMode desktop{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        ASSERT_EQ(desktop.w, 1024);
        ASSERT_EQ(desktop.h, 768);
        KWindowSDL::sdlVSyncSet = true;
        KWindowSDL::sdlVSyncOn = false;
        window.reset(static_cast<KWindowSDL*>(KPTK::createKWindow(K_SDL)));
        ASSERT_TRUE(window->createGameWindow(GAME_WIDTH, GAME_HEIGHT, 32, false, "letterbox"));
        renderer = window->getSDLRenderer();
    }

    void TearDown() override { window.reset(); }

    // The presented window, pixel by pixel as 0xRRGGBB, rows from the top.
    std::vector<Uint32> presented()
    {
        SDL_Surface* surface = SDL_GetWindowSurface(window->getSDLWindow());
        std::vector<Uint32> pixels;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const Uint32 pixel =
                    *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(pixel, surface->format, &r, &g, &b);
                pixels.push_back(static_cast<Uint32>(r) << 16 | g << 8 | b);
            }
        }
        return pixels;
    }

    std::unique_ptr<KWindowSDL> window;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(LetterboxedWindowTest, AnUnofferedSizeFillsTheDesktopWithBlackBars)
{
    EXPECT_EQ(SDL_GetWindowFlags(window->getSDLWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_EQ(window->getWindowWidth(), GAME_WIDTH);
    const KLetterbox box = window->gameLetterbox();
    EXPECT_EQ(box.getX(), BAR);
    EXPECT_EQ(box.getWidth(), GAME_WIDTH * SCALE);

    // A clear paints the whole window; the game then draws a green frame around its picture
    // and a red square at game (10, 20) to (20, 30).
    window->setClearColor(0, 0, 1, 1);
    window->setWorldView(0, 0, 0, 1, true);
    const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
    pen->drawRect(0, 0, GAME_WIDTH, GAME_HEIGHT, 0, 1, 0, 1);
    pen->drawRect(10, 20, 20, 30, 1, 0, 0, 1);
    window->flipBackBuffer(false);

    const std::vector<Uint32> pixels = presented();
    ASSERT_EQ(pixels.size(), 1024u * 768u);
    auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1024 + x]; };
    for (const int y : {0, 100, 767}) {
        EXPECT_EQ(at(0, y), 0x000000u);
        EXPECT_EQ(at(BAR - 1, y), 0x000000u) << "left bar, row " << y;
        EXPECT_EQ(at(BAR, y), 0x00ff00u) << "picture, row " << y;
        EXPECT_EQ(at(1024 - BAR - 1, y), 0x00ff00u);
        EXPECT_EQ(at(1024 - BAR, y), 0x000000u) << "right bar, row " << y;
    }
    EXPECT_EQ(at(BAR + 2 * 10, 2 * 20), 0xff0000u);
    EXPECT_EQ(at(BAR + 2 * 20 - 1, 2 * 30 - 1), 0xff0000u);
    EXPECT_EQ(at(BAR + 2 * 20, 2 * 30), 0x00ff00u);
}

TEST_F(LetterboxedWindowTest, ThePointerIsInGamePixelsBothWays)
{
    SDL_Window* sdlWindow = window->getSDLWindow();
    SDL_WarpMouseInWindow(sdlWindow, BAR + SCALE * 10 + 1, SCALE * 20 + 1);
    EXPECT_EQ(KInput::getMouseX(), 10);
    EXPECT_EQ(KInput::getMouseY(), 20);
    SDL_WarpMouseInWindow(sdlWindow, BAR / 2, 300);
    EXPECT_LT(KInput::getMouseX(), 0) << "the left bar is outside the game";

    KInput::mousePointerTo(100, 200);
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, BAR + SCALE * 100 + 1);
    EXPECT_EQ(y, SCALE * 200 + 1);
    EXPECT_EQ(KInput::getMouseX(), 100);
    EXPECT_EQ(KInput::getMouseY(), 200);

    // Events from the window reach the game in the same pixels as the polled pointer. (The
    // offscreen driver's warps post motions for no window: dropped here.)
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    static std::vector<KEvent> received;
    received.clear();
    window->setPTKCallBack([](KEvent* event) {
        received.push_back(*event);
        return true;
    });
    const Uint32 windowId = SDL_GetWindowID(sdlWindow);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    motion.motion.windowID = windowId;
    SDL_PushEvent(&motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = x;
    press.button.y = y;
    press.button.windowID = windowId;
    SDL_PushEvent(&press);
    window->processEvents();
    ASSERT_EQ(received.size(), 2u);
    for (const KEvent& event : received) {
        EXPECT_EQ(event.x, 100);
        EXPECT_EQ(event.y, 200);
    }
    EXPECT_EQ(received[0].type, K_EVENT_MOUSEMOVE);
    EXPECT_EQ(received[1].type, K_EVENT_MOUSEDOWN);
}

TEST_F(LetterboxedWindowTest, RenderTargetsKeepTheirOwnPixels)
{
    const std::unique_ptr<KGraphic> target(KPTK::createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(8, 4));
    target->beginRenderToTarget();
    window->setClearColor(0, 0, 0, 0);
    window->setWorldView(0, 0, 0, 1, true);
    const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
    pen->drawRect(1, 1, 3, 2, 1, 0, 0, 1);
    target->endRenderToTarget();

    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    EXPECT_EQ(logicalWidth, GAME_WIDTH) << "the window's scaling is back after the target";
    EXPECT_EQ(logicalHeight, GAME_HEIGHT);

    unsigned int* pixels = nullptr;
    target->getPixels(pixels);
    ASSERT_NE(pixels, nullptr);
    const std::unique_ptr<unsigned int[]> owned(pixels);
    // ARGB: the target is neither scaled nor shifted by the window's letterbox.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool red = x >= 1 && x < 3 && y == 1;
            EXPECT_EQ(pixels[y * 8 + x], red ? 0xffff0000u : 0x00000000u) << x << "," << y;
        }
    }
}

TEST_F(LetterboxedWindowTest, ToggledFullScreenUsesTheDesktopToo)
{
    ASSERT_TRUE(window->toggleFullScreen(false));
    EXPECT_EQ(SDL_GetWindowFlags(window->getSDLWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->getSDLWindow(), &width, &height);
    EXPECT_EQ(width, GAME_WIDTH) << "a window of the game's size";
    EXPECT_EQ(height, GAME_HEIGHT);
    ASSERT_TRUE(window->toggleFullScreen(true));
    EXPECT_EQ(SDL_GetWindowFlags(window->getSDLWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    SDL_GetWindowSize(window->getSDLWindow(), &width, &height);
    EXPECT_EQ(width, 1024) << "the desktop's size";
    EXPECT_EQ(height, 768);
}

} // namespace

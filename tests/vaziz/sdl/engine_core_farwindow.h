#ifndef ENGINE_CORE_FARWINDOW_H
#define ENGINE_CORE_FARWINDOW_H

#include "engine_core_fixture.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "screentest.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A window, and the game's size the renderer scales into it (0: the window's own).
struct Screen {
    const char* name;
    int windowWidth, windowHeight;
    int gameWidth, gameHeight;
};

// At the window's size, and scaled by 1.25 and 1.333 (letterboxed).
inline const Screen SCREENS[] = {{"1024 x 768", 1024, 768, 0, 0},
                                 {"1024 x 768 in 1280 x 1024", 1280, 1024, 1024, 768},
                                 {"800 x 600 in 1280 x 800", 1280, 800, 800, 600}};

// A real window drawn on by the engine, its pictures read back.
class FarLineWindow : public ::testing::Test {
protected:
    void TearDown() override { delete window; }

    // Opens the window of the screen on the renderer the run names, or on the one given
    // ("opengl", "software").
    void open(const Screen& screen, const char* driver = nullptr)
    {
        delete window;
        window = nullptr;
        // The environment, not a hint: SDL forgets its hints when the last window closes.
        if (driver)
            setenv("SDL_RENDER_DRIVER", driver, 1);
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
        return drawnBy([&](KGraphic& pen) { pen.drawLine(x1, y1, x2, y2, 1, 1, 1, 1); });
    }

    // The window's red bytes with what draw draws (in white) on black.
    std::vector<Uint8> drawnBy(const std::function<void(KGraphic&)>& draw)
    {
        const std::vector<Uint8> pixels = pictureBy(draw);
        std::vector<Uint8> red(pixels.size() / 4);
        for (size_t i = 0; i < red.size(); ++i)
            red[i] = pixels[i * 4];
        return red;
    }

    // The window's bytes (red, green, blue, alpha) with what draw draws on black.
    std::vector<Uint8> pictureBy(const std::function<void(KGraphic&)>& draw)
    {
        drawOnBlack(draw);
        std::vector<Uint8> pixels;
        readPixels(renderer, width, height, pixels);
        return pixels;
    }

    // The window's pixels as RGB with what draw draws on black.
    screentest::Pixels rgbPictureBy(const std::function<void(KGraphic&)>& draw)
    {
        drawOnBlack(draw);
        screentest::Pixels pixels(size_t(width) * height * 3);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                                       width * 3),
                  0)
            << SDL_GetError();
        return pixels;
    }

    void drawOnBlack(const std::function<void(KGraphic&)>& draw)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
        draw(*pen);
    }

    KWindowSDL* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string rendererName;
    int width = 0;
    int height = 0;
};

// Grey pixels of the bytes given.
inline screentest::Pixels asRgb(const std::vector<Uint8>& grey)
{
    screentest::Pixels rgb;
    for (const Uint8 value : grey)
        rgb.insert(rgb.end(), {value, value, value});
    return rgb;
}

#endif

#ifndef ENGINE_CORE_FIXTURE_H
#define ENGINE_CORE_FIXTURE_H

#include "KPTK.h"
#include "KWindowSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Collects the engine's log lines (everything that goes through SDL's log).
class LogCapture {
public:
    LogCapture() { SDL_LogSetOutputFunction(&LogCapture::collect, this); }
    ~LogCapture() { SDL_LogSetOutputFunction(nullptr, nullptr); }

    bool contains(const std::string& fragment) const
    {
        for (const std::string& line : lines) {
            if (line.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    static void collect(void* self, int, SDL_LogPriority, const char* message)
    {
        static_cast<LogCapture*>(self)->lines.emplace_back(message);
    }
};

// Starts SDL's video and opens a headless game window (offscreen video, software renderer) of
// width x height; null when it fails.
inline KWindowSDL* openEngineWindow(int width, int height)
{
    // The software renderer draws straight into the window surface; without this hint SDL
    // would back that surface with an OpenGL texture and load Mesa for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    auto* window = static_cast<KWindowSDL*>(KPTK::createKWindow(K_SDL));
    if (!window->createGameWindow(width, height, 32, true, "engine test")) {
        delete window;
        return nullptr;
    }
    return window;
}

// Reads the renderer's pixels (width x height of them) into pixels as bytes R, G, B, A per
// pixel, rows from the top.
inline void readPixels(SDL_Renderer* renderer, int width, int height, std::vector<Uint8>& pixels)
{
    pixels.resize(size_t(width) * height * 4);
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4),
        0)
        << SDL_GetError();
}

// A headless game window (offscreen video, software renderer) of WIDTH x HEIGHT.
class EngineWindowTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override
    {
        window = openEngineWindow(WIDTH, HEIGHT);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = window->getSDLRenderer();
    }

    void TearDown() override { delete window; }

    void clearWindow(Uint8 r = 0, Uint8 g = 0, Uint8 b = 0)
    {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }

    // The window's pixels as bytes R, G, B, A per pixel, rows from the top.
    std::vector<Uint8> readWindow()
    {
        std::vector<Uint8> pixels;
        readPixels(renderer, WIDTH, HEIGHT, pixels);
        return pixels;
    }

    // A fresh folder below the test's private HOME.
    static std::string scratchFolder(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder.string() + "/";
    }

    KWindowSDL* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

#endif

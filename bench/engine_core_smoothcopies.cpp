// Smoothed (linearly filtered) pictures copied upright at the letterbox's scale of 1.25 (a game
// of 1024 x 768 in a window of 1280 x 960), through KGraphic, against SDL's own linear stretch
// of the same pictures (SDL_RenderCopy of a texture with the linear scale mode) onto the same
// output pixels. Each frame is presented (the engine's through its window). The cases: the
// background filling the window; the same moved by a fraction of a pixel every frame, so that
// the engine samples it anew each time; the background with eight buttons; 300 sprites of
// 32 x 32 at fractional places. The pictures are gentle gradients, so that the two samplers
// (OpenGL's weights for the engine, SDL's for the raw side) land within rounding.
#include "benchsupport.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KTexelMatch.h"

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int GAME_WIDTH = 1024;
constexpr int GAME_HEIGHT = 768;
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 960;
constexpr float SCALE = 1.25f;
constexpr int BUTTONS = 8;
constexpr int BUTTON_WIDTH = 300;
constexpr int BUTTON_HEIGHT = 72;
constexpr int SPRITES = 300;
constexpr int SPRITE_SIZE = 32;

// A picture both ways: the engine's and a raw SDL texture of the same texels, format, blending
// and filtering.
struct Picture {
    std::unique_ptr<KGraphic> engine;
    SDL_Texture* raw = nullptr;
    int width = 0, height = 0;
};

// Where a picture lands: logical place for the engine, output pixels for the raw side.
struct Placement {
    const Picture* picture;
    float x, y;
    SDL_Rect pixels;
};

struct Scene {
    std::unique_ptr<KWindow> window;
    SDL_Renderer* renderer = nullptr;
    Picture background, button, sprite;
    std::vector<Placement> placements;
    int engineFrames = 0, rawFrames = 0;
    bool moving = false; // the placements move by a fraction of a pixel each frame
};

Scene* scene = nullptr;

// Colours changing by at most a level a texel and never wrapping, opaque or see-through at
// the sides.
bool makePicture(Picture& picture, int width, int height, bool seeThrough)
{
    std::vector<unsigned int> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned int alpha =
                seeThrough ? 255u - static_cast<unsigned int>(std::min(x, 100)) : 255u;
            const unsigned int red = static_cast<unsigned int>(x / 8 + y / 8) & 0xFF;
            const unsigned int green = static_cast<unsigned int>(200 - y / 4) & 0xFF;
            const unsigned int blue = static_cast<unsigned int>(40 + (x + y) / 10) & 0xFF;
            // Bytes R, G, B, A in memory.
            pixels[static_cast<size_t>(y) * width + x] =
                alpha << 24 | blue << 16 | green << 8 | red;
        }
    }
    picture.width = width;
    picture.height = height;
    picture.engine.reset(KPTK::createKGraphic());
    picture.engine->setTextureQuality(true);
    if (!picture.engine->makePictureFromArray(pixels.data(), width, height))
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    picture.raw = surface ? SDL_CreateTextureFromSurface(scene->renderer, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!picture.raw)
        return false;
    SDL_SetTextureBlendMode(picture.raw, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.raw, SDL_ScaleModeLinear);
    return true;
}

void place(const Picture& picture, float x, float y)
{
    const SDL_FRect logical{x, y, float(picture.width), float(picture.height)};
    scene->placements.push_back(
        {&picture, x, y, KTexelMatch::pixelsCovered(logical, SCALE, SCALE, true)});
}

bool openScene()
{
    if (scene)
        return true;
    scene = new Scene;
    if (!benchsupport::openWindow(scene->window, scene->renderer, WINDOW_WIDTH, WINDOW_HEIGHT,
                                  "smooth copies") ||
        SDL_RenderSetLogicalSize(scene->renderer, GAME_WIDTH, GAME_HEIGHT) != 0)
        return false;
    return makePicture(scene->background, GAME_WIDTH, GAME_HEIGHT, false) &&
           makePicture(scene->button, BUTTON_WIDTH, BUTTON_HEIGHT, true) &&
           makePicture(scene->sprite, SPRITE_SIZE, SPRITE_SIZE, false);
}

bool background()
{
    if (!openScene())
        return false;
    scene->placements.clear();
    scene->moving = false;
    scene->engineFrames = scene->rawFrames = 0;
    place(scene->background, 0, 0);
    return true;
}

bool movingBackground()
{
    if (!background())
        return false;
    scene->moving = true;
    return true;
}

bool menu()
{
    if (!background())
        return false;
    for (int i = 0; i < BUTTONS; ++i)
        place(scene->button, 362, 150.0f + i * 70);
    return true;
}

bool sprites()
{
    if (!openScene())
        return false;
    scene->placements.clear();
    scene->moving = false;
    std::mt19937 random(20261216);
    std::uniform_real_distribution<float> xs(0, GAME_WIDTH - SPRITE_SIZE);
    std::uniform_real_distribution<float> ys(0, GAME_HEIGHT - SPRITE_SIZE);
    for (int i = 0; i < SPRITES; ++i)
        place(scene->sprite, xs(random), ys(random));
    return true;
}

// A fraction of a logical pixel that changes every frame of a side (none when not moving).
float shift(int& frames)
{
    const float by = scene->moving ? 0.1f * static_cast<float>(frames % 4) : 0.0f;
    ++frames;
    return by;
}

void drawThroughKGraphic()
{
    const float by = shift(scene->engineFrames);
    for (const Placement& placement : scene->placements) {
        const Picture& picture = *placement.picture;
        picture.engine->blitAlphaRectF(0, 0, float(picture.width), float(picture.height),
                                       placement.x + by, placement.y);
    }
    scene->window->flipBackBuffer();
}

// SDL's linear stretch of each picture onto the output pixels the engine covers.
void drawThroughRawSdl()
{
    SDL_RenderSetScale(scene->renderer, 1.0f, 1.0f);
    const float by = shift(scene->rawFrames);
    for (const Placement& placement : scene->placements) {
        const Picture& picture = *placement.picture;
        SDL_Rect pixels = placement.pixels;
        if (by != 0) {
            const SDL_FRect logical{placement.x + by, placement.y, float(picture.width),
                                    float(picture.height)};
            pixels = KTexelMatch::pixelsCovered(logical, SCALE, SCALE, true);
        }
        SDL_RenderCopy(scene->renderer, picture.raw, nullptr, &pixels);
    }
    SDL_RenderSetScale(scene->renderer, SCALE, SCALE);
    SDL_RenderPresent(scene->renderer);
}

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::Comparison comparisons[] = {
        {"background: KGraphic / SDL's linear stretch", background,
         "cannot set up the window and the pictures", drawThroughKGraphic, drawThroughRawSdl, 1},
        {"background moving: KGraphic / SDL's linear stretch", movingBackground,
         "cannot set up the window and the pictures", drawThroughKGraphic, drawThroughRawSdl, 1},
        {"menu: KGraphic / SDL's linear stretch", menu, "cannot set up the window and the pictures",
         drawThroughKGraphic, drawThroughRawSdl, 1 + BUTTONS},
        {"sprites: KGraphic / SDL's linear stretch", sprites,
         "cannot set up the window and the pictures", drawThroughKGraphic, drawThroughRawSdl,
         SPRITES},
    };
    // Each case in a process of its own, with its own window (the benchmark library runs once
    // a process).
    for (const benchsupport::Comparison& comparison : comparisons) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            const int status = benchsupport::runComparison(argc, argv, comparison);
            if (status == 0) {
                for (Picture* picture : {&scene->background, &scene->button, &scene->sprite}) {
                    SDL_DestroyTexture(picture->raw);
                    picture->engine.reset();
                }
                scene->window.reset();
                delete scene;
            }
            std::fflush(stdout);
            _exit(status);
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}

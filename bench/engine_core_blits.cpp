// Draws 10,000 textured, rotated quads per frame through KGraphic::blitAlphaRectFx, and the
// same quads through raw SDL geometry calls, and prints the ratio of the two.
#include "KGraphic.h"
#include "KPTK.h"
#include "benchsupport.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kQuads = 10000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPictureSize = 32;
constexpr float kDegToRad = 0.0174533f;

struct Placement {
    float x, y, angle;
};

struct Scene {
    std::unique_ptr<KWindow> window;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<KGraphic> picture;
    SDL_Texture* rawTexture = nullptr;
    std::vector<Placement> placements;
};

Scene* scene = nullptr;

bool setUpScene()
{
    scene = new Scene;
    if (!benchsupport::openWindow(scene->window, scene->renderer, kWidth, kHeight, "blits"))
        return false;

    std::vector<unsigned int> pixels(kPictureSize * kPictureSize);
    for (int i = 0; i < kPictureSize * kPictureSize; ++i)
        pixels[i] = 0xC0000000u | static_cast<unsigned int>(i * 2654435761u >> 8 & 0xFFFFFF);
    scene->picture.reset(KPTK::createKGraphic());
    if (!scene->picture->makePictureFromArray(pixels.data(), kPictureSize, kPictureSize))
        return false;
    // The same picture as a plain SDL texture in the renderer's own format, with the same
    // filtering and blending.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kPictureSize, kPictureSize, 32, kPictureSize * 4, SDL_PIXELFORMAT_ABGR8888);
    scene->rawTexture = SDL_CreateTextureFromSurface(scene->renderer, surface);
    SDL_FreeSurface(surface);
    if (!scene->rawTexture)
        return false;
    SDL_SetTextureBlendMode(scene->rawTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scene->rawTexture, SDL_ScaleModeLinear);

    std::mt19937 random(20260612);
    std::uniform_real_distribution<float> xs(0, kWidth), ys(0, kHeight), angles(0, 360);
    for (int i = 0; i < kQuads; ++i)
        scene->placements.push_back({xs(random), ys(random), angles(random)});
    return true;
}

void drawThroughKGraphic(benchmark::State& state)
{
    KGraphic& picture = *scene->picture;
    for (auto _ : state) {
        SDL_RenderClear(scene->renderer);
        for (const Placement& placement : scene->placements)
            picture.blitAlphaRectFxF(0, 0, kPictureSize, kPictureSize, placement.x, placement.y,
                                     placement.angle, 1, 1);
        SDL_RenderFlush(scene->renderer);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// What a hand-written renderer does: one textured quad per placement, turned about its centre.
void drawThroughRawSdl(benchmark::State& state)
{
    constexpr float kHalf = kPictureSize * 0.5f;
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    const float corners[4][2] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {-kHalf, kHalf}, {kHalf, kHalf}};
    for (auto _ : state) {
        SDL_RenderClear(scene->renderer);
        for (const Placement& placement : scene->placements) {
            const float c = std::cos(-placement.angle * kDegToRad);
            const float s = std::sin(-placement.angle * kDegToRad);
            SDL_Vertex vertices[4];
            for (int k = 0; k < 4; ++k) {
                vertices[k].position = {placement.x + kHalf + corners[k][0] * c - corners[k][1] * s,
                                        placement.y + kHalf + corners[k][0] * s + corners[k][1] * c};
                vertices[k].color = {255, 255, 255, 255};
                vertices[k].tex_coord = {static_cast<float>(k & 1), static_cast<float>(k >> 1)};
            }
            SDL_RenderGeometry(scene->renderer, scene->rawTexture, vertices, 4, indices, 6);
        }
        SDL_RenderFlush(scene->renderer);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

} // namespace

// Repeated and interleaved, so that a busy machine slows both sides alike.
constexpr int kRepetitions = 9;
BENCHMARK(drawThroughKGraphic)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(drawThroughRawSdl)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

int main(int argc, char** argv)
{
    const int status = benchsupport::runAndPrintRatio(argc, argv, setUpScene, "cannot set up the window and the picture",
                                                      "drawThroughKGraphic", "drawThroughRawSdl", "KGraphic / raw SDL");
    if (status != 0)
        return status;
    SDL_DestroyTexture(scene->rawTexture);
    scene->picture.reset();
    scene->window.reset();
    delete scene;
    return 0;
}

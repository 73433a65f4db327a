// Draws 5,000 sprites from one image map per frame through DOZE::Sprite, and the same cells
// at the same places through raw SDL geometry calls, and prints the ratio of the two.
#include "KPTK.h"
#include "KWindowSDL.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozepathnames.h"
#include "dozesprite.h"
#include "spritetoscreen.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kSprites = 5000;
constexpr int kWidth = 800, kHeight = 600;
constexpr double kDegToRad = 3.14159265358979 / 180;

struct Placement {
    int cell;
    float x, y, angle;
};

struct Scene {
    KWindow* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    DOZE::ImageMap* map = nullptr;
    SDL_Texture* rawTexture = nullptr;
    std::vector<Placement> placements;
    std::vector<DOZE::Sprite> sprites;
    SpriteToScreen view;
};

Scene* scene = nullptr;

bool setUpScene()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    DOZE::Manager::finishedLoading = true;
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    scene = new Scene;
    scene->window = KPTK::createKWindow(K_SDL);
    if (!scene->window->createGameWindow(kWidth, kHeight, 32, true, "sprites"))
        return false;
    scene->renderer = static_cast<KWindowSDL*>(scene->window)->getSDLRenderer();
    scene->map = DOZE::ImageMaps::get("gui");
    if (!scene->map || !scene->map->getLoaded() || scene->map->getNumCells() == 0)
        return false;

    // The same picture as a plain SDL texture, with the same filtering and blending.
    const std::string file = DOZE::Pathnames::instance()->getGraphics() + "gui.png";
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    scene->rawTexture = SDL_CreateTexture(scene->renderer, SDL_PIXELFORMAT_ABGR8888,
                                          SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(scene->rawTexture, nullptr, pixels, w * 4);
    stbi_image_free(pixels);
    SDL_SetTextureBlendMode(scene->rawTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scene->rawTexture, SDL_ScaleModeLinear);

    std::mt19937 random(20260612);
    std::uniform_real_distribution<float> xs(0, kWidth), ys(0, kHeight), angles(0, 360);
    std::uniform_int_distribution<int> cells(0, scene->map->getNumCells() - 1);
    scene->view.set(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight);
    for (int i = 0; i < kSprites; ++i) {
        const Placement placement{cells(random), xs(random), ys(random), angles(random)};
        scene->placements.push_back(placement);
        DOZE::Sprite sprite;
        sprite.setImageMap(scene->map);
        sprite.setCell(placement.cell);
        sprite.setNaturalSize(true);
        sprite.setPos(DOZE::Vector2d(placement.x, placement.y));
        sprite.angle = placement.angle;
        scene->sprites.push_back(sprite);
    }
    return true;
}

void drawSprites(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_RenderClear(scene->renderer);
        for (DOZE::Sprite& sprite : scene->sprites)
            sprite.draw(&scene->view);
        SDL_RenderFlush(scene->renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// What a hand-written renderer does: one textured quad per sprite, turned about its centre.
void drawRawSdl(benchmark::State& state)
{
    const float textureWidth = static_cast<float>(scene->map->getWidth());
    const float textureHeight = static_cast<float>(scene->map->getHeight());
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    for (auto _ : state) {
        SDL_RenderClear(scene->renderer);
        for (const Placement& placement : scene->placements) {
            const DOZE::Cell& cell = *scene->map->getCell(placement.cell);
            const float halfW = cell.width * 0.5f, halfH = cell.height * 0.5f;
            const float c = static_cast<float>(std::cos(-placement.angle * kDegToRad));
            const float s = static_cast<float>(std::sin(-placement.angle * kDegToRad));
            const float corners[4][2] = {
                {-halfW, -halfH}, {halfW, -halfH}, {-halfW, halfH}, {halfW, halfH}};
            const float u[2] = {cell.x1 / textureWidth, cell.x2 / textureWidth};
            const float v[2] = {cell.y1 / textureHeight, cell.y2 / textureHeight};
            SDL_Vertex vertices[4];
            for (int k = 0; k < 4; ++k) {
                vertices[k].position = {placement.x + corners[k][0] * c - corners[k][1] * s,
                                        placement.y + corners[k][0] * s + corners[k][1] * c};
                vertices[k].color = {255, 255, 255, 255};
                vertices[k].tex_coord = {u[k & 1], v[k >> 1]};
            }
            SDL_RenderGeometry(scene->renderer, scene->rawTexture, vertices, 4, indices, 6);
        }
        SDL_RenderFlush(scene->renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// Keeps the time per frame of each benchmark to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

BENCHMARK(drawSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(drawRawSdl)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!setUpScene()) {
        std::fprintf(stderr, "cannot set up the window and the \"gui\" image map\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sprites = reporter.seconds["drawSprites"], raw = reporter.seconds["drawRawSdl"];
    if (sprites > 0 && raw > 0)
        std::printf("sprites / raw SDL: %.3f\n", sprites / raw);
    SDL_DestroyTexture(scene->rawTexture);
    DOZE::ImageMaps::deleteInstance();
    delete scene->window;
    delete scene;
    return 0;
}

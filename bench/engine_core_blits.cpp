// Draws 10,000 textured, rotated quads per frame through KGraphic::blitAlphaRectFxF, and the
// same quads through raw SDL batched into one geometry call, and prints the ratio of the two.
#include "KGraphic.h"
#include "KPTK.h"
#include "benchsupport.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int QUADS = 10000;
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int PICTURE_SIZE = 32;
constexpr float DEG_TO_RAD = 0.0174533f;

struct Placement {
    float x, y, angle;
};

struct Scene {
    std::unique_ptr<KWindow> window;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<KGraphic> picture;
    SDL_Texture* rawTexture = nullptr;
    std::vector<Placement> placements;
    std::vector<SDL_Vertex> vertices;
};

Scene* scene = nullptr;

bool setUpScene()
{
    scene = new Scene;
    if (!benchsupport::openWindow(scene->window, scene->renderer, WIDTH, HEIGHT, "blits"))
        return false;

    std::vector<unsigned int> pixels(PICTURE_SIZE * PICTURE_SIZE);
    for (int i = 0; i < PICTURE_SIZE * PICTURE_SIZE; ++i)
        pixels[i] = 0xC0000000u | static_cast<unsigned int>(i * 2654435761u >> 8 & 0xFFFFFF);
    scene->picture.reset(KPTK::createKGraphic());
    if (!scene->picture->makePictureFromArray(pixels.data(), PICTURE_SIZE, PICTURE_SIZE))
        return false;
    // The same picture as a plain SDL texture in the renderer's own format, with the same
    // filtering and blending.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), PICTURE_SIZE, PICTURE_SIZE, 32, PICTURE_SIZE * 4, SDL_PIXELFORMAT_ABGR8888);
    scene->rawTexture = SDL_CreateTextureFromSurface(scene->renderer, surface);
    SDL_FreeSurface(surface);
    if (!scene->rawTexture)
        return false;
    SDL_SetTextureBlendMode(scene->rawTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scene->rawTexture, SDL_ScaleModeLinear);

    std::mt19937 random(20260612);
    std::uniform_real_distribution<float> xs(0, WIDTH), ys(0, HEIGHT), angles(0, 360);
    for (int i = 0; i < QUADS; ++i)
        scene->placements.push_back({xs(random), ys(random), angles(random)});
    return true;
}

void drawThroughKGraphic()
{
    KGraphic& picture = *scene->picture;
    for (const Placement& placement : scene->placements)
        picture.blitAlphaRectFxF(0, 0, PICTURE_SIZE, PICTURE_SIZE, placement.x, placement.y,
                                 placement.angle, 1, 1);
}

// The best a hand-written renderer does: every quad turned about its centre into one vertex
// array, drawn with one call, as all quads share the texture (cut as the engine cuts them).
void drawThroughRawSdl()
{
    constexpr float HALF = PICTURE_SIZE * 0.5f;
    const float corners[4][2] = {{-HALF, -HALF}, {HALF, -HALF}, {-HALF, HALF}, {HALF, HALF}};
    std::vector<SDL_Vertex>& vertices = scene->vertices;
    vertices.clear();
    for (const Placement& placement : scene->placements) {
        const float c = std::cos(-placement.angle * DEG_TO_RAD);
        const float s = std::sin(-placement.angle * DEG_TO_RAD);
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex vertex;
            vertex.position = {placement.x + HALF + corners[k][0] * c - corners[k][1] * s,
                               placement.y + HALF + corners[k][0] * s + corners[k][1] * c};
            vertex.color = {255, 255, 255, 255};
            vertex.tex_coord = {static_cast<float>(k & 1), static_cast<float>(k >> 1)};
            vertices.push_back(vertex);
        }
    }
    benchsupport::drawQuads(scene->renderer, scene->rawTexture, vertices);
}

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::Comparison comparison{
        "KGraphic / raw SDL", setUpScene,        "cannot set up the window and the picture",
        drawThroughKGraphic,  drawThroughRawSdl, QUADS};
    const int status = benchsupport::runComparison(argc, argv, comparison);
    if (status != 0)
        return status;
    SDL_DestroyTexture(scene->rawTexture);
    scene->picture.reset();
    scene->window.reset();
    delete scene;
    return 0;
}

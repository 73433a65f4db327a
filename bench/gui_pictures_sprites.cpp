// Draws 5,000 sprites from one image map per frame through DOZE::Sprite, and the same cells
// at the same places through raw SDL batched into one geometry call, and prints the ratio.
#include "benchsupport.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozepathnames.h"
#include "dozesprite.h"
#include "spritetoscreen.h"

#include <SDL.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int SPRITES = 5000;
constexpr int WIDTH = 800, HEIGHT = 600;
constexpr double DEG_TO_RAD = 3.14159265358979 / 180;

// One sprite as both sides draw it: its cell's index, its centre in screen pixels and its angle in
// degrees.
struct Placement {
    int cell;
    float x, y, angle;
};

// The sprites and the placements are built together, so the entry at each index in one matches the
// other; the vertices are kept between frames so that clearing them keeps their storage.
struct Scene {
    std::unique_ptr<KWindow> window;
    SDL_Renderer* renderer = nullptr;
    DOZE::ImageMap* map = nullptr;
    SDL_Texture* rawTexture = nullptr;
    std::vector<Placement> placements;
    std::vector<DOZE::Sprite> sprites;
    SpriteToScreen view;
    std::vector<SDL_Vertex> vertices;
};

Scene* scene = nullptr;

bool setUpScene()
{
    DOZE::Manager::finishedLoading = true;
    scene = new Scene;
    if (!benchsupport::openWindow(scene->window, scene->renderer, WIDTH, HEIGHT, "sprites"))
        return false;
    scene->map = DOZE::ImageMaps::get("gui");
    // Stops on an empty map as well, which would otherwise give the cell distribution below an
    // upper bound of -1.
    if (!scene->map || !scene->map->getLoaded() || scene->map->getNumCells() == 0)
        return false;

    // The same picture as a plain SDL texture, with the same filtering and blending.
    const std::string file = DOZE::Pathnames::instance()->getGraphics() + "gui.png";
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    // With stb_image asked for four channels the bytes are red, green, blue, alpha; on a
    // little-endian machine that is the memory order of ABGR8888.
    scene->rawTexture = SDL_CreateTexture(scene->renderer, SDL_PIXELFORMAT_ABGR8888,
                                          SDL_TEXTUREACCESS_STATIC, w, h);
    // The pitch is four bytes per pixel, because stbi_load was asked for four channels whatever
    // the file holds.
    SDL_UpdateTexture(scene->rawTexture, nullptr, pixels, w * 4);
    stbi_image_free(pixels);
    SDL_SetTextureBlendMode(scene->rawTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scene->rawTexture, SDL_ScaleModeLinear);

    // A fixed seed gives every run the same cells, places and angles.
    std::mt19937 random(20260612);
    std::uniform_real_distribution<float> xs(0, WIDTH), ys(0, HEIGHT), angles(0, 360);
    std::uniform_int_distribution<int> cells(0, scene->map->getNumCells() - 1);
    scene->view.set(0, 0, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT);
    for (int i = 0; i < SPRITES; ++i) {
        // A braced initializer evaluates its items left to right, so the draws always happen in
        // this order: cell, x, y, then angle.
        const Placement placement{cells(random), xs(random), ys(random), angles(random)};
        scene->placements.push_back(placement);
        DOZE::Sprite sprite;
        sprite.setImageMap(scene->map);
        sprite.setCell(placement.cell);
        // The raw side draws each quad at its cell's own width and height.
        sprite.setNaturalSize(true);
        sprite.setPos(DOZE::Vector2d(placement.x, placement.y));
        sprite.angle = placement.angle;
        scene->sprites.push_back(sprite);
    }
    return true;
}

void drawSprites()
{
    for (DOZE::Sprite& sprite : scene->sprites)
        sprite.draw(&scene->view);
}

// The best a hand-written renderer does: every sprite's quad turned about its centre into one
// vertex array, drawn with one call, as all cells share the texture (cut as the engine cuts them).
void drawRawSdl()
{
    const float textureWidth = static_cast<float>(scene->map->getWidth());
    const float textureHeight = static_cast<float>(scene->map->getHeight());
    std::vector<SDL_Vertex>& vertices = scene->vertices;
    vertices.clear();
    for (const Placement& placement : scene->placements) {
        const DOZE::Cell& cell = *scene->map->getCell(placement.cell);
        // Corners run top-left, top-right, bottom-left, bottom-right, so k & 1 picks the u column
        // and k >> 1 picks the v row.
        const float halfW = cell.width * 0.5f, halfH = cell.height * 0.5f;
        // The angle is negated, so with screen y pointing down, 90 degrees gives c = 0 and s = -1,
        // and the corner (halfW, -halfH) lands at (x - halfH, y - halfW).
        const float c = static_cast<float>(std::cos(-placement.angle * DEG_TO_RAD));
        const float s = static_cast<float>(std::sin(-placement.angle * DEG_TO_RAD));
        const float corners[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {-halfW, halfH}, {halfW, halfH}};
        const float u[2] = {cell.x1 / textureWidth, cell.x2 / textureWidth};
        const float v[2] = {cell.y1 / textureHeight, cell.y2 / textureHeight};
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex vertex;
            vertex.position = {placement.x + corners[k][0] * c - corners[k][1] * s,
                               placement.y + corners[k][0] * s + corners[k][1] * c};
            vertex.color = {255, 255, 255, 255};
            vertex.tex_coord = {u[k & 1], v[k >> 1]};
            vertices.push_back(vertex);
        }
    }
    // Every quad is four vertices pushed in the corner order above, 20,000 vertices for 5,000
    // sprites.
    benchsupport::drawQuads(scene->renderer, scene->rawTexture, vertices);
}

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::Comparison comparison{
        "sprites / raw SDL", setUpScene, "cannot set up the window and the \"gui\" image map",
        drawSprites,         drawRawSdl, SPRITES};
    const int status = benchsupport::runComparison(argc, argv, comparison);
    // When setup or the run fails, the status is returned before the scene is freed.
    if (status != 0)
        return status;
    // The texture is destroyed while the window made by openWindow still exists, before the window
    // is reset.
    SDL_DestroyTexture(scene->rawTexture);
    DOZE::ImageMaps::deleteInstance();
    scene->window.reset();
    delete scene;
    return 0;
}

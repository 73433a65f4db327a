// A heavy level played by the game window, 600 frames of update and draw, against the same
// bodies stepped in a bare b2World while raw SDL draws the same picture the fastest way SDL 2
// offers: the game window's frame as it stands when the raw side's run starts, its SDL calls
// recorded and drawn again (FrameRecording). Its goo grows and turns as it eats and its
// creatures turn as they drift, so only the game's own calls show what it draws by then.
// Also against a hand-written renderer of the same bodies and pictures with the same HUD (its
// panel, its size text and its growth bar): every visible sprite's quad turned with its body,
// one geometry call per texture (on the software renderer the upright ones copied, see
// benchsupport::drawQuads). Before timing, the game's first frame must show the hand-written
// side's picture outside the goo's and the HUD's boxes (there the raw side draws as much, but
// its own way: the goo as layers of its body picture, the text rendered once through FreeType,
// the growth bar at the goo's ratio from the start). The update alone (the world step,
// contacts, the entities and the cameras) is a benchmark of its own, to be read against the
// 16 ms frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <ft2build.h>
#include <stb_image.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "benchgame.h"
#include "benchsupport.h"
#include "dozecell.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphicprogressbar.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozepathnames.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "framerecording.h"
#include "gamehudwindows.h"
#include "gamelevels.h"
#include "gamewindow.h"
#include "layer.h"
#include "level.h"
#include "levelstatus.h"
#include "physicsadapter.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

namespace {

using benchgame::HEIGHT;
using benchgame::STEP;
using benchgame::WIDTH;
constexpr int GRID = 26;          // creatures on a GRID x GRID grid
constexpr double SPACING = 150.0; // between grid points, sprite units
constexpr int DECORATIONS = 300;
constexpr double ARENA = GRID * SPACING / 2.0 + 200.0;
constexpr int GOO_LAYERS = 8; // the goo's picture: body and head, their shadows, eyes and pupils
constexpr double RADIANS_PER_DEGREE = 3.14159265358979 / 180.0;

// One picture to draw on the raw side: a body (or a still decoration) and its cell.
struct RawSprite {
    b2Body* body;         // null for a decoration
    DOZE::Vector2d pos;   // decorations
    double angle;         // decorations, degrees
    double width, height; // sprite units
    int texture;          // index into the scene's textures
    SDL_FRect source;     // texture pixels
};

// A texture of the raw side and the quads of one frame drawn from it.
struct RawTexture {
    SDL_Texture* texture = nullptr;
    float width = 1, height = 1;
    std::vector<SDL_Vertex> quads;
};

// The raw side's textures, in drawing order: the creatures' sheet (the goo's pictures too),
// the HUD's sheet (its panel and growth bar) and its text.
enum { SPRITES, HUD_PICTURES, HUD_TEXT, TEXTURES };

// A picture of the HUD: where on screen, and from where in its texture.
struct HudPicture {
    SDL_FRect place;
    SDL_FRect source;
};

struct Scene {
    benchgame::GameScene played;
    std::unique_ptr<b2World> bare;
    std::vector<RawSprite> sprites;
    RawTexture textures[TEXTURES];
    std::vector<HudPicture> hud; // the panel, then the growth bar's pieces
    SDL_FRect text{};            // on screen
    SDL_Rect gooBox{}, hudBox{}; // left out of the picture check
    SpriteToScreen view;
    FrameRecording gamePicture; // the game window's frame, drawn again by the raw side
};

Scene* scene = nullptr;

b2Vec2 metres(const DOZE::Vector2d& p)
{
    return b2Vec2(static_cast<float>(p.x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(p.y * PhysicsUnits::SPRITE_TO_METRES));
}

bool makeTexture(int index, const unsigned char* pixels, int w, int h)
{
    RawTexture& raw = scene->textures[index];
    // Streaming, as the engine makes its pictures: on the software renderer its smoothed
    // copies are then sampled alike (benchsupport::drawQuads).
    raw.texture = SDL_CreateTexture(scene->played.renderer, SDL_PIXELFORMAT_ABGR8888,
                                    SDL_TEXTUREACCESS_STREAMING, w, h);
    if (raw.texture == nullptr || SDL_UpdateTexture(raw.texture, nullptr, pixels, w * 4) != 0) {
        return false;
    }
    SDL_SetTextureBlendMode(raw.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raw.texture, SDL_ScaleModeLinear);
    raw.width = static_cast<float>(w);
    raw.height = static_cast<float>(h);
    return true;
}

// The image map's picture file as a plain SDL texture.
bool loadTexture(int index, const std::string& file)
{
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load((DOZE::Pathnames::instance()->getGraphics() + file).c_str(),
                                      &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    const bool made = makeTexture(index, pixels, w, h);
    stbi_image_free(pixels);
    return made;
}

// The text once through FreeType, white on clear, as one texture; its size in width, height.
bool renderText(const std::string& fontFile, int pixelHeight, const std::string& text, int& width,
                int& height)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    bool rendered = FT_New_Face(library, fontFile.c_str(), 0, &face) == 0 &&
                    FT_Set_Pixel_Sizes(face, 0, pixelHeight) == 0;
    if (rendered) {
        const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
        width = 0;
        for (const char c : text) {
            rendered =
                rendered && FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0;
            width += rendered ? static_cast<int>(face->glyph->advance.x >> 6) : 0;
        }
        height = static_cast<int>(face->size->metrics.height >> 6);
        std::vector<unsigned char> pixels(
            static_cast<std::size_t>(std::max(width, 1) * std::max(height, 1)) * 4, 0);
        int pen = 0;
        for (const char c : text) {
            if (!rendered ||
                FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) {
                rendered = false;
                break;
            }
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
                const int y = ascender - face->glyph->bitmap_top + row;
                for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
                    const int x = pen + face->glyph->bitmap_left + column;
                    if (x >= 0 && x < width && y >= 0 && y < height) {
                        unsigned char* pixel =
                            &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                        pixel[0] = pixel[1] = pixel[2] = 255;
                        pixel[3] = std::max(pixel[3], bitmap.buffer[row * bitmap.pitch + column]);
                    }
                }
            }
            pen += static_cast<int>(face->glyph->advance.x >> 6);
        }
        rendered = rendered &&
                   makeTexture(HUD_TEXT, pixels.data(), std::max(width, 1), std::max(height, 1));
    }
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return rendered;
}

// The texture pixels of the cell, and its image map's file in mapFile.
SDL_FRect cellRect(const char* pairName, std::string* mapFile = nullptr)
{
    const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(pairName);
    const DOZE::Cell& cell = *pair->imageMap->getCell(pair->cell);
    if (mapFile != nullptr) {
        *mapFile = pair->imageMap->getFilename();
    }
    return SDL_FRect{static_cast<float>(cell.x1), static_cast<float>(cell.y1),
                     static_cast<float>(cell.x2 - cell.x1), static_cast<float>(cell.y2 - cell.y1)};
}

// The growth bar as its cells show the goo's ratio: the left end, the middle stretched and
// the right end; a bar shorter than its ends shows their facing parts, each end losing half
// the shortfall. False when the bar is missing or its cells lie on another sheet than the
// panel's.
bool addGrowthBar(const LevelStatus& status, const std::string& panelFile)
{
    const DOZE::GraphicProgressBar* bar = nullptr;
    for (const DOZE::Window* child : status.getChildren()) {
        bar = bar != nullptr ? bar : dynamic_cast<const DOZE::GraphicProgressBar*>(child);
    }
    std::string files[3];
    const SDL_FRect left = cellRect("growthbar_progress_bar_left", &files[0]);
    const SDL_FRect middle = cellRect("growthbar_progress_bar_middle", &files[1]);
    const SDL_FRect right = cellRect("growthbar_progress_bar_right", &files[2]);
    if (bar == nullptr || std::any_of(std::begin(files), std::end(files),
                                      [&](const std::string& file) { return file != panelFile; })) {
        return false;
    }
    const float length = std::round(static_cast<float>(bar->getMaxBarWidth() * status.getRatio()));
    const float over = std::max(left.w + right.w - length, 0.0f);
    const float leftShown = std::max(left.w - std::floor(over / 2), 0.0f);
    const float rightShown = std::max(right.w - (over - std::floor(over / 2)), 0.0f);
    const float middleLength = length - leftShown - rightShown;
    const float x = static_cast<float>(bar->getLeft()), y = static_cast<float>(bar->getTop());
    for (const HudPicture& piece :
         {HudPicture{{x, y, leftShown, left.h}, {left.x, left.y, leftShown, left.h}},
          HudPicture{{x + leftShown, y, middleLength, middle.h}, middle},
          HudPicture{{x + length - rightShown, y, rightShown, right.h},
                     {right.x + right.w - rightShown, right.y, rightShown, right.h}}}) {
        if (piece.place.w > 0) {
            scene->hud.push_back(piece);
        }
    }
    return true;
}

// The HUD as the game window shows it: the level status panel, its size text centred at the
// top of the panel, and its growth bar.
bool buildHud()
{
    const LevelStatus* status = scene->played.game->getHud()->getLevelStatus();
    const DOZE::Font* font = DOZE::Fonts::instance()->getFont(3);
    std::string panelFile;
    const SDL_FRect panelSource = cellRect("growthbar_back", &panelFile);
    if (status == nullptr || font == nullptr || !loadTexture(HUD_PICTURES, panelFile + ".png")) {
        return false;
    }
    const float x = static_cast<float>(status->getPixPosX()),
                y = static_cast<float>(status->getPixPosY());
    const SDL_FRect panel{x, y, panelSource.w, panelSource.h};
    scene->hud = {HudPicture{panel, panelSource}};
    int width = 0, height = 0;
    if (!addGrowthBar(*status, panelFile) || !renderText(font->getFontName(), font->getHeightPix(),
                                                         status->getSizeText(), width, height)) {
        return false;
    }
    scene->text = SDL_FRect{std::floor(x + (panel.w - width) / 2), y + 6, static_cast<float>(width),
                            static_cast<float>(height)};
    scene->hudBox =
        SDL_Rect{0, 0, static_cast<int>(x + panel.w) + 4, static_cast<int>(y + panel.h) + 4};
    return true;
}

gametest::StageSpec makeHeavyStage()
{
    std::mt19937 random(27);
    std::uniform_real_distribution<double> jitter(-30.0, 30.0);
    std::uniform_real_distribution<double> place(-ARENA + 100.0, ARENA - 100.0);
    std::uniform_real_distribution<double> crumbArea(300.0, 1500.0);
    std::uniform_real_distribution<double> drift(-0.6, 0.6); // widths per second
    gametest::StageSpec stage;
    stage.name = "heavystage";
    stage.halfSize = ARENA;
    stage.starts = {{DOZE::Vector2d(0, 0), 4000.0}};
    for (int row = 0; row < GRID; ++row) {
        for (int column = 0; column < GRID; ++column) {
            // Draws in a set order (arguments have none): y first, as the level was made.
            const double jitterY = jitter(random);
            const double jitterX = jitter(random);
            const DOZE::Vector2d pos((column - GRID / 2 + 0.5) * SPACING + jitterX,
                                     (row - GRID / 2 + 0.5) * SPACING + jitterY);
            if (pos.getLength() < 250.0) {
                continue; // room around the goo
            }
            const double area = crumbArea(random);
            const double driftY = drift(random);
            const double driftX = drift(random);
            stage.creatures.push_back({"crumb", pos, area, DOZE::Vector2d(driftX, driftY)});
        }
    }
    for (int i = 0; i < DECORATIONS; ++i) {
        const double placeY = place(random);
        const double placeX = place(random);
        stage.decorations.push_back({"rock", DOZE::Vector2d(placeX, placeY), 60.0});
    }
    stage.walls = {{DOZE::Vector2d(0, -ARENA), 2 * ARENA, 40.0},
                   {DOZE::Vector2d(0, ARENA), 2 * ARENA, 40.0},
                   {DOZE::Vector2d(-ARENA, 0), 40.0, 2 * ARENA},
                   {DOZE::Vector2d(ARENA, 0), 40.0, 2 * ARENA}};
    return stage;
}

// The bare side: a body for every entity of the loaded stage, at the same place, angle, size
// and speed, and the four walls; a picture for every entity and decoration.
void buildBareSide()
{
    scene->bare.reset(new b2World(b2Vec2(0.0f, 0.0f)));
    Level* level = scene->played.game->getLevel();
    const SDL_FRect mouse = cellRect("mouse");
    const SDL_FRect rock = cellRect("rock");
    const SDL_FRect gooBody = cellRect("goo_body_0");
    // The decorations lie below the entities.
    for (int i = 0; i < level->getElementEngine()->getNumLayers(); ++i) {
        std::vector<Element*> elements;
        level->getElementEngine()->getLayer(i)->getUnsortedElements(-1000000, -1000000, 1000000,
                                                                    1000000, elements);
        for (Element* element : elements) {
            if (element->getElementType() == Element::TYPE_DECORATION) {
                scene->sprites.push_back(RawSprite{nullptr, element->getPos(), element->getAngle(),
                                                   element->getWidth(), element->getHeight(),
                                                   SPRITES, rock});
            }
        }
    }
    std::vector<boost::shared_ptr<Element>> all;
    level->getElementEngine()->getAllEntities(all);
    std::vector<RawSprite> gooLayers; // over the creatures, as the game draws the goo
    for (const boost::shared_ptr<Element>& element : all) {
        const auto* entity = static_cast<const ElementEntity*>(element.get());
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = metres(entity->getPos());
        def.angle = static_cast<float>(entity->getAngle() * PhysicsUnits::DEGREES_TO_BODY_RADIANS);
        def.angularDamping = 4.0f;
        def.linearVelocity =
            metres(DOZE::Vector2d(entity->getInitialVelX(), entity->getInitialVelY()) *
                   entity->getWidth());
        b2Body* body = scene->bare->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = static_cast<float>(entity->getRadius() * PhysicsUnits::SPRITE_TO_METRES);
        body->CreateFixture(&circle, 1.0f);
        if (entity->getName() == "goo") {
            for (int i = 0; i < GOO_LAYERS; ++i) {
                gooLayers.push_back(RawSprite{body, DOZE::Vector2d(), 0.0, entity->getWidth(),
                                              entity->getWidth(), SPRITES, gooBody});
            }
            const double half = entity->getWidth() / 2;
            const int x = static_cast<int>(scene->view.spriteToScreenX(entity->getPos().x));
            const int y = static_cast<int>(scene->view.spriteToScreenY(entity->getPos().y));
            const int reach = static_cast<int>(scene->view.spriteToScreenWidth(half) * 1.3) + 4;
            scene->gooBox = SDL_Rect{x - reach, y - reach, 2 * reach, 2 * reach};
        } else {
            scene->sprites.push_back(RawSprite{body, DOZE::Vector2d(), 0.0, entity->getWidth(),
                                               entity->getWidth() * mouse.h / mouse.w, SPRITES,
                                               mouse});
        }
    }
    scene->sprites.insert(scene->sprites.end(), gooLayers.begin(), gooLayers.end());
    for (const DOZE::Vector2d& wall : {DOZE::Vector2d(0, -ARENA), DOZE::Vector2d(0, ARENA)}) {
        b2BodyDef def;
        def.position = metres(wall);
        b2PolygonShape box;
        box.SetAsBox(static_cast<float>(ARENA * PhysicsUnits::SPRITE_TO_METRES),
                     static_cast<float>(20.0 * PhysicsUnits::SPRITE_TO_METRES));
        scene->bare->CreateBody(&def)->CreateFixture(&box, 0.0f);
        def.position = metres(DOZE::Vector2d(wall.y, wall.x));
        box.SetAsBox(static_cast<float>(20.0 * PhysicsUnits::SPRITE_TO_METRES),
                     static_cast<float>(ARENA * PhysicsUnits::SPRITE_TO_METRES));
        scene->bare->CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
}

// Adds a quad of width x height screen pixels centred on (x, y), turned by angle degrees.
void addQuad(int texture, float x, float y, float width, float height, double angle,
             const SDL_FRect& source)
{
    RawTexture& raw = scene->textures[texture];
    const float c = static_cast<float>(std::cos(-angle * RADIANS_PER_DEGREE));
    const float s = static_cast<float>(std::sin(-angle * RADIANS_PER_DEGREE));
    const float halfW = width / 2, halfH = height / 2;
    const float corners[4][2] = {
        {-halfW, -halfH}, {halfW, -halfH}, {-halfW, halfH}, {halfW, halfH}};
    const float u[2] = {source.x / raw.width, (source.x + source.w) / raw.width};
    const float v[2] = {source.y / raw.height, (source.y + source.h) / raw.height};
    for (int k = 0; k < 4; ++k) {
        SDL_Vertex vertex;
        vertex.position = {x + corners[k][0] * c - corners[k][1] * s,
                           y + corners[k][0] * s + corners[k][1] * c};
        vertex.color = {255, 255, 255, 255};
        vertex.tex_coord = {u[k & 1], v[k >> 1]};
        raw.quads.push_back(vertex);
    }
}

void addPicture(int texture, const HudPicture& picture)
{
    const SDL_FRect& place = picture.place;
    addQuad(texture, place.x + place.w / 2, place.y + place.h / 2, place.w, place.h, 0.0,
            picture.source);
}

void addSprite(const RawSprite& sprite)
{
    DOZE::Vector2d pos = sprite.pos;
    double angle = sprite.angle;
    if (sprite.body != nullptr) {
        pos = DOZE::Vector2d(sprite.body->GetPosition().x / PhysicsUnits::SPRITE_TO_METRES,
                             sprite.body->GetPosition().y / PhysicsUnits::SPRITE_TO_METRES);
        angle = sprite.body->GetAngle() / PhysicsUnits::DEGREES_TO_BODY_RADIANS;
    }
    const float x = static_cast<float>(scene->view.spriteToScreenX(pos.x));
    const float y = static_cast<float>(scene->view.spriteToScreenY(pos.y));
    const float width = static_cast<float>(scene->view.spriteToScreenWidth(sprite.width));
    const float height = static_cast<float>(scene->view.spriteToScreenWidth(sprite.height));
    const float reach = (width + height) / 2;
    if (x + reach < 0 || x - reach > WIDTH || y + reach < 0 || y - reach > HEIGHT) {
        return;
    }
    addQuad(sprite.texture, x, y, width, height, angle, sprite.source);
}

// One frame of the raw side's pictures: the sprites, then the HUD, one call per texture.
void drawRaw()
{
    for (RawTexture& texture : scene->textures) {
        texture.quads.clear();
    }
    for (const RawSprite& sprite : scene->sprites) {
        addSprite(sprite);
    }
    for (const HudPicture& picture : scene->hud) {
        addPicture(HUD_PICTURES, picture);
    }
    addPicture(HUD_TEXT, HudPicture{scene->text, SDL_FRect{0, 0, scene->text.w, scene->text.h}});
    for (const RawTexture& texture : scene->textures) {
        benchsupport::drawQuads(scene->played.renderer, texture.texture, texture.quads);
    }
}

void drawGame() { DOZE::Manager::instance()->draw(); }

bool setUpScene()
{
    scene = new Scene;
    benchgame::GameScene& played = scene->played;
    if (!benchgame::openGame(played) || !benchgame::writeLevel(played, makeHeavyStage(), "heavy")) {
        return false;
    }
    // The crumbs drift on without braking, on both sides, so that the physics keeps working.
    ElementEntityDefs::instance()->getDefRawPointer("crumb")->setLinearDamping(0.0);
    if (!benchgame::playLevel(played, "heavy") || !loadTexture(SPRITES, "creatures.png") ||
        !buildHud()) {
        return false;
    }
    scene->view.setToCamera(played.game->getSpriteCamera(0), 1.0, 1.0, 0, 0, WIDTH, HEIGHT);
    buildBareSide();
    benchsupport::useRenderer(played.renderer);
    return benchsupport::samePictures(drawGame, drawRaw, {scene->gooBox, scene->hudBox});
}

void gameFrame(benchmark::State& state) { benchgame::runFrames(state, scene->played.renderer); }

// The bare step and a frame of raw SDL drawing per iteration.
void bareFrames(benchmark::State& state, void (*draw)())
{
    SDL_Renderer* renderer = scene->played.renderer;
    for (auto _ : state) {
        scene->bare->Step(STEP, 8, 3);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw();
        SDL_RenderFlush(renderer);
    }
}

void drawGamePicture() { scene->gamePicture.draw(); }

void rawFrame(benchmark::State& state)
{
    scene->gamePicture.record(drawGame);
    bareFrames(state, drawGamePicture);
}

void handWrittenFrame(benchmark::State& state) { bareFrames(state, drawRaw); }

void gameUpdateOnly(benchmark::State& state)
{
    for (auto _ : state) {
        scene->played.game->updateSelf();
    }
}

const int REPETITIONS = benchsupport::runs(5);
const int FRAMES = benchsupport::runs(600, 3);
BENCHMARK(gameFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(rawFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(handWrittenFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS);
BENCHMARK(gameUpdateOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // The game writes its debug file and preferences below the home folder.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatios(
        argc, argv, setUpScene, "scene",
        {{"gameFrame", "rawFrame",
          "game window update+draw / bare step + raw SDL drawing the game's picture (heavy "
          "level, per frame)"},
         {"gameFrame", "handWrittenFrame",
          "game window update+draw / bare step + a hand-written renderer of the bare bodies, the "
          "goo at its first size (per frame)"}});
    if (scene != nullptr) {
        std::printf("the game window's last recorded frame draws %s\n",
                    scene->gamePicture.describe().c_str());
        if (scene->played.game) {
            const boost::shared_ptr<b2World> world =
                scene->played.game->getLevel()->getElementEngine()->getB2World();
            int awake = 0;
            for (const b2Body* body = world->GetBodyList(); body != nullptr;
                 body = body->GetNext()) {
                awake += body->IsAwake() ? 1 : 0;
            }
            std::printf("bare bodies %d, game bodies %d (%d awake), raw sprites %zu, game time "
                        "played %.1f s\n",
                        scene->bare->GetBodyCount(), world->GetBodyCount(), awake,
                        scene->sprites.size(), scene->played.game->getGameTime());
        }
        benchgame::closeGame(scene->played);
        for (const RawTexture& texture : scene->textures) {
            SDL_DestroyTexture(texture.texture);
        }
        delete scene;
    }
    DOZE::Manager::deleteInstance();
    return result;
}

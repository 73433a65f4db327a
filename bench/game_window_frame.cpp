// A heavy level played by the game window, 600 frames of update and draw, against the same
// bodies stepped in a bare b2World with the same pictures drawn through raw SDL (one
// textured quad per visible sprite, as the engine draws them); prints the ratio. The update
// alone (the world step, contacts, the entities and the cameras) is a benchmark of its own,
// to be read against the 16 ms frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "KWindowSDL.h"
#include "benchsupport.h"
#include "dozecell.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozepathnames.h"
#include "dozetimer.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entitycontactrules.h"
#include "gamelevels.h"
#include "gamewindow.h"
#include "layer.h"
#include "level.h"
#include "options.h"
#include "physicsadapter.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

namespace {

constexpr int WIDTH = 800, HEIGHT = 600;
constexpr float STEP = 0.016f;
constexpr int GRID = 26;           // creatures on a GRID x GRID grid
constexpr double SPACING = 150.0;  // between grid points, sprite units
constexpr int DECORATIONS = 300;
constexpr double ARENA = GRID * SPACING / 2.0 + 200.0;
constexpr int GOO_LAYERS = 5;      // the goo's picture: shadow, body, head and two eyes

// One picture to draw on the raw side: a body (or a still decoration) and its cell.
struct RawSprite {
    b2Body* body;              // null for a decoration
    DOZE::Vector2d pos;        // decorations
    double width, height;      // sprite units
    SDL_Texture* texture;
    SDL_FRect source;          // texture pixels
};

struct Scene {
    std::string folder;
    EntityContactRules rules;
    gametest::DefinitionFactory factory;
    std::unique_ptr<GameWindow> game;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<b2World> bare;
    std::vector<RawSprite> sprites;
    std::vector<SDL_Texture*> textures;
    SpriteToScreen view;
};

Scene* scene = nullptr;

b2Vec2 metres(const DOZE::Vector2d& p)
{
    return b2Vec2(static_cast<float>(p.x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(p.y * PhysicsUnits::SPRITE_TO_METRES));
}

// The image map's picture file as a plain SDL texture.
SDL_Texture* loadTexture(const std::string& file)
{
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load((DOZE::Pathnames::instance()->getGraphics() + file).c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(scene->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
    stbi_image_free(pixels);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    scene->textures.push_back(texture);
    return texture;
}

SDL_FRect cellRect(const char* pairName)
{
    const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(pairName);
    const DOZE::Cell& cell = *pair->imageMap->getCell(pair->cell);
    return SDL_FRect{static_cast<float>(cell.x1), static_cast<float>(cell.y1), static_cast<float>(cell.x2 - cell.x1),
                     static_cast<float>(cell.y2 - cell.y1)};
}

bool writeHeavyLevel()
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
            const DOZE::Vector2d pos((column - GRID / 2 + 0.5) * SPACING + jitter(random),
                                     (row - GRID / 2 + 0.5) * SPACING + jitter(random));
            if (pos.getLength() < 250.0) {
                continue; // room around the goo
            }
            stage.creatures.push_back({"crumb", pos, crumbArea(random), DOZE::Vector2d(drift(random), drift(random))});
        }
    }
    for (int i = 0; i < DECORATIONS; ++i) {
        stage.decorations.push_back({"rock", DOZE::Vector2d(place(random), place(random)), 60.0});
    }
    stage.walls = {{DOZE::Vector2d(0, -ARENA), 2 * ARENA, 40.0}, {DOZE::Vector2d(0, ARENA), 2 * ARENA, 40.0},
                   {DOZE::Vector2d(-ARENA, 0), 40.0, 2 * ARENA}, {DOZE::Vector2d(ARENA, 0), 40.0, 2 * ARENA}};
    gametest::MultiSpec multi;
    gametest::StageEntry entry;
    entry.name = stage.name;
    multi.stages = {entry};
    return gametest::writeStage(scene->folder, stage) && gametest::writeMultiLevel(scene->folder, "heavy", multi);
}

// The bare side: a body for every entity of the loaded stage, at the same place, size and
// speed, and the four walls.
void buildBareSide(SDL_Texture* creatures, SDL_Texture* gooBody)
{
    scene->bare.reset(new b2World(b2Vec2(0.0f, 0.0f)));
    Level* level = scene->game->getLevel();
    std::vector<boost::shared_ptr<Element>> all;
    level->getElementEngine()->getAllEntities(all);
    const SDL_FRect mouse = cellRect("mouse");
    const SDL_FRect rock = cellRect("rock");
    for (const boost::shared_ptr<Element>& element : all) {
        const auto* entity = static_cast<const ElementEntity*>(element.get());
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = metres(entity->getPos());
        def.angularDamping = 4.0f;
        def.linearVelocity = metres(DOZE::Vector2d(entity->getInitialVelX(), entity->getInitialVelY()) * entity->getWidth());
        b2Body* body = scene->bare->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = static_cast<float>(entity->getRadius() * PhysicsUnits::SPRITE_TO_METRES);
        body->CreateFixture(&circle, 1.0f);
        const bool goo = entity->getName() == "goo";
        const int layers = goo ? GOO_LAYERS : 1;
        for (int i = 0; i < layers; ++i) {
            scene->sprites.push_back(RawSprite{body, DOZE::Vector2d(), entity->getWidth(), entity->getWidth(),
                                               goo ? gooBody : creatures, goo ? SDL_FRect{0, 0, 128, 128} : mouse});
        }
    }
    for (int i = 0; i < level->getElementEngine()->getNumLayers(); ++i) {
        std::vector<Element*> elements;
        level->getElementEngine()->getLayer(i)->getUnsortedElements(-1000000, -1000000, 1000000, 1000000, elements);
        for (Element* element : elements) {
            if (element->getElementType() == Element::TYPE_DECORATION) {
                scene->sprites.push_back(RawSprite{nullptr, element->getPos(), element->getWidth(), element->getHeight(),
                                                   creatures, rock});
            }
        }
    }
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
    const SpriteCamera* camera = scene->game->getSpriteCamera(0);
    scene->view.setToCamera(camera, 1.0, 1.0, 0, 0, WIDTH, HEIGHT);
}

bool setUpScene()
{
    DOZE::Timer::dt = STEP;
    DOZE::Timer::fdt = STEP;
    scene = new Scene;
    scene->folder = std::string(std::getenv("HOME")) + "/levels/";
    std::filesystem::create_directories(scene->folder + "multilevels");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    Options* options = Options::instance();
    options->setWidth(WIDTH);
    options->setHeight(HEIGHT);
    DOZE::Manager::createKWindow();
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->initRun();
    scene->renderer = static_cast<KWindowSDL*>(manager->getWindow())->getSDLRenderer();
    if (scene->renderer == nullptr) {
        return false;
    }

    ElementEntityDefs::setTables({&gametest::picturedDefinitionTable});
    ContactRules::install(&scene->rules);
    EntityRecordFactory::install(&scene->factory);
    if (!writeHeavyLevel()) {
        return false;
    }
    // The crumbs drift on without braking, on both sides, so that the physics keeps working.
    ElementEntityDefs::instance()->getDefRawPointer("crumb")->setLinearDamping(0.0);
    scene->game.reset(new GameWindow());
    scene->game->setLevelsFolder(scene->folder);
    manager->addWindow(scene->game.get());
    if (!scene->game->loadLevel("heavy", 1, 1, false)) {
        return false;
    }
    for (const char* map : {"goobody", "goofeatures", "creatures"}) {
        DOZE::ImageMaps::get(map)->setNeeded(true);
    }
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
    scene->game->setPaused(false);

    SDL_Texture* creatures = loadTexture("creatures.png");
    SDL_Texture* gooBody = loadTexture("goobody.jpg");
    if (creatures == nullptr || gooBody == nullptr) {
        return false;
    }
    buildBareSide(creatures, gooBody);
    return true;
}

void drawRawSprite(const RawSprite& sprite)
{
    const DOZE::Vector2d pos =
        sprite.body != nullptr
            ? DOZE::Vector2d(sprite.body->GetPosition().x / PhysicsUnits::SPRITE_TO_METRES,
                             sprite.body->GetPosition().y / PhysicsUnits::SPRITE_TO_METRES)
            : sprite.pos;
    const float x = static_cast<float>(scene->view.spriteToScreenX(pos.x));
    const float y = static_cast<float>(scene->view.spriteToScreenY(pos.y));
    const float halfW = static_cast<float>(scene->view.spriteToScreenWidth(sprite.width) * 0.5);
    const float halfH = static_cast<float>(scene->view.spriteToScreenWidth(sprite.height) * 0.5);
    if (x + halfW < 0 || x - halfW > WIDTH || y + halfH < 0 || y - halfH > HEIGHT) {
        return;
    }
    int textureWidth = 1, textureHeight = 1;
    SDL_QueryTexture(sprite.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float u1 = sprite.source.x / textureWidth, u2 = (sprite.source.x + sprite.source.w) / textureWidth;
    const float v1 = sprite.source.y / textureHeight, v2 = (sprite.source.y + sprite.source.h) / textureHeight;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex vertices[4] = {{{x - halfW, y - halfH}, white, {u1, v1}},
                                    {{x + halfW, y - halfH}, white, {u2, v1}},
                                    {{x - halfW, y + halfH}, white, {u1, v2}},
                                    {{x + halfW, y + halfH}, white, {u2, v2}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(scene->renderer, sprite.texture, vertices, 4, indices, 6);
}

void gameFrame(benchmark::State& state)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (auto _ : state) {
        manager->update();
        DOZE::Timer::dt = STEP;
        manager->draw();
        SDL_RenderFlush(scene->renderer);
    }
}

void rawFrame(benchmark::State& state)
{
    for (auto _ : state) {
        scene->bare->Step(STEP, 8, 3);
        SDL_SetRenderDrawColor(scene->renderer, 128, 128, 128, 255);
        SDL_RenderClear(scene->renderer);
        for (const RawSprite& sprite : scene->sprites) {
            drawRawSprite(sprite);
        }
        SDL_RenderFlush(scene->renderer);
    }
}

void gameUpdateOnly(benchmark::State& state)
{
    for (auto _ : state) {
        scene->game->updateSelf();
    }
}

const int REPETITIONS = benchsupport::runs(5);
const int FRAMES = benchsupport::runs(600, 3);
BENCHMARK(gameFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(rawFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(gameUpdateOnly)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // The game writes its debug file and preferences below the home folder.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "scene", "gameFrame", "rawFrame",
        "game window update+draw / bare step + raw SDL draw (heavy level, per frame)");
    if (scene != nullptr) {
        if (scene->game) {
            const boost::shared_ptr<b2World> world = scene->game->getLevel()->getElementEngine()->getB2World();
            int awake = 0;
            for (const b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
                awake += body->IsAwake() ? 1 : 0;
            }
            std::printf("bare bodies %d, game bodies %d (%d awake), raw sprites %zu, game time played %.1f s\n",
                        scene->bare->GetBodyCount(), world->GetBodyCount(), awake, scene->sprites.size(),
                        scene->game->getGameTime());
            DOZE::Manager::instance()->removeWindow(scene->game.get());
            scene->game.reset();
        }
        for (SDL_Texture* texture : scene->textures) {
            SDL_DestroyTexture(texture);
        }
        EntityRecordFactory::install(nullptr);
        ContactRules::install(nullptr);
        delete scene;
    }
    DOZE::Manager::deleteInstance();
    return result;
}

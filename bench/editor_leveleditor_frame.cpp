// One level editor frame (update and draw) of a level of 2,000 elements against one game
// window frame of the same level, side by side in one run: the editor shows the level
// through its own camera, placed where the game's camera looks, so both draw the same view.
// Prints the ratio (editor / game).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "benchsupport.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elemententitydefs.h"
#include "entitycontactrules.h"
#include "gamelevels.h"
#include "gamewindow.h"
#include "KWindowSDL.h"
#include "level.h"
#include "leveleditor.h"
#include "options.h"
#include "spritecamera.h"

namespace {

constexpr int WIDTH = 800, HEIGHT = 600;
constexpr float STEP = 0.016f;
constexpr int CREATURES = 1700;
constexpr int DECORATIONS = 300;
constexpr double ARENA = 3200.0;
const char* const STAGE = "editorstage";
const char* const LEVEL = "editorlevel";

struct Scene {
    std::string folder;
    EntityContactRules rules;
    gametest::DefinitionFactory factory;
    std::unique_ptr<GameWindow> game;
    std::unique_ptr<LevelEditor> editor;
    SDL_Renderer* renderer = nullptr;
};

Scene* scene = nullptr;

bool writeLevel()
{
    std::mt19937 random(46);
    std::uniform_real_distribution<double> place(-ARENA + 100.0, ARENA - 100.0);
    std::uniform_real_distribution<double> area(300.0, 1500.0);
    gametest::StageSpec stage;
    stage.name = STAGE;
    stage.halfSize = ARENA;
    stage.starts = {{DOZE::Vector2d(0, 0), 4000.0}};
    while (static_cast<int>(stage.creatures.size()) < CREATURES) {
        const DOZE::Vector2d pos(place(random), place(random));
        if (pos.getLength() > 250.0) // room around the goo
            stage.creatures.push_back({"crumb", pos, area(random)});
    }
    for (int i = 0; i < DECORATIONS; ++i)
        stage.decorations.push_back({"rock", DOZE::Vector2d(place(random), place(random)), 60.0});
    gametest::MultiSpec multi;
    gametest::StageEntry entry;
    entry.name = stage.name;
    multi.stages = {entry};
    return gametest::writeStage(scene->folder, stage) &&
           gametest::writeMultiLevel(scene->folder, LEVEL, multi);
}

bool setUpScene()
{
    DOZE::Timer::dt = STEP;
    DOZE::Timer::fdt = STEP;
    scene = new Scene;
    scene->folder = std::string(std::getenv("HOME")) + "/levels/";
    std::filesystem::create_directories(scene->folder + "multilevels");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    Options* options = Options::instance();
    options->setWidth(WIDTH);
    options->setHeight(HEIGHT);
    DOZE::Manager::createKWindow();
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->initRun();
    scene->renderer = static_cast<KWindowSDL*>(manager->getWindow())->getSDLRenderer();
    if (scene->renderer == nullptr)
        return false;

    ElementEntityDefs::setTables({&gametest::picturedDefinitionTable});
    ContactRules::install(&scene->rules);
    EntityRecordFactory::install(&scene->factory);
    if (!writeLevel())
        return false;
    scene->game.reset(new GameWindow());
    scene->game->setLevelsFolder(scene->folder);
    manager->addWindow(scene->game.get());
    if (!scene->game->loadLevel(LEVEL, 1, 1, false))
        return false;
    scene->game->setPaused(false);

    scene->editor.reset(new LevelEditor());
    scene->editor->setLevelsFolder(scene->folder);
    scene->editor->setEditableAssetsFolder(scene->folder);
    scene->editor->loadLevel(STAGE);
    scene->editor->setVisible(false);
    manager->addWindow(scene->editor.get());
    for (const char* map : {"goo", "creatures"})
        DOZE::ImageMaps::get(map)->setNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
    // Both windows hold the whole level.
    std::vector<boost::shared_ptr<Element>> entities;
    if (scene->editor->getElementEngine() != nullptr)
        scene->editor->getElementEngine()->getAllEntities(entities);
    return static_cast<int>(entities.size()) >= CREATURES;
}

// Shows one of the two windows; the manager then updates and draws only it.
void show(DOZE::Window* shown, DOZE::Window* hidden)
{
    hidden->setVisible(false);
    shown->setVisible(true);
    shown->setAlwaysActive(true);
}

void runFrames(benchmark::State& state)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (auto _ : state) {
        manager->update();
        DOZE::Timer::dt = STEP;
        manager->draw();
        SDL_RenderFlush(scene->renderer);
    }
}

void editorFrame(benchmark::State& state)
{
    show(scene->editor.get(), scene->game.get());
    // The game's view, so that both draw the same part of the level.
    const SpriteCamera* gameCamera = scene->game->getSpriteCamera(0);
    SpriteCamera* camera = scene->editor->getSpriteCamera();
    camera->setPos(gameCamera->getPos());
    camera->setZoom(gameCamera->getZoom());
    camera->setDesiredZoom(gameCamera->getZoom());
    runFrames(state);
}

void gameFrame(benchmark::State& state)
{
    show(scene->game.get(), scene->editor.get());
    runFrames(state);
}

const int REPETITIONS = benchsupport::runs(5);
const int FRAMES = benchsupport::runs(300, 3);
BENCHMARK(editorFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(gameFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // The game writes its debug file and preferences below the home folder.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "scene", "editorFrame", "gameFrame",
        "level editor update+draw / game window update+draw (2,000 elements, per frame)");
    if (scene != nullptr) {
        DOZE::Manager* manager = DOZE::Manager::instance();
        if (scene->editor) {
            // The editor writes its camera records into the scratch home.
            manager->removeWindow(scene->editor.get());
            scene->editor.reset();
        }
        if (scene->game) {
            manager->removeWindow(scene->game.get());
            scene->game.reset();
        }
        EntityRecordFactory::install(nullptr);
        ContactRules::install(nullptr);
        delete scene;
        scene = nullptr;
    }
    DOZE::Manager::deleteInstance();
    return result;
}

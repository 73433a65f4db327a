/*
 * Plays a level in the real game window through the GUI manager, so benchmarks measure whole
 * frames. openGame must come first: it fixes the frame step, creates the manager's window and
 * installs the test definitions, rules and factory that the other functions rely on. writeLevel
 * puts a one-stage multilevel on disk, and playLevel loads it into a fresh game window added to
 * the manager. runFrames then drives update and draw per iteration, and closeGame undoes the
 * window and the installs.
 */
#include "benchgame.h"

#include <cstdlib>
#include <filesystem>

#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozetimer.h"
#include "elemententitydefs.h"
#include "KWindowSDL.h"
#include "options.h"

namespace benchgame {

bool openGame(GameScene& scene)
{
    // Both the integer and the float step fields get the same fixed 0.016 s, so the first frame
    // steps like every later one.
    DOZE::Timer::dt = STEP;
    DOZE::Timer::fdt = STEP;
    // HOME must be set here, since the getenv result goes straight into a std::string.
    scene.folder = std::string(std::getenv("HOME")) + "/levels/";
    std::filesystem::create_directories(scene.folder + "multilevels");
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
    scene.renderer = static_cast<KWindowSDL*>(manager->getWindow())->getSDLRenderer();
    if (scene.renderer == nullptr) {
        return false;
    }
    ElementEntityDefs::setTables({&gametest::picturedDefinitionTable});
    ContactRules::install(&scene.rules);
    EntityRecordFactory::install(&scene.factory);
    return true;
}

bool writeLevel(const GameScene& scene, const gametest::StageSpec& stage, const std::string& level)
{
    gametest::MultiSpec multi;
    gametest::StageEntry entry;
    entry.name = stage.name;
    multi.stages = {entry};
    return gametest::writeStage(scene.folder, stage) &&
           gametest::writeMultiLevel(scene.folder, level, multi);
}

bool playLevel(GameScene& scene, const std::string& level)
{
    // Any game window from an earlier play is deleted by this reset, so closeGame, which also
    // takes it out of the manager, belongs between plays.
    scene.game.reset(new GameWindow());
    scene.game->setLevelsFolder(scene.folder);
    DOZE::Manager::instance()->addWindow(scene.game.get());
    if (!scene.game->loadLevel(level, 1, 1, false)) {
        return false;
    }
    // Pictures load only after the level has loaded, so the creatures map is marked needed and
    // loaded in one pass.
    loadPictures();
    scene.game->setPaused(false);
    return true;
}

void loadPictures()
{
    DOZE::ImageMaps::get("creatures")->setNeeded(true); // the goo's pictures too
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
}

void runFrames(benchmark::State& state, SDL_Renderer* renderer)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (auto _ : state) {
        manager->update();
        // Set back after each update, so every frame steps by STEP whatever the update left in dt.
        DOZE::Timer::dt = STEP;
        manager->draw();
        SDL_RenderFlush(renderer);
    }
}

void closeGame(GameScene& scene)
{
    if (scene.game) {
        DOZE::Manager::instance()->removeWindow(scene.game.get());
        scene.game.reset();
    }
    // Uninstalled because the rules and factory live in the scene; once the scene is gone, the
    // installs would otherwise still point at them.
    EntityRecordFactory::install(nullptr);
    ContactRules::install(nullptr);
}

} // namespace benchgame

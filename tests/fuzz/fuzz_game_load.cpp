// Loads an arbitrary multilevel file into the game window for play, as a downloaded or edited
// level reaches it (the loader is src/game/gamewindow/gamewindowload.cpp), and plays a few
// frames of what loads. The first byte chooses the players (one or two), the time mode and the
// deadly flag; the rest is the multilevel file. Its stages may name the two small stages "a"
// and "b" of the fuzzer's folder (goo starts for one and two players, creatures, a wall and a
// decoration). Seeds: seeds/fuzz_game_load.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "dozetimer.h"
#include "elemententitydefs.h"
#include "entitycontactrules.h"
#include "fuzzsupport.h"
#include "gamelevels.h"
#include "gamewindow.h"
#include "options.h"
#include "scriptmanager.h"

#include <lua.hpp>

namespace {

constexpr int FRAMES = 14;

gametest::StageSpec stage(const std::string& name, double creatureX)
{
    gametest::StageSpec spec;
    spec.name = name;
    spec.halfSize = 800.0;
    gametest::GooStartSpec single{DOZE::Vector2d(0, 0), 400.0};
    gametest::GooStartSpec first{DOZE::Vector2d(-60, 0), 400.0, false, true, false};
    gametest::GooStartSpec second{DOZE::Vector2d(60, 0), 400.0, false, false, true};
    spec.starts = {single, first, second};
    spec.creatures = {gametest::Creature("crumb", DOZE::Vector2d(creatureX, 40), 100.0),
                      gametest::Creature("cat", DOZE::Vector2d(-creatureX, -200), 900.0,
                                         DOZE::Vector2d(0.5, 0)),
                      gametest::Creature("gem", DOZE::Vector2d(0, 150), 50.0)};
    spec.walls = {{DOZE::Vector2d(300, 300), 80.0, 40.0}};
    spec.decorations = {{"rock", DOZE::Vector2d(-300, 300), 60.0}};
    return spec;
}

// The installed world and the folder with the two stages, made once per process.
const std::string& levelsFolder()
{
    static EntityContactRules rules;
    static gametest::DefinitionFactory factory;
    static const std::string folder = [] {
        DOZE::Timer::dt = 0.016;
        Options::instance();
        ElementEntityDefs::setTables({&gametest::testDefinitionTable});
        ContactRules::install(&rules);
        EntityRecordFactory::install(&factory);
        const std::string made = fuzz::scratchFolder() + "levels/";
        std::filesystem::create_directories(made + "multilevels");
        gametest::writeStage(made, stage("a", 120));
        gametest::writeStage(made, stage("b", -90));
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string& folder = levelsFolder();
    const int players = 1 + (data[0] & 1);
    const int timeMode = (data[0] >> 1) & 1;
    const bool deadly = (data[0] & 4) != 0;
    fuzz::writeFile(folder + "multilevels/fuzz.xml", data + 1, size - 1);

    std::unique_ptr<GameWindow> game(new GameWindow());
    game->setLevelsFolder(folder);
    game->readNumberOfSubLevels("fuzz", timeMode, players, deadly);
    if (game->loadLevel("fuzz", timeMode, players, deadly)) {
        for (int frame = 0; frame < FRAMES; ++frame) {
            game->updateSelf();
        }
    }
    game.reset();
    // The window's withdrawn script bindings are garbage now: collected here, so that an input
    // leaves as much memory as it found and libFuzzer's leak check runs only after a real leak.
    lua_gc(ScriptManager::instance()->getScript(), LUA_GCCOLLECT, 0);
    return 0;
}

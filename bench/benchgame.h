// What the benchmarks that play a level in the game window share: the program's window
// without vertical sync, the pictured test definitions with their contact rules and record
// factory, a one-stage level written below the scratch home and played by a game window, and
// frames run through the GUI manager.
#ifndef BENCHGAME_H
#define BENCHGAME_H

#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <SDL.h>

#include "entitycontactrules.h"
#include "gamelevels.h"
#include "gamewindow.h"

namespace benchgame {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr float STEP = 0.016f;

struct GameScene {
    // The levels folder, below HOME.
    std::string folder;
    EntityContactRules rules;
    gametest::DefinitionFactory factory;
    std::unique_ptr<GameWindow> game;
    SDL_Renderer* renderer = nullptr;
};

// Fixes the frame step, makes the levels folder, opens the manager's window (WIDTH x HEIGHT,
// vertical sync off) and installs the definitions, the rules and the factory. False when the
// window or its renderer cannot be made.
bool openGame(GameScene& scene);
// Writes the stage and a multilevel of that one stage named level; false on failure.
bool writeLevel(const GameScene& scene, const gametest::StageSpec& stage, const std::string& level);
// Plays the level in a new game window added to the manager, its pictures loaded; false
// when the level does not load.
bool playLevel(GameScene& scene, const std::string& level);
// Loads the image maps of the test definitions' pictures.
void loadPictures();
// One update and draw of the manager's visible windows per iteration.
void runFrames(benchmark::State& state, SDL_Renderer* renderer);
// Takes the game window out of the manager and uninstalls the rules and the factory.
void closeGame(GameScene& scene);

} // namespace benchgame

#endif // BENCHGAME_H

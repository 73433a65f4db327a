/*
 * Finds the game that answers a world object: the level's engine's game first, then the installed
 * one, and last a static game that serves no role, so a reference is always returned.
 */
#include "gamewindowservices.h"

#include "elementengine.h"
#include "level.h"

namespace {

// What answers while no game is installed.
class NoGame : public GameWindowServices {
public:
    NoGame() : GameWindowServices(Roles{nullptr, nullptr, nullptr, nullptr, nullptr}) {}
};

} // namespace

const GameWindowServices& GameWindowServices::running()
{
    // Built on first use and kept to program end, so the reference handed out never dangles.
    static const NoGame none;
    const GameWindowServices* game = get();
    return game != nullptr ? *game : none;
}

const GameWindowServices& GameWindowServices::of(const Level* level)
{
    const ElementEngine* engine = level != nullptr ? level->getElementEngine() : nullptr;
    const GameWindowServices* game = engine != nullptr ? engine->getGameWindow() : nullptr;
    return game != nullptr ? *game : running();
}

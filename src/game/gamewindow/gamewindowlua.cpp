// The level scripts' globals of the game window.
#include "gamewindow.h"

#include <lua.hpp>

#include "controllergreygoo.h"
#include "dozeinput.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "gamescreens.h"
#include "level.h"
#include "multilevel.h"
#include "musicsystem.h"
#include "options.h"
#include "scriptmanager.h"

namespace {

// Each script name is bound to the member that handles it, and the same table goes to both
// registerMembers and withdrawMembers, so a name added here is registered and withdrawn together.
// The script name "setRepeatSameSong" calls luaRepeatSameSong.
const ScriptMemberEntry<GameWindow> GAME_WINDOW_MEMBERS[] = {
    {"nextInMultiLevel", &GameWindow::luaNextInMultiLevel},
    {"startOnSubLevel", &GameWindow::luaStartOnSubLevel},
    {"setTipTitle", &GameWindow::luaSetTipTitle},
    {"setTipText", &GameWindow::luaSetTipText},
    {"setTipImage", &GameWindow::luaSetTipImage},
    {"activateTipWindow", &GameWindow::luaActivateTipWindow},
    {"getNumPlayers", &GameWindow::luaGetNumPlayers},
    {"get2PlayerControl", &GameWindow::luaGet2PlayerControl},
    {"addAllowedSong", &GameWindow::luaAddAllowedSong},
    {"setRepeatSameSong", &GameWindow::luaRepeatSameSong},
    {"isLevelDeadly", &GameWindow::luaIsLevelDeadly},
    {"setNextLevelTriggerArea", &GameWindow::luaSetNextLevelTriggerArea},
};

// The text at stack position 1; "" when it is no text or number.
std::string textArgument(lua_State* state)
{
    // lua_tolstring turns a number argument into its text in place on the stack and yields null
    // for nil, booleans, tables and other types, so those arrive as an empty string.
    const char* text = lua_tolstring(state, 1, nullptr);
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

void GameWindow::registerScriptFunctions()
{
    ScriptManager* scripts = ScriptManager::instance();
    scripts->registerMembers(this, GAME_WINDOW_MEMBERS);
    scripts->setGameWindow(this);
}

void GameWindow::withdrawScriptFunctions()
{
    // instance() is only reached once the manager is known to exist, so withdrawing after the
    // manager has gone does nothing.
    if (ScriptManager::instanceExists()) {
        ScriptManager* scripts = ScriptManager::instance();
        scripts->withdrawMembers(this, GAME_WINDOW_MEMBERS);
        scripts->setGameWindow(nullptr);
    }
}

int GameWindow::luaNextInMultiLevel(lua_State*)
{
    // A script-driven stage change carries no minimum creature area, sets no display area at once,
    // keeps the computed goo positions and, because keepResumePoint is false, records the new
    // stage as the resume point.
    nextInMultiLevel(0.0, false, false, DOZE::Vector2d(), false);
    return 0;
}

int GameWindow::luaStartOnSubLevel(lua_State* state)
{
    startOnSubLevel(textArgument(state));
    return 0;
}

int GameWindow::luaSetTipTitle(lua_State* state)
{
    DOZE::service<GameScreens>().setTipTitle(textArgument(state));
    return 0;
}

int GameWindow::luaSetTipText(lua_State* state)
{
    DOZE::service<GameScreens>().setTipText(textArgument(state));
    return 0;
}

int GameWindow::luaSetTipImage(lua_State* state)
{
    DOZE::service<GameScreens>().setTipImage(textArgument(state));
    return 0;
}

int GameWindow::luaActivateTipWindow(lua_State*)
{
    DOZE::service<GameScreens>().showTipWindow();
    // The window's own flag is set alongside the screen's tip window, and relative mouse input is
    // turned off while the tip is shown.
    tipVisible = true;
    DOZE::Input::instance()->setUseRelativeMouse(false);
    return 0;
}

int GameWindow::luaGetNumPlayers(lua_State* state)
{
    // One result is left on the Lua stack.
    lua_pushinteger(state, numPlayers);
    return 1;
}

int GameWindow::luaGet2PlayerControl(lua_State* state)
{
    // The argument is rounded, so 0.6 picks player 1 (the second goo's control); a non-number
    // reads as 0. A negative value gives the all-devices name, and any value above 1 matches no
    // branch, so an empty string is returned.
    const int player = DOZE::roundToInt(lua_tonumberx(state, 1, nullptr));
    std::string device;
    if (player < 0) {
        device = ControllerGreyGoo::inputDeviceIntToString(ControllerGreyGoo::DEVICE_ALL);
    } else if (player == 0) {
        device = ControllerGreyGoo::inputDeviceIntToString(Options::instance()->getTwoPlayerGoo1Control());
    } else if (player == 1) {
        device = ControllerGreyGoo::inputDeviceIntToString(Options::instance()->getTwoPlayerGoo2Control());
    }
    lua_pushstring(state, device.c_str());
    return 1;
}

int GameWindow::luaAddAllowedSong(lua_State* state)
{
    // Without a multilevel the song is silently ignored.
    if (multiLevel) {
        multiLevel->addAllowedSong(MusicSystem::songStringToInt(textArgument(state)));
    }
    return 0;
}

int GameWindow::luaRepeatSameSong(lua_State* state)
{
    // lua_toboolean treats only nil and false as false, so a script passing 0 turns repeating on.
    MusicSystem::instance()->setRepeatSameSong(lua_toboolean(state, 1) != 0);
    return 0;
}

int GameWindow::luaIsLevelDeadly(lua_State* state)
{
    lua_pushboolean(state, deadly ? 1 : 0);
    return 1;
}

int GameWindow::luaSetNextLevelTriggerArea(lua_State* state)
{
    if (level != nullptr) {
        // A non-number argument reads as 0; without a current stage the call does nothing.
        level->setTriggerArea(lua_tonumberx(state, 1, nullptr));
    }
    return 0;
}

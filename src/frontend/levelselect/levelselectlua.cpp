// The level selection's script function.
#include "levelselect.h"

#include "scriptarguments.h"
#include "scriptmanager.h"

#include <lua.hpp>

namespace {

// Binds the script name "loadLevel" to luaLoadLevel on whichever LevelSelect registers the table.
const ScriptMemberEntry<LevelSelect> LEVEL_SELECT_FUNCTIONS[] = {
    {"loadLevel", &LevelSelect::luaLoadLevel},
};

} // namespace

void LevelSelect::bindScriptFunctions() { ScriptManager::instance()->registerMembers(this, LEVEL_SELECT_FUNCTIONS); }

void LevelSelect::withdrawScriptFunctions()
{
    // Skipped when no script manager instance exists.
    if (ScriptManager::instanceExists())
        ScriptManager::instance()->withdrawMembers(this, LEVEL_SELECT_FUNCTIONS);
}

// Always returns zero results. Only a true boolean as the second argument marks the level deadly,
// so a value such as 1 does not. The level starts with the page's current time mode and player
// count.
int LevelSelect::luaLoadLevel(lua_State* state)
{
    if (!isVisible() || lua_type(state, 1) != LUA_TSTRING) {
        ScriptManager::instance()->tellCaller(
            isVisible() ? "loadLevel did nothing: it takes a level's name"
                        : "loadLevel did nothing: the level selection is not shown");
        return 0;
    }
    const bool deadly = lua_isboolean(state, 2) && lua_toboolean(state, 2) != 0;
    setTransitionToLevel(ScriptArguments::text(state, 1), timeMode, numPlayers, deadly, this);
    return 0;
}

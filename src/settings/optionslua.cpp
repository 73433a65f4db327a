// The options' script functions, registered as globals by registerLuaGlobals.
#include "options.h"

#include <algorithm>

#include <lua.hpp>

#include "dozebramblesteamworks.h"
#include "dozelanguages.h"
#include "dozemanager.h"

namespace {

// Lua booleans are ints, so true maps to 1 and false to 0.
void pushBoolean(lua_State* state, bool value)
{
    lua_pushboolean(state, value ? 1 : 0);
}

} // namespace

// Whole numbers go to scripts as Lua integers, so that they print without a fraction.
int Options::luaGetWidth(lua_State* state)
{
    lua_pushinteger(state, width);
    return 1;
}

int Options::luaGetHeight(lua_State* state)
{
    lua_pushinteger(state, height);
    return 1;
}

int Options::luaSetMusicVolume(lua_State* state)
{
    // Held to 0..1 like the saved option; a value that is no number is ignored.
    const double volume = lua_tonumber(state, 1);
    // lua_isnumber also accepts numeric strings such as "0.7", which lua_tonumber converts. The
    // self-comparison is false only for NaN, so NaN is dropped before the clamp. For example, 1.7
    // stores 1.0 and -0.2 stores 0.0.
    if (lua_isnumber(state, 1) && volume == volume) {
        musicVolume = std::clamp(volume, 0.0, 1.0);
    }
    // Pushes nothing, so the script sees no results.
    return 0;
}

int Options::luaGetMusicVolume(lua_State* state)
{
    lua_pushnumber(state, musicVolume);
    return 1;
}

int Options::luaGetEffectiveControlMethod(lua_State* state)
{
    // The temporary string lives until the end of this statement, and lua_pushstring copies it, so
    // the pointer is used only while it is valid.
    lua_pushstring(state, controlMethodIntToString(getEffectiveControlMethod()).c_str());
    return 1;
}

int Options::luaGetControlMethod(lua_State* state)
{
    lua_pushstring(state, controlMethodIntToString(controlMethod).c_str());
    return 1;
}

int Options::luaSetControlMethod(lua_State* state)
{
    // lua_isstring is true for numbers as well, so 3 arrives as the name "3". Any name the lookup
    // table lacks gives CONTROL_ACCELEROMETER rather than an error.
    const char* const name = lua_isstring(state, 1) ? lua_tostring(state, 1) : "";
    controlMethod = controlMethodStringToInt(name);
    return 0;
}

int Options::luaIsDownloadable(lua_State* state)
{
    // Fixed answer, whatever the device.
    pushBoolean(state, true);
    return 1;
}

int Options::luaIsIOS(lua_State* state)
{
    pushBoolean(state, false);
    return 1;
}

int Options::luaIsSteamDeck(lua_State* state)
{
    // Asked without making the manager, which would open the game window.
    const DOZE::BrambleSteamworks* const storefront =
        DOZE::Manager::instanceExists() ? DOZE::Manager::instance()->getBrambleSteamworks()
                                        : nullptr;
    // The short-circuit keeps isSteamDeck from being called when there is no manager or no
    // storefront object.
    pushBoolean(state, storefront && storefront->isSteamDeck());
    return 1;
}

int Options::luaIsIPad(lua_State* state)
{
    pushBoolean(state, isIPad());
    return 1;
}

int Options::luaIsIPhone(lua_State* state)
{
    pushBoolean(state, isIPodIPhone());
    return 1;
}

int Options::luaIs0_5DeviceByWindowSize(lua_State* state)
{
    // Reads a static member of the manager class, so no manager instance is needed.
    pushBoolean(state, DOZE::Manager::is0_5DeviceByWindowSize);
    return 1;
}

int Options::luaIsThreeFingerTapPauseOnlyMode(lua_State* state)
{
    pushBoolean(state, isThreeFingerTapPauseOnlyMode());
    return 1;
}

int Options::luaIsJapanese(lua_State* state)
{
    pushBoolean(state, DOZE::Languages::instance()->useJapaneseFont());
    return 1;
}

int Options::luaIsInternational(lua_State* state)
{
    pushBoolean(state, DOZE::Languages::instance()->useInternationalFont());
    return 1;
}

int Options::luaIsFrench(lua_State* state)
{
    pushBoolean(state, DOZE::Languages::instance()->getCurrentLanguage() == DOZE::Languages::FRENCH);
    return 1;
}

int Options::luaIsSplitScreen(lua_State* state)
{
    // The in-game flag, not the saved choice from the settings window.
    pushBoolean(state, splitScreen);
    return 1;
}

int Options::luaGetNumLevelsPlayed(lua_State* state)
{
    lua_pushinteger(state, numLevelsPlayed);
    return 1;
}

namespace {

using OptionsLuaMethod = int (Options::*)(lua_State*);

// Pairs a script global's name with the member binding it runs on the singleton.
struct OptionsLuaGlobal {
    const char* name;
    OptionsLuaMethod method;
};

// In registration order.
const OptionsLuaGlobal OPTIONS_LUA_GLOBALS[] = {
    {"getWidth", &Options::luaGetWidth},
    {"getHeight", &Options::luaGetHeight},
    {"setMusicVolume", &Options::luaSetMusicVolume},
    {"getMusicVolume", &Options::luaGetMusicVolume},
    {"getEffectiveControlMethod", &Options::luaGetEffectiveControlMethod},
    {"getControlMethod", &Options::luaGetControlMethod},
    {"setControlMethod", &Options::luaSetControlMethod},
    {"isDownloadable", &Options::luaIsDownloadable},
    {"isIOS", &Options::luaIsIOS},
    {"isSteamDeck", &Options::luaIsSteamDeck},
    {"isIPad", &Options::luaIsIPad},
    {"isIPhone", &Options::luaIsIPhone},
    {"is0_5DeviceByWindowSize", &Options::luaIs0_5DeviceByWindowSize},
    {"isThreeFingerTapPauseOnlyMode", &Options::luaIsThreeFingerTapPauseOnlyMode},
    {"isJapanese", &Options::luaIsJapanese},
    {"isInternational", &Options::luaIsInternational},
    {"isFrench", &Options::luaIsFrench},
};

// Calls the binding whose table index is the closure's first upvalue on the singleton.
int dispatchOptionsGlobal(lua_State* state)
{
    // The upvalue holds the entry's position in OPTIONS_LUA_GLOBALS, set at registration.
    const lua_Integer index = lua_tointeger(state, lua_upvalueindex(1));
    // The singleton is looked up on every call, not at registration, so a closure always reaches
    // whichever instance exists when the script calls it.
    return (Options::instance()->*OPTIONS_LUA_GLOBALS[index].method)(state);
}

} // namespace

void Options::registerLuaGlobals(lua_State* state)
{
    // Counting from 0 in table order makes each closure's upvalue equal its entry's index, which
    // dispatchOptionsGlobal relies on.
    lua_Integer index = 0;
    for (const OptionsLuaGlobal& global : OPTIONS_LUA_GLOBALS) {
        lua_pushinteger(state, index++);
        // Pops the integer and leaves a closure that carries it as upvalue 1.
        lua_pushcclosure(state, dispatchOptionsGlobal, 1);
        // Pops the closure into the global of that name, replacing any earlier global of the same
        // name.
        lua_setglobal(state, global.name);
    }
}

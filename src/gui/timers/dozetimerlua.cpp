// The frame clock's script functions.
#include "dozetimer.h"

#include <lua.hpp>

namespace DOZE {

namespace {

// Smaller speeds asked by a script are ignored.
constexpr double MIN_SCRIPT_SPEED = 1e-8;

} // namespace

int Timer::luaGetDeltaT(lua_State* state)
{
    lua_pushnumber(state, instance()->getDeltaT());
    return 1;
}

int Timer::luaGetSpeed(lua_State* state)
{
    lua_pushnumber(state, instance()->getSpeed());
    return 1;
}

int Timer::luaSetSpeed(lua_State* state)
{
    // A missing or non-number argument reads as 0 and changes nothing; no error is raised.
    const double newSpeed = lua_tonumber(state, 1);
    if (newSpeed >= MIN_SCRIPT_SPEED)
        instance()->setSpeed(newSpeed);
    return 0;
}

} // namespace DOZE

/*
 * Wraps the maths and text helpers for Lua scripts: each reads its arguments from the stack, calls
 * the helper and pushes the single result.
 */
#include "dozeluafunctions.h"

#include <lua.hpp>

#include "dozemath.h"
#include "dozetext.h"

namespace DOZE {

namespace {

double numberArgument(lua_State* state, int index)
{
    // lua_tonumber gives 0 for a value that is not a number and cannot be converted to one.
    return lua_tonumber(state, index);
}

int roundedArgument(lua_State* state, int index)
{
    // Rounds half up: 2.5 gives 3 and -2.5 gives -2.
    return roundToInt(numberArgument(state, index));
}

} // namespace

int luaRandomInt(lua_State* state)
{
    lua_pushinteger(state, randomInt(roundedArgument(state, 1), roundedArgument(state, 2)));
    // The Lua C API returns the number of results pushed, here one.
    return 1;
}

int luaRandomDouble(lua_State* state)
{
    lua_pushnumber(state, randomDouble(numberArgument(state, 1), numberArgument(state, 2)));
    return 1;
}

int luaDistanceBetweenPoints(lua_State* state)
{
    lua_pushnumber(state, distanceBetweenPoints(numberArgument(state, 1), numberArgument(state, 2),
                                                numberArgument(state, 3), numberArgument(state, 4)));
    return 1;
}

int luaIntToFrancs(lua_State* state)
{
    lua_pushstring(state, intToFrancs(roundedArgument(state, 1)).c_str());
    return 1;
}

int luaIntToCommaString(lua_State* state)
{
    lua_pushstring(state, intToCommaString(roundedArgument(state, 1)).c_str());
    return 1;
}

} // namespace DOZE

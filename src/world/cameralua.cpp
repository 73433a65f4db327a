// The window camera's script bindings.
#include "camera.h"

#include <lua.hpp>

int Camera::luaSetCameraTo(lua_State* state)
{
    // lua_tonumberx yields 0 for a missing or non-numeric argument.
    setCameraTo(lua_tonumberx(state, 1, nullptr), lua_tonumberx(state, 2, nullptr));
    return 0;
}

int Camera::luaGetCameraPos(lua_State* state)
{
    // Reports pos, the centre that moves and pans change.
    lua_pushnumber(state, pos.x);
    lua_pushnumber(state, pos.y);
    return 2;
}

int Camera::luaPanCameraTo(lua_State* state)
{
    const DOZE::Vector2d destination(lua_tonumberx(state, 1, nullptr),
                                     lua_tonumberx(state, 2, nullptr));
    // The result of panCameraTo is dropped: a call during a pan does nothing and the script is not
    // told.
    panCameraTo(destination, lua_tonumberx(state, 3, nullptr), lua_toboolean(state, 4) != 0);
    return 0;
}

int Camera::luaStopCameraPan(lua_State*)
{
    stopCameraPan();
    return 0;
}

int Camera::luaIsPanning(lua_State* state)
{
    // Converts the flag into Lua's integer boolean.
    lua_pushboolean(state, isPanning() ? 1 : 0);
    return 1;
}

int Camera::luaMoveCameraToDest(lua_State*)
{
    moveCameraToDest();
    return 0;
}

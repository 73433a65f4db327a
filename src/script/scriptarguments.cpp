#include "scriptarguments.h"

#include <lua.hpp>

#include "dozemath.h"

namespace ScriptArguments {

double number(lua_State* state, int index) { return lua_tonumber(state, index); }

int rounded(lua_State* state, int index) { return DOZE::roundToInt(number(state, index)); }

int truncated(lua_State* state, int index) { return DOZE::truncateToInt(number(state, index)); }

bool hasNumber(lua_State* state, int index) { return lua_isnumber(state, index) != 0; }

std::string text(lua_State* state, int index)
{
    // Only texts and numbers: lua_tolstring converts a number in place, which is harmless
    // for an argument slot, and gives null for every other type.
    std::size_t length = 0;
    const char* const chars = lua_isstring(state, index) ? lua_tolstring(state, index, &length)
                                                         : nullptr;
    return chars != nullptr ? std::string(chars, length) : std::string();
}

bool flag(lua_State* state, int index) { return lua_toboolean(state, index) != 0; }

} // namespace ScriptArguments

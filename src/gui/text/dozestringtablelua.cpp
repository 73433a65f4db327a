// The string table's script function.
#include "dozestringtable.h"

#include <lua.hpp>

namespace DOZE {

// Stack position i + 1 fills texts[i], so the key comes first; absent positions report LUA_TNONE
// and stay empty, and lua_tostring turns a number argument into a string on the stack itself.
int StringTable::luaGetString(lua_State* state)
{
    std::string texts[1 + MAX_ARGUMENTS];
    for (int i = 0; i <= static_cast<int>(MAX_ARGUMENTS); ++i) {
        const int type = lua_type(state, i + 1);
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            texts[i] = lua_tostring(state, i + 1);
        }
    }
    const std::string text = getString(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    lua_pushstring(state, text.c_str());
    return 1;
}

} // namespace DOZE

/*
 * Gives the script tests a fresh temporary scripts folder, a file writer, a Lua evaluator that
 * turns a chunk's first result into text, and builders for character and key events.
 */
#include "scripttestsupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <lua.hpp>

namespace scripttest {

std::string makeFolder()
{
    const char* const tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own buffer is
    // passed.
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/scriptXXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        throw std::runtime_error("no temporary folder");
    // The trailing slash lets callers append a file name directly.
    return pattern + "/";
}

void writeFile(const std::string& path, const std::string& contents)
{
    // Binary mode writes bytes such as a dumped chunk unchanged. The temporary stream closes the
    // file at the end of the statement.
    std::ofstream(path, std::ios::binary) << contents;
}

std::string evaluate(lua_State* state, const std::string& chunk)
{
    // Restoring this top on both paths leaves any values the caller had pushed untouched.
    const int top = lua_gettop(state);
    if (luaL_loadstring(state, chunk.c_str()) != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK) {
        const std::string message = lua_tostring(state, -1);
        lua_settop(state, top);
        // Both compile and run failures come back as text with an "error: " prefix, so a test can
        // tell them apart from real results.
        return "error: " + message;
    }
    std::string result;
    switch (lua_type(state, -1)) {
    case LUA_TNIL: result = "nil"; break;
    case LUA_TBOOLEAN: result = lua_toboolean(state, -1) ? "true" : "false"; break;
    case LUA_TNUMBER:
    // Numbers keep Lua's own formatting, so a float reads "5.0" and an integer "2".
    case LUA_TSTRING: result = lua_tostring(state, -1); break;
    // Other types give only their type name, such as "function" or "table".
    default: result = luaL_typename(state, -1); break;
    }
    lua_settop(state, top);
    return result;
}

DOZE::DEvent charEvent(char c)
{
    // Only the type and the character are set; every other field keeps its default.
    DOZE::DEvent e;
    e.type = DOZE::DEvent::TYPE_CHAR;
    e.character = c;
    return e;
}

DOZE::DEvent keyEvent(int key)
{
    DOZE::DEvent e;
    e.type = DOZE::DEvent::TYPE_KEY_DOWN;
    e.key = key;
    return e;
}

} // namespace scripttest

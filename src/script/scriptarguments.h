#ifndef SCRIPTARGUMENTS_H
#define SCRIPTARGUMENTS_H

#include <string>

struct lua_State;

// How bindings read their arguments: by position, never raising a Lua error.
namespace ScriptArguments {

// A number, or a text that converts to one; anything else (nil, missing) reads as 0.
double number(lua_State* state, int index);
// The number rounded half up: floor(x + 0.5), held to the int range.
int rounded(lua_State* state, int index);
// The number truncated toward zero, held to the int range.
int truncated(lua_State* state, int index);
// True when the argument is a number or a text that converts to one.
bool hasNumber(lua_State* state, int index);
// A text, or a number as its text; anything else reads as "".
std::string text(lua_State* state, int index);
// nil, false and a missing argument are false; everything else is true.
bool flag(lua_State* state, int index);

} // namespace ScriptArguments

#endif

#ifndef DOZE_LUAFUNCTIONS_H
#define DOZE_LUAFUNCTIONS_H

struct lua_State;

// Script functions over the numeric and text helpers, registered by the script host under
// their names without "lua". Non-number arguments count as 0; each returns one value.
namespace DOZE {

// randomInt(lo, hi): lo and hi rounded half up; lo .. hi - 1, lo for equal bounds.
int luaRandomInt(lua_State* state);
// randomDouble(lo, hi).
int luaRandomDouble(lua_State* state);
// distanceBetweenPoints(x1, y1, x2, y2).
int luaDistanceBetweenPoints(lua_State* state);
// intToFrancs(n), n rounded half up.
int luaIntToFrancs(lua_State* state);
// intToCommaString(n), n rounded half up.
int luaIntToCommaString(lua_State* state);

} // namespace DOZE

#endif

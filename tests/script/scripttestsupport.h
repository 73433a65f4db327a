#ifndef SCRIPTTESTSUPPORT_H
#define SCRIPTTESTSUPPORT_H

#include <string>

#include "dozedevent.h"

struct lua_State;

namespace scripttest {

// A new empty folder under the test's temporary folder, ending with a slash.
std::string makeFolder();
void writeFile(const std::string& path, const std::string& contents);
// Runs the chunk on the state (unprotected by the game's handler) and gives its one result
// as text: "nil", "true"/"false", texts as they are and numbers as Lua prints them.
std::string evaluate(lua_State* state, const std::string& chunk);
DOZE::DEvent charEvent(char c);
DOZE::DEvent keyEvent(int key);

} // namespace scripttest

#endif

#ifndef SCRIPTBINDING_H
#define SCRIPTBINDING_H

#include <cstddef>

struct lua_State;

// The two forms of a script binding: a plain C function, and a member function of one
// program object called through lua_StateMemberDispatcher<T>. A binding reads its
// arguments by position (missing numbers read as 0, missing texts as ""), never raises a
// Lua error, and returns the number of results it pushed.
using ScriptFunction = int (*)(lua_State*);

// One entry of a plain set: the global's name and its function.
struct ScriptFunctionEntry {
    const char* name;
    ScriptFunction function;
};

// One entry of a member set: the global's name and the member called on the bound object.
template <class T>
struct ScriptMemberEntry {
    const char* name;
    int (T::*function)(lua_State*);
};

// The record behind a member binding, kept by Lua as the closure's one upvalue (a full
// userdata without metatable). The object is not owned.
template <class T>
struct lua_StateMemberBinding {
    T* object;
    int (T::*function)(lua_State*);
};

// The record of the running member closure.
void* scriptBindingRecord(lua_State* state);

// The C function behind every member binding of class T: calls the record's member on the
// record's object with the caller's stack (arguments at 1 and up) and returns its result.
// A record whose object was withdrawn does nothing.
template <class T>
int lua_StateMemberDispatcher(lua_State* state)
{
    const auto* binding = static_cast<const lua_StateMemberBinding<T>*>(scriptBindingRecord(state));
    if (binding->object == nullptr)
        return 0;
    return (binding->object->*binding->function)(state);
}

#endif

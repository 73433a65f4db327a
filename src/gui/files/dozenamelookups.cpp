/*
 * Holds the single lookup listener in a function-local static, built on first use; report forwards
 * to it only while one is set, and setListener replaces it.
 */
#include "dozenamelookups.h"

namespace DOZE
{

namespace
{

NameLookups::Listener& listener()
{
    static NameLookups::Listener current;
    return current;
}

// In the order of NameLookups::Kind.
const char* const KIND_NAMES[NameLookups::NUM_KINDS] = {
    "imagemap", "cell",   "animation", "sound",      "loopsound", "string",
    "chunkedimage", "script", "entitydef", "multilevel", "level",
};

} // namespace

void NameLookups::setListener(Listener newListener)
{
    listener() = std::move(newListener);
}

bool NameLookups::isListening()
{
    return static_cast<bool>(listener());
}

void NameLookups::report(Kind kind, const std::string& name, bool found)
{
    if (listener())
        listener()(kind, name, found);
}

const char* NameLookups::kindName(Kind kind)
{
    // A kind outside the table, NUM_KINDS included, yields an empty string instead of reading past
    // the array.
    return kind >= 0 && kind < NUM_KINDS ? KIND_NAMES[kind] : "";
}

} // namespace DOZE

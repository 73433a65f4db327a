/*
 * Appends reply pieces to one string and refuses any piece that would pass the cap; dividing the
 * room left keeps size × count from overflowing.
 */
#include "dozehttprequestretrievestring.h"

namespace DOZE {

HttpRequestRetrieveString::HttpRequestRetrieveString(std::size_t maxBytes) : maxBytes(maxBytes) {}

bool HttpRequestRetrieveString::addCharacters(const void* data, std::size_t size, std::size_t count)
{
    if (size != 0 && count > (maxBytes - text.size()) / size)
        return false;
    text.append(static_cast<const char*>(data), size * count);
    return true;
}

} // namespace DOZE

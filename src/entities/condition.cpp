/*
 * Maps the area-condition words to codes and back, and tests a code against two actual areas.
 */
#include "condition.h"

#include "elemententity.h"

namespace {

// The index of each word is its Code value, which both converters rely on.
const char* const CONDITION_WORDS[] = {"none", "all", "smaller", "smallerequal", "larger",
                                       "largerequal"};
constexpr int CONDITION_COUNT = static_cast<int>(sizeof CONDITION_WORDS / sizeof CONDITION_WORDS[0]);

} // namespace

bool Condition::conditionMet(int condition, const ElementEntity* self, const ElementEntity* other)
{
    // Compares actual areas, not radii or widths.
    return conditionMet(condition, self->getActualArea(), other->getActualArea());
}

bool Condition::conditionMet(int condition, double selfArea, double otherArea)
{
    switch (condition) {
    case ALL: return true;
    // For example, with self 10 and other 4 the other is smaller, so this gives true.
    case SMALLER: return selfArea > otherArea;
    case SMALLER_EQUAL: return selfArea >= otherArea;
    case LARGER: return otherArea > selfArea;
    case LARGER_EQUAL: return otherArea >= selfArea;
    default: return false;
    }
}

// The match is exact and case-sensitive, so "Smaller" or "" gives NONE.
int Condition::stringToIntCondition(const std::string& word)
{
    for (int code = 0; code < CONDITION_COUNT; ++code) {
        if (word == CONDITION_WORDS[code]) {
            return code;
        }
    }
    return NONE;
}

std::string Condition::intToStringCondition(int code)
{
    // Both 0 and out-of-range codes give "none".
    return code > NONE && code < CONDITION_COUNT ? CONDITION_WORDS[code] : CONDITION_WORDS[NONE];
}

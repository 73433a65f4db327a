#ifndef CONDITION_H
#define CONDITION_H

#include <string>

class ElementEntity;

// The area conditions of reaction rules and affect lists, tested on the actual areas of the
// entity that holds the rule (self) and the entity it meets (other).
class Condition {
public:
    enum Code {
        NONE = 0,          // never
        ALL = 1,           // always
        SMALLER = 2,       // other < self
        SMALLER_EQUAL = 3, // other <= self
        LARGER = 4,        // other > self
        LARGER_EQUAL = 5   // other >= self
    };

    // Codes outside 0..5 are never met.
    static bool conditionMet(int condition, const ElementEntity* self, const ElementEntity* other);
    static bool conditionMet(int condition, double selfArea, double otherArea);
    // The exact words "none" .. "largerequal"; any other word gives NONE.
    static int stringToIntCondition(const std::string& word);
    // The word of codes 1..5; "none" for any other code.
    static std::string intToStringCondition(int code);
};

#endif

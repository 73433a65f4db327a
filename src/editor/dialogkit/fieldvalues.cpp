#include "fieldvalues.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dozetextinput.h"

namespace fieldvalues {

namespace {

std::string shown(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// The text as a number of the rule's type; false when it is not one.
bool parse(const std::string& text, bool whole, double& value)
{
    // Only what a number field lets through reaches strtod: no words such as "inf".
    const char* const allowed = whole ? "0123456789+-" : "0123456789+-.eE";
    if (text.find_first_not_of(allowed) != std::string::npos)
        return false;
    const char* const start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    return end == start + text.size();
}

} // namespace

std::string check(const DOZE::TextInput& field, const Rule& rule, double& value)
{
    const std::string& text = field.getText();
    double number = 0.0;
    // An emptied field reads as 0.
    if (!text.empty() && !parse(text, rule.whole, number))
        return rule.name + " must be a number";
    if (rule.whole && (number < INT_MIN || number > INT_MAX))
        return rule.name + " must be a whole number from " +
               std::to_string(rule.bound == ANY_VALUE ? INT_MIN : 0) + " to " +
               std::to_string(INT_MAX);
    // Past the type's range ("1e999" reads as infinite): the range it must keep to, unless
    // the bound below already refuses it.
    if (!(std::fabs(number) <= rule.largest) && (number > 0.0 || rule.bound == ANY_VALUE)) {
        const std::string largest = shown(rule.largest);
        switch (rule.bound) {
        case ANY_VALUE:
            return rule.name + " must be a number from -" + largest + " to " + largest;
        case NOT_NEGATIVE:
            return rule.name + " must be a number from 0 to " + largest;
        case ABOVE_MINIMUM:
            return rule.name + " must be a number above " + shown(rule.minimum) + " and at most " +
                   largest;
        case FROM_0_TO_1:
            break;
        }
    }
    switch (rule.bound) {
    case ANY_VALUE:
        break;
    case NOT_NEGATIVE:
        if (number < 0.0)
            return rule.name + " must not be negative";
        break;
    case ABOVE_MINIMUM:
        if (!(number > rule.minimum))
            return rule.name + " must be above " + shown(rule.minimum);
        break;
    case FROM_0_TO_1:
        if (number < 0.0 || number > 1.0)
            return rule.name + " must be from 0 to 1";
        break;
    }
    value = number;
    return std::string();
}

std::string check(const DOZE::TextInput& field, const Rule& rule)
{
    double value = 0.0;
    return check(field, rule, value);
}

std::string finite(const DOZE::TextInput& field, const std::string& what, double& value)
{
    return check(field, Rule{what}, value);
}

std::string above(const DOZE::TextInput& field, const std::string& what, double& value,
                  double minimum)
{
    return check(field, Rule{what, false, ABOVE_MINIMUM, minimum}, value);
}

} // namespace fieldvalues

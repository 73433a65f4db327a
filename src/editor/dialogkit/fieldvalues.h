#ifndef FIELDVALUES_H
#define FIELDVALUES_H

#include <cfloat>
#include <string>

namespace DOZE {
class TextInput;
}

// Checks of what the user typed into an editor dialog's number field, before a dialog
// takes it. Each gives the refusal to show, naming the field ("Area must be above 0"), or
// an empty string when the value holds, and the value read.
namespace fieldvalues {

// What a number field may hold besides its type's range.
enum Bound {
    ANY_VALUE,
    // Sizes, counts, times and ranges.
    NOT_NEGATIVE,
    // Scales and areas: above Rule::minimum.
    ABOVE_MINIMUM,
    // Colour components and opacities.
    FROM_0_TO_1
};

// One number field as the user sees it: its name in refusals, whether it holds a 32-bit
// int (else a double, or a float where largest says so) and what its value may be.
struct Rule {
    std::string name;
    bool whole = false;
    Bound bound = ANY_VALUE;
    double minimum = 0.0;
    // The largest magnitude the stored type holds (FLT_MAX for a float).
    double largest = DBL_MAX;
};

// The whole text is one number of the rule's type: a sign and digits, for a double also a
// point and an exponent ("1e3"); an empty field reads as 0. Other characters, parts of a
// number ("-", "1e"), numbers too large for the type ("1e999", "99999999999") and values
// outside the rule's bound are refused.
std::string check(const DOZE::TextInput& field, const Rule& rule, double& value);
std::string check(const DOZE::TextInput& field, const Rule& rule);

// check with a double of any finite value.
std::string finite(const DOZE::TextInput& field, const std::string& what, double& value);
// check with a double above minimum.
std::string above(const DOZE::TextInput& field, const std::string& what, double& value,
                  double minimum = 0.0);

} // namespace fieldvalues

#endif

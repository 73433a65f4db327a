#ifndef FIELDVALUES_H
#define FIELDVALUES_H

#include <string>

namespace DOZE {
class TextInput;
}

// Checks of what the user typed into an editor dialog's number field, before a dialog
// takes it. Each gives the refusal to show ("Area must be above 0") or an empty string when
// the value holds, and the value read.
namespace fieldvalues {

// The whole text is one finite number: a sign, digits, a point and an exponent ("1e3"); an
// empty field reads as 0. Other characters, parts of a number ("-", "1e") and numbers too
// large for a double are refused.
std::string finite(const DOZE::TextInput& field, const std::string& what, double& value);
// finite, and above minimum (0 unless told).
std::string above(const DOZE::TextInput& field, const std::string& what, double& value,
                  double minimum = 0.0);

} // namespace fieldvalues

#endif

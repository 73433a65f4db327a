#include "fieldvalues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dozetextinput.h"

namespace fieldvalues {

std::string finite(const DOZE::TextInput& field, const std::string& what, double& value)
{
    const std::string& text = field.getText();
    if (text.empty()) {
        // An emptied field reads as 0.
        value = 0.0;
        return std::string();
    }
    const char* const start = text.c_str();
    char* end = nullptr;
    // Only what a number field lets through reaches strtod: no words such as "inf".
    const bool characters = text.find_first_not_of("0123456789+-.eE") == std::string::npos;
    const double number = characters ? std::strtod(start, &end) : 0.0;
    if (!characters || end != start + text.size() || !std::isfinite(number))
        return what + " must be a number";
    value = number;
    return std::string();
}

std::string above(const DOZE::TextInput& field, const std::string& what, double& value,
                  double minimum)
{
    std::string refusal = finite(field, what, value);
    if (refusal.empty() && !(value > minimum)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", minimum);
        refusal = what + " must be above " + shown;
    }
    return refusal;
}

} // namespace fieldvalues

/*
 * Turns a length in metres into display text. metersToDisplay scans the unit table from the
 * largest threshold down and passes the first unit the length reaches to metersUnitDisplay. That
 * method scales the length to the unit, formats it to three significant digits and appends the
 * string-table text for the unit.
 */
#include "unitconverter.h"

#include <cstdio>

#include "dozesingleton.h"
#include "dozestringtable.h"

const std::array<UnitConverter::Unit, UnitConverter::NUM_UNITS> UnitConverter::UNITS = {{
    {1e-12, "picometers"},
    {1e-9, "nanometers"},
    {1e-6, "micrometers"},
    {0.001, "millimeters"},
    {0.01, "centimeters"},
    {1.0, "meters"},
    {1000.0, "kilometers"},
    {1e6, "megameters"},
    {1e9, "gigameters"},
    {1.496e11, "astronomicalunit"},
    {1.496e14, "kiloastronomicalunit"},
    {3.086e16, "parsec"},
    {3.086e19, "kiloparsec"},
    {3.086e22, "megaparsec"},
    {3.086e25, "gigaparsec"},
    {3.086e28, "teraparsec"},
    {3.086e31, "petaparsec"},
    {3.086e34, "exaparsec"},
}};

DOZE_DEFINE_SINGLETON(UnitConverter)

std::string UnitConverter::metersToDisplay(double meters, bool abbreviated) const
{
    // Example: 999.6 m reaches 1000 × 0.9995 = 999.5, so it prints as "1" with the kilometres text
    // rather than as 1e+03 metres.
    for (auto unit = UNITS.rbegin(); unit != UNITS.rend(); ++unit) {
        if (meters >= unit->threshold * REACH_FACTOR) {
            return metersUnitDisplay(meters, unit->threshold, unit->name, abbreviated);
        }
    }
    // NaN fails every comparison and also ends here.
    return "0";
}

std::string UnitConverter::metersUnitDisplay(double meters, double unitThreshold,
                                             const std::string& unitName,
                                             bool abbreviated) const
{
    const std::string unitText =
        DOZE::StringTable::instance()->getString(unitName + (abbreviated ? "_abr" : "_full"));
    char number[32];
    // Example: 1500 m under the kilometre threshold gives 1.5 and prints "1.5".
    std::snprintf(number, sizeof number, "%.3g", meters / unitThreshold);
    return std::string(number) + (abbreviated ? "" : " ") + unitText;
}

/*
 * Checks how lengths in meters become display text: every unit has a full and an abbreviated
 * string in the string table, a length shows in the largest unit it reaches, and tiny, zero or
 * negative lengths show a bare 0. Expected texts are built from the same table, so the checks hold
 * whatever words it uses.
 */
#include <gtest/gtest.h>

#include "dozestringtable.h"
#include "unitconverter.h"

namespace {

std::string unitText(const std::string& unit, bool abbreviated)
{
    // Looks up the unit's text under its name plus "_abr" or "_full".
    return DOZE::StringTable::instance()->getString(unit + (abbreviated ? "_abr" : "_full"));
}

TEST(UnitConverterTest, EveryUnitHasBothTexts)
{
    const char* const units[] = {"picometers", "nanometers", "micrometers", "millimeters",
                                 "centimeters", "meters", "kilometers", "megameters",
                                 "gigameters", "astronomicalunit", "kiloastronomicalunit",
                                 "parsec", "kiloparsec", "megaparsec", "gigaparsec",
                                 "teraparsec", "petaparsec", "exaparsec"};
    for (const char* unit : units) {
        for (const char* form : {"_full", "_abr"}) {
            EXPECT_TRUE(DOZE::StringTable::instance()->stringExists(std::string(unit) + form))
                << unit << form;
        }
    }
}

TEST(UnitConverterTest, LengthsShowInTheLargestUnitReached)
{
    struct Case {
        double meters;
        std::string number;
        std::string unit;
    };
    // Rounding happens before the unit is chosen: 999.5 m rounds to 1000 m and shows as 1
    // kilometers, 0.9995 m reaches 1 meters, and 1e40 m, past the last unit, prints in exponent
    // form.
    const Case cases[] = {
        {999.4, "999", "meters"},
        {999.5, "1", "kilometers"},
        {0.5, "50", "centimeters"},
        {0.0099, "9.9", "millimeters"},
        {1.0, "1", "meters"},
        {0.9995, "1", "meters"},
        {1e-12, "1", "picometers"},
        {123456.0, "123", "kilometers"},
        {2.992e11, "2", "astronomicalunit"},
        {3.086e16, "1", "parsec"},
        {1e40, "3.24e+05", "exaparsec"},
    };
    const UnitConverter& converter = *UnitConverter::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meters);
        EXPECT_EQ(converter.metersToDisplay(c.meters, false), c.number + " " + unitText(c.unit, false));
        // The abbreviated text has no space between the number and the unit.
        EXPECT_EQ(converter.metersToDisplay(c.meters, true), c.number + unitText(c.unit, true));
    }
}

TEST(UnitConverterTest, TooSmallLengthsShowZero)
{
    const UnitConverter& converter = *UnitConverter::instance();
    for (const double meters : {1e-13, 0.0, -5.0}) {
        EXPECT_EQ(converter.metersToDisplay(meters, false), "0");
        EXPECT_EQ(converter.metersToDisplay(meters, true), "0");
    }
    // Deletes the converter singleton after the last test that uses it.
    UnitConverter::deleteInstance();
}

} // namespace

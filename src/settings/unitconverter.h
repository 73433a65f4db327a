#ifndef UNITCONVERTER_H
#define UNITCONVERTER_H

#include <array>
#include <string>

// Shows a length in metres as a three-significant-digit number with the largest unit it
// reaches, from picometres to exaparsecs. Unit names are string-table keys; the text shown is
// the entry of name + "_full" or name + "_abr".
class UnitConverter {
public:
    static constexpr int NUM_UNITS = 18;
    // A length switches to the next unit once it would print as 1e+03 in the smaller one.
    static constexpr double REACH_FACTOR = 0.9995;

    static UnitConverter* instance();
    static void deleteInstance();

    UnitConverter(const UnitConverter&) = delete;
    UnitConverter& operator=(const UnitConverter&) = delete;

    // "0" below the smallest unit (zero and negative lengths included).
    std::string metersToDisplay(double meters, bool abbreviated) const;
    // Abbreviated: number and unit text joined; full: with one blank between.
    std::string metersUnitDisplay(double meters, double unitThreshold,
                                  const std::string& unitName, bool abbreviated) const;

private:
    struct Unit {
        double threshold; // metres
        const char* name;
    };
    static const std::array<Unit, NUM_UNITS> UNITS;
    static UnitConverter* pinstance;

    UnitConverter() = default;
    ~UnitConverter() = default;
};

#endif

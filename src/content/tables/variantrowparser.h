#ifndef VARIANTROWPARSER_H
#define VARIANTROWPARSER_H

#include <string>

#include "variantplan.h"
#include "variantrow.h"

// Reads a VariantRow (notation in variantrow.h) into a VariantPlan. Keys and category names
// are words of letters, digits and underscores; numbers are plain decimals; condition and
// reaction codes lie in 0..5. Names are only read here, never looked up.
class VariantRowParser {
public:
    // True and the plan filled when the row is well formed; else false, the plan
    // unspecified and error naming the cell and the text at fault.
    static bool parse(const VariantRow& row, VariantPlan& plan, std::string& error);
};

#endif

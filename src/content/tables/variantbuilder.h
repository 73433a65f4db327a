#ifndef VARIANTBUILDER_H
#define VARIANTBUILDER_H

#include <cstddef>
#include <string>

#include "variantrow.h"

class ElementEntityDefs;

// Builds the level variants of one definition table from its rows (notation: variantrow.h),
// in row order, into the registry under construction. Each row runs, in this order: the
// base looked up; a copy of it, named and marked as taking its base's intersection values
// (tablerecipe::newVariant); the display key; the settings, the reactions and the
// controllers in cell order (each controller set up before addController); then
// computeInitialVars, the tally call and addDef (tablerecipe::registerPrototype).
// The display key, settings, reactions and controllers write separate parts of the variant,
// so rows first written with another order among them build the same variant here.
//
// Bad rows never half-build a variant:
// - a malformed row is skipped, with one line naming it and the fault in the debug log;
// - a row whose base is not registered stops the table: the log names the table, the row
//   and the missing key, and every later row and requireBase of this builder does nothing.
//
// Usage, in a table function:
//   VariantBuilder builder(*defs, "elementEntityDefsInit6");
//   builder.build(ROWS);
class VariantBuilder {
public:
    // table names the table in log lines. The registry must outlive the builder.
    VariantBuilder(ElementEntityDefs& registry, const std::string& table);

    VariantBuilder(const VariantBuilder&) = delete;
    VariantBuilder& operator=(const VariantBuilder&) = delete;

    void build(const VariantRow& row);
    void build(const VariantRow* rows, std::size_t count);
    template <std::size_t N>
    void build(const VariantRow (&rows)[N])
    {
        build(rows, N);
    }

    // For a step of the table made without a row (such as a registry builder call): true
    // when the table still runs and key is registered; else false, and a missing key stops
    // the table as a row's missing base does.
    bool requireBase(const std::string& key, const std::string& forKey);

    bool isStopped() const { return stopped; }
    int getNumBuilt() const { return built; }
    int getNumSkipped() const { return skipped; }

private:
    ElementEntityDefs& registry;
    std::string table;
    bool stopped = false;
    int built = 0;
    int skipped = 0;
};

#endif

/*
 * Holds a map from tally row name to its index and count. The map is built from every
 * EatenEntityDefs row at zero and offers name lookups and a saturating sum.
 */
#include "totalentitieseatenprofile.h"

#include "dozemath.h"

#include "eatenentitydefs.h"

TotalEntitiesEatenProfile::TotalEntitiesEatenProfile()
{
    const EatenEntityDefs* rows = EatenEntityDefs::instance();
    for (int i = 0; i < rows->getNumDefs(); ++i) {
        // emplace ignores a name already in the map, so a repeated row name keeps its first index.
        entries.emplace(rows->getDef(i)->getName(), EntityNum{i, 0});
    }
}

EntityNum* TotalEntitiesEatenProfile::find(const std::string& rowName)
{
    const auto found = entries.find(rowName);
    return found == entries.end() ? nullptr : &found->second;
}

const EntityNum* TotalEntitiesEatenProfile::find(const std::string& rowName) const
{
    const auto found = entries.find(rowName);
    return found == entries.end() ? nullptr : &found->second;
}

int TotalEntitiesEatenProfile::getTotal() const
{
    int total = 0;
    for (const auto& entry : entries) {
        total = DOZE::addSaturated(total, entry.second.num);
    }
    return total;
}

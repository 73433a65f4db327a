#ifndef TOTALENTITIESEATENPROFILE_H
#define TOTALENTITIESEATENPROFILE_H

#include <map>
#include <string>

#include "eatenentities.h"

// One lifetime tally: a count per tally row, by row name (byte order). Made with every row
// of EatenEntityDefs at 0.
class TotalEntitiesEatenProfile {
public:
    TotalEntitiesEatenProfile();

    // Null when the name is not a row.
    EntityNum* find(const std::string& rowName);
    const EntityNum* find(const std::string& rowName) const;
    const std::map<std::string, EntityNum>& getEntries() const { return entries; }
    int getTotal() const;

private:
    std::map<std::string, EntityNum> entries;
};

#endif

#ifndef EATENENTITIES_H
#define EATENENTITIES_H

#include <vector>

class ElementEntity;

// A count under a tally row.
struct EntityNum {
    int index = -1; // row; -1 for entities without a row
    int num = 0;
};

// The level tally: what the goos ate in the current level, one record per row in the
// order the rows were first eaten. Entities without a row count under -1.
class EatenEntities {
public:
    void addEntity(const ElementEntity& entity);
    // Null for an index outside the list.
    EntityNum* getEntityNumByIndex(int i);
    int getNumEntityNums() const { return static_cast<int>(records.size()); }
    void clear() { records.clear(); }

private:
    std::vector<EntityNum> records;
};

#endif

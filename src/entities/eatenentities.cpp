/*
 * Counts eaten entities per tally row. addEntity scans the records in order and raises a matching
 * row's count, or else appends that row with count one.
 */
#include "eatenentities.h"

#include "elemententity.h"

void EatenEntities::addEntity(const ElementEntity& entity)
{
    const int row = entity.getEatenEntityIndex();
    for (EntityNum& record : records) {
        if (record.index == row) {
            ++record.num;
            return;
        }
    }
    records.push_back({row, 1});
}

EntityNum* EatenEntities::getEntityNumByIndex(int i)
{
    if (i < 0 || i >= getNumEntityNums()) {
        return nullptr;
    }
    return &records[static_cast<size_t>(i)];
}

/*
 * Gives one process-wide record state, made on first use, that readers and writers reset between
 * lists and files; both lookups answer null or -1 for unknown input instead of failing.
 */
#include "levelrecordstate.h"

LevelRecordState& LevelRecordState::shared()
{
    static LevelRecordState state;
    return state;
}

void LevelRecordState::resetDeltas()
{
    lastCell = -1;
    lastPosX = 0;
    lastPosY = 0;
    lastPriority = 0;
}

void LevelRecordState::clear()
{
    usedCellPairs.clear();
    cellPairMapping.clear();
    resetDeltas();
}

DOZE::ImageMapCellPair* LevelRecordState::cellPairAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= usedCellPairs.size()) {
        return nullptr;
    }
    return usedCellPairs[static_cast<std::size_t>(index)];
}

int LevelRecordState::cellPairIndex(const std::string& name) const
{
    const auto it = cellPairMapping.find(name);
    return it == cellPairMapping.end() ? -1 : it->second;
}

#ifndef LEVELRECORDSTATE_H
#define LEVELRECORDSTATE_H

#include <map>
#include <string>
#include <vector>

namespace DOZE {
class ImageMapCellPair;
}

// The state that the records of one level binary file share while it is read or written:
// positions and priorities of entity and decoration records are differences from the
// previous record of the same list, and decorations name their image cell by an index
// into the file's cell-pair table (or "the same as the previous record").
//
// The level resets the deltas before each counted list and fills the table before the
// layers are read or written; reading and writing run one at a time (main thread).
class LevelRecordState {
public:
    static LevelRecordState& shared();

    // Delta coding in 32 bits with wrap-around, so that any stored value reads and writes
    // back without overflow.
    static int addDelta(int previous, int delta)
    {
        return static_cast<int>(static_cast<unsigned>(previous) + static_cast<unsigned>(delta));
    }
    static int deltaFrom(int previous, int value)
    {
        return static_cast<int>(static_cast<unsigned>(value) - static_cast<unsigned>(previous));
    }

    // Before each list: no previous cell, positions and priority 0.
    void resetDeltas();
    // Empties both cell-pair tables and resets the deltas.
    void clear();

    // The cell pair of a table index; null for an index outside the table.
    DOZE::ImageMapCellPair* cellPairAt(int index) const;
    // The table index of a cell-pair name being written; -1 when the table lacks it.
    int cellPairIndex(const std::string& name) const;

    int lastCell = -1;
    int lastPosX = 0;
    int lastPosY = 0;
    int lastPriority = 0;
    // Reading: the file's table, by index.
    std::vector<DOZE::ImageMapCellPair*> usedCellPairs;
    // Writing: name to index.
    std::map<std::string, int> cellPairMapping;
};

#endif

#ifndef DOZE_IMAGEMAPCELLPAIR_H
#define DOZE_IMAGEMAPCELLPAIR_H

namespace DOZE
{

class ImageMap;

// A picture as the whole program names it: an image map (not owned) and a cell index on it.
class ImageMapCellPair
{
public:
    ImageMapCellPair(ImageMap* imageMap, int cell)
        : imageMap(imageMap)
        , cell(cell)
    {
    }

    // Makes the pair's cell the current cell of its map; callers then ask sizes or draw
    // through the map. Nothing without a map.
    void setCell() const;

    ImageMap* imageMap;
    int cell;
};

} // namespace DOZE

#endif

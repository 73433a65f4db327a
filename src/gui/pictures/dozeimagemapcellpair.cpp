/*
 * Holds the one method of ImageMapCellPair, which makes its cell current on its map.
 */
#include "dozeimagemapcellpair.h"

#include "dozeimagemap.h"

namespace DOZE
{

void ImageMapCellPair::setCell() const
{
    if (imageMap)
        imageMap->setCell(cell);
}

} // namespace DOZE

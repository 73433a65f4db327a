/*
 * Binds an animation frame to a named cell by copying the registry pair's image map and cell
 * index.
 */
#include "dozeanimationframe.h"

#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"

namespace DOZE
{

void AnimationFrame::setCell(const std::string& cellName)
{
    ImageMaps* registry = ImageMaps::instance();
    if (!registry->pairExists(cellName))
        return;
    cellPair = registry->getPair(cellName);
    imageMap = cellPair->imageMap;
    cell = cellPair->cell;
}

} // namespace DOZE

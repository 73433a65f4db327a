/*
 * Looks up the named cell pair once at construction, and draws it with the hot spot rather than
 * the frame corner on (x, y) when the custom-cursor setting is on.
 */
#include "dozecursordef.h"

#include "dozedisplaysettings.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeservice.h"

namespace DOZE {

CursorDef::CursorDef(const std::string& cellName, int hotSpotX, int hotSpotY)
    : hotX(hotSpotX), hotY(hotSpotY), picture(ImageMaps::instance()->getPair(cellName))
{
}

void CursorDef::draw(int x, int y, float opacity) const
{
    if (!service<DisplaySettings>().getCustomCursor() || picture == nullptr ||
        picture->imageMap == nullptr)
        return;
    picture->setCell();
    picture->imageMap->setBlitColourWhite();
    // Hot spot (4, 2) drawn at (100, 50) puts the frame corner at (96, 48).
    picture->imageMap->blitAlphaRectFx(x - hotX, y - hotY, 0.0f, 1.0f, opacity, false, false);
}

} // namespace DOZE

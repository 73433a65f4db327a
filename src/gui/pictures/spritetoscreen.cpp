/*
 * Builds the per-axis scale and offset that map a sprite rectangle onto a display rectangle, and
 * converts screen coordinates back to sprite coordinates from the same two rectangles.
 */
#include "spritetoscreen.h"

#include "dozedisplaysettings.h"
#include "dozeservice.h"

void SpriteToScreen::set(double left, double top, double right, double bottom, int newDisplayLeft,
                         int newDisplayTop, int newDisplayWidth, int newDisplayHeight)
{
    spriteLeft = left;
    spriteTop = top;
    spriteRight = right;
    spriteBottom = bottom;
    displayLeft = newDisplayLeft;
    displayTop = newDisplayTop;
    displayWidth = newDisplayWidth;
    displayHeight = newDisplayHeight;
    updateSpriteCoords();
}

void SpriteToScreen::updateSpriteCoords()
{
    spriteWidth = spriteRight - spriteLeft;
    spriteHeight = spriteBottom - spriteTop;
    // The sprite rectangle's left edge lands on the display's left edge.
    scaleX = displayWidth / spriteWidth;
    // Example: sprite 100..300 onto a display with left 50 and width 400 gives scaleX 2 and
    // offsetX 150, so sprite x 100 lands on 50 and 300 lands on 450.
    offsetX = scaleX * spriteLeft - displayLeft;
    scaleY = displayHeight / spriteHeight;
    offsetY = scaleY * spriteTop - displayTop;
}

void SpriteToScreen::setToScreen()
{
    const DOZE::DisplaySettings& options = DOZE::service<DOZE::DisplaySettings>();
    const int width = options.getGameWidth(), height = options.getGameHeight();
    set(0, 0, width, height, 0, 0, width, height);
}

void SpriteToScreen::setToView(double centreX, double centreY, double zoom, double parallaxX,
                               double parallaxY, int newDisplayLeft, int newDisplayTop,
                               int newDisplayWidth, int newDisplayHeight)
{
    const double cx = centreX * parallaxX, cy = centreY * parallaxY;
    // Example: zoom 2 on an 800-pixel display shows 1600 sprite units, so scaleX becomes 0.5.
    const double halfWidth = zoom * newDisplayWidth * 0.5;
    const double halfHeight = zoom * newDisplayHeight * 0.5;
    set(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight, newDisplayLeft,
        newDisplayTop, newDisplayWidth, newDisplayHeight);
}

double SpriteToScreen::screenToSpriteX(double sx) const
{
    return (sx - displayLeft) / displayWidth * spriteWidth + spriteLeft;
}

double SpriteToScreen::screenToSpriteY(double sy) const
{
    return (sy - displayTop) / displayHeight * spriteHeight + spriteTop;
}

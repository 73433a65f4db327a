/*
 * Draws a text link's hover and press backgrounds and its bullet picture, then hands over to
 * Window::draw. The setters only store values, except the forced sizes, which also go to the
 * window. The Button state picks the picture: over fills the over background, and down shifts the
 * background and the bullet by the down offset.
 */
#include "dozetextlink.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeshapes.h"

namespace DOZE {

namespace {
// The backgrounds reach this far past the link's sides.
constexpr int BACKGROUND_OVERHANG = 2;
} // namespace

TextLink::TextLink() = default;

TextLink::~TextLink() = default;

void TextLink::setDefaultTextColour(float r, float g, float b, float a)
{
    defaultTextColour.setColour(r, g, b, a);
}

void TextLink::setPadText(int left, int top, int right, int bottom)
{
    padTop = top;
    padBottom = bottom;
    padLeft = left;
    padRight = right;
}

// The bullet is looked up by name in the shared image maps when it is set; draw skips it whenever
// the lookup gave no pair or the pair has no image map.
void TextLink::setBulletPoint(const std::string& cellName, int first, int x, int y)
{
    bulletPointSet = true;
    bulletCell = ImageMaps::instance()->getPair(cellName);
    bulletFirst = first;
    bulletX = x;
    bulletY = y;
}

void TextLink::setDownOffset(int x, int y)
{
    downOffsetX = x;
    downOffsetY = y;
}

void TextLink::setOverBackgroundColour(float r, float g, float b, float a)
{
    overBackgroundColour.setColour(r, g, b, a);
}

void TextLink::setDownBackgroundColour(float r, float g, float b, float a)
{
    downBackgroundColour.setColour(r, g, b, a);
}

void TextLink::setForcePixWidth(int width)
{
    forcePixWidth = width;
    setPixWidth(width);
}

void TextLink::setForcePixHeight(int height)
{
    forcePixHeight = height;
    setPixHeight(height);
}

void TextLink::draw()
{
    int left = getLeft();
    int top = getTop();
    const int right = getRight();
    const int bottom = getBottom();
    const double opacity = getOpacity();
    Shapes* shapes = Shapes::instance();
    // A transparent over colour draws nothing. The fill reaches BACKGROUND_OVERHANG past both
    // sides: a link from x 10 to 110 gets a fill from 8 to 112.
    if (getState() == STATE_OVER && overBackgroundColour.a > 0.0f) {
        const Colour& c = overBackgroundColour;
        shapes->drawFillRect(nullptr, left - BACKGROUND_OVERHANG, top, right + BACKGROUND_OVERHANG,
                             bottom, c.r, c.g, c.b, c.a * opacity);
    } else if (getState() == STATE_DOWN) {
        // Moving left and top here also moves the bullet below. With offset (1, 1), the same link
        // fills from 9 to 113.
        left += downOffsetX;
        top += downOffsetY;
        const Colour& c = downBackgroundColour;
        const double alpha = c.a * opacity;
        if (alpha > 0.0)
            shapes->drawFillRect(nullptr, left - BACKGROUND_OVERHANG, top,
                                 right + downOffsetX + BACKGROUND_OVERHANG, bottom + downOffsetY,
                                 c.r, c.g, c.b, alpha);
    }
    if (bulletPointSet && bulletCell && bulletCell->imageMap) {
        bulletCell->setCell();
        bulletCell->imageMap->setBlitColour(1.0f, 1.0f, 1.0f, static_cast<float>(opacity));
        bulletCell->imageMap->blitAlphaRect(left + bulletX, top + bulletY, false, false);
    }
    Window::draw();
}

} // namespace DOZE

/*
 * Builds still-image pictures from named image-map cell pairs. Each name is looked up in the
 * shared image-map registry and becomes a sprite set to that pair's map and cell, which the base's
 * list or small-size slot then owns. Natural extents are symmetric about the position: half the
 * widest or tallest original cell, rounded up. Update advances every sprite, including the
 * small-size one, while draw goes only through the shown ones and skips animation.
 */
#include "visualrepimages.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"

namespace {

// Returns null when no pair has the name, so every caller below adds or replaces nothing in that
// case.
std::unique_ptr<DOZE::Sprite> spriteOfPair(const std::string& pairName)
{
    const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(pairName);
    if (!pair) {
        return nullptr;
    }
    auto sprite = std::make_unique<DOZE::Sprite>();
    sprite->setImageMap(pair->imageMap);
    sprite->setCell(pair->cell);
    return sprite;
}

} // namespace

void VisualRepImages::addImage(const std::string& pairName)
{
    if (std::unique_ptr<DOZE::Sprite> sprite = spriteOfPair(pairName)) {
        addSprite(std::move(sprite));
    }
}

void VisualRepImages::addImageLockColour(const std::string& pairName, const DOZE::Colour& colour)
{
    if (std::unique_ptr<DOZE::Sprite> sprite = spriteOfPair(pairName)) {
        sprite->setBlitColour(colour.r, colour.g, colour.b, colour.a);
        sprite->setLockColour(true);
        addSprite(std::move(sprite));
    }
}

// A name with no pair passes null, and setMini then keeps the current small-size sprite, but the
// threshold still changes.
void VisualRepImages::setMiniImage(double threshold, const std::string& pairName)
{
    setMini(threshold, spriteOfPair(pairName));
}

int VisualRepImages::largestHalfCell(bool widths) const
{
    // With no sprites, the result stays -NO_EXTENT. A sprite without a map counts as 0. Example:
    // cells 31 and 20 wide give ceil(15.5) = 16 and 10, so X1 is -16 and X2 is 16.
    int largest = -NO_EXTENT;
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        DOZE::ImageMap* map = nullptr;
        int cell = 0;
        bool flipX = false, flipY = false;
        sprite->getImageMapAndCell(map, cell, flipX, flipY);
        double full = 0.0;
        if (map) {
            // The map's size getters read its current cell, so the sprite's cell is selected on
            // the shared map first.
            map->setCell(cell);
            full = widths ? map->getCellOrigWidth() : map->getCellOrigHeight();
        }
        largest = std::max(largest, static_cast<int>(std::ceil(full * 0.5)));
    }
    return largest;
}

int VisualRepImages::getNaturalExtentX1() const { return -largestHalfCell(true); }
int VisualRepImages::getNaturalExtentX2() const { return largestHalfCell(true); }
int VisualRepImages::getNaturalExtentY1() const { return -largestHalfCell(false); }
int VisualRepImages::getNaturalExtentY2() const { return largestHalfCell(false); }

std::string VisualRepImages::getOneNeededImage() const
{
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        const std::string needed = sprite->getOneNeededImage();
        if (!needed.empty()) {
            return needed;
        }
    }
    // The list is searched before the small-size sprite. An empty string means no sprite needs an
    // image.
    return getMiniSprite() ? getMiniSprite()->getOneNeededImage() : std::string();
}

void VisualRepImages::update(ElementEntity*)
{
    // The small-size sprite is updated too, even while the list is shown.
    forEachSprite([](DOZE::Sprite& s) { s.update(); });
}

void VisualRepImages::draw(SpriteToScreen* view)
{
    forEachShownSprite([&](DOZE::Sprite& s) { s.drawQuickNoAnim(view); });
}

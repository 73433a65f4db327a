/*
 * Keeps an owned list of sprites, an optional small-size sprite, and a flag saying which of the
 * two draws. Placement, angle, clip, flip, size, scale and colour setters go through forEachSprite
 * to the list and then to the small-size sprite, so whichever set later shows is already placed.
 * setMiniVars picks the set from a size, and forEachShownSprite walks only that set. Adding a
 * sprite or setting the small-size one calls forgetPlacement.
 */
#include "visualrepsprites.h"

#include <algorithm>

// Each sprite is copied into a new owned sprite, so the clone and the original never share one.
VisualRepSprites::VisualRepSprites(const VisualRepSprites& other)
    : VisualRep(other)
    , miniThreshold(other.miniThreshold)
    , miniSprite(other.miniSprite ? std::make_unique<DOZE::Sprite>(*other.miniSprite) : nullptr)
    , showingMini(other.showingMini)
{
    for (const std::unique_ptr<DOZE::Sprite>& sprite : other.sprites) {
        sprites.push_back(std::make_unique<DOZE::Sprite>(*sprite));
    }
}

// The sprite list is left as it is; only the small-size state and placement are reset.
void VisualRepSprites::init()
{
    miniThreshold = 0.0;
    miniSprite.reset();
    showingMini = false;
    forgetPlacement();
}

void VisualRepSprites::forEachSprite(const std::function<void(DOZE::Sprite&)>& action) const
{
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        action(*sprite);
    }
    if (miniSprite) {
        action(*miniSprite);
    }
}

void VisualRepSprites::forEachShownSprite(const std::function<void(DOZE::Sprite&)>& action) const
{
    // showingMini only becomes true when miniSprite exists, and init clears both together, so the
    // dereference has a sprite.
    if (showingMini) {
        action(*miniSprite);
        return;
    }
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        action(*sprite);
    }
}

void VisualRepSprites::setMini(double threshold, std::unique_ptr<DOZE::Sprite> sprite)
{
    miniThreshold = threshold;
    // A null sprite leaves the existing small-size sprite in place.
    if (sprite) {
        miniSprite = std::move(sprite);
    }
    forgetPlacement();
}

void VisualRepSprites::setPos(const DOZE::Vector2d& pos)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setPos(pos); });
}

void VisualRepSprites::setAngle(double degrees)
{
    forEachSprite([&](DOZE::Sprite& s) { s.angle = degrees; });
}

void VisualRepSprites::setClipSource(bool on, int left, int top, int right, int bottom)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setClipSource(on, left, top, right, bottom); });
}

void VisualRepSprites::setFlip(bool x, bool y)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setFlip(x, y); });
}

void VisualRepSprites::setWidth(double width)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setWidth(width); });
}

void VisualRepSprites::setScaleDraw(double scale)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setScaleDraw(scale); });
}

void VisualRepSprites::setNaturalSize(bool on)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setNaturalSize(on); });
}

void VisualRepSprites::setBlitColour(float r, float g, float b, float a)
{
    forEachSprite([&](DOZE::Sprite& s) { s.setBlitColour(r, g, b, a); });
}

double VisualRepSprites::getLargestSourceWidth() const
{
    // Kept as an int to match the sprites' int results. The result is 0 when the list is empty.
    int largest = 0;
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        largest = std::max(largest, sprite->getLargestSourceWidth());
    }
    return largest;
}

double VisualRepSprites::getLargestSourceHeight() const
{
    int largest = 0;
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        largest = std::max(largest, sprite->getLargestSourceHeight());
    }
    return largest;
}

void VisualRepSprites::setNeededImages()
{
    forEachSprite([](DOZE::Sprite& s) { s.setNeededImages(); });
}

void VisualRepSprites::setMiniVars(double size, bool keep)
{
    // With keep, the previous choice stands. Otherwise, with threshold 40, a size of 40 shows the
    // small-size sprite and 41 shows the list; without a small-size sprite the list always shows.
    if (!keep) {
        showingMini = miniSprite && miniThreshold >= size;
    }
}

void VisualRepSprites::drawForceAllColour(SpriteToScreen* view, const DOZE::Colour& colour,
                                          const DOZE::Vector2d& offset)
{
    // The prepareDraw hook only concerns the list, so it is skipped while the small-size sprite
    // shows.
    if (!showingMini) {
        prepareDraw();
    }
    forEachShownSprite([&](DOZE::Sprite& s) {
        // Each sprite is moved by the offset only for this draw and then put back, so the normal
        // draw still uses its own position.
        const DOZE::Vector2d home = s.getPos();
        s.setPos(home + offset);
        s.drawForceColour(view, colour);
        s.setPos(home);
    });
}

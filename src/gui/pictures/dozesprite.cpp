/*
 * Draws a world picture either from its own image-map cell or, while an animation plays, from that
 * animation's current frame. It answers size, extent and needed-image queries from the same two
 * sources. draw converts position and size through a SpriteToScreen transform and combines the
 * sprite's flips and angle with the frame's. It then sets clip, cell, blending and colour on the
 * image map before blitting. drawForceColour and drawHighlight wrap draw by changing the colour
 * fields around it and restoring them, and update must be called each game update to advance the
 * animation.
 */
#include "dozesprite.h"

#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozecolour.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "spritetoscreen.h"

namespace DOZE
{

namespace
{

// Share of the sprite's alpha that its shadow gets.
constexpr float SHADOW_ALPHA = 0.35f;

} // namespace

Sprite::Sprite() = default;

// The animation is deep-copied so the two sprites advance independently, while the image map
// pointer is shared between them.
Sprite::Sprite(const Sprite& other)
    : angle(other.angle)
    , position(other.position)
    , width(other.width)
    , scaleDrawSet(other.scaleDrawSet)
    , drawScale(other.drawScale)
    , naturalSize(other.naturalSize)
    , cell(other.cell)
    , flipX(other.flipX)
    , flipY(other.flipY)
    , animation(other.animation ? std::make_unique<Animation>(*other.animation) : nullptr)
    , imageMap(other.imageMap)
    , shadow(other.shadow)
    , shadowOffsetX(other.shadowOffsetX)
    , shadowOffsetY(other.shadowOffsetY)
    , colourR(other.colourR)
    , colourG(other.colourG)
    , colourB(other.colourB)
    , colourA(other.colourA)
    , additiveColour(other.additiveColour)
    , lockColour(other.lockColour)
    , clipSource(other.clipSource)
    , clipLeft(other.clipLeft)
    , clipTop(other.clipTop)
    , clipRight(other.clipRight)
    , clipBottom(other.clipBottom)
{
}

Sprite::~Sprite() = default;

void Sprite::setImageMap(const std::string& name)
{
    // A name that yields no map makes draw return early unless a playing animation supplies a
    // frame map.
    imageMap = ImageMaps::get(name);
}

void Sprite::setScaleDraw(double scale)
{
    drawScale = scale;
    // draw uses drawScale instead of width only while this flag is set, and nothing in this class
    // clears it again.
    scaleDrawSet = true;
}

void Sprite::setFlip(bool x, bool y)
{
    flipX = x;
    flipY = y;
}

void Sprite::setBlitColour(float r, float g, float b, float a)
{
    // Alpha is stored before the lock check, so a locked sprite can still fade while its tint
    // stays fixed.
    colourA = a;
    if (lockColour)
        return;
    colourR = r;
    colourG = g;
    colourB = b;
}

void Sprite::getBlitColour(float& r, float& g, float& b, float& a) const
{
    r = colourR;
    g = colourG;
    b = colourB;
    a = colourA;
}

void Sprite::setShadow(bool on, int offsetX, int offsetY)
{
    shadow = on;
    shadowOffsetX = offsetX;
    shadowOffsetY = offsetY;
}

void Sprite::setClipSource(bool on, int left, int top, int right, int bottom)
{
    clipSource = on;
    clipLeft = left;
    clipTop = top;
    clipRight = right;
    clipBottom = bottom;
}

void Sprite::playAnimation(AnimationDef* definition, double speedMult, Listener* listener)
{
    // A null definition only removes the current animation; otherwise the old animation is
    // destroyed as the new one replaces it.
    animation = definition ? std::make_unique<Animation>(listener, definition, speedMult) : nullptr;
}

void Sprite::removeCurrentAnimation()
{
    animation.reset();
}

double Sprite::getAnimSpeedMult() const
{
    return animation ? animation->getSpeedMult() : 1.0;
}

int Sprite::getPriority() const
{
    return animation ? animation->getPriority() : 0;
}

void Sprite::update()
{
    if (animation)
        animation->update();
}

void Sprite::getImageMapAndCell(ImageMap*& map, int& cellIndex, bool& x, bool& y) const
{
    map = imageMap;
    cellIndex = cell;
    x = flipX;
    y = flipY;
    if (!animation)
        return;
    map = animation->getImageMap();
    cellIndex = animation->getCellNum();
    // Flips combine by exclusive-or: a flipped sprite showing a flipped frame reports no flip on
    // that axis.
    x = x != animation->getFlipX();
    y = y != animation->getFlipY();
}

void Sprite::ownCellSize(int& w, int& h) const
{
    const Cell* own = imageMap ? imageMap->getCell(cell) : nullptr;
    // The uncropped original size is used, so borders trimmed from the cell still count.
    w = own ? own->origWidth : 0;
    h = own ? own->origHeight : 0;
}

int Sprite::getLargestSourceWidth() const
{
    if (animation)
        return animation->getAnimationDef()->getLargestSourceWidth();
    int w, h;
    ownCellSize(w, h);
    return w;
}

int Sprite::getLargestSourceHeight() const
{
    if (animation)
        return animation->getAnimationDef()->getLargestSourceHeight();
    int w, h;
    ownCellSize(w, h);
    return h;
}

int Sprite::getNaturalExtentX1() const
{
    // Integer halving: a 7-pixel-wide cell gives extents -3 and 3.
    return animation ? animation->getAnimationDef()->getExtentX1() : -(getLargestSourceWidth() / 2);
}

int Sprite::getNaturalExtentX2() const
{
    return animation ? animation->getAnimationDef()->getExtentX2() : getLargestSourceWidth() / 2;
}

int Sprite::getNaturalExtentY1() const
{
    return animation ? animation->getAnimationDef()->getExtentY1()
                     : -(getLargestSourceHeight() / 2);
}

int Sprite::getNaturalExtentY2() const
{
    return animation ? animation->getAnimationDef()->getExtentY2() : getLargestSourceHeight() / 2;
}

double Sprite::getAreaCoverage() const
{
    if (animation)
        return animation->getAnimationDef()->getAreaCoverage();
    // Full coverage is assumed when there is neither an animation nor a map.
    return imageMap ? imageMap->getAreaCoverage() : 1.0;
}

std::string Sprite::getOneNeededImage() const
{
    // Unlike draw, this prefers the own map over the animation's frames.
    if (imageMap)
        return imageMap->getFilename();
    return animation ? animation->getAnimationDef()->getOneNeededImage() : "";
}

void Sprite::setNeededImages() const
{
    if (imageMap)
        imageMap->setNeeded(true);
    if (animation)
        animation->setNeededImages();
}

void Sprite::draw(const SpriteToScreen* s)
{
    ImageMap* map = imageMap;
    int cellIndex = cell;
    bool animFlipX = false, animFlipY = false;
    float animScale = 1, animAngle = 0, opacity = 1;
    Vector2d offset;
    float cx = 0.5f, cy = 0.5f;
    if (animation) {
        map = animation->getImageMap();
        cellIndex = animation->getCellNum();
        // The frame's flips, scale, angle, opacity and offset all come from the animation's
        // current time.
        animation->getCurrentVars(animFlipX, animFlipY, animScale, animAngle, opacity, offset);
        const AnimationDef& definition = *animation->getAnimationDef();
        cx = static_cast<float>(definition.getCustomCenterX());
        cy = static_cast<float>(definition.getCustomCenterY());
        // A mirrored frame mirrors its centre point and turns the other way.
        if (animFlipX) {
            cx = 1 - cx;
            animAngle = -animAngle;
        }
        if (animFlipY) {
            cy = 1 - cy;
            animAngle = -animAngle;
        }
    }
    // The frame values are gathered first, so a missing map from either source, or a missing
    // transform, ends the draw here.
    if (!map || !s)
        return;
    // The map keeps its blit state between calls and may be shared by several sprites, so clip and
    // cell are set afresh before every draw.
    map->setClip(false, 0, 0, 0, 0);
    map->setCell(cellIndex);
    const int cw = map->getCellWidth(), ch = map->getCellHeight();
    if (cw <= 0 || ch <= 0)
        return;

    // Screen pixels per cell pixel.
    double zoom = 1.0;
    // Example: a width of 10 sprite units on a transform with scaleX 2 gives 20 screen pixels, so
    // a 40-pixel cell draws at zoom 0.5. In draw-scale mode zoom is drawScale × scaleX, and
    // natural size keeps 1.
    if (!naturalSize)
        zoom =
            scaleDrawSet ? s->spriteToScreenWidth(drawScale) : s->spriteToScreenWidth(width) / cw;
    // Sprite and frame flips combine by exclusive-or, so a sprite and frame both flipped on an
    // axis draw unflipped on it.
    const bool drawFlipX = animFlipX != flipX, drawFlipY = animFlipY != flipY;
    float drawAngle = static_cast<float>(animAngle + angle);
    // Each sprite flip negates the total angle and mirrors the centre, so flipping both axes
    // leaves the angle as it was.
    if (flipX)
        drawAngle = -drawAngle;
    if (flipY)
        drawAngle = -drawAngle;
    if (flipY)
        cy = 1 - cy;
    if (flipX)
        cx = 1 - cx;
    // The frame offset is in cell pixels. It is scaled to screen pixels, turned by the sprite's
    // own angle, then mirrored on each axis the sprite itself is flipped on.
    offset *= zoom;
    offset.rotatePoint(angle);
    const float x =
        static_cast<float>(s->spriteToScreenX(position.x) + (flipX ? -offset.x : offset.x));
    const float y =
        static_cast<float>(s->spriteToScreenY(position.y) + (flipY ? -offset.y : offset.y));

    if (additiveColour)
        map->setAdditiveBlending();
    else
        map->setNormalBlending();
    const float drawZoom = static_cast<float>(zoom * animScale);
    if (shadow) {
        // The shadow is drawn first so it lies underneath. It is black at 35% of the sprite's
        // final alpha, offset in unscaled screen pixels, and blitted about the cell centre without
        // source clipping.
        map->setBlitColour(0, 0, 0, colourA * opacity * SHADOW_ALPHA);
        map->blitAlphaFxFCenter(x + shadowOffsetX, y + shadowOffsetY, drawAngle, drawZoom, 1.0f,
                                drawFlipX, drawFlipY);
    }
    map->setBlitColour(colourR, colourG, colourB, colourA * opacity);
    // The centre fractions become cell pixels; for example, cx 0.25 on a 40-pixel cell gives 10.
    if (clipSource)
        map->blitAlphaFxFCustomCenterClipSource(x, y, cx * cw, cy * ch, drawAngle, drawZoom, 1.0f,
                                                drawFlipX, drawFlipY, clipLeft, clipTop, clipRight,
                                                clipBottom);
    else
        map->blitAlphaFxFCustomCenter(x, y, cx * cw, cy * ch, drawAngle, drawZoom, 1.0f, drawFlipX,
                                      drawFlipY);
    // Blending goes back to normal so the possibly shared map is left in normal mode for later
    // draws.
    if (additiveColour)
        map->setNormalBlending();
}

void Sprite::drawForceColour(const SpriteToScreen* s, const Colour& colour)
{
    // When unlocked, the forced colour simply becomes the sprite's own colour.
    if (!lockColour) {
        setBlitColour(colour.r, colour.g, colour.b, colour.a);
        draw(s);
        return;
    }
    const float r = colourR, g = colourG, b = colourB, a = colourA;
    // When locked, unlocking lets setBlitColour change the tint for this single draw; the old
    // colour and the lock are put back afterwards.
    lockColour = false;
    setBlitColour(colour.r, colour.g, colour.b, colour.a);
    draw(s);
    colourA = a;
    colourR = r;
    colourG = g;
    colourB = b;
    lockColour = true;
}

void Sprite::drawHighlight(const SpriteToScreen* s, float factor)
{
    draw(s);
    const float r = colourR, g = colourG, b = colourB, a = colourA;
    const bool wasAdditive = additiveColour;
    additiveColour = true;
    // The second pass's alpha: a factor of 0.5 on alpha 0.8 draws the highlight at 0.4, added on
    // top of the first pass.
    colourA = factor * a;
    if (!lockColour)
        colourR = colourG = colourB = 1;
    draw(s);
    colourA = a;
    colourR = r;
    colourG = g;
    colourB = b;
    additiveColour = wasAdditive;
}

CellOrAnimation Sprite::getCellOrAnimation() const
{
    CellOrAnimation result;
    // This prefers the own map over the animation, the opposite of draw's order.
    if (imageMap) {
        ImageMaps* maps = ImageMaps::instance();
        const ImageMapCellPair* pair = maps->getPairFromImageAndCell(imageMap, cell);
        result.setCellPairName(pair ? maps->getPairName(pair) : std::string());
    } else if (animation && animation->getAnimationDef()) {
        result.setAnimationDefName(AnimationDefs::instance()->getName(animation->getAnimationDef()));
    }
    return result;
}

} // namespace DOZE

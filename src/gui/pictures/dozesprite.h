#ifndef DOZE_SPRITE_H
#define DOZE_SPRITE_H

#include <memory>
#include <string>

#include "celloranimation.h"
#include "dozevector2d.h"

class SpriteToScreen;

namespace DOZE
{

class Animation;
class AnimationDef;
class Colour;
class ImageMap;
class Listener;

// The drawable of every world picture: one image-map cell, or a playing animation (which
// takes precedence), at a position in sprite units, with its own angle, size, flips,
// colour, drop shadow and source clipping, drawn through a world-to-screen transform.
//
// Size: by default the drawn width is getWidth() sprite units; with a draw scale, one cell
// pixel is that many sprite units; in natural-size mode one cell pixel is one screen pixel.
// The picture is placed and turned about the animation's custom centre (the cell's centre
// without an animation).
class Sprite
{
public:
    Sprite();
    // Copies everything; the copy plays its own copy of the animation.
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    void setImageMap(ImageMap* map) { imageMap = map; }
    // Looked up in the registry; an unknown name gives no map.
    void setImageMap(const std::string& name);
    ImageMap* getImageMap() const { return imageMap; }
    void setCell(int index) { cell = index; }
    void setPos(const Vector2d& newPosition) { position = newPosition; }
    const Vector2d& getPos() const { return position; }
    void setWidth(double newWidth) { width = newWidth; }
    double getWidth() const { return width; }
    // Sets the draw scale and turns the draw-scale mode on.
    void setScaleDraw(double scale);
    double getScaleDraw() const { return drawScale; }
    void setNaturalSize(bool b) { naturalSize = b; }
    void setFlip(bool x, bool y);
    bool getFlipX() const { return flipX; }
    bool getFlipY() const { return flipY; }

    // Alpha always; red, green and blue only while the colour is not locked.
    void setBlitColour(float r, float g, float b, float a);
    void getBlitColour(float& r, float& g, float& b, float& a) const;
    void setLockColour(bool b) { lockColour = b; }
    bool getLockColour() const { return lockColour; }
    void setAdditiveColour(bool b) { additiveColour = b; }
    bool getAdditiveColour() const { return additiveColour; }
    // Shadow offset in screen pixels.
    void setShadow(bool on, int offsetX, int offsetY);
    // Pixels trimmed from each side of the cell.
    void setClipSource(bool on, int left, int top, int right, int bottom);

    // Replaces any playing animation by a new one at time 0.
    void playAnimation(AnimationDef* definition, double speedMult, Listener* listener);
    Animation* getAnimation() const { return animation.get(); }
    void removeCurrentAnimation();
    // 1.0 without an animation.
    double getAnimSpeedMult() const;
    // 0 without an animation.
    int getPriority() const;
    // Advances the animation, once per game update.
    void update();

    // What is drawn: the own map, cell and flips, or the current frame's map and cell with
    // each flip toggled when the frame is flipped that way.
    void getImageMapAndCell(ImageMap*& map, int& cellIndex, bool& x, bool& y) const;
    // Largest uncropped cell size (over the animation's frames, or of the own cell).
    int getLargestSourceWidth() const;
    int getLargestSourceHeight() const;
    // The animation's extents, or half the own cell's uncropped size around the centre.
    int getNaturalExtentX1() const;
    int getNaturalExtentX2() const;
    int getNaturalExtentY1() const;
    int getNaturalExtentY2() const;
    double getAreaCoverage() const;
    // The own map's name, else the animation's first map, else empty.
    std::string getOneNeededImage() const;
    void setNeededImages() const;
    // The own map and cell's registered pair name (an empty cell-pair value when the pair
    // has no name), else the playing animation's definition name, else an empty value.
    CellOrAnimation getCellOrAnimation() const;

    // Draws nothing without a map (or a current frame's map) or without a loaded texture.
    void draw(const SpriteToScreen* s);
    void drawQuickNoAnim(const SpriteToScreen* s) { draw(s); }
    // Draws in the given colour; an unlocked sprite keeps it, a locked one is restored.
    void drawForceColour(const SpriteToScreen* s, const Colour& colour);
    // Draws, then again additively at factor × alpha (white unless the colour is locked).
    void drawHighlight(const SpriteToScreen* s, float factor);

    // Rotation in degrees, written directly by the owner.
    double angle = 0;

private:
    // The own cell's uncropped size; 0 without a map or cell.
    void ownCellSize(int& w, int& h) const;

    Vector2d position;
    double width = 10.0;
    bool scaleDrawSet = false;
    double drawScale = 1.0;
    bool naturalSize = false;
    int cell = 0;
    bool flipX = false, flipY = false;
    std::unique_ptr<Animation> animation;
    ImageMap* imageMap = nullptr;
    bool shadow = false;
    int shadowOffsetX = 0, shadowOffsetY = 0;
    float colourR = 1, colourG = 1, colourB = 1, colourA = 1;
    bool additiveColour = false;
    bool lockColour = false;
    bool clipSource = false;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

} // namespace DOZE

#endif

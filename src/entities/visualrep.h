#ifndef VISUALREP_H
#define VISUALREP_H

#include <string>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEntity;
class SpriteToScreen;

// One picture of an entity (still images, named animations or the goo's body). An entity
// owns a list of them and shows one at a time: a normal picture (type 0) is chosen by the
// entity's move speed within its bounds; an action picture (attack, spin, turn) stays until
// its animation is done. The base keeps the type, the move-speed bounds and the rule that
// turns the move speed into an animation-speed multiplier; the concrete pictures draw.
class VisualRep {
public:
    enum Type { NORMAL = 0, ATTACK = 1, SPIN = 2, TURN = 3 };
    // What getVisualRepType answers.
    enum Kind { KIND_ANIMATIONS = 0, KIND_IMAGES = 1, KIND_GOO = 2 };

    static constexpr double DEFAULT_HIGH_MOVE_SPEED = 1e8;
    static constexpr double DEFAULT_SMALLEST_MULTIPLIER = 0.0001;
    static constexpr double DEFAULT_LARGEST_MULTIPLIER = 10000.0;
    // Extents of a picture that has nothing to measure: an empty box turned inside out.
    static constexpr int NO_EXTENT = 10000;

    VisualRep() = default;
    VisualRep(const VisualRep&) = default;
    VisualRep& operator=(const VisualRep&) = delete;
    virtual ~VisualRep() = default;

    // A deep copy; the caller owns it.
    virtual VisualRep* clone() const = 0;
    // The base fields back to their defaults.
    virtual void init();

    virtual int getVisualRepType() const { return KIND_IMAGES; }
    virtual bool isGooRep() const { return false; }
    int getType() const { return type; }
    void setType(int newType) { type = newType; }
    bool isAction() const { return type != NORMAL; }

    void setMoveSpeedBounds(double low, double high)
    {
        lowMoveSpeed = low;
        highMoveSpeed = high;
    }
    // Both bounds included.
    bool inMoveSpeedBounds(double speed) const { return lowMoveSpeed <= speed && speed <= highMoveSpeed; }
    // With on, setMoveSpeed(speed) sets the multiplier speed / normalSpeed, clamped to
    // [smallest, largest].
    void setScaleToMoveSpeed(bool on, double normalSpeed, double smallest, double largest);
    void setMoveSpeed(double speed);
    virtual void setScaleMultiplier(double) {}
    double getLowMoveSpeed() const { return lowMoveSpeed; }
    double getHighMoveSpeed() const { return highMoveSpeed; }
    bool getScaleToMoveSpeed() const { return scaleToMoveSpeed; }
    double getNormalMoveSpeed() const { return normalMoveSpeed; }
    double getSmallestMultiplier() const { return smallestMultiplier; }
    double getLargestMultiplier() const { return largestMultiplier; }

    // An action picture stays active until this is true.
    virtual bool doneAnimation() const { return true; }
    virtual void resetAnimation() {}
    virtual void randomizeAnimPos() {}
    virtual std::string getOneNeededImage() const { return std::string(); }
    virtual void setNeededImages() {}

    // Placement, fed by the entity before update.
    virtual void setPos(const DOZE::Vector2d&) {}
    virtual void setAngle(double) {}
    virtual void setClipSource(bool, int, int, int, int) {}
    virtual void setFlip(bool, bool) {}
    virtual void setWidth(double) {}
    virtual void setScaleDraw(double) {}
    virtual void setNaturalSize(bool) {}
    virtual void setBlitColour(float, float, float, float) {}

    // Sizes in source pixels; the extents are around the picture's centre.
    virtual double getLargestSourceWidth() const { return 0.0; }
    virtual double getLargestSourceHeight() const { return 0.0; }
    virtual int getNaturalExtentX1() const { return NO_EXTENT; }
    virtual int getNaturalExtentX2() const { return -NO_EXTENT; }
    virtual int getNaturalExtentY1() const { return NO_EXTENT; }
    virtual int getNaturalExtentY2() const { return -NO_EXTENT; }

    // The entity's width and whether it is being eaten choose the small-size picture; keep
    // leaves the choice as it is.
    virtual void setMiniVars(double, bool) {}

    // Where and how an entity shows the picture: what the placement setters receive.
    struct Placement {
        DOZE::Vector2d pos;
        double angle = 0.0;
        bool flipY = false;
        double drawScale = 1.0;
        double miniSize = 0.0;
        bool miniKeep = false;
        bool operator==(const Placement& other) const;
    };
    // Gives the picture its placement (no clipping, never flipped across); false, doing
    // nothing, when the last call gave it the same and nothing changed it since (the setters
    // only store what they receive), so that nothing would change.
    bool place(const Placement& placement);
    // Something else changed the sprites (an update, new sprites): the next place() places.
    void forgetPlacement() { placed = false; }
    // True when updateDontAnim reads the entity beyond the placement: such a picture is
    // placed again every time, so that updateDontAnim runs after every place().
    virtual bool readsEntityBeyondPlacement() const { return false; }
    // One frame; updateDontAnim places everything without advancing any animation.
    virtual void update(ElementEntity*) {}
    virtual void updateDontAnim(ElementEntity*) {}

    virtual void draw(SpriteToScreen*) {}
    // Draws in one colour, moved by offset (sprite units): the shadow.
    virtual void drawForceAllColour(SpriteToScreen*, const DOZE::Colour&, const DOZE::Vector2d&) {}

private:
    int type = NORMAL;
    double lowMoveSpeed = 0.0;
    double highMoveSpeed = DEFAULT_HIGH_MOVE_SPEED;
    bool scaleToMoveSpeed = false;
    double normalMoveSpeed = 1.0;
    double smallestMultiplier = DEFAULT_SMALLEST_MULTIPLIER;
    double largestMultiplier = DEFAULT_LARGEST_MULTIPLIER;
    Placement lastPlacement;
    bool placed = false;
};

#endif

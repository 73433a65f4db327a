#ifndef VISUALREP_H
#define VISUALREP_H

#include <string>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEntity;
class SpriteToScreen;

// One picture of an entity (still images, named animations or the goo's body). An entity
// owns a list of them and shows one at a time, chosen by move speed; pictures of the
// action types stay until their animation is done. The concrete pictures derive from this
// base; the base keeps the type and the move-speed bounds and draws nothing.
class VisualRep {
public:
    enum Type { NORMAL = 0, ATTACK = 1, SPIN = 2, TURN = 3 };

    VisualRep() = default;
    VisualRep(const VisualRep&) = default;
    VisualRep& operator=(const VisualRep&) = delete;
    virtual ~VisualRep() = default;

    virtual VisualRep* clone() const { return new VisualRep(*this); }

    int getType() const { return type; }
    void setType(int newType) { type = newType; }
    bool isAction() const { return type != NORMAL; }
    void setMoveSpeedBounds(double low, double high)
    {
        lowMoveSpeed = low;
        highMoveSpeed = high;
    }
    bool inMoveSpeedBounds(double speed) const { return lowMoveSpeed <= speed && speed <= highMoveSpeed; }

    virtual bool isGooRep() const { return false; }
    // An action picture stays active until this is true.
    virtual bool doneAnimation() const { return true; }
    virtual void resetAnimation() {}
    virtual void randomizeAnimPos() {}
    virtual std::string getOneNeededImage() const { return std::string(); }
    virtual void setNeededImages() {}

    // Fed by the entity each update before update(entity).
    virtual void setMoveSpeed(double speed) {}
    virtual void setPos(const DOZE::Vector2d& pos) {}
    virtual void setAngle(double degrees) {}
    virtual void setClipSource(bool on, int left, int top, int right, int bottom) {}
    virtual void setFlip(bool x, bool y) {}
    virtual void setScaleDraw(double scale) {}
    // The entity's width and whether it is being eaten choose the mini picture.
    virtual void setMiniVars(double width, bool beingEaten) {}
    virtual void update(ElementEntity* entity) {}
    // As update, without advancing the animation.
    virtual void updateDontAnim(ElementEntity* entity) {}

    virtual void setBlitColour(float r, float g, float b, float a) {}
    virtual void draw(SpriteToScreen* view) {}
    // Draws every sprite in one colour, moved by offset (sprite units): the shadow.
    virtual void drawForceAllColour(SpriteToScreen* view, const DOZE::Colour& colour,
                                    const DOZE::Vector2d& offset)
    {
    }

private:
    int type = NORMAL;
    double lowMoveSpeed = 0.0;
    double highMoveSpeed = 100000000.0;
};

#endif

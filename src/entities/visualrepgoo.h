#ifndef VISUALREPGOO_H
#define VISUALREPGOO_H

#include <array>
#include <deque>
#include <memory>

#include "dozesprite.h"
#include "visualrep.h"

namespace DOZE {
class AnimationDef;
}

// The grey goo's picture: a body animation ("goo") that turns slowly by itself, a head
// ("goohead") that swings round to the direction of travel with inertia, two eyes
// ("gooeyes") whose pupils ("goopupils") look at what the player's helper arrow aims at,
// and eyelids that blink ("eyelid") at random intervals. One-eye mode shows a single,
// larger eye. Angles in degrees; a direction a is (cos a, -sin a) in sprite units.
class VisualRepGoo : public VisualRep {
public:
    static constexpr double BODY_SPIN = 5.0;           // degrees per second
    static constexpr double MIN_TRAVEL_SPEED = 5.0;    // pixels per second
    static constexpr size_t RECENT_DIRECTIONS = 10;
    static constexpr int HEAD_SUBSTEPS = 10;
    static constexpr double HEAD_ACCEL = 2000.0;       // degrees per second squared
    static constexpr double HEAD_MAX_SPEED = 500.0;    // degrees per second
    static constexpr double LOOK_LIMIT = 90.0;         // degrees either side of the head
    static constexpr double LOOK_SPEED = 600.0;        // degrees per second
    static constexpr double ONE_EYE_SCALE = 1.5;
    // Played once per blink and dropped when done.
    static constexpr const char* EYELID_ANIMATION = "eyelid";

    VisualRepGoo();
    // Only the base fields: a clone is two-eyed, with fresh sprites and random angles.
    VisualRepGoo(const VisualRepGoo& other);
    ~VisualRepGoo() override;

    VisualRep* clone() const override { return new VisualRepGoo(*this); }
    void init() override;
    int getVisualRepType() const override { return KIND_GOO; }
    bool isGooRep() const override { return true; }
    // Its eyes follow the entity's motion.
    bool readsEntityBeyondPlacement() const override { return true; }

    static double getRandomBlinkInterval();
    virtual void setOneEye() { oneEye = true; }
    bool getOneEye() const { return oneEye; }
    // Takes the other picture's one-eye mode, body and head angles, head speed and look
    // angles; the blink timing, travel history, position and sprites stay this picture's.
    virtual void copyInto(const VisualRepGoo* other);
    // One frame; without animate nothing advances but the head and eyes still turn.
    virtual void updateAnimPos(ElementEntity* entity, bool animate);

    // One frame of head turning: toward target, in HEAD_SUBSTEPS steps of dt / HEAD_SUBSTEPS.
    static void turnHead(double& headAngle, double& headVelocity, double target, double dt);
    // The look differences of both eyes (relative to the head) kept to +-LOOK_LIMIT, both
    // eyes together at the edges.
    static void clampLookPair(double& look1, double& look2);
    // look moves toward target by at most step without passing it.
    static double approach(double look, double target, double step);
    // Into [0, 360).
    static double reduceAngle(double degrees);

    double getBodyAngle() const { return bodyAngle; }
    double getHeadAngle() const { return headAngle; }
    double getTargetHeadAngle() const { return targetHeadAngle; }
    double getHeadAngularVel() const { return headAngularVel; }
    double getEyeLookAngle(int eye) const { return eye == 0 ? eyeLook1 : eyeLook2; }
    size_t getNumRecentDirections() const { return recentDirections.size(); }
    const DOZE::Sprite& getPupilSprite(int eye) const { return eye == 0 ? *pupil1 : *pupil2; }
    const DOZE::Sprite& getEyeSprite(int eye) const { return eye == 0 ? *eye1 : *eye2; }
    const DOZE::Sprite& getEyelidSprite(int eye) const { return eye == 0 ? *eyelid1 : *eyelid2; }

    void setPos(const DOZE::Vector2d& pos) override { position = pos; }
    void setClipSource(bool on, int left, int top, int right, int bottom) override;
    void setFlip(bool x, bool y) override;
    void setNaturalSize(bool on) override;
    void setWidth(double width) override;
    void setScaleDraw(double scale) override;
    void setBlitColour(float r, float g, float b, float a) override;
    void setScaleMultiplier(double multiplier) override;
    double getLargestSourceWidth() const override;
    double getLargestSourceHeight() const override;
    int getNaturalExtentX1() const override;
    int getNaturalExtentX2() const override;
    int getNaturalExtentY1() const override;
    int getNaturalExtentY2() const override;
    std::string getOneNeededImage() const override;
    void setNeededImages() override;
    bool doneAnimation() const override { return false; }
    void randomizeAnimPos() override;
    void update(ElementEntity* entity) override { updateAnimPos(entity, true); }
    void updateDontAnim(ElementEntity* entity) override { updateAnimPos(entity, false); }
    void draw(SpriteToScreen* view) override;
    void drawForceAllColour(SpriteToScreen* view, const DOZE::Colour& colour,
                            const DOZE::Vector2d& offset) override;

private:
    // Every sprite, in drawing order.
    std::array<DOZE::Sprite*, 8> allSprites() const;
    void trackDirection(const DOZE::Vector2d& velocity);
    void lookAt(const DOZE::Vector2d& target, const DOZE::Vector2d& eyePos1, const DOZE::Vector2d& eyePos2);
    void blink(bool animate);

    bool oneEye = false;
    std::unique_ptr<DOZE::Sprite> body, head, eye1, eye2, pupil1, pupil2, eyelid1, eyelid2;
    DOZE::AnimationDef* eyelidAnimation = nullptr; // owned by the animation registry
    DOZE::Vector2d position;
    double bodyAngle = 0.0;
    std::deque<double> recentDirections;
    double targetHeadAngle = 0.0;
    double headAngle = 0.0;
    double headAngularVel = 0.0;
    double eyeLook1 = 0.0, eyeLook2 = 0.0;
    double blinkTimer = 0.0;
    double blinkInterval = 0.0;
};

#endif

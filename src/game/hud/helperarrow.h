#ifndef HELPERARROW_H
#define HELPERARROW_H

#include <memory>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEntity;
class GameWindow;
class SpriteToScreen;

namespace DOZE {
class Sprite;
}

// The arrow of one player goo: ten times a second it looks for the nearest creature worth
// eating (from half the goo's area up to the goo's area, within the goo's radius + 300),
// points a tinted arrow at it from around the goo and frames it with four corner brackets
// (the reticle). A change of target cross-fades over 1/6 s. The goo's eyes look at the
// target (getEyeBallTarget), or wander without one. Times are game steps.
class HelperArrow {
public:
    static constexpr double SEARCH_PERIOD = 0.1;
    static constexpr double SEARCH_REACH = 300.0;
    static constexpr double FADE_SPEED = 6.0; // per second

    // The game window whose current stage is searched; may be null (nothing is found).
    explicit HelperArrow(GameWindow* gameWindow);
    ~HelperArrow();
    HelperArrow(const HelperArrow&) = delete;
    HelperArrow& operator=(const HelperArrow&) = delete;

    // Releases goo and target; the last search result, the vectors and the colour stay.
    void init();
    // init, then helps that goo; the next update searches at once.
    void initGreyGoo(const boost::shared_ptr<ElementEntity>& goo);
    void update();
    // Arrow and reticle in one camera's view; nothing without a target.
    void draw(const SpriteToScreen* view);
    void drawReticle(const SpriteToScreen* view, double alpha);
    DOZE::Vector2d getEyeBallTarget() const { return eyeTarget; }

    // The arrow's length in screen pixels for a target of that area next to a goo of that
    // area: 20 for a target of at most 0.16 of the goo, 46 for one as large as the goo.
    static double arrowLength(double targetArea, double gooArea);

    const boost::shared_ptr<ElementEntity>& getGoo() const { return goo; }
    const boost::shared_ptr<ElementEntity>& getTarget() const { return target; }
    const boost::shared_ptr<ElementEntity>& getCandidate() const { return candidate; }
    double getFade() const { return fade; }
    double getDistanceAlpha() const { return distanceAlpha; }
    bool isFadingIn() const { return fadingIn; }
    bool isFadingOut() const { return fadingOut; }

private:
    void search(double gooArea);
    void switchTarget();
    void followTarget(double step);
    void updateFade(double step);
    void updateEyes();

    GameWindow* gameWindow;
    boost::shared_ptr<ElementEntity> goo;
    boost::shared_ptr<ElementEntity> target;
    boost::shared_ptr<ElementEntity> candidate;
    DOZE::Vector2d targetPos;
    double targetArea = 0.0;
    double targetRadius = 0.0;
    DOZE::Colour targetColour;
    double targetWidth = 10.0;
    double targetHeight = 10.0;
    double targetAngle = 0.0;
    DOZE::Vector2d targetVel;
    double targetAngularVel = 0.0;
    bool fadingIn = false;
    bool fadingOut = false;
    double fade = 0.0;
    double distanceAlpha = 0.0;
    double searchTimer = 1000.0;
    DOZE::Vector2d eyeTarget;
    double wanderInterval = 1.0;
    double wanderTimer = 0.0;
    DOZE::Vector2d wanderPoint;
    std::unique_ptr<DOZE::Sprite> reticle;
};

#endif

#ifndef PLAYGOOS_H
#define PLAYGOOS_H

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"

class ElementEntityBase;
class SpriteCamera;

// The players' goos and the cameras that follow them.
class PlayGoos {
public:
    virtual ~PlayGoos() = default;

    virtual int getNumGreyGoos() const = 0;
    virtual boost::shared_ptr<ElementEntityBase> getGreyGoo(int i) const = 0;
    // The entity's index among the goos; -1 when it is no goo.
    virtual int getGooIndex(const ElementEntityBase* entity) const = 0;
    // The nearest live goo's position; else the nearest camera's; else (0, 0).
    virtual DOZE::Vector2d getClosestGooPos(const DOZE::Vector2d& point) const = 0;
    // The camera of that goo's player; camera i (0 is the first player's). Null when none.
    virtual SpriteCamera* getSpriteCamera(const ElementEntityBase* goo) const = 0;
    virtual SpriteCamera* getSpriteCamera(int i) const = 0;
    // Where the goo's eyes look: its helper arrow's target. False when no helper arrow
    // points for that entity.
    virtual bool getEyeBallTarget(const ElementEntityBase*, DOZE::Vector2d&) const { return false; }
};

#endif

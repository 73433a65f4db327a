#ifndef CAMERAPAN_H
#define CAMERAPAN_H

#include "dozemath.h"
#include "dozevector2d.h"

// The pan state that both cameras keep: a destination, the heading toward it when the pan
// started (degrees, y up), the speed asked for, the easing flag and the speed of the last
// step.
struct CameraPan {
    // The heading from a point to another, y axis pointing up.
    static double headingTo(const DOZE::Vector2d& from, const DOZE::Vector2d& to)
    {
        return DOZE::aTan2Deg(-(to.y - from.y), to.x - from.x);
    }

    // Starts a pan from `from`; false and no change while one is under way.
    bool start(const DOZE::Vector2d& from, const DOZE::Vector2d& to, double panSpeed, bool easePan)
    {
        if (panning) {
            return false;
        }
        panning = true;
        destination = to;
        speed = panSpeed;
        easing = easePan;
        currentSpeed = 0.0;
        heading = headingTo(from, to);
        return true;
    }

    bool panning = false;
    DOZE::Vector2d destination;
    double heading = 0.0;
    double speed = 0.0;
    bool easing = false;
    double currentSpeed = 0.0;
};

#endif

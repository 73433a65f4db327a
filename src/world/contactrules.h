#ifndef CONTACTRULES_H
#define CONTACTRULES_H

#include "dozeservice.h"

#include <boost/shared_ptr.hpp>

class ElementEntityBase;

// What two touching entities do to each other. The entities layer installs its reaction
// rule and combine table here; without rules every entity pair collides and has no effect.
// Walls, paths and other elements are settled by the world model itself. Main thread only.
class ContactRules {
public:
    // The combined effect of a pair, as the physics world needs it.
    struct Effect {
        // The pair does nothing to each other: it does not collide at all.
        bool noEffect = false;
        // The pair passes through each other (eating, self-destruction) but still touches.
        bool noCollision = false;
    };

    virtual ~ContactRules() = default;

    static ContactRules* get() { return DOZE::Service<ContactRules>::find(); }
    // Not owned; null uninstalls.
    static void install(ContactRules* rules) { DOZE::Service<ContactRules>::install(rules); }

    // a's reaction to b combined with b's to a.
    virtual Effect getEffect(ElementEntityBase& a, ElementEntityBase& b) = 0;
    // Runs the combined effect of a touching pair after the physics step.
    virtual void runEffect(const boost::shared_ptr<ElementEntityBase>& a,
                           const boost::shared_ptr<ElementEntityBase>& b) = 0;
};

#endif

#ifndef GROWTHRULES_H
#define GROWTHRULES_H

#include <boost/shared_ptr.hpp>

class ElementEntityBase;

// How the goos grow: the rates, the single-player growth tracker and the meals.
class GrowthRules {
public:
    virtual ~GrowthRules() = default;

    virtual double getGrowthRate() const = 0;
    // The growth multiplier of a goo of that actual area (catch-up with several players).
    virtual double getPlayerGrowthRate(double area) const = 0;
    virtual void setSinglePlayerGrowthTracker(double area) = 0;
    virtual void addSinglePlayerGrowth(double amount) = 0;
    virtual void removeSinglePlayerGrowth(ElementEntityBase* damager) = 0;
    // A meal of goo gooIndex: the eaten display, the tally, the specials, the smaller check.
    virtual void gooAteEntity(int gooIndex, const boost::shared_ptr<ElementEntityBase>& eaten) = 0;
};

#endif

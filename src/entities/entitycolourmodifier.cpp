/*
 * Records each meal's colour and weight when the owner eats, and on each update ages the meals,
 * drops those older than ENTRY_LIFE and blends their strength-weighted average colour with the
 * neutral grey by the total weight, capped at 1; getModifiedColour then hands that colour to the
 * entity.
 */
#include "entitycolourmodifier.h"

#include <algorithm>

#include "dozetimer.h"
#include "elemententity.h"

namespace {

constexpr double FADE_IN = 0.15;
constexpr double HOLD_UNTIL = 1.5;

// How strongly a meal of that age tints.
double strength(double age)
{
    // Fade in, hold, fade out: age 0.075 gives 0.5, 1.0 gives 1, 2.0 gives 0.5 and 2.5 gives 0.
    double f = 1.0 - (age - HOLD_UNTIL);
    if (age < FADE_IN) {
        f = age / FADE_IN;
    } else if (age < HOLD_UNTIL) {
        f = 1.0;
    }
    return std::clamp(f, 0.0, 1.0);
}

} // namespace

void EntityColourModifier::notifyEntityEaten(ElementEntity& eater, ElementEntity& eaten)
{
    // An eater of zero area would divide by zero, so it records nothing.
    if (eater.getActualArea() <= 0.0) {
        return;
    }
    const DOZE::Colour colour = eaten.getFinalEffectColour();
    addEaten(colour.r, colour.g, colour.b, eaten.getActualArea() / eater.getActualArea() * 3.0);
}

void EntityColourModifier::addEaten(double r, double g, double b, double weight)
{
    entries.push_back(Entry{r, g, b, weight, 0.0});
}

void EntityColourModifier::update(ElementEntity& entity)
{
    advance(DOZE::Timer::dt);
}

void EntityColourModifier::advance(double dt)
{
    red = green = blue = NEUTRAL;
    for (Entry& entry : entries) {
        entry.age += dt;
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& entry) { return entry.age > ENTRY_LIFE; }),
                  entries.end());
    double total = 0.0;
    double sumR = 0.0;
    double sumG = 0.0;
    double sumB = 0.0;
    for (const Entry& entry : entries) {
        const double share = strength(entry.age) * entry.weight;
        total += share;
        sumR += entry.r * share;
        sumG += entry.g * share;
        sumB += entry.b * share;
    }
    if (total > 0.0) {
        // One red meal (1, 0, 0) with total 0.5 gives red 0.85 and green and blue 0.35; a total of
        // 1 or more shows the meals' average alone.
        const double t = std::min(total, 1.0);
        red = (1.0 - t) * NEUTRAL + t * sumR / total;
        green = (1.0 - t) * NEUTRAL + t * sumG / total;
        blue = (1.0 - t) * NEUTRAL + t * sumB / total;
    }
}

bool EntityColourModifier::getModifiedColour(DOZE::Colour& out) const
{
    out.r = static_cast<float>(red);
    out.g = static_cast<float>(green);
    out.b = static_cast<float>(blue);
    return true;
}

void EntityColourModifier::copyInto(const EntityColourModifier& other)
{
    red = other.red;
    green = other.green;
    blue = other.blue;
    entries = other.entries;
}

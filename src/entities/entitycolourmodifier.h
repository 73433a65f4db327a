#ifndef ENTITYCOLOURMODIFIER_H
#define ENTITYCOLOURMODIFIER_H

#include <vector>

#include "entitycomponent.h"

// Tints an entity toward the colours of what it ate in the last 2.5 s, by as much as the
// eaten areas weigh against its own: each meal fades in over 0.15 s, holds until 1.5 s and
// fades out by 2.5 s. With nothing eaten the entity is a neutral 0.7 grey.
class EntityColourModifier : public EntityComponent {
public:
    static constexpr double NEUTRAL = 0.7;
    static constexpr double ENTRY_LIFE = 2.5;

    EntityColourModifier() : EntityComponent(COLOUR_MODIFIER) {}

    void notifyEntityEaten(ElementEntity& eater, ElementEntity& eaten) override;
    // Ages the meals and recomputes the colour.
    void update(ElementEntity& entity) override;
    bool getModifiedColour(DOZE::Colour& out) const override;

    // A meal of that colour; weight is three times the eaten area over the eater's.
    void addEaten(double r, double g, double b, double weight);
    // Ages the meals by dt seconds and recomputes the colour.
    void advance(double dt);
    double getR() const { return red; }
    double getG() const { return green; }
    double getB() const { return blue; }
    // Takes the other's colour and copies of its meals, dropping its own.
    void copyInto(const EntityColourModifier& other);

private:
    struct Entry {
        double r;
        double g;
        double b;
        double weight;
        double age;
    };

    double red = NEUTRAL;
    double green = NEUTRAL;
    double blue = NEUTRAL;
    std::vector<Entry> entries;
};

#endif

#ifndef ENTITYREACTION_H
#define ENTITYREACTION_H

#include <memory>
#include <string>
#include <vector>

#include "condition.h"

class ElementEntity;

// What the entity holding a rule does to another entity it touches.
enum ReactionCode {
    REACTION_NONE = 0,
    REACTION_SLIDE = 1, // also the answer when no rule applies
    REACTION_EAT = 2,
    REACTION_DAMAGE = 3,
    REACTION_DESTROY_SELF = 4,
    REACTION_DAMAGE_DESTROY_SELF = 5,
    REACTION_COUNT = 6
};

// One reaction rule: toward one AI category (or every entity), under an area condition.
struct EntityReaction {
    EntityReaction() = default;
    // Copies every field, except that in a running deadly game an eat-when-deadly rule
    // whose reaction is damage becomes an eat rule: level entities are copies made while
    // the level loads, so they eat where their definitions damage.
    EntityReaction(const EntityReaction& other);
    EntityReaction& operator=(const EntityReaction&) = delete;

    static bool isValidReaction(int reaction) { return reaction >= 0 && reaction < REACTION_COUNT; }
    // "none", "slide", "eat", "damage", "destroyself" or "damagedestroyself"; "none" for a
    // code outside the table.
    static std::string intToStringReaction(int reaction);

    // Unless the rule is for all entities, the category id becomes that of the name.
    void setAICategoryFromString();
    // The rule is about this entity: it is for all entities or for its category.
    bool appliesTo(int otherCategory) const { return allEntities || aiCategory == otherCategory; }

    bool allEntities = false;
    std::string aiCategoryName;
    int aiCategory = -1;
    int reaction = REACTION_NONE;
    int condition = Condition::ALL;
    bool eatWhenDeadly = false;
};

// One entity's ordered reaction rules. Specific rules stand before the rules for all
// entities, and a category's conditional rules before its unconditional one (see
// addEntityReaction); the first applying rule whose condition holds answers.
class EntityReactions {
public:
    EntityReactions() = default;
    EntityReactions(const EntityReactions& other);
    EntityReactions& operator=(const EntityReactions&) = delete;

    // Inserts the rule at its place and returns true. A rule whose reaction code lies
    // outside 0..5 is refused (logged, false): the combine table has no cell for it.
    bool addEntityReaction(std::unique_ptr<EntityReaction> rule);
    void setAICategoriesFromStrings();
    // The reaction code of self toward other.
    int getReactionEffect(const ElementEntity* self, const ElementEntity* other) const;
    // True unless the first rule about the goo that holds as if this entity were the larger
    // one eats it; true without such a rule.
    bool getNeverDeadlyToGoo() const;

    int getNumReactions() const { return static_cast<int>(rules.size()); }
    const EntityReaction& getReaction(int index) const { return *rules[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<EntityReaction>> rules;
};

#endif

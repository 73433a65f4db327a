/*
 * Reaction rules say what an entity does to another entity it touches. They are kept in priority
 * order as they are inserted, and the first rule whose category and condition hold gives the
 * answer. Copies are deep, and a rule copied during a deadly game may turn its damage into eating.
 * Category names become ids in a separate pass, which must run before category rules can match.
 */
#include "entityreaction.h"

#include "elemententity.h"
#include "entityaicategories.h"
#include "gamewindowservices.h"
#include "playsession.h"
#include "debugfile.h"

namespace {

// Areas that pretend the rule holder is the larger one when judging deadliness.
constexpr double LARGER_SELF_AREA = 10.0;
constexpr double SMALLER_GOO_AREA = 1.0;

bool sameKind(const EntityReaction& a, const EntityReaction& b)
{
    // Two all-entities rules are of one kind whatever names they carry.
    return (a.allEntities && b.allEntities) || a.aiCategoryName == b.aiCategoryName;
}

// The new rule moves past an existing one: all-entities rules behind specific ones, and an
// unconditional rule behind the rules of its own kind.
bool passes(const EntityReaction& rule, const EntityReaction& existing)
{
    // A conditional category rule passes nothing and goes to the front. An unconditional one
    // passes rules of its own category up to the first other rule. An all-entities rule passes
    // every specific rule and, when unconditional, the other all-entities rules too.
    return (rule.allEntities && !existing.allEntities)
        || (sameKind(rule, existing) && rule.condition == Condition::ALL);
}

const char* const REACTION_WORDS[REACTION_COUNT] = {"none", "slide", "eat", "damage", "destroyself",
                                                    "damagedestroyself"};

} // namespace

std::string EntityReaction::intToStringReaction(int reaction)
{
    // Codes outside 0..5 read as "none", so the table is never indexed out of range.
    return REACTION_WORDS[isValidReaction(reaction) ? reaction : REACTION_NONE];
}

EntityReaction::EntityReaction(const EntityReaction& other)
    : allEntities(other.allEntities)
    , aiCategoryName(other.aiCategoryName)
    , aiCategory(other.aiCategory)
    , reaction(other.reaction)
    , condition(other.condition)
    , eatWhenDeadly(other.eatWhenDeadly)
{
    // A copied rule knows no level: the running game's rule holds.
    const PlaySession* session = GameWindowServices::running().playSession();
    // Only damage rules marked eat-when-deadly change, and only while a session reports the game
    // deadly.
    if (session && session->getDeadly() && eatWhenDeadly && reaction == REACTION_DAMAGE) {
        reaction = REACTION_EAT;
    }
}

void EntityReaction::setAICategoryFromString()
{
    if (!allEntities) {
        aiCategory = EntityAICategories::instance()->getCategoryFromName(aiCategoryName);
    }
}

EntityReactions::EntityReactions(const EntityReactions& other)
{
    for (const std::unique_ptr<EntityReaction>& rule : other.rules) {
        rules.emplace_back(new EntityReaction(*rule));
    }
}

bool EntityReactions::addEntityReaction(std::unique_ptr<EntityReaction> rule)
{
    // The null check comes first because the log line reads the rule; with no rule it logs an
    // empty name and -1.
    if (!rule || !EntityReaction::isValidReaction(rule->reaction)) {
        DebugFile::instance()->writeFormat(
            "Reaction rule toward \"%s\" refused: reaction code %d is not 0 to 5",
            rule ? rule->aiCategoryName.c_str() : "", rule ? rule->reaction : -1);
        return false;
    }
    auto place = rules.begin();
    while (place != rules.end() && passes(*rule, **place)) {
        ++place;
    }
    rules.insert(place, std::move(rule));
    return true;
}

void EntityReactions::setAICategoriesFromStrings()
{
    for (const std::unique_ptr<EntityReaction>& rule : rules) {
        rule->setAICategoryFromString();
    }
}

int EntityReactions::getReactionEffect(const ElementEntity* self, const ElementEntity* other) const
{
    // A moving non-player ignores a static non-player whose area times its ignore factor is
    // smaller; e.g. areas 30 and 10 with factor 2 give 30 > 20, so no reaction.
    if (!self->isPlayer() && !other->isPlayer() && !self->getStaticBody() && other->getStaticBody()
        && self->getActualArea() > other->getActualArea() * self->getIgnoreIfBiggerArea()) {
        return REACTION_NONE;
    }
    for (const std::unique_ptr<EntityReaction>& rule : rules) {
        if (rule->appliesTo(other->getAICategory())
            && Condition::conditionMet(rule->condition, self, other)) {
            return rule->reaction;
        }
    }
    return REACTION_SLIDE;
}

bool EntityReactions::getNeverDeadlyToGoo() const
{
    const int gooCategory = EntityAICategories::instance()->getGooCategory();
    for (const std::unique_ptr<EntityReaction>& rule : rules) {
        if (rule->appliesTo(gooCategory)
            && Condition::conditionMet(rule->condition, LARGER_SELF_AREA, SMALLER_GOO_AREA)) {
            return rule->reaction != REACTION_EAT;
        }
    }
    return true;
}

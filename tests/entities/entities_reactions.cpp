// Reaction rules, their order, the conditions and the combine table.
#include <gtest/gtest.h>

#include "combineeffect.h"
#include "condition.h"
#include "entityaicategories.h"
#include "entitytestsupport.h"

using entitytest::makeEntity;

namespace {

// The table as the game defines it, row = A toward B, column = B toward A.
const int EXPECTED_TABLE[6][6] = {
    {0, 0, 2, 0, 0, 0},   {0, 4, 2, 6, 9, 11}, {1, 1, 3, 1, 1, 1},
    {0, 5, 2, 7, 9, 11},  {0, 8, 2, 8, 12, 12}, {0, 10, 2, 10, 12, 12},
};

// Returns the code for the same outcome with A and B swapped: 1 and 2, 5 and 6, 8 and 9, 10 and 11
// trade places, and every other code maps to itself. The pairs match the runEffect cases below,
// where 1 kills B and 2 kills A, while 7 damages both and 12 kills both.
int mirrorEffect(int effect)
{
    switch (effect) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 6;
    case 6: return 5;
    case 8: return 9;
    case 9: return 8;
    case 10: return 11;
    case 11: return 10;
    default: return effect;
    }
}

} // namespace

// Checks all 36 cells and that swapping the arguments gives the mirrored code. Traced for A 1, B
// 3: the table gives 6, so the cell for A 3, B 1 must be mirrorEffect(6), which is 5, as row 3
// column 1 holds.
TEST(CombineTable, CellsAndMirror)
{
    const CombineEffects* table = CombineEffects::instance();
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            SCOPED_TRACE(testing::Message() << "A " << a << " B " << b);
            EXPECT_EQ(table->getCombineEffect(a, b)->getEffect(), EXPECTED_TABLE[a][b]);
            // The mirror check starts from the table's own answer, so it still ties the two
            // directions together when the cell check above has failed.
            EXPECT_EQ(table->getCombineEffect(b, a)->getEffect(),
                      mirrorEffect(table->getCombineEffect(a, b)->getEffect()));
        }
    }
}

// Builds each code from 0 to 13 on its own: 0 to 3 and 8 to 12 let the bodies pass through each
// other, 4 to 7 and 13 collide, and only 0 counts as having no effect.
TEST(CombineTable, CollisionAndNoEffectFlags)
{
    const bool passesThrough[14] = {true, true, true, true, false, false, false, false,
                                    true, true, true, true, true, false};
    for (int effect = 0; effect < 14; ++effect) {
        const CombineEffect cell(effect);
        EXPECT_EQ(cell.getNoCollision(), passesThrough[effect]) << effect;
        EXPECT_EQ(cell.getNoEffect(), effect == 0) << effect;
    }
}

// Runs each code from 0 to 12 on two fresh entities of area 100, with A as the first argument of
// runEffect, and checks which one ends dead and which one lost area.
TEST(CombineTable, RunEffectActsOnTheRightEntity)
{
    struct Case {
        int effect;
        bool aDead, bDead;         // eaten or destroyed
        bool aDamaged, bDamaged;
    };
    const Case cases[] = {
        {0, false, false, false, false}, {1, false, true, false, false}, {2, true, false, false, false},
        {3, false, false, false, false}, {4, false, false, false, false}, {5, false, false, false, true},
        {6, false, false, true, false},  {7, false, false, true, true},   {8, true, false, false, false},
        {9, false, true, false, false},  {10, true, false, false, true},  {11, false, true, true, false},
        {12, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        boost::shared_ptr<ElementEntity> a = makeEntity(100);
        boost::shared_ptr<ElementEntity> b = makeEntity(100);
        for (ElementEntity* e : {a.get(), b.get()}) {
            // An initial area of 10, below the area of 100, leaves room for a damaging effect to
            // lower the area that the checks compare with 100.
            e->setFracDamage(0.5);
            e->setInitialArea(10); // damage stops at the initial area
        }
        CombineEffect(c.effect).runEffect(a, b);
        EXPECT_EQ(a->isDead(), c.aDead);
        EXPECT_EQ(b->isDead(), c.bDead);
        // Damage shows only as area below the starting 100; an entity that is eaten or destroyed
        // need not lose area, as codes 1, 2, 8 and 9 expect.
        EXPECT_EQ(a->getActualArea() < 100, c.aDamaged);
        EXPECT_EQ(b->getActualArea() < 100, c.bDamaged);
    }
}

// Each case gives a condition code, the entity's own area and the other's. The cases compare the
// other's area with one's own: code 3, printed as smallerequal, is met for self 5 and other 5 but
// not for self 4 and other 5, since 5 is not at most 4. Code 2 wants the other strictly smaller, 4
// strictly larger and 5 larger or equal.
TEST(Conditions, AreaComparisons)
{
    struct Case {
        int condition;
        double self, other;
        bool met;
    };
    const Case cases[] = {
        {0, 5, 1, false}, {1, 1, 5, true},  {2, 5, 1, true},  {2, 5, 5, false}, {3, 5, 5, true},
        {3, 4, 5, false}, {4, 1, 5, true},  {4, 5, 5, false}, {5, 5, 5, true},  {5, 5, 4, false},
        {6, 5, 1, false}, {-1, 5, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Condition::conditionMet(c.condition, c.self, c.other), c.met)
            << c.condition << " " << c.self << " " << c.other;
    }
    // Codes outside the named ones, here 0, 6 and -1, print as none, and the string lookup is
    // exact: the differently cased Smaller gives 0.
    EXPECT_EQ(Condition::intToStringCondition(0), "none");
    EXPECT_EQ(Condition::intToStringCondition(6), "none");
    EXPECT_EQ(Condition::intToStringCondition(-1), "none");
    EXPECT_EQ(Condition::intToStringCondition(3), "smallerequal");
    EXPECT_EQ(Condition::stringToIntCondition("largerequal"), 5);
    EXPECT_EQ(Condition::stringToIntCondition("Smaller"), 0);
    EXPECT_EQ(Condition::stringToIntCondition(""), 0);
}

// Mixes six rules between two names and the all-entities list. Expected order: every named rule
// ahead of the all-entities ones, the two rules of each name in the order added, Y's ahead of X's,
// and the all-entities rules newest first.
TEST(Reactions, InsertionOrder)
{
    ElementEntity entity;
    entity.addEntityReaction("X", Condition::SMALLER, REACTION_EAT);
    entity.addEntityReaction("X", Condition::ALL, REACTION_SLIDE);
    entity.addEntityReactionAllEntities(Condition::ALL, REACTION_DESTROY_SELF);
    entity.addEntityReaction("Y", Condition::LARGER, REACTION_DAMAGE);
    entity.addEntityReactionAllEntities(Condition::SMALLER, REACTION_EAT);
    entity.addEntityReaction("Y", Condition::ALL, REACTION_SLIDE);
    struct Expected {
        bool all;
        const char* name;
        int condition;
        int reaction;
    };
    const Expected expected[] = {
        {false, "Y", Condition::LARGER, REACTION_DAMAGE}, {false, "Y", Condition::ALL, REACTION_SLIDE},
        {false, "X", Condition::SMALLER, REACTION_EAT},   {false, "X", Condition::ALL, REACTION_SLIDE},
        {true, "", Condition::SMALLER, REACTION_EAT},     {true, "", Condition::ALL, REACTION_DESTROY_SELF},
    };
    const EntityReactions& rules = entity.getEntityReactions();
    // ASSERT stops the test before the loop indexes past a shorter list.
    ASSERT_EQ(rules.getNumReactions(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rules.getReaction(i).allEntities, expected[i].all);
        EXPECT_EQ(rules.getReaction(i).aiCategoryName, expected[i].name);
        EXPECT_EQ(rules.getReaction(i).condition, expected[i].condition);
        EXPECT_EQ(rules.getReaction(i).reaction, expected[i].reaction);
    }
}

// A refused code makes the add return false and leaves the list unchanged, so only the first rule
// is counted.
TEST(Reactions, CodesOutsideTheTableAreRefused)
{
    ElementEntity entity;
    EXPECT_TRUE(entity.addEntityReaction("X", Condition::ALL, REACTION_DAMAGE_DESTROY_SELF));
    EXPECT_FALSE(entity.addEntityReaction("X", Condition::ALL, 6));
    EXPECT_FALSE(entity.addEntityReaction("X", Condition::ALL, -1));
    EXPECT_FALSE(entity.addEntityReactionAllEntities(Condition::ALL, 42));
    EXPECT_EQ(entity.getEntityReactions().getNumReactions(), 1);
}

// Traces the lookup on a self of area 100. With no rules the answer is slide. The named rule
// cannot match before names are resolved, so other at 50 meets the all-entities smaller rule
// (eat), and at 200 nothing applies and slide returns. Once resolved, the named larger rule is
// tried first and answers damage at 200; at 50 it fails and the all-entities rule gives eat.
TEST(Reactions, FirstApplyingRuleAnswers)
{
    boost::shared_ptr<ElementEntity> self = makeEntity(100);
    boost::shared_ptr<ElementEntity> other = makeEntity(50);
    other->setName("prey_reactiontest", true);
    EXPECT_EQ(self->getReactionEffect(other.get()), REACTION_SLIDE); // no rules
    self->addEntityReaction("prey_reactiontest", Condition::LARGER, REACTION_DAMAGE);
    self->addEntityReactionAllEntities(Condition::SMALLER, REACTION_EAT);
    EXPECT_EQ(self->getReactionEffect(other.get()), REACTION_EAT); // the all-entities rule
    other->setActualArea(200);
    EXPECT_EQ(self->getReactionEffect(other.get()), REACTION_SLIDE); // name not resolved yet
    self->getEntityReactions().setAICategoriesFromStrings();
    EXPECT_EQ(self->getReactionEffect(other.get()), REACTION_DAMAGE);
    other->setActualArea(50);
    EXPECT_EQ(self->getReactionEffect(other.get()), REACTION_EAT); // "larger" not met
}

// A self more than eight times the area of a static other gets no reaction, whatever its rules:
// 100 against 12 gives none, while 100 against 12.5, exactly eight times, is left to the eat rule.
// A player self or a static self skips this.
TEST(Reactions, StaticObjectShortcut)
{
    struct Case {
        double staticArea;
        bool selfPlayer, selfStatic;
        int expected;
    };
    const Case cases[] = {
        {12.0, false, false, REACTION_NONE}, // 100 > 96
        {12.5, false, false, REACTION_EAT},  // 100 = 12.5 x 8: the rules decide
        {12.0, true, false, REACTION_EAT},
        {12.0, false, true, REACTION_EAT},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<ElementEntity> creature = makeEntity(100);
        creature->setPlayer(c.selfPlayer);
        creature->setStaticBody(c.selfStatic);
        creature->addEntityReactionAllEntities(Condition::ALL, REACTION_EAT);
        boost::shared_ptr<ElementEntity> prop = makeEntity(c.staticArea);
        prop->setStaticBody(true);
        EXPECT_EQ(creature->getReactionEffect(prop.get()), c.expected) << c.staticArea;
    }
    boost::shared_ptr<ElementEntity> creature = makeEntity(100);
    creature->addEntityReactionAllEntities(Condition::ALL, REACTION_EAT);
    // A non-static other is left to the rules even at a hundredth of the area.
    EXPECT_EQ(creature->getReactionEffect(makeEntity(1).get()), REACTION_EAT); // not static
}

// Sets the goo category on the shared registry, where it stays for later tests in the run. One
// rule against goo each time: eating when larger or damaging keeps the flag true, eating when
// smaller clears it, and an entity with no rules has it true.
TEST(Reactions, NeverDeadlyToGoo)
{
    EntityAICategories* categories = EntityAICategories::instance();
    categories->setGooCategory(categories->addCategory("goo"));
    struct Case {
        int condition;
        int reaction;
        bool never;
    };
    const Case cases[] = {
        {Condition::LARGER, REACTION_EAT, true},
        {Condition::SMALLER, REACTION_EAT, false},
        {Condition::ALL, REACTION_DAMAGE, true},
    };
    for (const Case& c : cases) {
        ElementEntity entity;
        entity.addEntityReaction("goo", c.condition, c.reaction);
        entity.getEntityReactions().setAICategoriesFromStrings();
        EXPECT_EQ(entity.getEntityReactions().getNeverDeadlyToGoo(), c.never) << c.condition;
    }
    EXPECT_TRUE(ElementEntity().getEntityReactions().getNeverDeadlyToGoo());
}

// Copying while the deadly setting is on turns each damage rule added with the eat-when-deadly
// flag into eat; unflagged rules and the definition itself stay damage, and with the setting off
// nothing changes.
TEST(Reactions, DeadlyGameTurnsFlaggedDamageIntoEating)
{
    entitytest::GameScope game;
    ElementEntity definition;
    definition.addEntityReaction("goo", Condition::ALL, REACTION_DAMAGE, true);
    definition.addEntityReaction("other", Condition::ALL, REACTION_DAMAGE, false);
    struct Case {
        bool deadly;
        int flagged, plain;
    };
    const Case cases[] = {{false, REACTION_DAMAGE, REACTION_DAMAGE}, {true, REACTION_EAT, REACTION_DAMAGE}};
    for (const Case& c : cases) {
        game.window.deadly = c.deadly;
        // The copy is made after the setting changes, because the conversion shows up in copies
        // and not in the definition.
        ElementEntity copy(definition);
        const EntityReactions& rules = copy.getEntityReactions();
        for (int i = 0; i < rules.getNumReactions(); ++i) {
            const EntityReaction& rule = rules.getReaction(i);
            EXPECT_EQ(rule.reaction, rule.eatWhenDeadly ? c.flagged : c.plain) << c.deadly;
        }
    }
    EXPECT_EQ(definition.getEntityReactions().getReaction(0).reaction, REACTION_DAMAGE);
}

// A second entity given a name already in use gets the category the first one registered, and the
// registry returns it for that name; a resolved rule for the name then matches a third entity of
// the same name.
TEST(Reactions, ARedefinedNameKeepsItsCategorySoRulesStillReachIt)
{
    ElementEntity first;
    first.setName("reactions_redefined", true);
    ElementEntity replacement;
    replacement.setName("reactions_redefined", true);
    EXPECT_EQ(replacement.getAICategory(), first.getAICategory());
    EXPECT_EQ(EntityAICategories::instance()->getCategoryFromName("reactions_redefined"),
              replacement.getAICategory());

    boost::shared_ptr<ElementEntity> hunter = makeEntity(100);
    hunter->addEntityReaction("reactions_redefined", Condition::ALL, REACTION_EAT);
    hunter->getEntityReactions().setAICategoriesFromStrings();
    boost::shared_ptr<ElementEntity> prey = makeEntity(10);
    prey->setName("reactions_redefined", true);
    EXPECT_EQ(hunter->getReactionEffect(prey.get()), REACTION_EAT);
}

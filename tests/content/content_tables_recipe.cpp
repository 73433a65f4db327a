// The shared steps of the definition tables: reaction order, the stand and walk sets,
// tally rows, display names and variants.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_tables_support.h"
#include "dozeanimation.h"
#include "dozestringtable.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entityaicategories.h"
#include "soundeffectsystem.h"
#include "tablerecipe.h"
#include "visualrepanimations.h"

using namespace tablerecipe;

namespace {

// Fixture for every test here: resetDefinitions runs both before and after each test, so each test
// starts from the reset state whatever ran earlier, and leaves that state behind for the next.
class Recipe : public ::testing::Test {
protected:
    void SetUp() override { tablestest::resetDefinitions(); }
    void TearDown() override { tablestest::resetDefinitions(); }
};

// A reaction entry reduced to plain values, so a whole reaction list can be checked with one
// EXPECT_EQ against a literal vector.
struct Rule {
    std::string category; // empty: every entity
    int condition;
    int reaction;
};

// Copies the entity's reactions by index from 0, so the vector shows the order the list holds them
// in, which is what the ordering test checks. For an every-entity entry, the category is replaced
// by an empty string whatever aiCategoryName holds.
std::vector<Rule> rules(const ElementEntity& entity)
{
    std::vector<Rule> result;
    const EntityReactions& list = entity.getEntityReactions();
    for (int i = 0; i < list.getNumReactions(); ++i) {
        const EntityReaction& r = list.getReaction(i);
        result.push_back({r.allEntities ? "" : r.aiCategoryName, r.condition, r.reaction});
    }
    return result;
}

// Needed by EXPECT_EQ on vectors of Rule; all three fields must match.
bool operator==(const Rule& a, const Rule& b)
{
    return a.category == b.category && a.condition == b.condition && a.reaction == b.reaction;
}

// Lets gtest print a mismatching list, showing an empty category as "all".
std::ostream& operator<<(std::ostream& out, const Rule& r)
{
    return out << "(" << (r.category.empty() ? "all" : r.category) << ", " << r.condition << ", "
               << r.reaction << ")";
}

// The set an entity shows after moving at speed, given the one it showed: the current set
// stays while the speed lies within its bounds, else the first set whose bounds hold.
int chosenSet(const ElementEntity& entity, int current, double speed)
{
    // A current of -1 means no set is shown yet, so the bounds check is skipped. Keeping the
    // current set while its bounds hold makes overlapping bounds sticky. For example, the stand
    // set's 0 .. 0.03 and the walk set's 0.005 .. 1000000 both hold at 0.01, and whichever set is
    // already shown wins.
    if (current >= 0 && entity.getVisualRep(current)->inMoveSpeedBounds(speed)) {
        return current;
    }
    // Otherwise the lowest index whose bounds hold wins, so the stand set at index 0 is taken when
    // coming from no set.
    for (int i = 0; i < entity.getNumVisualReps(); ++i) {
        if (entity.getVisualRep(i)->inMoveSpeedBounds(speed)) {
            return i;
        }
    }
    // When no set's bounds hold, the shown set is kept; this stays -1 if no set was ever chosen.
    return current;
}

// Takes the speed multiplier of the first sprite's animation as the rate of the whole set, so the
// set needs at least one sprite.
double playingRate(const VisualRepAnimations& set)
{
    return set.getSprite(0)->getAnimation()->getSpeedMult();
}

} // namespace

TEST_F(Recipe, NamedReactionsStandBeforeEveryEntityWhateverTheCallOrder)
{
    struct Case {
        std::vector<Rule> added;
        std::vector<Rule> list;
    };
    const Case cases[] = {
        // Conditional entries go to the very front, so they end up reversed.
        {{{"goo", 2, 5}, {"goo", 5, 0}, {"", 1, 4}}, {{"goo", 5, 0}, {"goo", 2, 5}, {"", 1, 4}}},
        // An unconditional entry goes behind a leading run of its own name only.
        {{{"lava", 1, 0}, {"volcano", 1, 0}, {"goo", 2, 3}, {"goo", 5, 0}, {"", 1, 2}},
         {{"goo", 5, 0}, {"goo", 2, 3}, {"volcano", 1, 0}, {"lava", 1, 0}, {"", 1, 2}}},
        {{{"a", 1, 2}, {"a", 1, 3}, {"b", 1, 4}}, {{"b", 1, 4}, {"a", 1, 2}, {"a", 1, 3}}},
        // Every-entity entries: unconditional to the end, others before the first of them.
        {{{"", 1, 2}, {"", 3, 4}, {"x", 1, 0}}, {{"x", 1, 0}, {"", 3, 4}, {"", 1, 2}}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh prototype, so entries from earlier cases cannot mix into
        // the list.
        const Prototype entity = newPrototype("holder");
        for (const Rule& r : c.added) {
            // An empty category stands for an every-entity entry, which has its own adding call.
            if (r.category.empty()) {
                entity->addEntityReactionAllEntities(r.condition, r.reaction);
            } else {
                entity->addEntityReaction(r.category, r.condition, r.reaction, false);
            }
        }
        EXPECT_EQ(rules(*entity), c.list);
    }
}

TEST_F(Recipe, TheFirstMatchingReactionDecidesTowardsALargerOrSmallerGoo)
{
    ElementEntityDefs& defs = tablestest::buildRegistry({});
    const Prototype holder = newPrototype("holder");
    holder->addEntityReaction("goo", Condition::SMALLER, REACTION_DAMAGE_DESTROY_SELF, false);
    holder->addEntityReaction("goo", Condition::LARGER_EQUAL, REACTION_NONE, false);
    holder->addEntityReactionAllEntities(Condition::ALL, REACTION_DESTROY_SELF);
    finishPrototype(&defs, holder, Tally::none());
    const Prototype goo = newPrototype("goo");
    finishPrototype(&defs, goo, Tally::none());
    const Prototype other = newPrototype("other");
    finishPrototype(&defs, other, Tally::none());
    defs.setAICategoriesFromStrings();

    // With holder area 100 and goo area 50, the goo is smaller, giving
    // REACTION_DAMAGE_DESTROY_SELF. At 100 against 100, the larger-or-equal entry gives
    // REACTION_NONE. other matches no goo entry, so despite its area of 1000 only the every-entity
    // entry applies.
    holder->setActualArea(100.0);
    goo->setActualArea(50.0);
    EXPECT_EQ(holder->getReactionEffect(goo.get()), REACTION_DAMAGE_DESTROY_SELF);
    goo->setActualArea(100.0);
    EXPECT_EQ(holder->getReactionEffect(goo.get()), REACTION_NONE);
    other->setActualArea(1000.0);
    EXPECT_EQ(holder->getReactionEffect(other.get()), REACTION_DESTROY_SELF);
}

TEST_F(Recipe, StandAndWalkSetsHaveTheirPartsBoundsAndRates)
{
    // The animations must exist before the sets are built, since a part whose animation is missing
    // adds no sprite, as the colour test shows.
    tablestest::defineAnimations(
        {"rcp_stand_body", "rcp_stand_head", "rcp_walk_body", "rcp_walk_head"});
    const Prototype creature = newPrototype("creature_base");
    // 0.12 becomes the walk set's normal move speed, and the last argument attaches the sound
    // bigstepa to the walk set at time 0.05.
    addStandAndWalkSets(*creature, "rcp", {"body", "head"}, 0.12, {{"bigstepa", 0.05}});

    ASSERT_EQ(creature->getNumVisualReps(), 2);
    auto& stand = dynamic_cast<VisualRepAnimations&>(*creature->getVisualRep(0));
    auto& walk = dynamic_cast<VisualRepAnimations&>(*creature->getVisualRep(1));
    EXPECT_EQ(tablestest::animationNames(stand),
              tablestest::words("rcp_stand_body rcp_stand_head"));
    EXPECT_EQ(tablestest::animationNames(walk), tablestest::words("rcp_walk_body rcp_walk_head"));
    EXPECT_EQ(std::vector<double>({stand.getLowMoveSpeed(), stand.getHighMoveSpeed(),
                                   stand.getNormalMoveSpeed(), stand.getSmallestMultiplier(),
                                   stand.getLargestMultiplier()}),
              std::vector<double>({0.0, 0.03, 1.0, 0.01, 100.0}));
    EXPECT_FALSE(stand.getScaleToMoveSpeed());
    EXPECT_EQ(std::vector<double>({walk.getLowMoveSpeed(), walk.getHighMoveSpeed(),
                                   walk.getNormalMoveSpeed(), walk.getSmallestMultiplier(),
                                   walk.getLargestMultiplier()}),
              std::vector<double>({0.005, 1000000.0, 0.12, 0.1, 5.0}));
    EXPECT_TRUE(walk.getScaleToMoveSpeed());
    EXPECT_EQ(stand.getNumSounds(), 0);
    ASSERT_EQ(walk.getNumSounds(), 1);
    EXPECT_EQ(walk.getSoundEffect(0), SoundEffectSystem::instance()->getSoundEffect("bigstepa"));
    // Without this check both lookups could be null and the equality above would still pass.
    EXPECT_NE(walk.getSoundEffect(0), nullptr);
    EXPECT_DOUBLE_EQ(walk.getSoundTime(0), 0.05);

    // Stand at rest, keep it at 0.01, walk at 0.05, keep walking at 0.01, stand below 0.005.
    const double speeds[] = {0.0, 0.01, 0.05, 0.01, 0.004};
    const int shown[] = {0, 0, 1, 1, 0};
    // Starts with no set shown, so the first call takes the first set whose bounds hold.
    int current = -1;
    for (size_t i = 0; i < 5; ++i) {
        current = chosenSet(*creature, current, speeds[i]);
        EXPECT_EQ(current, shown[i]) << "at move speed " << speeds[i];
    }

    // The walk set plays at the speed over 0.12, held to 0.1 .. 5; the stand set at 1.
    const double walkSpeeds[] = {0.24, 1.0, 0.001};
    // For example, 0.24 / 0.12 = 2; 1.0 / 0.12 ≈ 8.33, held to 5; and 0.001 / 0.12 ≈ 0.0083, held
    // to 0.1.
    const double rates[] = {2.0, 5.0, 0.1};
    for (size_t i = 0; i < 3; ++i) {
        walk.setMoveSpeed(walkSpeeds[i]);
        EXPECT_DOUBLE_EQ(playingRate(walk), rates[i]) << "at move speed " << walkSpeeds[i];
    }
    stand.setMoveSpeed(1.0);
    EXPECT_DOUBLE_EQ(playingRate(stand), 1.0);
}

TEST_F(Recipe, PartsAreStartedOrLockedInTheirColourAndMissingAnimationsAddNothing)
{
    tablestest::defineAnimations({"clr_plain", "clr_start", "clr_lock"});
    const DOZE::Colour hide(0.68f, 0.55f, 0.34f, 1.0f);
    std::unique_ptr<VisualRepAnimations> set(
        animationSet(SetSpeeds::walk(0.5).withBounds(0.02, 10.0).withRates(0.2, 2.5), "clr_",
                     {"plain", "nothing_of_this_name", BodyPart::started("start", hide),
                      BodyPart::locked("lock")}));

    // "nothing_of_this_name" has no animation and adds no sprite, so sprites 0 to 2 are plain,
    // start and lock in that order, which the loop below relies on.
    EXPECT_EQ(tablestest::animationNames(*set), tablestest::words("clr_plain clr_start clr_lock"));
    const bool locks[] = {false, false, true};
    // Only the started part takes the hide colour; the plain and locked parts stay white, and only
    // the locked part reports a locked colour.
    const std::vector<float> colours[] = {{1, 1, 1, 1}, {0.68f, 0.55f, 0.34f, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        float r, g, b, a;
        set->getSprite(i)->getBlitColour(r, g, b, a);
        EXPECT_EQ(std::vector<float>({r, g, b, a}), colours[i]) << "sprite " << i;
        EXPECT_EQ(set->getSprite(i)->getLockColour(), locks[i]) << "sprite " << i;
    }
    EXPECT_EQ(std::vector<double>({set->getLowMoveSpeed(), set->getHighMoveSpeed(),
                                   set->getNormalMoveSpeed(), set->getSmallestMultiplier(),
                                   set->getLargestMultiplier()}),
              std::vector<double>({0.02, 10.0, 0.5, 0.2, 2.5}));
}

TEST_F(Recipe, TallyRowsFollowTheCallsAndAPrototypeWithoutOneIsNeverCounted)
{
    ElementEntityDefs& defs = tablestest::buildRegistry({});
    const Prototype uncounted = newPrototype("uncounted");
    const Prototype own = newPrototype("own");
    const Prototype founder = newPrototype("founder");
    const Prototype member = newPrototype("member");
    const Prototype stray = newPrototype("stray");
    // A link may name a row queued after it.
    finishPrototype(&defs, member, Tally::joins("group"));
    finishPrototype(&defs, uncounted, Tally::none());
    finishPrototype(&defs, own, Tally::ownRow());
    finishPrototype(&defs, founder, Tally::newRow("group"));
    finishPrototype(&defs, stray, Tally::joins("no such row"));
    // Row indices are read only after this call, and rows are numbered in the order they were
    // opened. own's row is 0 and "group" is 1, even though member joined "group" earlier.
    EatenEntityDefs::instance()->initDefs();

    ASSERT_EQ(EatenEntityDefs::instance()->getNumDefs(), 2);
    EXPECT_EQ(EatenEntityDefs::instance()->getIndexFromName("own"), 0);
    EXPECT_EQ(EatenEntityDefs::instance()->getIndexFromName("group"), 1);
    const std::vector<int> rows = {uncounted->getEatenEntityIndex(), own->getEatenEntityIndex(),
                                   founder->getEatenEntityIndex(), member->getEatenEntityIndex(),
                                   stray->getEatenEntityIndex()};
    // Both the prototype with no tally and the one joining a row that is never opened read -1;
    // member shares founder's row.
    EXPECT_EQ(rows, std::vector<int>({-1, 0, 1, 1, -1}));
    EXPECT_EQ(defs.getDefs().size(), 5u);
}

TEST_F(Recipe, AMissingDisplayKeyShowsHashesAndNoCallLeavesTheNameEmpty)
{
    tablestest::useStrings({{"known_disp", "Known"}});
    const Prototype known = newPrototype("known");
    known->setDisplayNameFromTable("known_disp");
    const Prototype missing = newPrototype("missing");
    missing->setDisplayNameFromTable("missing_disp");
    const Prototype unnamed = newPrototype("unnamed");

    EXPECT_EQ(known->getDisplayName(), "Known");
    EXPECT_EQ(missing->getDisplayName(), "#####");
    EXPECT_EQ(unnamed->getDisplayName(), "");
}

TEST_F(Recipe, PrototypesGetCategoriesInBuildOrderAndVariantsShareTheirSources)
{
    ElementEntityDefs& defs = tablestest::buildRegistry({});
    finishPrototype(&defs, newPrototype("first"), Tally::none());
    finishPrototype(&defs, newPrototype("second"), Tally::none());
    // The true flag gives the second variant a category of its own, 2, while the first keeps its
    // source's category 1. Categories follow build order: first is 0 and second is 1.
    const Prototype sameKind = newVariant(&defs, "second", "second_dino1");
    const Prototype ownKind = newVariant(&defs, "second", "second_baby1", true);
    // newVariant does not register the variant; the variants join defs only through
    // registerPrototype, which brings the count to 4.
    registerPrototype(&defs, sameKind, Tally::none());
    registerPrototype(&defs, ownKind, Tally::none());

    EntityAICategories* categories = EntityAICategories::instance();
    EXPECT_EQ(categories->getNumCategories(), 3);
    EXPECT_EQ(defs.getDef("first")->getAICategory(), 0);
    EXPECT_EQ(defs.getDef("second")->getAICategory(), 1);
    EXPECT_EQ(defs.getDef("second_dino1")->getAICategory(), 1);
    EXPECT_EQ(defs.getDef("second_baby1")->getAICategory(), 2);
    EXPECT_TRUE(sameKind->getUseOthersInterVars());
    EXPECT_FALSE(defs.getDef("second")->getUseOthersInterVars());
    EXPECT_EQ(defs.getDefs().size(), 4u);
}

TEST_F(Recipe, AVariantOfAnUnregisteredSourceStartsAfreshInsteadOfFailing)
{
    ElementEntityDefs& defs = tablestest::buildRegistry({});
    // "never_added" was never registered, yet a prototype still comes back: named as asked, with
    // category -1 and no visual reps, still marked to use another's values, and absent from defs.
    const Prototype orphan = newVariant(&defs, "never_added", "orphan_dino1");
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->getName(), "orphan_dino1");
    EXPECT_EQ(orphan->getAICategory(), -1);
    EXPECT_EQ(orphan->getNumVisualReps(), 0);
    EXPECT_TRUE(orphan->getUseOthersInterVars());
    EXPECT_EQ(defs.getDefRawPointer("orphan_dino1"), nullptr);
}

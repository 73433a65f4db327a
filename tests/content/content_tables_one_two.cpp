// The first two definition tables built headless: what the registry, the AI categories and
// the tally rows hold afterwards, every prototype's settings and picture sets, and the few
// prototypes that depart from the recipe.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_tables_checks.h"
#include "content_tables_one_two_data.h"
#include "content_tables_support.h"
#include "dozeanimation.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entityaicategories.h"
#include "entitydefinitiontables.h"
#include "soundeffectsystem.h"
#include "visualrepanimations.h"

using tablestest::expectedSets;
using tablestest::Part;
using tablestest::Sets;

namespace {

// One prototype's settings, as the tables list them. Null names and an empty tint mean the
// call is not made; numbers are what the prototype ends with (defaults where not called).
struct Row {
    // Registry name of the prototype, used to look it up in the definitions, in the AI categories
    // and, for tallied rows, in the eaten-entity rows.
    const char* key;
    // Display-text key. When it is null the prototype is expected to have an empty display name;
    // when it is a key with no registered string, the name reads back as "#####".
    const char* display;
    // Sound names are resolved through SoundEffectSystem by the sound helper. A null name expects
    // a null sound pointer rather than a lookup.
    const char* eatenSound;
    const char* deathSound;
    const char* attackSound;
    // In every row but volcano's, angularAccel is four times maxAngularVel, for example 75 and
    // 300. Volcano pairs 360 with 1000.
    double maxAngularVel;
    double angularAccel;
    double feetDistance;
    // Compared against getFracDamage(1.0). The field-by-field test also shows the same value at
    // 50.0 for its three prototypes.
    double fracDamage;
    // Hex text handed to the DOZE::Colour constructor. A null value expects an effect colour of
    // opaque white.
    const char* effectColour;
    // Expected RGBA of getColour(). An empty vector expects opaque white.
    std::vector<float> tint;
    // Whether the prototype gets its own row in EatenEntityDefs. This does not follow from the
    // display key: rat_base has one but no row. Table one has 19 true rows and the whole list has
    // 41.
    bool ownTally;
};

// clang-format off
// Table one, then table two, in build order.
const Row ROWS[] = {
    {"alamosaurus_base", "alamosaurus_disp", "dinobigherba", nullptr, nullptr, 75, 300, 0.2, 0, "bd9338", {}, true},
    {"albertosaurus_base", "albertosaurus_disp", "dinobigcarna", nullptr, nullptr, 150, 600, 0.2, 0.05, "532427", {}, true},
    {"bambiraptor_base", "bambiraptor_disp", "bambiraptor", nullptr, nullptr, 250, 1000, 0.3, 0.025, "55586b", {}, true},
    {"euoplocephalus_base", "euoplocephalus_disp", "dinobigherba", nullptr, nullptr, 115, 460, 0.3, 0.025, "807337", {}, true},
    {"corythosaurus_base", "corythosaurus_disp", "dinobigherba", nullptr, nullptr, 160, 640, 0.25, 0.025, "6d8c47", {}, true},
    {"maiasaura_base", "maiasaura_disp", "dinobigherba", nullptr, nullptr, 110, 440, 0.3, 0.025, "6f5724", {}, true},
    {"nanotyrannus_base", "nanotyrannus_disp", "dinosmallcarna", nullptr, nullptr, 160, 640, 0.3, 0.025, "806635", {}, true},
    {"triceratops_base", "triceratops_disp", "dinobigherba", nullptr, nullptr, 100, 400, 0.4, 0.025, "7a94ac", {}, true},
    {"struthiomimus_base", "struthiomimus_disp", "dinosmallherba", nullptr, nullptr, 350, 1400, 0.3, 0.025, "7d807e", {}, true},
    {"parasaurolophus_base", "parasaurolophus_disp", "dinobigherba", nullptr, nullptr, 100, 400, 0.3, 0.025, "76906a", {}, true},
    {"nothronychus_base", "nothronychus_disp", "dinosmallherba", nullptr, nullptr, 170, 680, 0.4, 0.025, "615649", {}, true},
    {"styracosaurus_base", "styracosaurus_disp", "dinobigherba", nullptr, nullptr, 100, 400, 0.3, 0.025, "957f52", {}, true},
    {"pachyrhinosaurus_base", "pachyrhinosaurus_disp", "dinobigherba", nullptr, nullptr, 75, 300, 0.4, 0.025, "3f5335", {}, true},
    {"oryctodromeus_base", "oryctodromeus_disp", "dinosmallherba", nullptr, nullptr, 180, 720, 0.3, 0.025, "b19929", {}, true},
    {"stegoceras_base", "stegoceras_disp", "dinosmallherba", nullptr, nullptr, 160, 640, 0.4, 0.025, "715c49", {}, true},
    {"troodon_base", "troodon_disp", "dinosmallherba", nullptr, nullptr, 200, 800, 0.4, 0.025, "868e44", {}, true},
    {"tyrannosaurus_base", "tyrannosaurus_disp", "dinobigcarna", nullptr, nullptr, 140, 560, 0.4, 0.05, "58514a", {}, true},
    {"stygimoloch_base", "stygimoloch_disp", "dinosmallherba", nullptr, nullptr, 150, 600, 0.3, 0.025, "979140", {}, true},
    {"croc_base", nullptr, "dinobigcarna", nullptr, nullptr, 75, 300, 0.35, 0.025, "667839", {}, false},
    {"turtle_base", nullptr, "crunch", nullptr, nullptr, 75, 300, 0.35, 0.025, "908b64", {}, false},
    {"possum_base", nullptr, "mouse", nullptr, nullptr, 150, 600, 0.2, 0.025, "6d6960", {}, false},
    {"shrew_base", nullptr, "mouse", nullptr, nullptr, 150, 600, 0.2, 0.025, "504030", {}, false},
    {"dragonfly_base", "dragonfly_disp", "crunch", nullptr, nullptr, 85, 340, 0.3, 0.025, "9fa668", {}, true},
    {"ant_base", "ant_disp", "crunch", nullptr, nullptr, 100, 400, 0.4, 0.025, "8e5036", {}, true},
    {"ant_laser_base", "ant_laser_disp", "crunch", nullptr, "laser", 100, 400, 0.4, 0.025, "8e5036", {}, true},
    {"termite_base", "termite_disp", "crunch", nullptr, nullptr, 90, 360, 0.4, 0.025, "91852b", {}, true},
    {"aphid_base", "aphid_disp", "crunch", nullptr, nullptr, 110, 440, 0.4, 0.025, "97ba4a", {}, true},
    {"butterfly1_base", "butterfly_disp", "smallsquish", nullptr, nullptr, 80, 320, 0.4, 0, "dcca68", {}, true},
    {"butterfly2_base", "butterfly_disp", "smallsquish", nullptr, nullptr, 80, 320, 0.4, 0, "753621", {}, true},
    {"grasshopper_base", nullptr, "crunch", nullptr, nullptr, 160, 640, 0.35, 0.025, "6c7641", {}, false},
    {"worm_base", "worm_disp", "smallsquish", nullptr, nullptr, 40, 160, 0.2, 0.025, "c79e8f", {}, true},
    {"larva_base", "larva_disp", "smallsquish", nullptr, nullptr, 35, 140, 0.4, 0.025, "dcdab2", {}, true},
    {"snail_base", "snail_disp", "crunch", nullptr, nullptr, 30, 120, 0.4, 0.025, "a8b36a", {}, true},
    {"lava", "lava_disp", nullptr, nullptr, nullptr, 110, 440, 0.4, 0.025, "a13516", {}, true},
    {"volcano", "volcano_disp", "stonea", nullptr, nullptr, 360, 1000, 0.4, 0, "605854", {}, true},
    {"scarab_base", "scarab_disp", "crunch", nullptr, nullptr, 100, 400, 0.35, 0.025, "576784", {}, true},
    {"cat_base", nullptr, "cat", "cat", nullptr, 160, 640, 0.3, 0.025, "7c7062", {}, false},
    {"zorvan_base", "cat_disp", "cat", "cat", nullptr, 160, 640, 0.3, 0.025, "dcb67c", {}, true},
    {"zorvan_laser_base", "cat_laser_disp", "cat", "cat", "laser", 160, 640, 0.3, 0.025, "dcb67c", {}, true},
    {"jackal_base", "jackal_disp", "dog", nullptr, nullptr, 140, 560, 0.25, 0.025, "c4b672", {}, true},
    {"horse_base", "horse_disp", "horse", nullptr, nullptr, 150, 600, 0.3, 0.025, nullptr, {0.39f, 0.36f, 0.3f, 1.0f}, true},
    {"cow_base", nullptr, "cow", nullptr, nullptr, 100, 400, 0.25, 0.025, nullptr, {}, false},
    {"hippo_base", "hippo_disp", "hippo", nullptr, nullptr, 110, 440, 0.3, 0.025, "6f5860", {}, true},
    {"cobra_base", "cobra_disp", "snake", nullptr, nullptr, 80, 320, 0.3, 0.025, "696349", {}, true},
    {"egypt_peasant_base", "egyptworker_disp", "death", nullptr, nullptr, 220, 880, 0.25, 0.025, "b58d59", {}, true},
    {"egypt_noble_base", "egyptnoblewoman_disp", "ladydeath", nullptr, nullptr, 220, 880, 0.35, 0.025, "ece9e4", {}, true},
    {"egypt_soldier_base", "egyptsoldier_disp", "death", nullptr, nullptr, 220, 880, 0.35, 0.025, "bfa176", {}, true},
    {"rat_base", "rat_disp", "mouse", "mouse", nullptr, 160, 640, 0.25, 0.025, nullptr, {}, false},
    {"rat_laser_base", "rat_laser_disp", "mouse", "mouse", "laser", 160, 640, 0.25, 0.025, nullptr, {0.78f, 0.63f, 0.45f, 1.0f}, true},
};
// clang-format on
constexpr size_t TABLE_ONE_ROWS = 23;
// Must equal the number of entries in ROWS and in TABLE_ONE_TWO_SETS, which the picture-set test
// indexes in step with ROWS: 23 rows from table one plus 26 from table two.
constexpr size_t ALL_ROWS = 49;

// Expected move-speed settings of one picture set. These are the bounds within which the set
// applies, whether its animations scale with move speed, and the normal speed with the smallest
// and largest multiplier.
struct Speeds {
    // Compared with getLowMoveSpeed and getHighMoveSpeed.
    double low, high;
    bool scaled;
    // Compared with getNormalMoveSpeed, getSmallestMultiplier and getLargestMultiplier, in that
    // order.
    double normal, lowest, highest;
};

// The stand set of the recipe: it covers speeds from 0 to 0.03, does not scale, and keeps a
// multiplier range of 0.01 to 100.
Speeds standSpeeds() { return {0.0, 0.03, false, 1.0, 0.01, 100.0}; }
// The walk set of the recipe: it starts at 0.005, has a very high upper bound, scales with speed
// around the row's walk rate, and clamps the multiplier to 0.1 to 5.0.
Speeds walkSpeeds(double rate) { return {0.005, 1000000.0, true, rate, 0.1, 5.0}; }

// The sets whose bounds or rates are not the recipe's.
const std::map<std::string, std::vector<Speeds>> SPEED_DEPARTURES = {
    {"triceratops_base", {standSpeeds(), {0.02, 10000000.0, true, 0.35, 0.1, 5.0}}},
    {"turtle_base", {standSpeeds(), {0.005, 1000000.0, true, 0.07, 0.1, 10.0}}},
    {"shrew_base", {walkSpeeds(0.3)}},
    {"butterfly1_base", {standSpeeds(), {0.005, 1000000.0, true, 0.3, 0.1, 2.5}}},
    {"butterfly2_base", {standSpeeds(), {0.005, 1000000.0, true, 0.3, 0.1, 2.5}}},
    {"snail_base", {{0.0, 0.01, false, 1.0, 0.01, 100.0}, walkSpeeds(0.2)}},
    {"lava", {{0.0, 1000000.0, false, 1.0, 0.01, 100.0}}},
    {"volcano", {{0.0, 1000000.0, false, 1.0, 0.01, 100.0}}},
};

// Timed sounds of the walk sets: (name, time) pairs.
const std::map<std::string, std::vector<std::pair<std::string, double>>> WALK_SOUNDS = {
    {"albertosaurus_base", {{"bigstepa", 0.05}, {"bigstepa", 0.55}}},
    {"tyrannosaurus_base", {{"bigstepa", 0.05}, {"bigstepa", 0.675}}},
};

// Returns one Speeds per picture set, in set order. The picture-set test asserts that this list is
// as long as the expected sets, so a departure entry must list exactly as many sets as the
// prototype has. Shrew, lava and volcano list one each.
std::vector<Speeds> expectedSpeeds(const Sets& sets)
{
    const auto departure = SPEED_DEPARTURES.find(sets.key);
    if (departure != SPEED_DEPARTURES.end()) {
        return departure->second;
    }
    // Without a departure, a prototype is expected to have the stand recipe followed by the walk
    // recipe at the rate its Sets entry gives.
    return {standSpeeds(), walkSpeeds(sets.walkRate)};
}

// Flattens a colour into a vector so that one EXPECT_EQ compares and prints all four channels
// together.
std::vector<float> rgba(const DOZE::Colour& c) { return {c.r, c.g, c.b, c.a}; }

// getBlitColour reports through out-parameters, so the channels are gathered here into the same
// vector form that partColour returns.
std::vector<float> spriteColour(const DOZE::Sprite& sprite)
{
    float r, g, b, a;
    sprite.getBlitColour(r, g, b, a);
    return {r, g, b, a};
}

// Parts coloured 'S' expect this fixed tint. Every other part, including lock-coloured 'L' parts,
// expects a white blit colour.
std::vector<float> partColour(char colouring)
{
    return colouring == 'S' ? std::vector<float>({0.68f, 0.55f, 0.34f, 1.0f})
                            : std::vector<float>({1, 1, 1, 1});
}

// A null name maps to nullptr without asking the sound system. This lets rows with no sound be
// compared directly against the prototype's null pointer.
SoundEffect* sound(const char* name)
{
    return name ? SoundEffectSystem::instance()->getSoundEffect(name) : nullptr;
}

// The reference dynamic_cast throws std::bad_cast if the set at this index is not a
// VisualRepAnimations, which fails the calling test.
const VisualRepAnimations& animationSet(const ElementEntity& entity, int index)
{
    return dynamic_cast<const VisualRepAnimations&>(*entity.getVisualRep(index));
}

// Every animation that the two tables name is defined; display texts exist for three keys.
class TablesOneTwo : public ::testing::Test {
protected:
    // Runs once before this fixture's tests. Only the three display keys given here get strings,
    // which is why the settings test expects "#####" for every other display key.
    static void SetUpTestSuite()
    {
        tablestest::defineAnimations(tablestest::tableOneTwoAnimationNames());
        tablestest::useStrings({{"alamosaurus_disp", "Alamosaurus"},
                                {"ant_disp", "Ant"},
                                {"egyptworker_disp", "Egyptian worker"}});
    }
    // Every test builds its own registry. The helper's category count equals the row count only if
    // nothing from an earlier test remains.
    void TearDown() override { tablestest::resetDefinitions(); }
};

// The registry, its categories and (once resolved) its tally rows after the first n rows.
void expectBuiltRows(const ElementEntityDefs& defs, size_t n)
{
    // Both counts equal n: each prototype adds exactly one AI category, and the next loop checks
    // that prototype i holds category i, in build order.
    EXPECT_EQ(defs.getDefs().size(), n);
    EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), static_cast<int>(n));
    std::vector<std::string> tallied;
    for (size_t i = 0; i < n; ++i) {
        const ElementEntity* prototype = defs.getDefRawPointer(ROWS[i].key);
        // An ASSERT inside this void helper returns from the helper only; the calling test still
        // runs its own checks afterwards.
        ASSERT_NE(prototype, nullptr) << ROWS[i].key;
        EXPECT_EQ(prototype->getAICategory(), static_cast<int>(i)) << ROWS[i].key;
        if (ROWS[i].ownTally) {
            tallied.push_back(ROWS[i].key);
        }
    }
    // initDefs is called only after the registry is built. The eaten-entity rows are expected to
    // follow build order, skipping rows without their own tally.
    EatenEntityDefs* rows = EatenEntityDefs::instance();
    rows->initDefs();
    ASSERT_EQ(rows->getNumDefs(), static_cast<int>(tallied.size()));
    for (size_t row = 0; row < tallied.size(); ++row) {
        EXPECT_EQ(rows->getDef(static_cast<int>(row))->getName(), tallied[row]);
        // Each tallied prototype points back to its row. Dragonfly is the 19th tallied prototype
        // of table one, so it expects index 18.
        EXPECT_EQ(defs.getDefRawPointer(tallied[row])->getEatenEntityIndex(),
                  static_cast<int>(row));
    }
    // Prototypes without their own tally row are expected to keep an eaten-entity index of -1.
    for (size_t i = 0; i < n; ++i) {
        if (!ROWS[i].ownTally) {
            EXPECT_EQ(defs.getDefRawPointer(ROWS[i].key)->getEatenEntityIndex(), -1) << ROWS[i].key;
        }
    }
}

} // namespace

// Of table one's 23 rows, croc, turtle, possum and shrew have no tally, leaving 19 rows: the 18
// dinosaurs at 0 to 17 and dragonfly at 18.
TEST_F(TablesOneTwo, TableOneRegistersTwentyThreeCategoriesAndNineteenRows)
{
    const ElementEntityDefs& defs = tablestest::buildRegistry({elementEntityDefsInit1});
    expectBuiltRows(defs, TABLE_ONE_ROWS);
    EXPECT_EQ(EatenEntityDefs::instance()->getNumDefs(), 19);
    EXPECT_EQ(defs.getDefRawPointer("alamosaurus_base")->getEatenEntityIndex(), 0);
    EXPECT_EQ(defs.getDefRawPointer("dragonfly_base")->getEatenEntityIndex(), 18);
}

// Ant is table two's first row, so its category follows table one's 23. 41 rows are 19 from table
// one plus the 22 of table two's 26 rows that are not grasshopper, cat, cow or rat.
TEST_F(TablesOneTwo, TablesOneAndTwoRegisterFortyNineCategoriesAndFortyOneRows)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    expectBuiltRows(defs, ALL_ROWS);
    EXPECT_EQ(EatenEntityDefs::instance()->getNumDefs(), 41);
    EXPECT_EQ(EntityAICategories::instance()->getCategoryFromName("ant_base"), 23);
    EXPECT_EQ(EntityAICategories::instance()->getCategoryFromName("rat_laser_base"), 48);
}

TEST_F(TablesOneTwo, EveryPrototypeHasTheSettingsOfItsRow)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    // Mirrors the strings registered in SetUpTestSuite. The names of these three prototypes are
    // checked in the field-by-field test instead.
    const std::set<std::string> shownNames = {"alamosaurus_disp", "ant_disp", "egyptworker_disp"};
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.key);
        const ElementEntity& e = *defs.getDefRawPointer(row.key);
        if (!row.display) {
            EXPECT_EQ(e.getDisplayName(), "");
        } else if (!shownNames.count(row.display)) {
            EXPECT_EQ(e.getDisplayName(), "#####");
        }
        // Asserts that a sound is found exactly when a name is given. Without it, a misspelled
        // name would yield null on both sides and pass the next check.
        ASSERT_NE(row.eatenSound == nullptr, sound(row.eatenSound) != nullptr);
        EXPECT_EQ(e.getEatenSound(), sound(row.eatenSound));
        EXPECT_EQ(e.getNormalDeathSound(), sound(row.deathSound));
        EXPECT_EQ(e.getAttackSound(), sound(row.attackSound));
        // Volcano is the only row that neither travels in a direction nor is free to move; every
        // other row is the reverse.
        const bool moves = std::string(row.key) != "volcano";
        EXPECT_EQ(e.getDirectedTravel(), moves);
        EXPECT_EQ(e.getStaticBody(), !moves);
        EXPECT_FALSE(e.getMoveToTurn());
        EXPECT_DOUBLE_EQ(e.getMaxAngularVel(), row.maxAngularVel);
        EXPECT_DOUBLE_EQ(e.getAngularAccel(), row.angularAccel);
        EXPECT_DOUBLE_EQ(e.getAnimFeetDistFromCenter(), row.feetDistance);
        EXPECT_DOUBLE_EQ(e.getFracDamage(1.0), row.fracDamage);
        const DOZE::Colour white(1.0f, 1.0f, 1.0f, 1.0f);
        // A row without an effect colour expects white, as the cow and rat rows do.
        EXPECT_EQ(rgba(e.getEffectColour()),
                  rgba(row.effectColour ? DOZE::Colour(row.effectColour) : white));
        EXPECT_EQ(rgba(e.getColour()), row.tint.empty() ? rgba(white) : row.tint);
        // No prototype carries controllers or a single sprite; its pictures come only from its
        // picture sets.
        EXPECT_EQ(e.getNumControllers(), 0);
        EXPECT_EQ(e.getSprite(), nullptr);
    }
}

TEST_F(TablesOneTwo, EveryPrototypeHasItsPictureSetsInOrder)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    // Index 0 counts table one's prototypes and index 1 table two's, chosen by row position
    // against TABLE_ONE_ROWS.
    int sets[2] = {0, 0};
    int sprites[2] = {0, 0};
    int locked = 0;
    int started = 0;
    for (size_t i = 0; i < ALL_ROWS; ++i) {
        // The expected sets are indexed in the same order as ROWS. The key is traced, so a
        // mismatch names the prototype.
        const Sets& expected = tablestest::TABLE_ONE_TWO_SETS[i];
        SCOPED_TRACE(expected.key);
        const ElementEntity& e = *defs.getDefRawPointer(expected.key);
        const std::vector<std::vector<Part>> parts = expectedSets(expected);
        const std::vector<Speeds> speeds = expectedSpeeds(expected);
        ASSERT_EQ(e.getNumVisualReps(), static_cast<int>(parts.size()));
        // Ties the speed list to the part list, so a departure with the wrong number of sets fails
        // here before any set is read.
        ASSERT_EQ(speeds.size(), parts.size());
        const int table = i < TABLE_ONE_ROWS ? 0 : 1;
        for (size_t s = 0; s < parts.size(); ++s) {
            const VisualRepAnimations& set = animationSet(e, static_cast<int>(s));
            const std::vector<std::string> names = tablestest::animationNames(set);
            ASSERT_EQ(names.size(), parts[s].size()) << "set " << s;
            for (size_t p = 0; p < names.size(); ++p) {
                EXPECT_EQ(names[p], parts[s][p].animation);
                // Only 'L' parts lock their colour, and they still keep a white blit colour as
                // checked next.
                EXPECT_EQ(set.getSprite(static_cast<int>(p))->getLockColour(),
                          parts[s][p].colouring == 'L')
                    << names[p];
                EXPECT_EQ(spriteColour(*set.getSprite(static_cast<int>(p))),
                          partColour(parts[s][p].colouring))
                    << names[p];
                // A bool adds 0 or 1, so these tallies count the 'L' and 'S' parts over every set
                // of both tables.
                locked += parts[s][p].colouring == 'L';
                started += parts[s][p].colouring == 'S';
            }
            const Speeds& sp = speeds[s];
            EXPECT_EQ(set.getType(), 0);
            // The five numbers are packed into one vector so that a failure prints all of them
            // with the set index.
            EXPECT_EQ(std::vector<double>({set.getLowMoveSpeed(), set.getHighMoveSpeed(),
                                           set.getNormalMoveSpeed(), set.getSmallestMultiplier(),
                                           set.getLargestMultiplier()}),
                      std::vector<double>({sp.low, sp.high, sp.normal, sp.lowest, sp.highest}))
                << "set " << s;
            EXPECT_EQ(set.getScaleToMoveSpeed(), sp.scaled) << "set " << s;
            // Only the last set of a prototype whose Sets entry has a non-empty prefix counts as a
            // walk set that may carry timed sounds.
            const bool walkSet = s + 1 == parts.size() && expected.prefix[0] != '\0';
            const auto timed = WALK_SOUNDS.find(expected.key);
            // Albertosaurus and tyrannosaurus are the only walk sets with timed sounds. Every
            // other set must report none.
            const size_t soundCount =
                walkSet && timed != WALK_SOUNDS.end() ? timed->second.size() : 0;
            ASSERT_EQ(set.getNumSounds(), static_cast<int>(soundCount)) << "set " << s;
            for (size_t t = 0; t < soundCount; ++t) {
                EXPECT_EQ(set.getSoundEffect(static_cast<int>(t)),
                          sound(timed->second[t].first.c_str()));
                EXPECT_DOUBLE_EQ(set.getSoundTime(static_cast<int>(t)), timed->second[t].second);
            }
            ++sets[table];
            sprites[table] += set.getNumSprites();
        }
    }
    // 45 sets come from 22 two-set prototypes plus shrew's single set. 50 sets come from 24
    // two-set prototypes plus the single sets of lava and volcano.
    EXPECT_EQ(sets[0], 45);
    EXPECT_EQ(sprites[0], 379);
    EXPECT_EQ(sets[1], 50);
    EXPECT_EQ(sprites[1], 521);
    EXPECT_EQ(locked, 32);
    EXPECT_EQ(started, 20);
}

TEST_F(TablesOneTwo, TheFirstPrototypeOfEachTableAndAPersonFieldByField)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    struct Case {
        const char* key;
        const char* displayName;
        const char* eatenSound;
        double maxAngularVel, angularAccel, feetDistance, fracDamage;
        std::vector<float> effectColour;
        int stand, walk; // sprites
        const char* firstWalkAnimation;
        // The expected normal move speed of the walk set, which is the second of the two sets.
        double walkRate;
    };
    // Effect colours are written as byte/255 to match how the same hex strings in ROWS are
    // expected to convert.
    const Case cases[] = {
        {"alamosaurus_base",
         "Alamosaurus",
         "dinobigherba",
         75,
         300,
         0.2,
         0.0,
         {0xbd / 255.0f, 0x93 / 255.0f, 0x38 / 255.0f, 1.0f},
         12,
         12,
         "ala_walk_body_lower",
         0.12},
        {"ant_base",
         "Ant",
         "crunch",
         100,
         400,
         0.4,
         0.025,
         {0x8e / 255.0f, 0x50 / 255.0f, 0x36 / 255.0f, 1.0f},
         20,
         20,
         "ant_walk_arm_lower_left_1",
         0.3},
        {"egypt_peasant_base",
         "Egyptian worker",
         "death",
         220,
         880,
         0.25,
         0.025,
         {0xb5 / 255.0f, 0x8d / 255.0f, 0x59 / 255.0f, 1.0f},
         4,
         20,
         "egypt_peasant_walk_arm_lower_left_1",
         1.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ElementEntity& e = *defs.getDefRawPointer(c.key);
        EXPECT_EQ(e.getName(), c.key);
        EXPECT_EQ(e.getDisplayName(), c.displayName);
        EXPECT_FALSE(e.getUseOthersInterVars());
        EXPECT_FALSE(e.isPlayer());
        EXPECT_NE(e.getEatenSound(), nullptr);
        EXPECT_EQ(e.getEatenSound(), SoundEffectSystem::instance()->getSoundEffect(c.eatenSound));
        EXPECT_EQ(e.getNormalDeathSound(), nullptr);
        EXPECT_EQ(e.getAttackSound(), nullptr);
        EXPECT_EQ(e.getLoopSound(), nullptr);
        EXPECT_TRUE(e.getDirectedTravel());
        EXPECT_FALSE(e.getMoveToTurn());
        EXPECT_TRUE(e.getSmoothTurn());
        EXPECT_DOUBLE_EQ(e.getMaxAngularVel(), c.maxAngularVel);
        EXPECT_DOUBLE_EQ(e.getAngularAccel(), c.angularAccel);
        EXPECT_DOUBLE_EQ(e.getAnimFeetDistFromCenter(), c.feetDistance);
        EXPECT_DOUBLE_EQ(e.getFracDamage(1.0), c.fracDamage);
        // Checking at 50.0 as well as 1.0 shows that, for these prototypes, the damage fraction
        // does not change with the argument.
        EXPECT_DOUBLE_EQ(e.getFracDamage(50.0), c.fracDamage);
        EXPECT_FALSE(e.getStaticBody());
        EXPECT_FALSE(e.getWobble());
        EXPECT_TRUE(e.getGoThroughEdge());
        EXPECT_DOUBLE_EQ(e.getIgnoreIfBiggerArea(), 8.0);
        EXPECT_EQ(e.getTransferLevels(), 1);
        EXPECT_FALSE(e.getRandomCatName());
        EXPECT_EQ(rgba(e.getEffectColour()), c.effectColour);
        EXPECT_EQ(rgba(e.getColour()), std::vector<float>({1, 1, 1, 1}));
        EXPECT_EQ(e.getEntityReactions().getNumReactions(), 0);
        EXPECT_EQ(e.getNumControllers(), 0);
        EXPECT_EQ(e.getComponent(EntityComponent::FORCE_HARD_TURN), nullptr);
        EXPECT_EQ(e.getSprite(), nullptr);
        // All three have exactly a stand set and a walk set. Egypt_peasant's stand set has 4
        // sprites against the 20 of its walk set.
        ASSERT_EQ(e.getNumVisualReps(), 2);
        EXPECT_EQ(animationSet(e, 0).getNumSprites(), c.stand);
        EXPECT_EQ(animationSet(e, 1).getNumSprites(), c.walk);
        EXPECT_EQ(tablestest::animationNames(animationSet(e, 1)).front(), c.firstWalkAnimation);
        EXPECT_DOUBLE_EQ(animationSet(e, 1).getNormalMoveSpeed(), c.walkRate);
    }
}

TEST_F(TablesOneTwo, OnlyTheirRowsHaveComponentsReactionsARandomNameOrAStaticBody)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    // Only termite and aphid are expected to carry the FORCE_HARD_TURN component, and only the two
    // zorvan rows a random cat name.
    const std::set<std::string> hardTurners = {"termite_base", "aphid_base"};
    const std::set<std::string> catNames = {"zorvan_base", "zorvan_laser_base"};
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.key);
        const ElementEntity& e = *defs.getDefRawPointer(row.key);
        EXPECT_EQ(e.getComponent(EntityComponent::FORCE_HARD_TURN) != nullptr,
                  hardTurners.count(row.key) == 1);
        EXPECT_EQ(e.getRandomCatName(), catNames.count(row.key) == 1);
        // Lava is the only row with reactions; the lava test checks its five entries in detail.
        EXPECT_EQ(e.getEntityReactions().getNumReactions(), std::string(row.key) == "lava" ? 5 : 0);
    }
}

TEST_F(TablesOneTwo, NoRowSetsDampingLifeExplosionOrGrowing)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    for (const Row& row : ROWS) {
        const ElementEntity& e = *defs.getDefRawPointer(row.key);
        // Every row is held to the same expected body-and-life values, keyed by its name for the
        // failure message.
        tablechecks::expectBodyAndLife(e, {row.key, 4.0, 4.0, 0.0, false, false});
        EXPECT_EQ(e.getNumGravBuoyPoints(), 0) << row.key;
    }
}

TEST_F(TablesOneTwo, LavaIgnoresLavaAndVolcanoesHurtsASmallerGooAndEatsTheRest)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    const EntityReactions& list = defs.getDefRawPointer("lava")->getEntityReactions();
    struct Entry {
        const char* category; // null: every entity
        int condition, reaction;
        bool eatWhenDeadly;
    };
    // Checked index by index, so both the order and the content of the list matter. The entry for
    // every entity comes last.
    const Entry expected[] = {
        {"goo", Condition::LARGER_EQUAL, REACTION_NONE, false},
        {"goo", Condition::SMALLER, REACTION_DAMAGE, true},
        {"volcano", Condition::ALL, REACTION_NONE, false},
        {"lava", Condition::ALL, REACTION_NONE, false},
        {nullptr, Condition::ALL, REACTION_EAT, false},
    };
    ASSERT_EQ(list.getNumReactions(), 5);
    for (int i = 0; i < 5; ++i) {
        const EntityReaction& r = list.getReaction(i);
        // Only the catch-all entry is flagged as applying to all entities, and it carries no
        // category name.
        EXPECT_EQ(r.allEntities, expected[i].category == nullptr) << i;
        EXPECT_EQ(r.aiCategoryName, expected[i].category ? expected[i].category : "") << i;
        EXPECT_EQ(r.condition, expected[i].condition) << i;
        EXPECT_EQ(r.reaction, expected[i].reaction) << i;
        EXPECT_EQ(r.eatWhenDeadly, expected[i].eatWhenDeadly) << i;
    }
}

// The original content named the cats' left leg twice and their right leg never.
TEST_F(TablesOneTwo, CatsHaveALeftAndARightLeg)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    // The three rows whose prototypes use cat pictures; each must have a stand set and a walk set.
    for (const char* key : {"cat_base", "zorvan_base", "zorvan_laser_base"}) {
        const ElementEntity& cat = *defs.getDefRawPointer(key);
        ASSERT_EQ(cat.getNumVisualReps(), 2) << key;
        for (int s = 0; s < 2; ++s) {
            const std::vector<std::string> names = tablestest::animationNames(animationSet(cat, s));
            for (const char* leg : {"leg_left", "leg_right"}) {
                // Matches names that end with the leg suffix and are longer than it. For example,
                // "x_leg_left" has 10 characters, so the comparison starts at position 2 against
                // "leg_left".
                const auto isLeg = [leg](const std::string& name) {
                    return name.size() > std::string(leg).size() &&
                           name.compare(name.size() - std::string(leg).size(), std::string::npos,
                                        leg) == 0;
                };
                // Each set needs exactly one left leg and one right leg. Two left legs would give
                // counts of 2 and 0.
                EXPECT_EQ(std::count_if(names.begin(), names.end(), isLeg), 1)
                    << key << " set " << s << " " << leg;
            }
        }
    }
}

TEST_F(TablesOneTwo, WalkSetsPlayAtTheirRatesAndTheTriceratopsStandsSooner)
{
    const ElementEntityDefs& defs =
        tablestest::buildRegistry({elementEntityDefsInit1, elementEntityDefsInit2});
    struct Case {
        const char* key;
        double speed;
        double rate; // of the walk set's animations
    };
    // Expected rates are the move speed over the walk set's normal speed, kept within its
    // multiplier bounds. Turtle gives 1/0.07 ≈ 14.3, capped to 10. Butterfly gives 3/0.3 = 10,
    // capped to 2.5. Shrew gives 0/0.3, raised to 0.1.
    const Case cases[] = {
        {"turtle_base", 1.0, 10.0},         {"croc_base", 1.0, 1.0 / 0.3},
        {"tyrannosaurus_base", 0.275, 0.5}, {"shrew_base", 0.0, 0.1},
        {"butterfly1_base", 3.0, 2.5},      {"egypt_noble_base", 0.9, 0.5},
    };
    for (const Case& c : cases) {
        const ElementEntity& e = *defs.getDefRawPointer(c.key);
        // The walk set is the last one. For shrew it is the only set.
        VisualRep* walk = e.getVisualRep(e.getNumVisualReps() - 1);
        walk->setMoveSpeed(c.speed);
        const auto& set = dynamic_cast<const VisualRepAnimations&>(*walk);
        // The rate is read from the first sprite's animation after the move speed has been set on
        // the set.
        EXPECT_DOUBLE_EQ(set.getSprite(0)->getAnimation()->getSpeedMult(), c.rate) << c.key;
    }
    // At 0.01 widths per second a walking triceratops falls back to standing; the others
    // keep walking, and a snail stands only from 0.01 down.
    for (const Row& row : ROWS) {
        const ElementEntity& e = *defs.getDefRawPointer(row.key);
        if (e.getNumVisualReps() != 2) {
            continue;
        }
        const std::string key = row.key;
        // The walk recipe starts at 0.005, so 0.01 lies inside it. Triceratops' walk set starts at
        // 0.02 and so excludes it.
        EXPECT_EQ(e.getVisualRep(1)->inMoveSpeedBounds(0.01), key != "triceratops_base") << key;
        // The stand recipe reaches 0.03, so 0.02 lies inside it. Snail's stand set stops at 0.01
        // and so excludes it.
        EXPECT_EQ(e.getVisualRep(0)->inMoveSpeedBounds(0.02), key != "snail_base") << key;
    }
}

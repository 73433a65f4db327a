// Every level of the catalogue can be won: the test player (steering.h) starts each one from
// the level selection and steers the goos for the nearest creatures they can eat, away
// from the ones that eat or hurt them, and must win within ten times the level's gold time. Each
// entry of the catalogue is a case of its own, named after the level ("lab4_deadly", "lab2_two"),
// and the test command runs the catalogue side by side in shards and lists the ones not won;
// the cases of a shard play one after another in one program. The game's chances are seeded
// alike on every level (GOO_WINNABLE_SEED chooses another seed).
#include "controllergreygoo.h"
#include "dozemanager.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityreaction.h"
#include "gamewindow.h"
#include "level.h"
#include "leveldefinitions.h"
#include "levelrun.h"
#include "multilevel.h"
#include "options.h"
#include "steering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int GOLD_TIME_FACTOR = 10;
constexpr int SPARE_UPDATES = 200;
// The game draws its chances from the C library's generator: the same seed on every run,
// unless GOO_WINNABLE_SEED names another.
constexpr unsigned DEFAULT_SEED = 1;

unsigned randomSeed()
{
    const char* seed = std::getenv("GOO_WINNABLE_SEED");
    return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : DEFAULT_SEED;
}

// One entry of the catalogue: where it stands, and the case's name.
struct CatalogueLevel {
    LevelDefinitions::ListIndex list;
    size_t index;
    std::string caseName;
};

std::string caseName(const LevelDefinition& entry)
{
    return entry.name + (entry.deadly ? "_deadly" : "") + (entry.numPlayers == 2 ? "_two" : "");
}

void PrintTo(const CatalogueLevel& level, std::ostream* out) { *out << level.caseName; }

// The entries of the catalogue, read from a catalogue of the test's own (the game builds
// its catalogue only once it runs).
std::vector<CatalogueLevel> catalogueLevels()
{
    LevelDefinitions catalogue;
    catalogue.initDownloadableLevelsNew();
    std::vector<CatalogueLevel> levels;
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list) {
        const auto listIndex = static_cast<LevelDefinitions::ListIndex>(list);
        const LevelDefinitions::LevelList& entries = catalogue.getList(listIndex);
        for (size_t i = 0; i < entries.size(); ++i) {
            const LevelDefinition& entry = *entries[i];
            levels.push_back({listIndex, i, caseName(entry)});
        }
    }
    return levels;
}

// The cases play one after another in one program, as a player plays level after level.
class Winnable : public levelrun::Test, public ::testing::WithParamInterface<CatalogueLevel> {
protected:
    // Two players steer with the arrow keys and the letter keys.
    void prepareOptions() override
    {
        Options::instance()->setTwoPlayerGoo1Control(ControllerGreyGoo::DEVICE_ARROWS);
        Options::instance()->setTwoPlayerGoo2Control(ControllerGreyGoo::DEVICE_ASDF);
    }

    // Plays the level from the level selection; true when the victory window comes within
    // the time allowed.
    bool win(const LevelDefinition& level, std::string& outcome)
    {
        std::srand(randomSeed());
        GameWindow* game = levelrun::start(level.name, level.numPlayers, level.deadly);
        DOZE::Window* failure = DOZE::Manager::instance()->getChild("failurewindow");
        if (game == nullptr) {
            outcome = "screens missing";
            return false;
        }
        const double allowed = level.times[LevelDefinition::TIME_GOLD] * GOLD_TIME_FACTOR;
        SteeringInput player;
        const int maxUpdates = static_cast<int>(allowed / levelrun::FRAME_SECONDS) + SPARE_UPDATES;
        for (int i = 0; i < maxUpdates; ++i) {
            player.steer(*game);
            levelrun::update();
            SteeringInput::readOnPast(*game);

            if (game->getVictory()) {
                outcome = "won in " + std::to_string(game->getLevelTime()) + " s, allowed " + std::to_string(allowed) + " s";
                return game->getLevelTime() <= allowed;
            }
            if (failure->isVisible()) {
                outcome = "lost after " + std::to_string(game->getLevelTime()) + " s";
                return false;
            }
        }
        outcome = "not won in " + std::to_string(allowed) + " s; " + whereStuck(*game);
        return false;
    }

    // How far the goos got: the stage, their areas against the stage's goal, and how many
    // creatures each could still eat.
    static std::string whereStuck(GameWindow& game)
    {
        Level* stage = game.getLevel();
        if (game.getMultiLevel() == nullptr || stage == nullptr || stage->getElementEngine() == nullptr)
            return "no stage";
        std::vector<boost::shared_ptr<Element>> elements;
        stage->getElementEngine()->getAllEntities(elements);
        std::string text = "stage " + std::to_string(game.getMultiLevel()->getCurrentLevelIndex() + 1) +
                           ", goal area " + std::to_string(stage->getTriggerArea());
        for (int i = 0; i < game.getNumGreyGoos(); ++i) {
            const boost::shared_ptr<ElementEntity>& goo = game.getGreyGooEntity(i);
            if (!goo)
                continue;
            const auto edible = [&goo](const boost::shared_ptr<Element>& element) {
                const auto* entity = dynamic_cast<const ElementEntity*>(element.get());
                return entity != nullptr && !entity->isDead() && goo->getReactionEffect(entity) == REACTION_EAT;
            };
            text += "; goo " + std::to_string(i + 1) + (goo->isDead() ? " dead" : "") + " area " +
                    std::to_string(goo->getActualArea()) + " at " + std::to_string(goo->getPos().x) + ", " +
                    std::to_string(goo->getPos().y) + ", " +
                    std::to_string(std::count_if(elements.begin(), elements.end(), edible)) + " creatures to eat";
        }
        return text;
    }
};

TEST_P(Winnable, CanBeWon)
{
    if (!ElementEntityDefs::instance()->getDef("goo"))
        GTEST_SKIP() << "no level can be played yet: the registry has no \"goo\" definition";
    const LevelDefinitions::LevelList& list = LevelDefinitions::instance()->getList(GetParam().list);
    ASSERT_LT(GetParam().index, list.size());
    const LevelDefinition& level = *list[GetParam().index];
    ASSERT_EQ(caseName(level), GetParam().caseName) << "the game's catalogue differs from the test's";

    std::string outcome;
    const bool won = win(level, outcome);
    std::printf("%s %s: %s\n", won ? "WON " : "LOST", GetParam().caseName.c_str(), outcome.c_str());
    EXPECT_TRUE(won) << GetParam().caseName << " not won: " << outcome;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Winnable, ::testing::ValuesIn(catalogueLevels()),
                         [](const ::testing::TestParamInfo<CatalogueLevel>& entry) { return entry.param.caseName; });

} // namespace

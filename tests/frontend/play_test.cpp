// A level started from the front end really plays: the real game window and dialogs of
// play behind the play-level window's transition, the goo steered by the arrow keys, the
// front end's game screens taking play back to the level selection when a level cannot
// start, and a clean shutdown.
#include "frontendtest.h"

#include "KWindow.h"
#include "dozemanager.h"
#include "dozetransition.h"
#include "dozeservice.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityrecordfactory.h"
#include "frontendgamescreens.h"
#include "gamelevels.h"
#include "gamewindow.h"
#include "level.h"
#include "levelloadingwindow.h"
#include "menuscreens.h"
#include "playlevelwindow.h"
#include "screentest.h"
#include "tipwindow.h"
#include "victorywindow.h"
#include "topwindows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using DOZE::Vector2d;

namespace {

constexpr const char* LEVEL = "playfield";
constexpr double START_AREA = 500.0;

// The first registered definition that is no goo.
std::string someCreature()
{
    for (const auto& entry : ElementEntityDefs::instance()->getDefs()) {
        if (entry.second && !entry.second->isPlayer() && entry.first != "goo")
            return entry.first;
    }
    return std::string();
}

class FrontendPlay : public frontendtest::ProgramTest {
protected:
    // The real game window and loading window; the fakes stand in for the rest.
    void prepareScreens() override
    {
        TopWindows::setMaker(TopWindow::GameWindow, {});
        TopWindows::setMaker(TopWindow::LevelLoadingWindow, {});
    }

    // A one-stage level in a folder of the test's own, read by the game window: the goo at
    // the origin and the creatures given, by default one of the program's registry far to
    // the right.
    void writeLevel(GameWindow& game, double triggerArea = 1.0e9,
                    std::vector<gametest::Creature> creatures = {})
    {
        const char* tmp = std::getenv("TMPDIR");
        folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/frontend_play_levels/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "multilevels");
        creature = creatures.empty() ? someCreature() : creatures.front().definition;
        ASSERT_FALSE(creature.empty()) << "the registry has no creature";
        if (creatures.empty())
            creatures = {{creature, Vector2d(1500, 1500), 50.0}};
        gametest::StageSpec stage;
        stage.name = std::string(LEVEL) + "_stage";
        stage.starts = {{Vector2d(0, 0), START_AREA}};
        stage.creatures = creatures;
        ASSERT_TRUE(gametest::writeStage(folder, stage));
        gametest::MultiSpec multi;
        gametest::StageEntry entry;
        entry.name = stage.name;
        entry.triggerArea = triggerArea;
        multi.stages = {entry};
        ASSERT_TRUE(gametest::writeMultiLevel(folder, LEVEL, multi));
        game.setLevelsFolder(folder);
    }

    void key(SDL_Scancode scancode, Uint32 type)
    {
        KWindow* window = DOZE::Manager::instance()->getWindow();
        screentest::pushKey(window, scancode, type);
        window->processEvents();
    }

    std::string folder;
    std::string creature;
};

TEST_F(FrontendPlay, ALevelStartedFromTheLevelSelectionPlaysWithTheArrowKeys)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    ASSERT_NE(game, nullptr) << "start-up builds the real game window";
    EXPECT_NE(dynamic_cast<FrontEndGameScreens*>(DOZE::Service<GameScreens>::installed()), nullptr);
    EXPECT_NE(DOZE::Service<MenuScreens>::installed(), nullptr);
    EXPECT_NE(EntityRecordFactory::get(), nullptr);
    ASSERT_NE(game->getTipWindow(), nullptr);
    EXPECT_EQ(game->getChild("tipwindow"), game->getTipWindow());
    writeLevel(*game);

    DOZE::Window* levelSelect = manager->getChild("levelselect");
    levelSelect->setVisible(true);
    levelSelect->setAlwaysActive(true);
    PlayLevelWindow::transitionToLevel(levelSelect, LEVEL, 1, 1, false);
    settle(*levelSelect);
    settle(*game);
    EXPECT_FALSE(levelSelect->isVisible());
    ASSERT_TRUE(game->isVisible());
    EXPECT_FALSE(game->isPaused());
    ASSERT_NE(game->getLevel(), nullptr);
    EXPECT_EQ(game->getMultiLevelFilename(), LEVEL);

    // The stage's creature came through the level reader's factory.
    std::vector<boost::shared_ptr<Element>> entities;
    game->getLevel()->getElementEngine()->getAllEntities(entities);
    int creatures = 0;
    for (const boost::shared_ptr<Element>& element : entities) {
        const auto* entity = dynamic_cast<const ElementEntity*>(element.get());
        creatures += entity != nullptr && entity->getName() == creature ? 1 : 0;
    }
    EXPECT_EQ(creatures, 1) << creature;

    // The goo rolls right while the right arrow is held, and play time runs.
    const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(0);
    ASSERT_TRUE(goo);
    const Vector2d start = goo->getPos();
    const double timeBefore = game->getLevelTime();
    key(SDL_SCANCODE_RIGHT, SDL_KEYDOWN);
    frames(60);
    key(SDL_SCANCODE_RIGHT, SDL_KEYUP);
    frames(2);
    EXPECT_GT(goo->getPos().x - start.x, 20.0) << "the goo did not move right";
    EXPECT_LT(std::abs(goo->getPos().y - start.y), goo->getPos().x - start.x);
    EXPECT_GT(game->getLevelTime(), timeBefore);
    EXPECT_FALSE(goo->isDead());
}

TEST_F(FrontendPlay, ALevelWithoutAFileLeavesPlayAtTheLevelSelection)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    ASSERT_NE(game, nullptr);
    writeLevel(*game);
    DOZE::Window* levelSelect = manager->getChild("levelselect");
    levelSelect->setVisible(true);
    levelSelect->setAlwaysActive(true);

    PlayLevelWindow::transitionToLevel(levelSelect, "nosuchlevel", 1, 1, false);
    frames(30);
    EXPECT_TRUE(levelSelect->isVisible());
    EXPECT_TRUE(levelSelect->isAlwaysActive());
    EXPECT_EQ(levelSelect->getTransition(), nullptr) << "the level selection does not leave";
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(game->getLevel(), nullptr);

    // The next level still starts.
    PlayLevelWindow::transitionToLevel(levelSelect, LEVEL, 1, 1, false);
    settle(*levelSelect);
    settle(*game);
    EXPECT_TRUE(game->isVisible());
    EXPECT_NE(game->getLevel(), nullptr);
}

TEST_F(FrontendPlay, AWonLevelHandsItsResultToTheVictoryWindow)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    auto* victory = dynamic_cast<VictoryWindow*>(manager->getChild("victorywindow"));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(victory, nullptr) << "start-up builds the real victory window";
    // The goo starts bigger than the trigger area: won in the first frame.
    writeLevel(*game, START_AREA - 100.0);

    // Started through the menu screens, as the loading window starts a level.
    DOZE::Window* levelSelect = manager->getChild("levelselect");
    levelSelect->setVisible(true);
    levelSelect->setAlwaysActive(true);
    DOZE::service<MenuScreens>().transitionToLevel(levelSelect, LEVEL, 1, 1, false);
    settle(*levelSelect);
    EXPECT_FALSE(levelSelect->isVisible());
    for (int i = 0; i < 200 && !(victory->isVisible() && victory->getTransition() == nullptr); ++i)
        frames(1);
    EXPECT_TRUE(game->getVictory());
    EXPECT_TRUE(game->getVictoryStored());
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->isVisible()) << "the game window faded out";
    ASSERT_TRUE(victory->isVisible()) << "the victory window never came";
    EXPECT_TRUE(victory->isAlwaysActive());
    EXPECT_FALSE(victory->getTimeText().empty());
}

TEST_F(FrontendPlay, TheLoadingWindowStartsTheLevelThroughTheMenuScreens)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    auto* loading = dynamic_cast<LevelLoadingWindow*>(manager->getChild("levelloadingwindow"));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(loading, nullptr) << "start-up builds the real loading window";
    writeLevel(*game);

    // As the play-level window opens it for a level chosen in the level selection.
    loading->setFromWindow(LevelLoadingWindow::FROM_LEVEL_SELECT);
    loading->setLevel(LEVEL, 1, 1, false);
    manager->moveChildToTopMes(loading);
    loading->setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, 0.25));
    for (int i = 0; i < 200 && !(game->isVisible() && game->getTransition() == nullptr); ++i)
        frames(1);
    EXPECT_TRUE(loading->isStarted());
    EXPECT_FALSE(loading->isVisible());
    ASSERT_TRUE(game->isVisible());
    EXPECT_FALSE(game->isPaused());
    ASSERT_NE(game->getLevel(), nullptr);
    EXPECT_EQ(game->getMultiLevelFilename(), LEVEL);
}

// The level's entities of that definition.
std::vector<boost::shared_ptr<ElementEntity>> entitiesNamed(GameWindow& game,
                                                            const std::string& name)
{
    std::vector<boost::shared_ptr<Element>> elements;
    game.getLevel()->getElementEngine()->getAllEntities(elements);
    std::vector<boost::shared_ptr<ElementEntity>> found;
    for (const boost::shared_ptr<Element>& element : elements) {
        const auto entity = boost::dynamic_pointer_cast<ElementEntity>(element);
        if (entity && entity->getName() == name)
            found.push_back(entity);
    }
    return found;
}

TEST_F(FrontendPlay, ABallistaShootsTheGooOnlyWithinItsAimingCone)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    ASSERT_NE(game, nullptr);
    DOZE::Window* levelSelect = manager->getChild("levelselect");
    constexpr double RANGE = 600.0;
    // The ballista faces right and never turns; the goo lies offAim degrees off its facing.
    // Within the cone it fires along its facing, so only a goo straight ahead is hit.
    const struct {
        double offAim;
        bool fires;
        bool hits;
    } CASES[] = {
        {0.0, true, true}, {10.0, true, false}, {20.0, false, false}, {90.0, false, false}};
    for (const auto& c : CASES) {
        const double offAim = c.offAim;
        SCOPED_TRACE(offAim);
        const double radians = offAim * 3.14159265358979 / 180.0;
        // The goo is at the origin: the ballista sits behind it along the direction offAim.
        const Vector2d ballistaPos(-RANGE * std::cos(radians), RANGE * std::sin(radians));
        writeLevel(*game, 1.0e9, {{"ballista_rome1", ballistaPos, 400.0}});
        levelSelect->setVisible(true);
        levelSelect->setAlwaysActive(true);
        PlayLevelWindow::transitionToLevel(levelSelect, LEVEL, 1, 1, false);
        settle(*levelSelect);
        settle(*game);
        ASSERT_NE(game->getLevel(), nullptr);
        const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(0);
        ASSERT_TRUE(goo);

        boost::shared_ptr<ElementEntity> bolt;
        double closest = 1.0e9;
        for (int i = 0; i < 600 && (!bolt || !bolt->isDead()); ++i) {
            frames(1);
            if (!bolt) {
                const auto bolts = entitiesNamed(*game, "ballistabolt1");
                if (!bolts.empty())
                    bolt = bolts.front();
            } else if (!bolt->isDead()) {
                closest = std::min(closest, (bolt->getPos() - goo->getPos()).getLength() -
                                                goo->getRadius() - bolt->getRadius());
            }
        }
        ASSERT_EQ(static_cast<bool>(bolt), c.fires);
        if (c.hits) {
            EXPECT_TRUE(bolt->isDead()) << "the bolt never hit anything";
            EXPECT_LT(closest, 1.0) << "the bolt did not reach the goo";
        } else if (bolt) {
            EXPECT_GT(closest, 1.0) << "a bolt along the ballista's facing reached the goo";
        }
        game->setVisible(false);
    }
}

} // namespace

/*
 * Installs the global services a game-window test needs, gives each test a fresh levels folder,
 * and drives play frame by frame. SetUp installs the definitions, contact rules, level factory and
 * recording screens. TearDown uninstalls them in reverse order and deletes the definition and
 * script registries. steer queues pushes, and runFrames reapplies them before every update until
 * stopSteering clears them.
 */
#include "gametestsupport.h"

#include <cstdlib>
#include <filesystem>

#include "dozeservice.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "gamewindow.h"
#include "options.h"
#include "physicsbody.h"
#include "scriptmanager.h"

namespace gametest {

void GameFixture::SetUp()
{
    // Fixes the game step at 0.016 s, so a given number of frames always covers the same simulated
    // time.
    DOZE::Timer::dt = 0.016;
    Options::instance();
    // Drops any registry left over from an earlier test before this fixture's table is set.
    ElementEntityDefs::deleteInstance();
    ElementEntityDefs::setTables({definitionTable()});
    ContactRules::install(&rules);
    EntityRecordFactory::install(&factory);
    DOZE::Service<GameScreens>::install(&screens);
    const char* tmp = std::getenv("TMPDIR");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // With TMPDIR unset, suite Suite and test Eats get "/tmp/Suite_Eats/". The trailing separator
    // is what writeStage and GameWindow expect.
    levelsFolder = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + test->test_suite_name() + "_" + test->name() + "/";
    // Clears anything left from an earlier run, then creates the folder and its "multilevels"
    // folder in one call.
    std::filesystem::remove_all(levelsFolder);
    std::filesystem::create_directories(levelsFolder + "multilevels");
}

void GameFixture::TearDown()
{
    DOZE::Service<GameScreens>::install(nullptr);
    EntityRecordFactory::install(nullptr);
    ContactRules::install(nullptr);
    ElementEntityDefs::deleteInstance();
    ScriptManager::deleteInstance();
}

void GameFixture::writeStage(const StageSpec& spec) const
{
    ASSERT_TRUE(gametest::writeStage(levelsFolder, spec)) << spec.name;
}

void GameFixture::writeMultiLevel(const std::string& name, const MultiSpec& spec) const
{
    ASSERT_TRUE(gametest::writeMultiLevel(levelsFolder, name, spec)) << name;
}

std::unique_ptr<GameWindow> GameFixture::makeGameWindow() const
{
    std::unique_ptr<GameWindow> game(new GameWindow());
    game->setLevelsFolder(levelsFolder);
    return game;
}

void GameFixture::steer(int gooIndex, const DOZE::Vector2d& target, double speed)
{
    steering.push_back({gooIndex, target, speed});
}

void GameFixture::runFrames(GameWindow& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        applySteering(game);
        game.updateSelf();
    }
}

void GameFixture::applySteering(GameWindow& game)
{
    for (const Steering& push : steering) {
        const boost::shared_ptr<ElementEntity>& goo = game.getGreyGooEntity(push.gooIndex);
        // A goo that is missing, dead or has no physics body is skipped for this frame, but its
        // push stays queued.
        if (!goo || goo->isDead() || goo->getB2Body() == nullptr) {
            continue;
        }
        DOZE::Vector2d direction = push.target - goo->getPos();
        const double distance = direction.getLength();
        direction.normalize();
        // The speed is capped at ten times the distance, so the goo slows as it nears the target.
        // At a distance of 3 with speed 50, the velocity is 30.
        PhysicsBody::setLinearVelocity(goo->getB2Body(), direction * std::min(push.speed, distance * 10.0));
    }
}

} // namespace gametest

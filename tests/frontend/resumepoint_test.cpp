// A stage reached in play and left at once through the pause dialog, in a program whose game
// window, level selection and pause dialog are the real ones: the resume point that the
// level selection offers is on disk before the delay of play has run out.
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "gamepaused.h"
#include "gamewindow.h"
#include "levelrun.h"
#include "multilevel.h"
#include "profiles.h"
#include "steering.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* LEVEL = "romepart1";
constexpr int MAX_UPDATES = 6000;

using ResumePoint = levelrun::Test;

bool onFirstStage(GameWindow& game)
{
    return game.getMultiLevel() == nullptr || game.getMultiLevel()->getCurrentLevelIndex() == 0;
}

TEST_F(ResumePoint, LeavingThroughThePauseRightAfterANewStageWritesItAtOnce)
{
    GameWindow* game = levelrun::start(LEVEL, 1, false);
    ASSERT_NE(game, nullptr);
    SteeringInput player;
    for (int i = 0; i < MAX_UPDATES && onFirstStage(*game); ++i) {
        player.steer(*game);
        levelrun::update();
        SteeringInput::readOnPast(*game);
    }
    ASSERT_FALSE(onFirstStage(*game)) << "the second stage was never reached";
    const std::string stage = game->getLevelFilename();
    const double reachedAt = game->getLevelTime();

    DOZE::DEvent escape;
    escape.type = DOZE::DEvent::TYPE_KEY_DOWN;
    escape.key = DOZE::Input::KEY_ESCAPE;
    DOZE::Manager::instance()->getRoot()->messageCallback(escape);
    auto* paused = dynamic_cast<GamePaused*>(DOZE::Manager::instance()->getChild("gamepaused"));
    ASSERT_NE(paused, nullptr);
    for (int i = 0; i < 100 && (!paused->isVisible() || paused->getTransition() != nullptr); ++i)
        levelrun::update();
    ASSERT_TRUE(paused->isVisible());
    paused->buttonReleased(paused->getButton(GamePaused::LEVEL_SELECT));
    EXPECT_LT(game->getLevelTime() - reachedAt, 5.0) << "left within the delay of play";

    const std::string file = settingstest::readFile(
        Profiles::getFilePath(Profiles::instance()->getActiveProfile(), Profiles::FILE_MIDLEVEL));
    EXPECT_NE(file.find("multilevelname=\"" + std::string(LEVEL) + "\""), std::string::npos) << file;
    EXPECT_NE(file.find("levelname=\"" + stage + "\""), std::string::npos) << file;
    for (int i = 0; i < 100; ++i)
        levelrun::update();
}

} // namespace

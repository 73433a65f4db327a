#ifndef GAMETESTSUPPORT_H
#define GAMETESTSUPPORT_H

// The game window's test fixture: the test definitions, the entity contact rules and the
// level reader's factory installed, screens that record what they are told, and a levels
// folder of the test's own.
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include "dozevector2d.h"
#include "elemententitydefs.h"
#include "entitycontactrules.h"
#include "gamelevels.h"
#include "gamescreens.h"

class ElementEntity;
class GameWindow;

namespace gametest {

// Records what the game window asks of the screens.
class RecordingScreens : public GameScreens {
public:
    void returnToLevelSelection(const LevelStartFailure& failure) override
    {
        levelSelections.push_back(failure);
    }
    void clearTipVars() override { tipTitle = tipText = tipImage = ""; }
    void setTipTitle(const std::string& title) override { tipTitle = title; }
    void setTipText(const std::string& text) override { tipText = text; }
    void setTipImage(const std::string& image) override { tipImage = image; }
    std::string getTipImage() const override { return tipImage; }
    void showTipWindow() override { ++tipShows; }
    void setPauseTimeMode(int mode) override { pauseTimeModes.push_back(mode); }
    void setVictoryResult(EatenEntities*, int timeMs, const std::string& level, int, bool, int) override
    {
        victoryTimesMs.push_back(timeMs);
        victoryLevels.push_back(level);
    }
    void setFailureMessageType(int type) override { failureMessages.push_back(std::to_string(type)); }
    void setFailureMessageCustom(const std::string& key) override { failureMessages.push_back(key); }
    void initActiveComic() override {}
    bool isShowingComic() const override { return false; }
    void setComicNextWindow(int) override {}

    std::vector<LevelStartFailure> levelSelections;
    std::string tipTitle, tipText, tipImage;
    int tipShows = 0;
    std::vector<int> pauseTimeModes;
    std::vector<int> victoryTimesMs;
    std::vector<std::string> victoryLevels;
    std::vector<std::string> failureMessages;
};

// The installed world of one test: the definitions, the contact rules, the level reader's
// factory, a game step of 0.016 s, the recording screens and a levels folder of its own.
class GameFixture : public ::testing::Test {
protected:
    // The definitions the fixture registers; a test may register others.
    virtual ElementEntityDefs::Table definitionTable() const { return &testDefinitionTable; }
    void SetUp() override;
    void TearDown() override;

    // The test's levels folder (ends with a separator), with its "multilevels" folder.
    const std::string& folder() const { return levelsFolder; }
    void writeStage(const StageSpec& stage) const;
    void writeMultiLevel(const std::string& name, const MultiSpec& spec) const;
    // A game window reading this folder's levels.
    std::unique_ptr<GameWindow> makeGameWindow() const;
    // n frames; before each the goo i (when alive) is pushed toward its target.
    void runFrames(GameWindow& game, int frames);
    void steer(int gooIndex, const DOZE::Vector2d& target, double speed);
    // Pushes each steered goo (when alive) toward its target for the next frame.
    void applySteering(GameWindow& game);
    void stopSteering() { steering.clear(); }

    RecordingScreens screens;

private:
    struct Steering {
        int gooIndex;
        DOZE::Vector2d target;
        double speed;
    };

    std::string levelsFolder;
    EntityContactRules rules;
    DefinitionFactory factory;
    std::vector<Steering> steering;
};

} // namespace gametest

#endif

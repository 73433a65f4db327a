// The level selection on the started game: which levels a progress state opens, the medals,
// the next level, the lock hints, and the flow from the title screens into a level.
#include "cheats.h"
#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "frontendfakes.h"
#include "frontendtest.h"
#include "graphicbuttonhovertext.h"
#include "levelbutton.h"
#include "leveldefinitions.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "logoscreens.h"
#include "mainmenu.h"
#include "playlevelwindow.h"
#include "topwindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontendtest::ProgramTest;

// GOLD, SILVER and BRONZE index LevelDefinition::times; LATE has no time of its own and means a
// win slower than bronze.
enum Medal { GOLD, SILVER, BRONZE, LATE };

class LevelSelection : public ProgramTest {
protected:
    // Only the level selection and the logo screens are the real ones, as these cases drive those
    // two screens.
    void prepareScreens() override
    {
        TopWindows::setMaker(TopWindow::LevelSelect, {});
        TopWindows::setMaker(TopWindow::LogoScreens, {});
    }

    void TearDown() override
    {
        // A static flag: reset here so that a level loaded in one case does not carry into the
        // next.
        PlayLevelWindow::loadedLevelSinceGameStart = false;
        ProgramTest::TearDown();
    }

    // Frames until the condition holds, a few seconds' worth at most.
    template <class Condition>
    void waitFor(Condition condition)
    {
        // Stops as soon as the condition holds; after WAIT_FRAMES frames it gives up, and the
        // check below reports the failure.
        for (int i = 0; i < WAIT_FRAMES && !condition(); ++i)
            frames(1);
        EXPECT_TRUE(condition()) << "the screens did not get there";
    }

    static constexpr int WAIT_FRAMES = 400;

    LevelSelect& levelSelect()
    {
        // The cast is not checked, since the fixture keeps the real level selection under this
        // name.
        return *dynamic_cast<LevelSelect*>(DOZE::Manager::instance()->getChild(LevelSelect::NAME));
    }

    static const LevelDefinition& mainLevel(int index)
    {
        // The index counts from 0 in the single-player list.
        return *LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS)[static_cast<std::size_t>(index)];
    }

    // The first count main levels won in timed mode, each with that medal.
    static void winMainLevels(int first, int count, Medal medal)
    {
        // Wins levels first to first + count - 1, so calls with successive firsts give each
        // stretch its own medal.
        for (int i = first; i < first + count; ++i) {
            const LevelDefinition& level = mainLevel(i);
            // Times are in milliseconds: for a bronze time of 60 s, LATE stores 65000, 5 s past
            // bronze, and earns no medal.
            const int time = medal == LATE ? level.times[BRONZE] * 1000 + 5000 : level.times[medal] * 1000;
            LevelProgress::instance()->setProgressVars(1, level.name, 1, false, true, time);
        }
    }

    void show(int timeMode, int levelType)
    {
        LevelSelect& screen = levelSelect();
        screen.setTimeMode(timeMode);
        screen.setNumPlayers(1);
        screen.setLevelType(levelType);
        // The screen is recalculated only here, so a change of progress shows on the buttons after
        // the next show().
        screen.calculateScreenState();
        screen.setNextLevelToLastAvailable();
    }

    const LevelButton* find(const std::string& name, bool deadly)
    {
        for (const auto& level : levelSelect().getLevelButtons()) {
            // Both must match: a name can have a deadly and a non-deadly button, and a call with
            // the wrong deadliness fails.
            if (level->name == name && level->deadly == deadly)
                return level.get();
        }
        // A non-fatal failure; callers ASSERT on the null it returns.
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
};

TEST_F(LevelSelection, AFreshProfileOpensOnlyTheFirstMainLevel)
{
    // Timed mode, main levels.
    show(1, 0);
    const auto& buttons = levelSelect().getLevelButtons();
    ASSERT_EQ(buttons.size(), LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS).size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // On an empty profile only button 0 is enabled, and no button shows a medal.
        EXPECT_EQ(buttons[i]->button->isEnabled(), i == 0) << buttons[i]->name;
        EXPECT_EQ(buttons[i]->medal, LevelButton::NONE);
    }
    EXPECT_EQ(levelSelect().getNextLevelIndex(), 0);
}

TEST_F(LevelSelection, CompletedLevelsShowTheirMedalsAndTheNextOneGlows)
{
    winMainLevels(0, 1, GOLD);
    winMainLevels(1, 1, SILVER);
    winMainLevels(2, 1, BRONZE);
    // Levels 0 to 3 get gold, silver, bronze and a late win; level 4 opens as the next one and
    // level 5 stays locked.
    winMainLevels(3, 1, LATE);
    show(1, 0);
    const auto& buttons = levelSelect().getLevelButtons();
    const int expectedMedals[] = {LevelButton::GOLD, LevelButton::SILVER, LevelButton::BRONZE, LevelButton::NONE,
                                  LevelButton::NONE};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->medal, expectedMedals[i]) << i;
        EXPECT_TRUE(buttons[static_cast<std::size_t>(i)]->button->isEnabled()) << i;
    }
    EXPECT_FALSE(buttons[5]->button->isEnabled());
    // The late win at level 3 still counts as won, so the next level is 4.
    EXPECT_EQ(levelSelect().getNextLevelIndex(), 4);

    // Untimed, a level won only in timed mode counts as done, without a medal.
    show(0, 0);
    // Checked on level 3, the late win, which had no medal in timed mode either.
    EXPECT_TRUE(levelSelect().getLevelButtons()[3]->completed);
    EXPECT_EQ(levelSelect().getLevelButtons()[0]->medal, LevelButton::NONE);
}

TEST_F(LevelSelection, BonusLevelsOpenByTheirMedalCounts)
{
    struct Expect {
        const char* name;
        bool deadly;
        bool open;
    };
    struct State {
        const char* description;
        int gold;
        int silver;
        int bronze;
        std::vector<Expect> expected;
    };
    // Locks of the bonus levels: calliper 10 bronze, candy 20 bronze, paper 10 silver,
    // replicant 20 silver, lab4 (deadly) 30 silver, dinoegg1 (deadly) 2 gold, dinoegg2 4 gold.
    const State states[] = {
        {"nothing won", 0, 0, 0,
         {{"labcalliper1", false, false}, {"labpaper1", false, false}, {"dinoegg1", true, false}}},
        {"nine bronze", 0, 0, 9, {{"labcalliper1", false, false}}},
        {"ten bronze", 0, 0, 10,
         {{"labcalliper1", false, true}, {"labcandy1", false, false}, {"labpaper1", false, false}}},
        {"ten silver count as bronze", 0, 10, 0,
         {{"labcalliper1", false, true}, {"labpaper1", false, true}, {"labreplicant1", false, false}}},
        {"two gold", 2, 0, 0,
         {{"dinoegg1", true, true}, {"dinoegg2", false, false}, {"labcalliper1", false, false}}},
        {"four gold and sixteen silver", 4, 16, 0,
         {{"dinoegg1", true, true},
          {"dinoegg2", false, true},
          {"dinopart2", true, false},
          {"labcandy1", false, true},
          {"labpaper1", false, true},
          {"labreplicant1", false, true},
          {"lab4", true, false}}},
    };
    for (const State& state : states) {
        // Progress is reset between states so that each state counts only its own wins.
        LevelProgress::instance()->init("", "");
        // Wins take consecutive main levels: with 4 gold and 16 silver, levels 0 to 3 get gold and
        // levels 4 to 19 get silver.
        winMainLevels(0, state.gold, GOLD);
        winMainLevels(state.gold, state.silver, SILVER);
        winMainLevels(state.gold + state.silver, state.bronze, BRONZE);
        // Timed mode, bonus page.
        show(1, 1);
        EXPECT_EQ(levelSelect().getNextLevelIndex(), -1) << "the bonus page highlights nothing";
        for (const Expect& expect : state.expected) {
            const LevelButton* level = find(expect.name, expect.deadly);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->button->isEnabled(), expect.open) << state.description << ": " << expect.name;
        }
    }

    // Takes effect on the buttons already built, with no recalculation before the check.
    Cheats::instance()->setAlllevels();
    for (const auto& level : levelSelect().getLevelButtons())
        EXPECT_TRUE(level->button->isEnabled()) << "all-levels cheat: " << level->name;
    show(1, 0);
    EXPECT_EQ(levelSelect().getNextLevelIndex(), -1) << "the cheat records no first open level";
}

TEST_F(LevelSelection, LockedLevelsExplainWhatTheyNeed)
{
    struct Case {
        int needed;
        int single;
        int two;
        int players;
        const char* word;
        const char* hint;
    };
    // Each row gives the medals needed, the single-player and two-player medals won, the players
    // and the medal word. With 3 needed and 2 won, 1 is left, and the hint says "medal", singular.
    // With two players, the two-player count is used: 10 - 4 = 6. One player with 5 already won
    // gets an empty hint. With three players neither count applies, and all 2 are still needed.
    const Case cases[] = {
        {3, 2, 0, 1, "silver or gold ", "Earn 1 more silver or gold medal to unlock."},
        {3, 1, 0, 1, "silver or gold ", "Earn 2 more silver or gold medals to unlock."},
        {10, 0, 4, 2, "", "Earn 6 more medals to unlock."},
        {2, 5, 0, 1, "gold ", ""},
        {2, 5, 5, 3, "gold ", "Earn 2 more gold medals to unlock."},
    };
    for (const Case& c : cases) {
        levelSelect().setNumPlayers(c.players);
        EXPECT_EQ(levelSelect().getBonusNeededString(c.needed, c.single, c.two, c.word), c.hint);
    }

    // Twelve silver wins: labreplicant1 needs 20 silver, hence "8 more" below. labcandy1, at 20
    // bronze, stays locked too, and its lookup only checks that its button exists.
    winMainLevels(0, 12, SILVER);
    show(1, 1);
    const LevelButton* replicant = find("labreplicant1", false);
    const LevelButton* candy = find("labcandy1", false);
    ASSERT_TRUE(replicant && candy);
    // Neighbouring hit circles overlap on a small screen: only this button stays under test.
    for (const auto& level : levelSelect().getLevelButtons())
        level->button->setVisible(level.get() == replicant);
    DOZE::Window& button = *replicant->button;
    // Hovering the button's centre shows its hint; a point far off the screen hides it and clears
    // the text.
    levelSelect().updateShowBonusHowToGet(button.getPixPosX() + button.getPixWidth() / 2,
                                          button.getPixPosY() + button.getPixHeight() / 2);
    EXPECT_TRUE(levelSelect().isBonusHintShown());
    EXPECT_EQ(levelSelect().getBonusHint(), "Earn 8 more silver or gold medals to unlock.");
    levelSelect().updateShowBonusHowToGet(-500, -500);
    EXPECT_FALSE(levelSelect().isBonusHintShown());
    EXPECT_EQ(levelSelect().getBonusHint(), "");
}

TEST_F(LevelSelection, FromTheLogoScreensToALevel)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* logos = dynamic_cast<LogoScreens*>(manager->getChild(LogoScreens::NAME));
    auto* menu = dynamic_cast<MainMenu*>(manager->getChild(MainMenu::NAME));
    ASSERT_TRUE(logos && menu);
    EXPECT_TRUE(logos->isVisible());
    settle(*logos);
    // Each click moves on by a page at least (pages without a picture pass at once).
    for (int clicks = 0; clicks < logos->getNumPages() && logos->getTransition() == nullptr; ++clicks) {
        const int page = logos->getCurrentPage();
        click(400, 300);
        EXPECT_TRUE(logos->getCurrentPage() > page || logos->getTransition() != nullptr);
    }
    // Waits until the logos are gone and the menu has shown, with no transition still running.
    waitFor([&] { return !logos->isVisible() && menu->isVisible() && menu->getTransition() == nullptr; });
    EXPECT_FALSE(logos->isVisible());
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->getEditorButton(0)->isVisible()) << "the editor buttons stay hidden";
    // The play button's small-screen position is how the 800 x 600 layout is told apart.
    EXPECT_EQ(menu->getPlayButton()->getPixAlPosY(), MainMenu::PLAY_TOP_SMALL) << "an 800 x 600 title screen";

    // The menu and the level selection both settle before any checks, since the move between them
    // runs as transitions.
    clickCentre(*menu->getPlayButton());
    LevelSelect& screen = levelSelect();
    settle(*menu);
    settle(screen);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.getTimeMode(), 1);
    EXPECT_EQ(screen.getLevelType(), 0);
    EXPECT_EQ(screen.getNextLevelIndex(), 0);

    // Opens the play dialog for level 0, which is recorded as the last played.
    clickCentre(*screen.getLevelButtons().front()->button);
    PlayLevelWindow* dialog = screen.getPlayLevelWindow();
    settle(*dialog);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(screen.getLastPlayedLevel(), 0);
    // A press outside the dialog closes it again.
    click(5, 5);
    settle(*dialog);
    EXPECT_FALSE(dialog->isVisible());

    // Back leads to the main menu, and the level buttons are dropped once the level selection has
    // gone.
    clickCentre(*screen.getBackButton());
    settle(screen);
    settle(*menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(screen.getLevelButtons().empty()) << "the buttons go when the screen has left";
}

} // namespace

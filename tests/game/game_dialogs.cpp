// The dialogs of play, headless: the victory window's medal and tally grid, its counting,
// Continue writing the progress (and surviving a SIGKILL right after), the pause dialog's
// keys and its ways out, and the failure window's messages and retry.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dozedevent.h"
#include "dozegraphic.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetimer.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "eatenentities.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "failurewindow.h"
#include "gamepaused.h"
#include "gametestsupport.h"
#include "gamewindow.h"
#include "leveldefinitions.h"
#include "levelloadingwindow.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "multilevel.h"
#include "options.h"
#include "profiles.h"
#include "tipwindow.h"
#include "totalentitieseaten.h"
#include "victorywindow.h"

using DOZE::Vector2d;

namespace {

const char* const MEDAL_LEVEL = "medaltest";
// Medal limits in whole seconds; the medal cases multiply them by 1000 to get milliseconds.
constexpr int GOLD_S = 50, SILVER_S = 70, BRONZE_S = 90;

// The catalogue with one level of known medal limits, added once.
void addMedalLevel()
{
    LevelDefinitions* catalogue = LevelDefinitions::instance();
    // Looked up first, so each fixture's SetUp and the medal test can call this without adding the
    // level twice to the shared catalogue.
    if (catalogue->getLevelDefinition(MEDAL_LEVEL, 1, false) == nullptr) {
        LevelDefinition* entry = catalogue->addLevelDefinition(
            LevelDefinitions::SINGLE_PLAYER_LEVELS, MEDAL_LEVEL, false, 0, 0, 1);
        LevelDefinitions::setTimes(entry, GOLD_S, SILVER_S, BRONZE_S, 120);
    }
}

DOZE::Manager* manager()
{
    // The manager is made once per process and kept; every later test reuses the same window tree,
    // so each test must take its windows out again.
    if (!DOZE::Manager::instanceExists()) {
        Options::instance();
        DOZE::Manager::createKWindow();
        DOZE::Manager::instance()->initRun();
    }
    return DOZE::Manager::instance();
}

DOZE::DEvent keyDown(int key)
{
    // Only type and key are set; the other fields keep the event's defaults.
    DOZE::DEvent event;
    event.type = DOZE::DEvent::TYPE_KEY_DOWN;
    event.key = key;
    return event;
}

// Updates the whole window tree until the window's transition is over.
void finishTransition(const DOZE::Window& window)
{
    // At most 5000 updates, so a transition that never ends fails the test's later checks instead
    // of hanging it.
    for (int i = 0; i < 5000 && window.getTransition() != nullptr; ++i) {
        manager()->update();
        // dt is set back to 16 ms after every update, so each following step advances the same
        // fixed time whatever the update left in it.
        DOZE::Timer::dt = 0.016;
    }
}

class Dialogs : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        manager();
        addMedalLevel();
    }

    // A stage with the goo and n crumbs far away, as the multilevel of that name.
    void writeLevel(const std::string& name, int crumbs)
    {
        gametest::StageSpec stage;
        stage.name = name + "_stage";
        stage.starts = {{Vector2d(0, 0), 500.0}};
        // Crumbs sit at x 1500 from y -1500 upward in steps of 100: three crumbs are at -1500,
        // -1400 and -1300.
        for (int i = 0; i < crumbs; ++i) {
            stage.creatures.push_back({"crumb", Vector2d(1500, -1500 + 100 * i), 10.0, Vector2d()});
        }
        writeStage(stage);
        gametest::MultiSpec multi;
        gametest::StageEntry entry;
        entry.name = stage.name;
        multi.stages = {entry};
        writeMultiLevel(name, multi);
    }

    // A tally of count crumbs.
    static void eatCrumbs(EatenEntities& tally, int count)
    {
        const boost::shared_ptr<ElementEntity> crumb =
            ElementEntityDefs::instance()->getDef("crumb");
        // A failed ASSERT in this void helper returns from the helper only; the test goes on and
        // fails at its later counts.
        ASSERT_TRUE(crumb);
        for (int i = 0; i < count; ++i) {
            tally.addEntity(*crumb);
        }
    }
};

TEST(VictoryMedal, FollowsTheLimitsInHundredthsAndOnlyForTimedLevels)
{
    addMedalLevel();
    struct Case {
        int ms;
        int timeMode;
        int players;
        const char* level;
        int medal;
    };
    // Medal codes in the cases: 0 gold, 1 silver, 2 bronze, 3 none; 70010 ms, for one, is past the
    // silver limit by one hundredth and gives bronze.
    const Case cases[] = {
        {1000, 1, 1, MEDAL_LEVEL, 0},
        {GOLD_S * 1000, 1, 1, MEDAL_LEVEL, 0},     // exactly the gold limit
        {GOLD_S * 1000 + 4, 1, 1, MEDAL_LEVEL, 0}, // rounds to the same hundredth
        {GOLD_S * 1000 + 5, 1, 1, MEDAL_LEVEL, 1}, // half a hundredth rounds up
        {SILVER_S * 1000, 1, 1, MEDAL_LEVEL, 1},
        {SILVER_S * 1000 + 10, 1, 1, MEDAL_LEVEL, 2},
        {BRONZE_S * 1000, 1, 1, MEDAL_LEVEL, 2},
        {BRONZE_S * 1000 + 10, 1, 1, MEDAL_LEVEL, 3},
        {1000, 0, 1, MEDAL_LEVEL, 3}, // untimed: no medal
        {1000, 1, 2, MEDAL_LEVEL, 3}, // not in the catalogue for two
        {1000, 1, 1, "nosuchlevel", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VictoryWindow::medalFor(c.ms, c.level, c.players, false, c.timeMode), c.medal)
            << c.level << " " << c.ms << " ms, mode " << c.timeMode << ", players " << c.players;
    }
}

TEST(VictoryGrid, FitsTheRowsIntoTheSquare)
{
    // Each case is rows, cell size, columns: the columns are the smallest n with n times n at
    // least the rows, and the cell is 320 divided by n, rounded down (320 / 3 = 106); no rows
    // gives zeros.
    const int cases[][3] = {{0, 0, 0},   {1, 320, 1}, {2, 160, 2}, {4, 160, 2},
                            {5, 106, 3}, {9, 106, 3}, {10, 80, 4}};
    for (const auto& c : cases) {
        // Starting at -1 shows whether gridFor wrote both outputs, since no case expects -1.
        int cell = -1;
        int columns = -1;
        VictoryWindow::gridFor(c[0], cell, columns);
        EXPECT_EQ(cell, c[1]) << c[0] << " rows";
        EXPECT_EQ(columns, c[2]) << c[0] << " rows";
    }
}

TEST_F(Dialogs, TheVictoryWindowShowsTheTimeAndItsMedal)
{
    VictoryWindow victory;
    // 61234 ms is 1 min 1.234 s, shown to the hundredth as 1:01.23; that is past the gold limit of
    // 50 s and within silver's 70 s, so medal 1.
    victory.setLevelTime(61234, MEDAL_LEVEL, 1, false, 1);
    EXPECT_EQ(victory.getTimeText(), "1:01.23");
    EXPECT_EQ(victory.getMedal(), 1);
    const DOZE::ImageMapCellPair* silver = DOZE::ImageMaps::instance()->getPair("medalsilver");
    ASSERT_NE(silver, nullptr) << "the demo data has the medal pictures";
    EXPECT_EQ(victory.getMedalGraphic()->getImageMap(), silver->imageMap);
    // The same time with time mode 0 gives no medal, code 3.
    victory.setLevelTime(61234, MEDAL_LEVEL, 1, false, 0);
    EXPECT_EQ(victory.getMedal(), 3);
}

TEST_F(Dialogs, TheTallyCountsEachRowAtItsRateAfterItsDelay)
{
    EatenEntities tally;
    eatCrumbs(tally, 10);
    VictoryWindow victory;
    // Put in the shared manager's tree for this test and taken out at its end.
    manager()->addWindow(&victory);
    victory.setEatenEntities(&tally);
    victory.setLevelTime(20000, MEDAL_LEVEL, 1, false, 1);
    victory.setVisible(true);
    victory.messageActivate();
    victory.transitionFinished(true);
    EXPECT_TRUE(victory.isCounting());
    // 10 crumbs at the least rate, 30 a second, after a wait of 0.2 s: about 0.53 s (33 steps;
    // counts already due when the wait ends carry over).
    int updates = 0;
    while (!victory.isFinishedCounting() && updates < 200) {
        victory.updateSelf();
        ++updates;
        if (updates == 12) {
            EXPECT_EQ(victory.getCountedTotal(), 0) << "still waiting (0.192 s)";
        }
    }
    // The bounds leave two steps on either side of the 33 worked out above.
    EXPECT_GE(updates, 31);
    EXPECT_LE(updates, 35);
    EXPECT_EQ(victory.getCountedTotal(), 10);
    EXPECT_EQ(victory.getCountText(), "10");

    // Without a "click" effect the tally counts the same, in silence.
    victory.setClickSound(nullptr);
    victory.messageActivate();
    victory.transitionFinished(true);
    for (int i = 0; i < 200 && !victory.isFinishedCounting(); ++i) {
        victory.updateSelf();
    }
    EXPECT_EQ(victory.getCountedTotal(), 10);
    manager()->removeWindow(&victory);
}

TEST_F(Dialogs, AnEmptyTallyIsFinishedAsSoonAsTheWindowIsIn)
{
    EatenEntities tally;
    VictoryWindow victory;
    // Not added to the manager: activating it and ending its transition are enough to settle an
    // empty tally.
    victory.setEatenEntities(&tally);
    victory.messageActivate();
    victory.transitionFinished(true);
    EXPECT_FALSE(victory.isCounting());
    EXPECT_TRUE(victory.isFinishedCounting());
    EXPECT_EQ(victory.getCountText(), "0");
}

// Continue writes what the victory added in memory: the level's time in the progress file.
class VictorySave : public Dialogs {
protected:
    void SetUp() override
    {
        // Each test gets "Vic" as the active profile, its progress and totals loaded, and no
        // progress file on disk, so storedTime starts at -1.
        Dialogs::SetUp();
        Profiles::instance()->addProfile("Vic");
        Profiles::instance()->setActiveProfile("Vic");
        LevelProgress::instance()->init("Vic", "");
        TotalEntitiesEaten::instance()->init("Vic", "");
        path = Profiles::getFilePath("Vic", Profiles::FILE_PROGRESS);
        std::remove(path.c_str());
    }
    void TearDown() override
    {
        // The singletons are deleted so the next test does not find Vic's progress or totals in
        // memory.
        LevelProgress::deleteInstance();
        TotalEntitiesEaten::deleteInstance();
        Profiles::deleteInstance();
        std::remove(path.c_str());
        Dialogs::TearDown();
    }

    // The victory as the game window records it, then Continue.
    static void winAndContinue(VictoryWindow& victory, int timeMs)
    {
        // The progress is set in memory first, as the game window records a victory; only Continue
        // puts it on disk.
        LevelProgress::instance()->setProgressVars(1, MEDAL_LEVEL, 1, false, true, timeMs);
        victory.setLevelTime(timeMs, MEDAL_LEVEL, 1, false, 1);
        victory.buttonReleased(victory.getContinueButton());
    }

    // The time of the level's entry in the progress file on disk; -1 without one.
    int storedTime() const
    {
        // Reads the file on disk, not the progress in memory, so a time here proves Continue wrote
        // it; the first child named for the level answers, and one without a time attribute gives
        // -1.
        DOZE::XmlDocument document;
        document.loadFile(path);
        DOZE::XmlElement root = document.getRoot();
        if (!document.isLoadOkay() || !root.isValid()) {
            return -1;
        }
        root.resetIterateChildren();
        for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
             child = root.iterateChildren()) {
            std::string name;
            int time = -1;
            child.queryStringAttribute("name", name);
            child.queryIntAttribute("time", time);
            if (name == MEDAL_LEVEL) {
                return time;
            }
        }
        return -1;
    }

    std::string path;
};

TEST_F(VictorySave, ContinueDuringTheTallyStopsItAndWritesTheProgressFileWithTheTime)
{
    EatenEntities tally;
    eatCrumbs(tally, 50);
    VictoryWindow victory;
    victory.setEatenEntities(&tally);
    victory.messageActivate();
    victory.transitionFinished(true);
    for (int i = 0; i < 20; ++i) {
        victory.updateSelf();
    }
    // Guards that fifty crumbs are still being counted after 20 updates, so Continue really comes
    // during the tally.
    ASSERT_TRUE(victory.isCounting());
    EXPECT_EQ(storedTime(), -1) << "nothing is written before Continue";
    winAndContinue(victory, 48765);
    EXPECT_EQ(storedTime(), 48765);
    EXPECT_FALSE(victory.isCounting());
}

TEST_F(VictorySave, ASigkillRightAfterContinueLosesNothing)
{
    VictoryWindow victory;
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // The child does Continue and reports through the pipe; the parent then kills it with SIGKILL,
    // so no exit handler or stream buffer in the child runs and the time must already be on disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each side closes the end it does not use; with the parent's write end closed, a child
        // that dies before writing gives end of file and the read check fails instead of waiting.
        close(report[0]);
        winAndContinue(victory, 52345);
        const char done = 'd';
        if (write(report[1], &done, 1) != 1) {
            // _exit keeps the forked copy from running any of the test program's exit work.
            _exit(1);
        }
        // The child waits here for the kill; returning would carry it on into the rest of the test
        // program.
        for (;;) {
            pause();
        }
    }
    close(report[1]);
    pollfd ready{report[0], POLLIN, 0};
    char done = 0;
    // Up to 30 seconds for the child's byte.
    ASSERT_EQ(poll(&ready, 1, 30000), 1);
    ASSERT_EQ(read(report[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(report[0]);
    // The child must have died by the kill, not by an exit of its own.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(storedTime(), 52345);
}

class PauseAndFailure : public Dialogs {
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        // Each test of this fixture plays the one-stage level "pausable" with three crumbs, with
        // the game, pause and failure windows all in the manager's tree.
        writeLevel("pausable", 3);
        game = makeGameWindow();
        manager()->addWindow(game.get());
        manager()->addWindow(&paused);
        manager()->addWindow(&failure);
        ASSERT_TRUE(game->loadLevel("pausable", 1, 1, false));
        game->setAlwaysActive(true);
        game->setPaused(false);
    }
    void TearDown() override
    {
        // A transition that a window of the test chained to the game window on its way out is
        // handed over while the game window is still there.
        manager()->update();
        manager()->removeWindow(&failure);
        manager()->removeWindow(&paused);
        manager()->removeWindow(game.get());
        game.reset();
        Dialogs::TearDown();
    }

    void sendKey(int key)
    {
        // Sent through the root, so the key goes down the whole tree as from the engine rather
        // than to one chosen window.
        DOZE::DEvent event = keyDown(key);
        manager()->getRoot()->messageCallback(event);
    }

    std::unique_ptr<GameWindow> game;
    GamePaused paused;
    FailureWindow failure;
};

TEST_F(PauseAndFailure, EscapeResumesOnceAndAKeyDuringTheFadeDoesNothing)
{
    game->setPauseTransition();
    EXPECT_TRUE(game->isPaused());
    finishTransition(paused);
    ASSERT_TRUE(paused.isVisible());
    ASSERT_EQ(paused.getTransition(), nullptr);
    manager()->update();
    // Escape on the shown dialog resumes play and starts the dialog's fade-out.
    sendKey(DOZE::Input::KEY_ESCAPE);
    EXPECT_FALSE(game->isPaused());
    EXPECT_NE(paused.getTransition(), nullptr) << "fading out";
    game->setPaused(true); // as if paused again by someone else
    manager()->update();
    sendKey(DOZE::Input::KEY_SPACE);
    EXPECT_TRUE(game->isPaused()) << "the closing dialog takes no key";
    finishTransition(paused);
    EXPECT_FALSE(paused.isVisible());
}

TEST_F(PauseAndFailure, InitBuildsTheButtonsAgainInPlaceOfTheOldOnes)
{
    paused.setTimeMode(1);
    // init must drop the old buttons: the child count staying the same shows none were left
    // behind, and each button getter must return one of the current children.
    const std::size_t children = paused.getChildren().size();
    paused.init();
    // init also puts the time mode back to 0.
    EXPECT_EQ(paused.getTimeMode(), 0);
    EXPECT_EQ(paused.getChildren().size(), children);
    for (int i = 0; i < GamePaused::NUM_BUTTONS; ++i) {
        const std::vector<DOZE::Window*>& all = paused.getChildren();
        EXPECT_NE(std::find(all.begin(), all.end(),
                            paused.getButton(static_cast<GamePaused::ButtonIndex>(i))),
                  all.end());
    }
    game->setPauseTransition();
    finishTransition(paused);
    paused.buttonReleased(paused.getButton(GamePaused::RESUME));
    EXPECT_FALSE(game->isPaused()) << "the new resume button resumes";
}

TEST_F(PauseAndFailure, RestartReloadsTheSameLevelAndPlays)
{
    game->setPauseTransition();
    finishTransition(paused);
    runFrames(*game, 5);
    paused.retryGame();
    EXPECT_EQ(game->getMultiLevelFilename(), "pausable");
    EXPECT_EQ(game->getTimeMode(), 1);
    EXPECT_FALSE(game->isPaused());
    // The reload starts the clock again at zero and keeps time mode 1, which SetUp loaded.
    EXPECT_DOUBLE_EQ(game->getLevelTime(), 0.0);
}

// A player with a resume file, and a level of two stages.
class PauseAndResumePoint : public PauseAndFailure {
protected:
    void SetUp() override
    {
        PauseAndFailure::SetUp();
        Profiles::instance()->addProfile("Pia");
        Profiles::instance()->setActiveProfile("Pia");
        MidLevelProgress::instance()->init("Pia", "");
        path = Profiles::getFilePath("Pia", Profiles::FILE_MIDLEVEL);
        std::remove(path.c_str());
        gametest::StageSpec stage;
        stage.starts = {{Vector2d(0, 0), 500.0}};
        // Each stage has one crumb far from the goo's start.
        stage.creatures = {{"crumb", Vector2d(1500, -1500), 10.0}};
        for (const char* name : {"twostagea", "twostageb"}) {
            stage.name = name;
            writeStage(stage);
        }
        gametest::MultiSpec multi;
        multi.stages = {{"twostagea", 1.0, Vector2d(), 100000.0, -1, false},
                        {"twostageb", 2.0, Vector2d(), 100000.0, -1, false}};
        writeMultiLevel("twostage", multi);
    }
    void TearDown() override
    {
        MidLevelProgress::deleteInstance();
        Profiles::deleteInstance();
        std::remove(path.c_str());
        PauseAndFailure::TearDown();
    }

    // The stage of the level's resume point in the file on disk; empty without one.
    std::string storedStage() const
    {
        // Unlike storedTime, the loop goes on after a match, so the last entry for "twostage"
        // gives the stage.
        DOZE::XmlDocument document;
        document.loadFile(path);
        DOZE::XmlElement root = document.getRoot();
        if (!document.isLoadOkay() || !root.isValid()) {
            return "";
        }
        std::string stage;
        root.resetIterateChildren();
        for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
             child = root.iterateChildren()) {
            std::string name;
            child.queryStringAttribute("multilevelname", name);
            if (name == "twostage") {
                child.queryStringAttribute("levelname", stage);
            }
        }
        return stage;
    }

    std::string path;
};

// The level selection offers to go on from the stage just reached: leaving through the pause
// dialog writes the point at once, where play would wait for the delay.
TEST_F(PauseAndResumePoint, LeavingThroughThePauseWritesTheNewStageAtOnce)
{
    for (const GamePaused::ButtonIndex button : {GamePaused::LEVEL_SELECT, GamePaused::MAIN_MENU}) {
        // SCOPED_TRACE names which of the two buttons a failure came from.
        SCOPED_TRACE(button);
        // Each pass starts without a resume file and loads the level afresh.
        std::remove(path.c_str());
        ASSERT_TRUE(game->loadLevel("twostage", 1, 1, false));
        game->setAlwaysActive(true);
        game->setPaused(false);
        // Moves straight to the second stage; play alone would write its point only after the
        // delay.
        game->nextInMultiLevel(0.0, false, false, Vector2d(), false);
        ASSERT_EQ(game->getLevelFilename(), "twostageb");
        runFrames(*game, 60);
        EXPECT_EQ(storedStage(), "") << "play waits for the delay";

        game->setPauseTransition();
        finishTransition(paused);
        paused.buttonReleased(paused.getButton(button));
        EXPECT_EQ(storedStage(), "twostageb");
        // Nothing stays pending in memory after the write.
        EXPECT_FALSE(MidLevelProgress::instance()->isChanged());
        finishTransition(paused);
        finishTransition(*game);
        // The point is cleared so the second pass begins like the first.
        MidLevelProgress::instance()->resetLevelProgress("twostage", 1, 1, false);
    }
}

TEST_F(PauseAndFailure, FailureMessagesComeFromTheirKeysAndUnknownTypesKeepTheLast)
{
    failure.setMessageType(FailureWindow::EATEN);
    const std::string eaten = failure.getMessage();
    EXPECT_FALSE(eaten.empty());
    // 3 and -1 are not message types, so the message stays the eaten one.
    for (const int type : {3, -1}) {
        failure.setMessageType(type);
        EXPECT_EQ(failure.getMessage(), eaten) << type;
    }
    failure.setMessageType(FailureWindow::NOTHING_SMALLER);
    EXPECT_NE(failure.getMessage(), eaten);
    failure.setMessageCustom("nosuchfailurekey");
    // A key with no text gives a message containing "#".
    EXPECT_NE(failure.getMessage().find("#"), std::string::npos) << failure.getMessage();
}

TEST_F(PauseAndFailure, RetryAfterFailureReloadsTheLevelUnpaused)
{
    game->setPaused(true);
    failure.setVisible(true);
    // Retry from the failure window gives the game window its always-active state back and takes
    // it from the failure window.
    failure.retryGame();
    EXPECT_EQ(game->getMultiLevelFilename(), "pausable");
    EXPECT_FALSE(game->isPaused());
    EXPECT_TRUE(game->isAlwaysActive());
    EXPECT_FALSE(failure.isAlwaysActive());
}

TEST_F(PauseAndFailure, TheTipIsLaidOutForItsPictureAndClosesOnReturnReleased)
{
    std::unique_ptr<DOZE::ImageMap> sheet(new DOZE::ImageMap("tipsheet"));
    sheet->setDim(200, 300);
    sheet->addCell(0, 0, 200, 300, 0, 0, 200, 300);
    // The pair takes the raw pointer before the move; after std::move the unique_ptr is empty and
    // the catalogue owns the sheet.
    DOZE::ImageMaps::instance()->addPair("tippicture", sheet.get(), 0);
    DOZE::ImageMaps::instance()->addImageMap(std::move(sheet));

    TipWindow tip;
    game->addWindow(&tip);
    tip.setTipText("Eat.");
    tip.setTipTitle("A title nobody sees");
    // The layout is made anew on each messageActivate: text alone gives a width of 400 and a
    // height of the text's plus 140.
    tip.messageActivate();
    EXPECT_EQ(tip.getPixWidth(), 400);
    const int textHeight = tip.getPixHeight() - 140;
    EXPECT_GT(textHeight, 0);
    EXPECT_LT(textHeight, 100) << "one short line";
    EXPECT_EQ(tip.getContinueButton()->getHalign(), DOZE::Window::ALIGN_CENTRE);
    EXPECT_EQ(tip.getTitle(), "");

    tip.setTipImage("tippicture");
    tip.messageActivate();
    // With the 200 by 300 picture the tip is 620 wide and 340 high, and the button moves to the
    // right.
    EXPECT_EQ(tip.getPixWidth(), 620);
    EXPECT_EQ(tip.getPixHeight(), 340) << "the picture is taller than the text and its button";
    EXPECT_EQ(tip.getContinueButton()->getHalign(), DOZE::Window::ALIGN_RIGHT);

    tip.setTipImage("nosuchpicture");
    tip.messageActivate();
    // A name not in the catalogue hides the picture and brings back the text-only width.
    EXPECT_FALSE(tip.getPicture()->isVisible());
    EXPECT_EQ(tip.getPixWidth(), 400);

    game->setTipVisible(true);
    DOZE::DEvent press = keyDown(DOZE::Input::KEY_RETURN);
    // Return closes the tip on its release, not its press; the release also starts the closing
    // transition.
    tip.messageCallback(press);
    EXPECT_TRUE(game->isTipVisible()) << "not on the press";
    DOZE::DEvent release = press;
    release.type = DOZE::DEvent::TYPE_KEY_UP;
    tip.messageCallback(release);
    EXPECT_FALSE(game->isTipVisible());
    EXPECT_NE(tip.getTransition(), nullptr);
    game->removeWindow(&tip);
}

TEST_F(PauseAndFailure, TheLoadingWindowLoadsOnlyOnceShownAndThePreviousScreenGone)
{
    LevelLoadingWindow loading;
    manager()->addWindow(&loading);
    // Asks for time mode 0 on "pausable", coming from the game window.
    loading.setLevel("pausable", 0, 1, false);
    loading.setFromWindow(LevelLoadingWindow::FROM_GAME_WINDOW);
    game->setPaused(true);
    runFrames(*game, 10);
    const double before = game->getLevelTime();
    // The load waits until the loading window has been drawn and the game window is hidden;
    // updates before both do nothing.
    loading.updateSelf();
    EXPECT_FALSE(loading.isStarted()) << "not yet drawn fully opaque";
    loading.draw();
    ASSERT_TRUE(loading.isShown());
    loading.updateSelf();
    EXPECT_FALSE(loading.isStarted()) << "the game window is still visible";
    game->setVisible(false);
    loading.updateSelf();
    EXPECT_TRUE(loading.isStarted());
    EXPECT_EQ(game->getTimeMode(), 1) << "loaded in time mode 1 whatever was asked";
    EXPECT_FALSE(game->isPaused());
    EXPECT_LE(game->getLevelTime(), before);
    // A new setLevel clears both started and shown, so the next level waits again.
    loading.setLevel("pausable", 1, 1, false);
    EXPECT_FALSE(loading.isStarted());
    EXPECT_FALSE(loading.isShown());
    manager()->removeWindow(&loading);
}

} // namespace

// The notice and confirmation dialogs, the continue-or-restart question and the play-level
// window, driven by clicks through the manager.
#include "confirmexitwindow.h"
#include "debuglogtest.h"
#include "displayconfirmwindow.h"
#include "dozegraphic.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "dozexmldocument.h"
#include "drawnoverlapcheck.h"
#include "frontendfakes.h"
#include "frontendtest.h"
#include "levelprogress.h"
#include "levelselectcontinuewindow.h"
#include "midlevelprogress.h"
#include "musicsystem.h"
#include "notifyokwindow.h"
#include "nottabletconfirmwindow.h"
#include "options.h"
#include "playlevelwindow.h"
#include "profiles.h"
#include "screenbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using frontendtest::ProgramTest;

// Fixture for dialogs the test creates itself. The fixture owns them while the manager holds raw
// pointers, so TearDown must remove each window from the manager before its unique_ptr destroys
// it.
class Dialogs : public ProgramTest {
protected:
    // A dialog of the test on the root window, shown and always active.
    template <class D>
    D* show(std::unique_ptr<D> dialog)
    {
        // The manager gets the raw pointer and owned keeps the object alive. Two frames pass so
        // the shown dialog has been drawn before the first press.
        D* raw = dialog.get();
        DOZE::Manager::instance()->addWindow(raw);
        owned.push_back(std::move(dialog));
        raw->setVisible(true);
        raw->setAlwaysActive(true);
        frames(2);
        return raw;
    }

    void TearDown() override
    {
        // Removal comes before clear; a destroyed dialog still listed by the manager would leave
        // it a dangling pointer.
        for (auto& dialog : owned)
            DOZE::Manager::instance()->removeWindow(dialog.get());
        owned.clear();
        // A static flag shared by every test. Left true, the next test's first level would not
        // count as the first of the run and would skip the loading window.
        PlayLevelWindow::loadedLevelSinceGameStart = false;
        ProgramTest::TearDown();
    }

    std::vector<std::unique_ptr<DOZE::Window>> owned;
};

TEST_F(Dialogs, ConfirmExitNoGivesTheMenuBackAndYesEndsTheProgram)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    // Opened by name through the manager; the cast checks that the window of that name is the
    // confirm-exit dialog.
    auto* dialog = dynamic_cast<ConfirmExitWindow*>(open(ConfirmExitWindow::NAME));
    ASSERT_NE(dialog, nullptr);
    DOZE::Window* mainMenu = manager->getChild("mainmenu");

    // No makes the main menu active again at once, while the dialog disappears only after its
    // transition has settled.
    clickCentre(*dialog->getNoButton());
    EXPECT_TRUE(mainMenu->isAlwaysActive());
    settle(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(manager->isExiting());

    // The same dialog is opened again, and the main menu is shown so its fade-out after Yes can be
    // checked.
    open(ConfirmExitWindow::NAME);
    mainMenu->setVisible(true);
    clickCentre(*dialog->getYesButton());
    EXPECT_TRUE(dialog->isQuitting());
    EXPECT_FALSE(manager->isExiting()) << "not before the fade has ended";
    ASSERT_NE(mainMenu->getTransition(), nullptr);
    EXPECT_EQ(mainMenu->getTransition()->getType(), DOZE::Transition::OPACITY_FADE_OUT);
    // The program ends only when the main menu's fade-out has run. Up to 100 single frames are
    // given for it.
    for (int i = 0; i < 100 && !manager->isExiting(); ++i)
        frames(1);
    EXPECT_TRUE(manager->isExiting());
}

TEST_F(Dialogs, NoticeShowsItsTextAndReportsOkUntilShownAgain)
{
    NotifyOkWindow* notice = show(std::make_unique<NotifyOkWindow>());
    EXPECT_EQ(notice->getLabelText(), "no text");
    EXPECT_FALSE(notice->isOkPressed());
    clickCentre(*notice->getOkButton());
    EXPECT_TRUE(notice->isOkPressed());
    // The press is recorded but the notice stays up. Hiding and showing it again clears the
    // recorded press.
    EXPECT_TRUE(notice->isVisible()) << "the owner hides it";
    notice->setVisible(false);
    notice->setVisible(true);
    EXPECT_FALSE(notice->isOkPressed());
}

TEST_F(Dialogs, TheFirstAnswerStandsUntilTheQuestionIsShownAgain)
{
    NotTabletConfirmWindow* tablet = show(std::make_unique<NotTabletConfirmWindow>());
    // Tablet first, then mouse: the mouse press that follows an answer is ignored, so only the
    // tablet answer is recorded.
    clickCentre(*tablet->getTabletButton());
    clickCentre(*tablet->getMouseButton());
    EXPECT_TRUE(tablet->isTabletPressed());
    EXPECT_FALSE(tablet->isMousePressed());
    tablet->setVisible(false);
    tablet->setVisible(true);
    EXPECT_FALSE(tablet->isTabletPressed());
    // Two frames pass, as show() gives a fresh dialog, before the next press.
    frames(2);
    clickCentre(*tablet->getMouseButton());
    EXPECT_TRUE(tablet->isMousePressed());
    tablet->setVisible(false);

    LevelSelectContinueWindow* question = show(std::make_unique<LevelSelectContinueWindow>());
    question->setLevel("lab", 1, 1, true);
    EXPECT_EQ(question->getQuestion(), "Continue Laboratory Deadly where you left it, or start again?");
    EXPECT_FALSE(question->isRestartPressed());
    EXPECT_FALSE(question->isContinuePressed());
    // Continue, then Restart: as with the tablet question, only the first answer counts until the
    // dialog is shown again.
    clickCentre(*question->getContinueButton());
    clickCentre(*question->getRestartButton());
    EXPECT_TRUE(question->isContinuePressed());
    EXPECT_FALSE(question->isRestartPressed());
    question->setVisible(false);
    question->setVisible(true);
    EXPECT_FALSE(question->isContinuePressed());
}

TEST_F(Dialogs, AShownDialogTakesEveryPress)
{
    // A button of the test behind the dialog.
    NotifyOkWindow* behind = show(std::make_unique<NotifyOkWindow>());
    NotTabletConfirmWindow* front = show(std::make_unique<NotTabletConfirmWindow>());
    // Shown second and moved to the top of the manager's children. contains(5, 5) shows it reaches
    // the top-left corner of the screen, and a press at the centre of the notice's button under it
    // does not reach that button.
    DOZE::Manager::instance()->moveChildToTopMes(front);
    frames(2);
    const DOZE::TextButton* hidden = behind->getOkButton();
    EXPECT_TRUE(front->contains(5, 5));
    clickCentre(*hidden);
    EXPECT_FALSE(behind->isOkPressed());
}

TEST_F(Dialogs, TheDisplayNoticeClosesTheOptionsToo)
{
    auto* notice = dynamic_cast<DisplayConfirmWindow*>(open(DisplayConfirmWindow::NAME));
    ASSERT_NE(notice, nullptr);
    // OK closes both: the fake options window counts one request to return to its previous window.
    // The notice loses input at once but stays visible until its transition settles.
    clickCentre(*notice->getOkButton());
    EXPECT_EQ(frontendfakes::optionsWindow()->returnsToPrevious, 1);
    EXPECT_FALSE(notice->isAlwaysActive());
    settle(*notice);
    EXPECT_FALSE(notice->isVisible());
}

// The play-level dialog as a child of the level selection, with the fake game and loading windows
// whose records the tests read.
class PlayLevel : public Dialogs {
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        levelSelect = DOZE::Manager::instance()->getChild("levelselect");
        levelSelect->setVisible(true);
        levelSelect->setAlwaysActive(true);
        auto dialog = std::make_unique<PlayLevelWindow>();
        window = dialog.get();
        window->setLevelSelect(levelSelect);
        // Added to the level selection and not to the root, so TearDown must take it out of the
        // level selection itself.
        levelSelect->addWindow(window);
        owned.push_back(std::move(dialog));
        // Hidden until choose() gives it a level.
        window->setVisible(false);
        game = frontendfakes::gameWindow();
        loading = frontendfakes::loadingWindow();
    }
    void TearDown() override
    {
        // Removed from its real parent, then owned is emptied before Dialogs::TearDown runs, so
        // the base does not ask the root to remove a window the root never held.
        levelSelect->removeWindow(window);
        owned.clear();
        Dialogs::TearDown();
    }
    void choose(const std::string& level)
    {
        // The same arguments for every level chosen here. Two frames let the shown dialog take
        // presses.
        window->setLevel(level, 1, false);
        window->setVisible(true);
        window->setAlwaysActive(true);
        frames(2);
    }

    DOZE::Window* levelSelect = nullptr;
    PlayLevelWindow* window = nullptr;
    frontendfakes::GameWindow* game = nullptr;
    frontendfakes::LoadingWindow* loading = nullptr;
};

TEST_F(PlayLevel, TheFirstLevelOfARunAndLongLevelsLoadThroughTheLoadingWindow)
{
    struct Case {
        const char* level;
        int stages;
        bool throughLoading;
    };
    // In order: the first level of the run, then one-stage levels, "lab2", several stages.
    const Case cases[] = {
        {"lab3", 1, true}, {"lab4", 1, false}, {"lab2", 1, true}, {"lab1", 3, true}, {"bone1", 0, false},
    };
    for (const Case& c : cases) {
        // lab3 goes through the loading window as the first level of the run, since the flag
        // starts false. lab4 with one stage then loads straight into the game. lab2 goes through
        // loading even with one stage, lab1 goes through it with three stages, and bone1 with zero
        // stages loads straight in.
        game->stages = c.stages;
        choose(c.level);
        clickCentre(*window->getPlayButton());
        EXPECT_TRUE(PlayLevelWindow::loadedLevelSinceGameStart);
        // Through loading, the level is queued with the loading window, which fades in while the
        // level selection is hidden. Otherwise the game loads it timed and unpaused, and the level
        // selection fades out to a colour.
        if (c.throughLoading) {
            ASSERT_FALSE(loading->levels.empty()) << c.level;
            EXPECT_EQ(loading->levels.back(), c.level);
            EXPECT_EQ(loading->fromWindow, 0);
            ASSERT_NE(loading->getTransition(), nullptr);
            EXPECT_EQ(loading->getTransition()->getType(), DOZE::Transition::OPACITY_FADE_IN);
            EXPECT_EQ(levelSelect->getTransition()->getType(), DOZE::Transition::HIDE_EFFECT);
        } else {
            ASSERT_FALSE(game->loadedLevels.empty()) << c.level;
            EXPECT_EQ(game->loadedLevels.back(), c.level);
            EXPECT_EQ(game->loadedTimeMode, 1) << "levels load timed";
            EXPECT_FALSE(game->paused);
            EXPECT_EQ(levelSelect->getTransition()->getType(), DOZE::Transition::COLOUR_FADE_OUT);
        }
        // Restores the state the next case expects: the transition run out, the loading window
        // hidden, and the selection shown and active.
        settle(*levelSelect);
        loading->setVisible(false);
        levelSelect->setVisible(true);
        levelSelect->setAlwaysActive(true);
        frames(2);
    }
}

TEST_F(PlayLevel, StartingALevelSizesThePlayFieldAndHandsTheSongsToTheJukebox)
{
    Options* options = Options::instance();
    // Split screen comes from the saved options. Two players then get a 600 x 400 field, and one
    // player the full 800 x 600 even with split screen still set.
    options->setSaveSplitScreen(true);
    options->setInGameSplitScreenOptionsFromSave();
    ASSERT_TRUE(options->isSplitScreen());
    PlayLevelWindow::transitionToLevel(levelSelect, "lab3", 0, 2, false);
    EXPECT_EQ(game->gameWidthAtLoad, 600);
    EXPECT_EQ(game->gameHeightAtLoad, 400);
    EXPECT_EQ(game->loadedPlayers, 2);
    PlayLevelWindow::transitionToLevel(levelSelect, "lab3", 0, 1, false);
    EXPECT_EQ(game->gameWidthAtLoad, 800);
    EXPECT_EQ(game->gameHeightAtLoad, 600);
    // The song list of the game window is handed to the music system, and the jukebox is switched
    // on.
    const MusicSystem* music = MusicSystem::instance();
    EXPECT_EQ(music->getAllowedSongs(), game->songs);
    EXPECT_TRUE(music->isJukeboxOn());
    EXPECT_TRUE(game->isAlwaysActive());
}

TEST_F(PlayLevel, EmptyNameDoesNothingAndRestartAsksTheGameWindowToDropTheResumePoint)
{
    // No level was chosen, so play loads nothing and the run flag stays false.
    window->playAction();
    EXPECT_TRUE(game->loadedLevels.empty());
    EXPECT_TRUE(loading->levels.empty());
    EXPECT_FALSE(PlayLevelWindow::loadedLevelSinceGameStart);

    MidLevelProgress* resume = MidLevelProgress::instance();
    // A resume point for lab4; with it, the dialog offers Restart and Continue in place of Play.
    resume->updateNextLevelInMulti({"lab4", 1, 1, false, "lab4b", 12.0});
    ASSERT_TRUE(resume->multiLevelHasSavedProgress("lab4", 1, 1, false));
    choose("lab4");
    EXPECT_FALSE(window->getPlayButton()->isVisible());
    EXPECT_TRUE(window->getRestartButton()->isVisible());
    EXPECT_TRUE(window->getContinueButton()->isVisible());
    // Restart asks the fake game window to restart lab4 and queues it once with the loading
    // window.
    clickCentre(*window->getRestartButton());
    // The game window drops it once the level loads (a level that cannot start keeps it).
    EXPECT_TRUE(resume->multiLevelHasSavedProgress("lab4", 1, 1, false));
    EXPECT_EQ(game->restarts, std::vector<std::string>{"lab4"});
    ASSERT_EQ(loading->levels.size(), 1u);
    EXPECT_EQ(loading->levels[0], "lab4");
}

TEST_F(PlayLevel, TheBestTimeShowsItsMedal)
{
    // "lab3": gold 65 s, silver 70 s, bronze 85 s. Only a better time replaces the best, so
    // the cases go from slow to fast.
    const struct {
        int bestMs;
        const char* shown;
    } cases[] = {{90000, "1:30.00"}, {69990, "1:09.99"}, {64000, "1:04.00"}};
    LevelProgress* progress = LevelProgress::instance();
    for (const auto& c : cases) {
        // Stored as the best time for one player. Each case is faster than the last, so each one
        // replaces it.
        progress->setProgressVars(1, "lab3", 1, false, true, c.bestMs);
        choose("lab3");
        EXPECT_EQ(window->getTimeText(), c.shown);
        EXPECT_TRUE(window->getMedalGraphic()->isVisible());
        EXPECT_EQ(window->getMedalTimeText(0), "1:05.00");
        EXPECT_EQ(window->getMedalTimeText(1), "1:10.00");
        EXPECT_EQ(window->getMedalTimeText(2), "1:25.00");
    }
    // lab4 has no best time here, so it shows a dash and no medal.
    choose("lab4");
    EXPECT_EQ(window->getTimeText(), "-");
    EXPECT_FALSE(window->getMedalGraphic()->isVisible());
}

// The play-level window of a level with a resume point, in the program started at a window size
// (the test desktop offers no window larger than 1024 x 768).
struct WindowSize {
    int width;
    int height;
};

// Each size starts its own program run. prepareOptions sets the size before start-up, so the root
// window is created at that size.
class PlayLevelWithAResumePoint : public PlayLevel,
                                  public ::testing::WithParamInterface<WindowSize> {
protected:
    void prepareOptions() override
    {
        Options::instance()->setWidth(GetParam().width);
        Options::instance()->setHeight(GetParam().height);
    }
};

TEST_P(PlayLevelWithAResumePoint, RetryAndGoOnLieInTheDialogAGapApart)
{
    const DOZE::Window* root = DOZE::Manager::instance()->getRoot();
    // The root must have taken the size, or the layout checks below would test the wrong screen.
    ASSERT_EQ(root->getPixWidth(), GetParam().width);
    ASSERT_EQ(root->getPixHeight(), GetParam().height);
    MidLevelProgress::instance()->updateNextLevelInMulti({"lab4", 1, 1, false, "lab4b", 12.0});
    choose("lab4");
    settle(*window);
    const DOZE::TextButton* retry = window->getRestartButton();
    const DOZE::TextButton* goOn = window->getContinueButton();
    ASSERT_TRUE(retry->isVisible());
    ASSERT_TRUE(goOn->isVisible());
    // Boxes on screen: both buttons must lie inside the dialog, with at least 4 pixels between
    // Retry's right edge and Go on's left edge.
    const ScreenBox dialog = ScreenBox::of(*window);
    const ScreenBox left = ScreenBox::of(*retry);
    const ScreenBox right = ScreenBox::of(*goOn);
    EXPECT_TRUE(left.inside(dialog)) << left.describe() << " in " << dialog.describe();
    EXPECT_TRUE(right.inside(dialog)) << right.describe() << " in " << dialog.describe();
    // A gap of a few pixels at least, so that the two read as two buttons.
    EXPECT_GE(right.left - left.right, 4) << left.describe() << " and " << right.describe();

    // The screen walk's check on the pictures the dialog draws: two buttons that touch are found.
    std::vector<std::string> misfits;
    // Each pair of pictures the check finds drawn over one another comes back through the callback
    // and becomes its own failure, naming the pair.
    DrawnOverlapCheck().check(*window, "playlevelwindow",
                              [&](const std::string& misfit) { misfits.push_back(misfit); });
    for (const std::string& misfit : misfits)
        ADD_FAILURE() << misfit;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PlayLevelWithAResumePoint,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             // Names the cases 800x600 and 1024x768 in the test list.
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

// The start-up finds in place of the player's resume file what a crash or the disk left there.
class PlayLevelAfterAFaultyResumeFile : public PlayLevel {
protected:
    // What stands in place of the file; written before start-up.
    virtual void placeResumeFile(const std::string& path) = 0;

    // Runs before start-up. The profile is added and written to disk, and the instance is deleted,
    // so start-up reads the profiles and the resume file placed here afresh.
    void prepareOptions() override
    {
        Profiles* profiles = Profiles::instance();
        ASSERT_TRUE(profiles->addProfile(PLAYER));
        ASSERT_TRUE(profiles->writeXML());
        Profiles::deleteInstance();
        placeResumeFile(resumePath());
    }
    // The mid-level file of that profile, the one path that both the placing and the checks use.
    static std::string resumePath() { return Profiles::getFilePath(PLAYER, Profiles::FILE_MIDLEVEL); }

    static constexpr const char* PLAYER = "Amy";
};

// A point of "lab3" whole, and one of "lab4" cut in half inside its "deadly" attribute.
class PlayLevelAfterACutResumeFile : public PlayLevelAfterAFaultyResumeFile {
protected:
    // The first point is complete. The file ends in the middle of the second point's deadly
    // attribute with no closing tags, so it is not well-formed XML.
    void placeResumeFile(const std::string& path) override
    {
        settingstest::writeFile(path,
                                "<midlevelprogress>\n"
                                "    <midlevel multilevelname=\"lab3\" leveltype=\"timed\" numplayers=\"1\" "
                                "deadly=\"false\" levelname=\"lab3_stage2\" leveltime=\"12.5\" />\n"
                                "    <midlevel multilevelname=\"lab4\" leveltype=\"timed\" numplayers=\"1\" dea"
                                "dly=\"fa");
    }
};

TEST_F(PlayLevelAfterACutResumeFile, TheCutPointIsNotOfferedAndTheFileIsWrittenWhole)
{
    ASSERT_EQ(Profiles::instance()->getActiveProfile(), PLAYER);
    // Start-up keeps what it can read: the log names the unreadable point once, the file is
    // written again as loadable XML with lab3 and without lab4, and no .tmp file is left behind.
    EXPECT_EQ(debuglogtest::countLines("a resume point without \"deadly\" cannot be resumed"), 1);

    DOZE::XmlDocument document;
    document.loadFile(resumePath());
    EXPECT_TRUE(document.isLoadOkay()) << "written again whole";
    const std::string file = settingstest::readFile(resumePath());
    EXPECT_NE(file.find("multilevelname=\"lab3\""), std::string::npos) << file;
    EXPECT_EQ(file.find("lab4"), std::string::npos) << file;
    EXPECT_FALSE(std::filesystem::exists(resumePath() + ".tmp"));

    // Only lab3 has a point to continue; lab4 is offered with Play.
    choose("lab4");
    EXPECT_TRUE(window->getPlayButton()->isVisible());
    EXPECT_FALSE(window->getContinueButton()->isVisible());
    choose("lab3");
    EXPECT_FALSE(window->getPlayButton()->isVisible());
    EXPECT_TRUE(window->getContinueButton()->isVisible());
}

// A folder stands where the file should be: said once, and the level is offered afresh.
class PlayLevelAfterAResumeFolder : public PlayLevelAfterAFaultyResumeFile {
protected:
    void placeResumeFile(const std::string& path) override
    {
        // A folder at the file's path, created along with its parents.
        std::filesystem::create_directories(path);
    }
};

TEST_F(PlayLevelAfterAResumeFolder, TheStartUpSaysOnceThatItCannotBeRead)
{
    ASSERT_EQ(Profiles::instance()->getActiveProfile(), PLAYER);
    choose("lab4");
    EXPECT_TRUE(window->getPlayButton()->isVisible());
    EXPECT_FALSE(window->getContinueButton()->isVisible());
    // The log holds that line exactly once, and the folder the test placed is then removed.
    EXPECT_EQ(debuglogtest::countLines(resumePath() + " is no file and cannot be read"), 1);
    std::filesystem::remove_all(resumePath());
}

} // namespace

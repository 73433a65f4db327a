// A level that cannot start, met in the started program: Laboratory 2 with a stage of its
// multilevel file renamed past what a file name may be, its files missing or damaged, or
// without a goo start, started from its dialog (Play, Restart, Continue), from the console, or
// again with the pause's Retry while it is played.
// The level selection comes back with its notice naming the level and the cause, no stage of
// the level is played, the debug file names the real cause, and the player's files keep their
// bytes. After the notice's OK the level selection takes the player's clicks as when it was
// first shown. The data is altered in the run's own folder, a file written anew and renamed
// over its link, and put back after each start.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

#include "dozepathnames.h"
#include "dozestringtable.h"
#include "dozetextbutton.h"
#include "gamepaused.h"
#include "gamewindow.h"
#include "graphicbuttonhovertext.h"
#include "levelbutton.h"
#include "leveldisplayname.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "notifyokwindow.h"
#include "playlevelwindow.h"
#include "steering.h"
#include "tipwindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* LEVEL = "lab2";
constexpr int ARRIVE = 30;
// Updates allowed for a dialog or a screen to come in: its fade takes 0.2 s (a dialog) or
// 0.5 s (a hand-over), some 30 updates; a screen that takes no input never comes.
constexpr int OPEN_TIME = 120;
constexpr int GIVE_UP = 3000;
// The notice stays up at least this long before its OK is pressed.
constexpr int READ_TIME = 20;
// A stage name longer than any file name may be.
const std::string LONG_NAME(300, 'W');

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written to a new file and renamed over the old name: a link into the shared data is
// replaced, never written through.
void replaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".new";
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << bytes;
    std::filesystem::rename(temporary, path);
}

// Every file of the preferences folder but the logs, by name.
std::map<std::string, std::string> playerFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "debugfile.txt" && name != "verboselog.txt")
            files[name] = readFile(entry.path().string());
    }
    return files;
}

std::string multiLevelPath()
{
    return DOZE::Pathnames::instance()->getLevels() + "multilevels/" + LEVEL + ".xml";
}

// The stage names of the level's multilevel file, in order.
std::vector<std::string> stageNames(const std::string& multiLevel)
{
    std::vector<std::string> names;
    const std::regex stage("<level[^>]*\\sname=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(multiLevel.begin(), multiLevel.end(), stage);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The multilevel file with stage i named name.
std::string renamedStage(const std::string& multiLevel, int i, const std::string& name)
{
    const std::string old =
        "name=\"" + stageNames(multiLevel).at(static_cast<std::size_t>(i)) + "\"";
    std::string changed = multiLevel;
    return changed.replace(changed.find(old), old.size(), "name=\"" + name + "\"");
}

// How the level is started. PAUSE_RETRY: played from its dialog's Play, its files altered
// while it is played, then started again with the pause's Retry.
enum class Entry { PLAY, RESTART, CONTINUE, CONSOLE, PAUSE_RETRY };

struct Case {
    const char* label;
    Entry entry;
    // Alters the level's files, given the multilevel file's text and the stage names.
    std::function<void(const std::string&, const std::vector<std::string>&)> alter;
    // The notice's string key; its %1% is the level's display name.
    const char* noticeKey;
    // The debug file's account of the cause.
    std::string logged;
};

void renameStage(int i, const std::string& name, const std::string& multiLevel)
{
    replaceFile(multiLevelPath(), renamedStage(multiLevel, i, name));
}

// The second stage named after files that are not there, and the debug file's account of it.
void loseSecondStage(const std::string& multiLevel, const std::vector<std::string>&)
{
    renameStage(1, "lab2_nosuchstage", multiLevel);
}
const std::string SECOND_STAGE_LOST =
    "\"lab2_nosuchstage.xml\", \"lab2_nosuchstage.bin\" not there";

std::string stagePath(const std::string& stage, const char* extension)
{
    return DOZE::Pathnames::instance()->getLevels() + stage + extension;
}

const Case CASES[] = {
    {"first stage named past a file name, Play", Entry::PLAY,
     [](const std::string& multi, const std::vector<std::string>&) {
         renameStage(0, LONG_NAME, multi);
     },
     "levelnotplayablename", "cannot be looked up"},
    {"second stage named past a file name, Play", Entry::PLAY,
     [](const std::string& multi, const std::vector<std::string>&) {
         renameStage(1, LONG_NAME, multi);
     },
     "levelnotplayablename", "cannot be looked up"},
    {"second stage's files missing, console", Entry::CONSOLE, loseSecondStage,
     "levelnotplayablemissing", SECOND_STAGE_LOST},
    {"second stage's file cut short, Continue", Entry::CONTINUE,
     [](const std::string&, const std::vector<std::string>& stages) {
         const std::string bin = stagePath(stages.at(1), ".bin");
         const std::string bytes = readFile(bin);
         replaceFile(bin, bytes.substr(0, bytes.size() / 2));
     },
     "levelnotplayabledamaged", ".bin\""},
    {"first stage without a goo start, Restart", Entry::RESTART,
     [](const std::string&, const std::vector<std::string>& stages) {
         const std::string xml = stagePath(stages.at(0), ".xml");
         replaceFile(xml, std::regex_replace(readFile(xml), std::regex("<goostart[^>]*/>"), ""));
     },
     "levelnotplayablenostart", "the first stage has no goo start"},
    {"second stage's files missing, the pause's Retry", Entry::PAUSE_RETRY, loseSecondStage,
     "levelnotplayablemissing", SECOND_STAGE_LOST},
};

LevelSelect* levelSelect() { return screen<LevelSelect>(LevelSelect::NAME); }
NotifyOkWindow* notice()
{
    return dynamic_cast<NotifyOkWindow*>(levelSelect()->getChild(NotifyOkWindow::NAME));
}

DOZE::Window* levelButton()
{
    for (const auto& button : levelSelect()->getLevelButtons()) {
        if (button->name == LEVEL)
            return button->button.get();
    }
    return nullptr;
}

void type(ProgramSteps& steps, const std::string& text)
{
    steps.add(ProgramSteps::STEP,
              [text](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, text)) << text; });
}

void tap(ProgramSteps& steps, SDL_Scancode key)
{
    steps.add(ProgramSteps::STEP, [key](KWindow* window) { screentest::tapKey(window, key); });
}

// Waits until the condition holds; when it does not within OPEN_TIME updates, a failure
// naming what was awaited, and the run ends.
void awaitWithin(ProgramSteps& steps, const std::string& awaited, std::function<bool()> condition)
{
    auto left = std::make_shared<int>(OPEN_TIME);
    steps.waitUntil([=, &steps](KWindow* window) {
        if (condition())
            return true;
        if (--*left > 0)
            return false;
        ADD_FAILURE() << awaited << " within " << OPEN_TIME << " updates";
        steps.stop();
        window->setQuit(true);
        return true;
    });
}

// Opens the level's dialog with its button, as a player does.
void openDialog(ProgramSteps& steps)
{
    steps.click([] { return ProgramSteps::centre(*levelButton()); });
    awaitWithin(steps, "the level's button opens its dialog",
                [] { return settled(levelSelect()->getPlayLevelWindow()); });
}

// From the level selection, the level started as the case says (for PAUSE_RETRY, alter makes
// it one that cannot start while it is played); spot keeps where the dialog's button that
// started it stood (Play for the console, the dialog opened and closed before).
void startLevel(ProgramSteps& steps, Entry entry, const std::function<void()>& alter,
                const std::shared_ptr<ProgramSteps::Point>& spot)
{
    openDialog(steps);
    if (entry == Entry::CONSOLE) {
        steps.add(1, [spot](KWindow*) {
            *spot = ProgramSteps::centre(*levelSelect()->getPlayLevelWindow()->getPlayButton());
        });
        // A press beside the dialog closes it.
        steps.click([] {
            return ProgramSteps::Point{levelSelect()->getLeft() + 4, levelSelect()->getTop() + 4};
        });
        awaitWithin(steps, "a press beside the dialog closes it",
                    [] { return !levelSelect()->getPlayLevelWindow()->isVisible(); });
        type(steps, "blobdev");
        tap(steps, SDL_SCANCODE_GRAVE);
        steps.waitUntil([](KWindow*) { return DOZE::Manager::instance()->getConsolePromptOpen(); });
        type(steps, std::string("loadLevel(\"") + LEVEL + "\")");
        tap(steps, SDL_SCANCODE_RETURN);
        tap(steps, SDL_SCANCODE_GRAVE);
        return;
    }
    steps.click([entry, spot] {
        const PlayLevelWindow* dialog = levelSelect()->getPlayLevelWindow();
        const DOZE::TextButton* button = entry == Entry::RESTART    ? dialog->getRestartButton()
                                         : entry == Entry::CONTINUE ? dialog->getContinueButton()
                                                                    : dialog->getPlayButton();
        EXPECT_TRUE(button->isVisible());
        *spot = ProgramSteps::centre(*button);
        return *spot;
    });
    if (entry != Entry::PAUSE_RETRY)
        return;
    steps.waitUntil([](KWindow*) {
        GameWindow* game = screen<GameWindow>("gamewindow");
        SteeringInput::readOnPast(*game);
        return settled(game) && game->getLevel() != nullptr && !game->getTipWindow()->isVisible();
    });
    steps.add(ARRIVE, [alter](KWindow*) { alter(); });
    tap(steps, SDL_SCANCODE_ESCAPE);
    steps.waitUntil([](KWindow*) { return settled(screen<GamePaused>("gamepaused")); });
    steps.click([] {
        return ProgramSteps::centre(
            *screen<GamePaused>("gamepaused")->getButton(GamePaused::RESTART));
    });
    awaitWithin(steps, "the pause's Retry leaves the level",
                [] { return !screen<DOZE::Window>("gamewindow")->isVisible(); });
}

// After the notice's OK the level selection takes the player's clicks as on its first
// showing: a click where the dialog's button stood (spot) starts nothing, the level's button
// opens its dialog, and Back leads to the main menu.
void useLevelSelection(ProgramSteps& steps, const std::shared_ptr<ProgramSteps::Point>& spot)
{
    steps.click([spot] { return *spot; });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_TRUE(settled(levelSelect())) << "the level selection left for the level";
        EXPECT_FALSE(notice()->isVisible()) << "the level started again: its notice is back";
        EXPECT_FALSE(screen<DOZE::Window>("levelloadingwindow")->isVisible())
            << "the loading screen came in";
    });
    openDialog(steps);
    steps.click([] { return ProgramSteps::centre(*levelSelect()->getBackButton()); });
    awaitWithin(steps, "Back leads to the main menu",
                [] { return settled(screen<MainMenu>(MainMenu::NAME)); });
}

class FrontendStartFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        programrun::requireDisplay();
        ScreenInfo::install(&testScreen);
    }
    void TearDown() override { ScreenInfo::install(nullptr); }

    programrun::TestScreen testScreen;
};

// The first start's files, then Laboratory 1 won (so Laboratory 2 is open).
std::string preparePlayer()
{
    const std::string folder = programrun::freshPreferences();
    programrun::writeOptions(folder, 800, 600, true);
    const int first = programrun::runInChild([] {
        const programrun::Result result = programrun::run([](int update, KWindow* window) {
            if (update == 5)
                window->setQuit(true);
        });
        EXPECT_EQ(result.exitCode, 0);
    });
    EXPECT_EQ(first, 0) << "the first start failed (its messages are above)";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (path.size() < 6 || path.compare(path.size() - 6, 6, "pr.xml") != 0)
            continue;
        replaceFile(path,
                    "<levelprogress><level name=\"lab1\" gameversion=\"15\" leveltype=\"timed\" "
                    "numplayers=\"1\" deadly=\"false\" completed=\"true\" time=\"90000\" tc=\"" +
                        std::to_string(LevelProgress::intCheck(90000, "lab1")) +
                        "\" /></levelprogress>");
    }
    return folder;
}

// A resume point of the level on its second stage.
void writeResumePoint(const std::string& folder, const std::string& secondStage)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (path.size() >= 6 && path.compare(path.size() - 6, 6, "pr.xml") == 0)
            replaceFile(
                path.substr(0, path.size() - 6) + "ml.xml",
                std::string("<midlevelprogress><midlevel multilevelname=\"") + LEVEL +
                    "\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" levelname=\"" +
                    secondStage + "\" leveltime=\"12.5\" /></midlevelprogress>");
    }
}

// To the level selection from the main menu.
void toLevelSelection(ProgramSteps& steps)
{
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton()); });
    steps.waitUntil([](KWindow*) { return settled(levelSelect()); });
}

// Puts the player's files back as they were.
void restore(const std::string& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            std::filesystem::remove(entry.path());
    }
    for (const auto& file : files)
        replaceFile(folder + file.first, file.second);
}

TEST_F(FrontendStartFailure, ALevelThatCannotStartIsToldOnTheLevelSelectionAndChangesNothing)
{
    const std::string multiLevel = readFile(multiLevelPath());
    const std::vector<std::string> stages = stageNames(multiLevel);
    ASSERT_GE(stages.size(), 2u) << "Laboratory 2 has two stages or more";
    const std::string preferences = preparePlayer();
    ASSERT_FALSE(HasFailure());
    // The player's files without and with a resume point, and what a start that goes to the
    // level selection and back leaves of them (the options count the runs).
    std::map<std::string, std::string> prepared[2];
    std::map<std::string, std::string> unplayed[2];
    for (int resumable = 0; resumable < 2; ++resumable) {
        if (resumable)
            writeResumePoint(preferences, stages[1]);
        prepared[resumable] = playerFiles(preferences);
        const int visit = programrun::runInChild([] {
            ProgramSteps steps;
            toLevelSelection(steps);
            steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
            EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
        });
        ASSERT_EQ(visit, 0) << "the visit failed (its messages are above)";
        unplayed[resumable] = playerFiles(preferences);
        restore(preferences, prepared[resumable]);
    }

    const std::vector<std::string> altered = {multiLevelPath(), stagePath(stages[0], ".xml"),
                                              stagePath(stages[1], ".bin")};
    std::map<std::string, std::string> originals;
    for (const std::string& path : altered)
        originals[path] = readFile(path);

    for (const Case& c : CASES) {
        SCOPED_TRACE(c.label);
        const int resumable = c.entry == Entry::RESTART || c.entry == Entry::CONTINUE ? 1 : 0;
        restore(preferences, prepared[resumable]);
        const std::function<void()> alter = [&c, &multiLevel, &stages] {
            c.alter(multiLevel, stages);
        };
        const bool playsFirst = c.entry == Entry::PAUSE_RETRY;
        if (!playsFirst)
            alter();
        const Case* current = &c;
        const int run = programrun::runInChild([current, alter] {
            ProgramSteps steps;
            toLevelSelection(steps);
            auto spot = std::make_shared<ProgramSteps::Point>();
            startLevel(steps, current->entry, alter, spot);
            // The notice is in over the level selection, or a stage is played.
            auto played = std::make_shared<bool>(false);
            steps.waitUntil([played](KWindow*) {
                const auto* game = screen<DOZE::Window>("gamewindow");
                *played = game != nullptr && game->isVisible();
                return *played ||
                       (settled(levelSelect()) && notice() != nullptr && settled(notice()));
            });
            steps.add(READ_TIME, [played, current, &steps](KWindow* window) {
                if (*played) {
                    ADD_FAILURE() << "a stage of the level was played";
                    steps.stop();
                    window->setQuit(true);
                    return;
                }
                const DOZE::StringTable* strings = DOZE::StringTable::instance();
                const std::string name = levelDisplayName(LEVEL, false);
                EXPECT_EQ(notice()->getLabelText(), strings->getString(current->noticeKey, name));
                EXPECT_NE(notice()->getLabelText().find(name), std::string::npos)
                    << "the level is named";
                EXPECT_TRUE(levelSelect()->isAlwaysActive());
                EXPECT_FALSE(levelSelect()->getPlayLevelWindow()->isVisible())
                    << "the level's dialog closed";
                EXPECT_FALSE(screen<DOZE::Window>("levelloadingwindow")->isVisible());
            });
            steps.click([] { return ProgramSteps::centre(*notice()->getOkButton()); });
            steps.waitUntil([](KWindow*) { return !notice()->isVisible(); });
            steps.add(ARRIVE, [](KWindow*) {
                EXPECT_TRUE(settled(levelSelect())) << "the level selection is back";
                EXPECT_FALSE(screen<DOZE::Window>("gamewindow")->isVisible());
            });
            useLevelSelection(steps, spot);
            steps.add(1, [](KWindow* window) { programrun::requestWindowClose(window); });
            EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
        });
        for (const auto& file : originals) {
            if (readFile(file.first) != file.second)
                replaceFile(file.first, file.second);
        }
        EXPECT_EQ(run, 0) << "the start failed (its messages are above)";

        // A level played before its Retry has changed the player's files as play does.
        const std::map<std::string, std::string> after = playerFiles(preferences);
        if (!playsFirst) {
            for (const auto& file : unplayed[resumable]) {
                const auto kept = after.find(file.first);
                EXPECT_TRUE(kept != after.end() && kept->second == file.second)
                    << file.first << " is not as a visit leaves it:\n"
                    << (kept != after.end() ? kept->second : std::string("(gone)"))
                    << "\ninstead of\n"
                    << file.second;
            }
            EXPECT_EQ(after.size(), unplayed[resumable].size())
                << "files were added to the preferences folder";
        }
        bool told = false;
        int accounts = 0;
        for (const std::string& line : programrun::readLines(preferences + "debugfile.txt")) {
            const bool account = line.find("cannot be played") != std::string::npos;
            accounts += account ? 1 : 0;
            told = told || (account && line.find(c.logged) != std::string::npos);
            if (account && std::string(c.noticeKey) != "levelnotplayablenostart") {
                EXPECT_EQ(line.find("goo start"), std::string::npos)
                    << "blamed on the goo start: " << line;
            }
        }
        EXPECT_TRUE(told) << "no line of the debug file names the cause \"" << c.logged << "\"";
        EXPECT_EQ(accounts, 1) << "the level was started more than once";
    }
}

} // namespace

// The player's files in the preferences folder as the started program meets them: a profile
// file missing beside the others, files that do not read whole, and a resume point that
// names a stage its level does not have. Each start runs in a process of its own.
#include "programrun.h"

#include "KWindow.h"

#include "dozegraphicbutton.h"
#include "dozetextbutton.h"
#include "dozexmldocument.h"
#include "hostilexml.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "playlevelwindow.h"
#include "programsteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int QUIT_AT = 5;
constexpr int GIVE_UP = 4000;

// Reads the whole file as raw bytes. A file that cannot be opened reads as an empty string, so a
// missing file simply compares unequal to any non-empty expectation.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates before writing, so a shorter damaged text replaces every old byte. The temporary
// stream is closed at the end of the statement, before the next start reads the file.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The size check comes first, so text.size() - end.size() cannot wrap around when text is shorter
// than end.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files of the first start's profile ("Player 1").
struct PlayerFiles {
    // Ends in a separator: the other paths are built by appending a file name to it.
    std::string folder;
    std::string options;
    std::string profiles;
    std::string eaten;
    std::string progress;
    // Derived from progress, not found in the folder, because a first start need not write it.
    std::string midLevel;
};

// Starts the program in a process of its own, runs atFirstUpdate at its first update and
// quits it a few updates later; the process's status (0: it passed).
int startAndQuit(const std::function<void()>& atFirstUpdate = {})
{
    // A failed EXPECT inside the child shows up only in the child's exit status, which is why
    // callers check the returned value.
    return programrun::runInChild([&] {
        const programrun::Result result = programrun::run([&](int update, KWindow* window) {
            // The hook runs at update 1, before the quit is requested at QUIT_AT, so updates 1 to
            // 5 all run.
            if (update == 1 && atFirstUpdate)
                atFirstUpdate();
            if (update == QUIT_AT)
                window->setQuit(true);
        });
        EXPECT_EQ(result.exitCode, 0);
    });
}

class FrontendPlayerFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        programrun::requireDisplay();
        // Installed for each test and removed in TearDown, so no later test keeps a pointer to
        // this fixture's testScreen.
        ScreenInfo::install(&testScreen);
    }
    void TearDown() override { ScreenInfo::install(nullptr); }

    // A first start on a fresh preferences folder, which makes the default profile's files.
    static PlayerFiles firstStart()
    {
        PlayerFiles files;
        files.folder = programrun::freshPreferences();
        // Options are written before the start so the window opens at 800 x 600 instead of taking
        // them from the display.
        programrun::writeOptions(files.folder, 800, 600, true);
        EXPECT_EQ(startAndQuit(), 0) << "the first start failed (its messages are above)";
        files.options = files.folder + "options.xml";
        // The profile's files are found by their name endings, since their full names are not
        // known here. "p123.xml" is tested first, and none of the three endings is a suffix of
        // another.
        for (const auto& entry : std::filesystem::directory_iterator(files.folder)) {
            const std::string path = entry.path().string();
            if (endsWith(path, "p123.xml"))
                files.profiles = path;
            else if (endsWith(path, "ea.xml"))
                files.eaten = path;
            else if (endsWith(path, "pr.xml"))
                files.progress = path;
        }
        // Only recorded here; each test checks HasFailure before it uses the paths.
        EXPECT_FALSE(files.profiles.empty() || files.eaten.empty() || files.progress.empty());
        // Swaps the last six characters, "pr.xml", for "ml.xml". For example, ".../xpr.xml"
        // becomes ".../xml.xml".
        files.midLevel = files.progress.substr(0, files.progress.size() - 6) + "ml.xml";
        return files;
    }

    programrun::TestScreen testScreen;
};

std::string levelElement(const std::string& name)
{
    // tc is computed by LevelProgress::intCheck from the same time (90000) and name that the
    // element carries, so each element holds the check value the program computes for it.
    return "<level name=\"" + name +
           "\" gameversion=\"15\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" "
           "completed=\"true\" time=\"90000\" tc=\"" +
           std::to_string(LevelProgress::intCheck(90000, name)) + "\" />";
}

// lab1 and lab2 won, and the online name "ann".
const std::string PROGRESS = "<levelprogress highscoreprofileid=\"12\" highscorename=\"ann\">" +
                             levelElement("lab1") + levelElement("lab2") + "</levelprogress>";
// Written by eatenText and compared by expectCountsKept. A std::map keeps both in key order.
const std::map<std::string, int> COUNTS = {{"agomphus", 7}, {"ant_base", 12}};

std::string eatenText()
{
    std::string text = "<eatenentities>";
    for (const auto& count : COUNTS)
        text += "<eatenentity name=\"" + count.first + "\" num=\"" + std::to_string(count.second) +
                "\" />";
    return text + "</eatenentities>";
}

// An ASSERT here returns only from this helper, but the test still fails. iterateChildren is
// called again on each pass and returns the next "level" child until it yields an invalid element.
void expectProgressKept(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    ASSERT_TRUE(document.isLoadOkay()) << path;
    DOZE::XmlElement root = document.getRoot();
    std::string onlineName;
    root.queryStringAttribute("highscorename", onlineName);
    EXPECT_EQ(onlineName, "ann");
    std::vector<std::string> won;
    for (DOZE::XmlElement level = root.iterateChildren("level"); level.isValid();
         level = root.iterateChildren("level")) {
        std::string name;
        bool completed = false;
        level.queryStringAttribute("name", name);
        level.queryBoolAttribute("completed", completed);
        if (completed)
            won.push_back(name);
    }
    // Other won levels may be present. The check is only that both planted levels survived.
    EXPECT_NE(std::find(won.begin(), won.end(), "lab1"), won.end()) << readFile(path);
    EXPECT_NE(std::find(won.begin(), won.end(), "lab2"), won.end()) << readFile(path);
}

// Rows for names outside COUNTS are skipped, so rows the program adds do not break the equality. A
// lost row or a changed num does break it.
void expectCountsKept(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    ASSERT_TRUE(document.isLoadOkay()) << path;
    DOZE::XmlElement root = document.getRoot();
    std::map<std::string, int> read;
    for (DOZE::XmlElement entry = root.iterateChildren("eatenentity"); entry.isValid();
         entry = root.iterateChildren("eatenentity")) {
        std::string name;
        int num = 0;
        entry.queryStringAttribute("name", name);
        entry.queryIntAttribute("num", num);
        if (COUNTS.count(name) != 0)
            read[name] = num;
    }
    EXPECT_EQ(read, COUNTS) << readFile(path);
}

TEST_F(FrontendPlayerFiles, EachStoreKeepsItsFileWhenTheOtherFileIsMissing)
{
    const PlayerFiles files = firstStart();
    ASSERT_FALSE(HasFailure());
    // Confirms the names in COUNTS are real tally rows as the program writes them, so a kept count
    // is not kept merely because the name is unknown.
    for (const auto& count : COUNTS)
        ASSERT_NE(readFile(files.eaten).find("name=\"" + count.first + "\""), std::string::npos)
            << count.first << " is no tally row";
    struct Case {
        const char* label;
        std::string missing;
        std::string kept;
        std::function<void(const std::string&)> expectKept;
    };
    const Case cases[] = {
        {"eaten totals missing", files.eaten, files.progress, expectProgressKept},
        {"progress missing", files.progress, files.eaten, expectCountsKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both files are rewritten in every case before one is removed, so the second case does
        // not start from what the first start left behind.
        writeFile(files.progress, PROGRESS);
        writeFile(files.eaten, eatenText());
        // Removes the file in place, so the start meets that store missing while the other is
        // present.
        std::remove(c.missing.c_str());
        ASSERT_EQ(startAndQuit(), 0) << "the start failed (its messages are above)";
        c.expectKept(c.kept);
    }
}

TEST_F(FrontendPlayerFiles, DamagedFilesAreRefusedAndTheirBytesKeptBesideThem)
{
    const PlayerFiles files = firstStart();
    ASSERT_FALSE(HasFailure());
    // Half of PROGRESS cuts it off mid-element, so the text is no longer whole XML.
    const std::string progressCut = PROGRESS.substr(0, PROGRESS.size() / 2);
    const std::string midLevel =
        "<midlevelprogress><midlevel multilevelname=\"lab3\" leveltype=\"timed\" "
        "numplayers=\"1\" deadly=\"false\" levelname=\"lab3_stage2\" leveltime=\"12\" />"
        "</midlevelprogress>";
    struct Damaged {
        const char* label;
        std::string path;
        std::string bytes;
    };
    // All five files are damaged before a single start, which checks that each one is refused and
    // copied on its own.
    const Damaged damaged[] = {
        {"options nested past the bound", files.options,
         hostilexml::nested("<options ver13=\"true\"><display numruns=\"41\" />")},
        {"profiles list of 60,000 attributes", files.profiles,
         hostilexml::attributed("<profiles active=\"Player 1\"><profile name=\"Zoe\"",
                                "<profile name=\"Player 1\" /></profiles>")},
        {"progress cut in half", files.progress, progressCut},
        {"eaten totals nested past the bound", files.eaten,
         hostilexml::nested("<eatenentities><eatenentity name=\"agomphus\" num=\"7\" />")},
        {"resume points cut short", files.midLevel, midLevel.substr(0, midLevel.size() - 30)},
    };
    for (const Damaged& file : damaged)
        writeFile(file.path, file.bytes);

    ASSERT_EQ(startAndQuit(), 0) << "the start failed (its messages are above)";
    const std::vector<std::string> log = programrun::readLines(files.folder + "debugfile.txt");
    for (const Damaged& file : damaged) {
        SCOPED_TRACE(file.label);
        const std::string copy = file.path + ".damaged";
        // A file that differs from the planted bytes shows the program wrote it again instead of
        // keeping the damage in place.
        EXPECT_NE(readFile(file.path), file.bytes) << "the file was written again";
        EXPECT_TRUE(readFile(copy) == file.bytes) << "the copy holds the file's bytes";
        // A ".1" copy would mean the damaged file was loaded and copied twice during one start.
        EXPECT_FALSE(std::filesystem::exists(copy + ".1")) << "one copy for one damaged load";
        const std::string kept = "; its bytes are kept in " + copy;
        const auto named = std::find_if(log.begin(), log.end(), [&](const std::string& line) {
            // The line must begin with the file's path and a space and end with the copy's path,
            // which ties each log line to its own file.
            return line.rfind(file.path + " ", 0) == 0 && endsWith(line, kept);
        });
        EXPECT_NE(named, log.end()) << "no log line names the copy";
    }
    // Refused: the options start again from their defaults, the list from its default profile.
    EXPECT_NE(readFile(files.options).find("numruns=\"1\""), std::string::npos)
        << readFile(files.options);
    EXPECT_EQ(readFile(files.profiles).find("Zoe"), std::string::npos) << readFile(files.profiles);
}

TEST_F(FrontendPlayerFiles, AResumePointPastTheLastStageIsDroppedAtStartAndNeverOffered)
{
    const PlayerFiles files = firstStart();
    ASSERT_FALSE(HasFailure());
    // Laboratory 3 has three stages: one player's point is past them, two players' is not.
    const auto point = [](int players, const std::string& stage) {
        return "<midlevel multilevelname=\"lab3\" leveltype=\"timed\" numplayers=\"" +
               std::to_string(players) + "\" deadly=\"false\" levelname=\"" + stage +
               "\" leveltime=\"42.5\" />";
    };
    // Two points for the same level: one player at stage 4 and two players at stage 2.
    writeFile(files.midLevel, "<midlevelprogress>" + point(1, "lab3_stage4") +
                                  point(2, "lab3_stage2") + "</midlevelprogress>");

    // Through the main menu to the level selection, whose dialog offers "Go on" for a point.
    const int run = programrun::runInChild([] {
        ProgramSteps steps;
        steps.toMainMenu();
        steps.click([] {
            return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton());
        });
        // Waiting for the selection to settle means the dialog exists and no transition is running
        // when the next step uses it.
        steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)); });
        steps.add(ProgramSteps::STEP, [](KWindow* window) {
            PlayLevelWindow* dialog = screen<LevelSelect>(LevelSelect::NAME)->getPlayLevelWindow();
            ASSERT_NE(dialog, nullptr);
            // Asks the dialog for lab3 with one player, the case whose point lies past the last
            // stage.
            dialog->setLevel("lab3", 1, false);
            EXPECT_FALSE(dialog->getContinueButton()->isVisible())
                << "\"Go on\" offered past the last stage";
            EXPECT_TRUE(dialog->getPlayButton()->isVisible());
            dialog->setLevel("lab3", 2, false);
            EXPECT_TRUE(dialog->getContinueButton()->isVisible())
                << "the point at a stage is offered";
            // Quitting ends the run, so the files checked below are the ones this start left on
            // disk.
            window->setQuit(true);
        });
        EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
    });
    ASSERT_EQ(run, 0) << "the start failed (its messages are above)";
    const std::string kept = readFile(files.midLevel);
    // The out-of-range point is gone from the file, while the valid two-player point is written
    // back unchanged.
    EXPECT_EQ(kept.find("lab3_stage4"), std::string::npos) << kept;
    EXPECT_NE(kept.find("levelname=\"lab3_stage2\""), std::string::npos) << kept;
    programrun::expectLinesInOrder(
        programrun::readLines(files.folder + "debugfile.txt"),
        {files.midLevel + ": the resume point of lab3 names \"lab3_stage4\""});
}

} // namespace

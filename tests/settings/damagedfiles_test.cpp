// Player files that do not read whole: each store refuses what it cannot read, but before the
// file is written again its bytes are kept beside it as "<file>.damaged", named in the debug
// log, with at most DOZE::DamagedCopy::KEPT copies of a file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "debugfile.h"
#include "dozedamagedcopy.h"
#include "hostilexml.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "options.h"
#include "profiles.h"
#include "settingstestsupport.h"

using settingstest::fileExists;
using settingstest::preferences;
using settingstest::readFile;
using settingstest::writeFile;

namespace {

const FakeScreen SCREEN{1920, 1080, {{1920, 1080, 32}}};
const char* const PROFILE = "Al";

// A player file as its store meets it: the file's path, a whole text of it whose first child
// is left open by opening and closed by "/>" + tail, the store's load and save, and what the
// store holds of the file (nothing once refused).
struct StoreFile {
    const char* label;
    std::function<std::string()> path;
    std::string opening;
    std::string tail;
    std::function<void()> load;
    std::function<void()> save;
    std::function<bool()> holdsTheFile;
};

std::string progressOpening()
{
    return "<levelprogress highscoreprofileid=\"7\" highscorename=\"ann\"><level name=\"lab1\" "
           "gameversion=\"15\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" "
           "completed=\"true\" time=\"61000\" tc=\"" +
           std::to_string(LevelProgress::intCheck(61000, "lab1")) + "\"";
}

std::vector<StoreFile> storeFiles()
{
    return {
        {"options", [] { return preferences() + "options.xml"; },
         "<options ver13=\"true\"><display numruns=\"41\"", "<online account=\"ann\" /></options>",
         [] { settingstest::restartOptions(SCREEN); }, [] { Options::instance()->writeXML(); },
         [] { return Options::instance()->getNumRuns() > 1; }},
        {"profiles list", [] { return Profiles::instance()->getPathname(); },
         "<profiles active=\"Zoe\"><profile name=\"Zoe\"", "<profile name=\"Al\" /></profiles>",
         [] {
             Profiles::deleteInstance();
             Profiles::instance();
         },
         [] { Profiles::instance()->writeXML(); },
         [] { return Profiles::instance()->profileExists("Zoe"); }},
        {"level progress", [] { return Profiles::getFilePath(PROFILE, Profiles::FILE_PROGRESS); },
         progressOpening(), "</levelprogress>",
         [] { LevelProgress::instance()->init(PROFILE, ""); },
         [] { LevelProgress::instance()->saveActive(); },
         [] { return LevelProgress::instance()->getLevelComplete(1, "lab1", 1, false); }},
        {"resume points", [] { return Profiles::getFilePath(PROFILE, Profiles::FILE_MIDLEVEL); },
         "<midlevelprogress><midlevel multilevelname=\"lab3\" leveltype=\"timed\" numplayers=\"1\" "
         "deadly=\"false\" levelname=\"lab3_stage2\" leveltime=\"12.5\"",
         "</midlevelprogress>",
         [] {
             MidLevelProgress::instance()->finish();
             MidLevelProgress::instance()->init(PROFILE, "");
         },
         [] { MidLevelProgress::instance()->saveActive(); },
         [] {
             return MidLevelProgress::instance()->multiLevelHasSavedProgress("lab3", 1, 1, false);
         }},
    };
}

struct Damage {
    const char* label;
    std::function<std::string(const StoreFile&)> bytes;
    // The XML reader refuses the file whole: its store holds nothing of it.
    bool refusedWhole;
};

std::string wholeText(const StoreFile& file) { return file.opening + "/>" + file.tail; }

const Damage DAMAGES[] = {
    {"nested past the bound",
     [](const StoreFile& file) { return hostilexml::nested(file.opening + "/>"); }, true},
    {"60,000 attributes",
     [](const StoreFile& file) { return hostilexml::attributed(file.opening, file.tail); }, true},
    {"cut short",
     [](const StoreFile& file) {
         const std::string whole = wholeText(file);
         return whole.substr(0, whole.size() / 2);
     },
     false},
};

// Lines of the debug log that name the path and say its bytes are kept in the copy.
int linesNamingTheCopy(const std::string& path, const std::string& copy)
{
    const std::string log = readFile(DebugFile::instance()->getPath());
    const std::string kept = "; its bytes are kept in " + copy + "\n";
    int count = 0;
    for (std::size_t at = log.find(kept); at != std::string::npos; at = log.find(kept, at + 1)) {
        const std::size_t lineStart = log.rfind('\n', at) + 1;
        count += log.compare(lineStart, path.size() + 1, path + " ") == 0 ? 1 : 0;
    }
    return count;
}

class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override { startAfresh(); }
    void TearDown() override { settingstest::endSettingsTest(); }

    // The profile active, no other file.
    static void startAfresh()
    {
        settingstest::beginSettingsTest(SCREEN);
        Profiles::instance()->addProfile(PROFILE);
        Profiles::instance()->setActiveProfile(PROFILE);
    }
};

TEST_F(DamagedFiles, EachStoreRefusesTheFileAndKeepsItsBytesBesideItOnce)
{
    for (const StoreFile& file : storeFiles()) {
        for (const Damage& damage : DAMAGES) {
            SCOPED_TRACE(std::string(file.label) + ", " + damage.label);
            startAfresh();
            const std::string path = file.path();
            const std::string copy = DOZE::DamagedCopy::copyPath(path, 0);
            // The whole text reads: the store holds it, and no copy is made.
            writeFile(path, wholeText(file));
            file.load();
            EXPECT_TRUE(file.holdsTheFile());
            EXPECT_FALSE(fileExists(copy));

            const std::string bytes = damage.bytes(file);
            writeFile(path, bytes);
            const int linesBefore = linesNamingTheCopy(path, copy);
            file.load();
            if (damage.refusedWhole) {
                EXPECT_FALSE(file.holdsTheFile());
            }
            file.save();
            file.save();
            EXPECT_NE(readFile(path), bytes) << "the file was written again";
            ASSERT_TRUE(fileExists(copy));
            EXPECT_TRUE(readFile(copy) == bytes) << "the copy holds the file's bytes";
            EXPECT_EQ(linesNamingTheCopy(path, copy), linesBefore + 1);
            EXPECT_FALSE(fileExists(DOZE::DamagedCopy::copyPath(path, 1)))
                << "one copy per damaged load";
            EXPECT_FALSE(fileExists(copy + ".tmp"));
        }
    }
}

TEST_F(DamagedFiles, OnlyTheLastFewCopiesOfAFileAreKept)
{
    constexpr int LOADS = DOZE::DamagedCopy::KEPT + 2;
    for (const StoreFile& file : storeFiles()) {
        SCOPED_TRACE(file.label);
        startAfresh();
        const std::string path = file.path();
        std::vector<std::string> damaged;
        for (int load = 0; load < LOADS; ++load) {
            damaged.push_back(wholeText(file).substr(0, static_cast<std::size_t>(20 + load)));
            writeFile(path, damaged.back());
            file.load();
            // The same damaged bytes loaded again make no further copy.
            file.load();
            file.save();
        }
        for (int age = 0; age < DOZE::DamagedCopy::KEPT; ++age) {
            const std::string copy = DOZE::DamagedCopy::copyPath(path, age);
            ASSERT_TRUE(fileExists(copy)) << copy;
            EXPECT_EQ(readFile(copy), damaged[static_cast<std::size_t>(LOADS - 1 - age)]) << copy;
        }
        EXPECT_FALSE(fileExists(DOZE::DamagedCopy::copyPath(path, DOZE::DamagedCopy::KEPT)));
    }
}

TEST_F(DamagedFiles, AProgressFileUnderAnotherRootIsKeptBesideIt)
{
    const std::string path = Profiles::getFilePath(PROFILE, Profiles::FILE_PROGRESS);
    const std::string bytes = "<notmyroot><level name=\"lab1\" completed=\"true\" /></notmyroot>";
    writeFile(path, bytes);
    const std::string copy = DOZE::DamagedCopy::copyPath(path, 0);
    const int linesBefore = linesNamingTheCopy(path, copy);
    LevelProgress::instance()->init(PROFILE, "");
    EXPECT_TRUE(LevelProgress::instance()->getLevelProgressProfile()->items.empty());
    LevelProgress::instance()->saveActive();
    EXPECT_EQ(readFile(copy), bytes);
    EXPECT_EQ(linesNamingTheCopy(path, copy), linesBefore + 1);
}

} // namespace

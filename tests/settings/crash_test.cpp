#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <random>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dozexmldocument.h"
#include "gamecenterprofilemapper.h"
#include "levelprogress.h"
#include "profiles.h"
#include "settingstestsupport.h"

using settingstest::fileExists;
using settingstest::readFile;

namespace {

const int LEVELS_PER_FILE = 40;
const int BASE_TIME = 5000000;

// Every save of generation g holds LEVELS_PER_FILE levels, level i with time BASE_TIME - g + i.
void setGeneration(int generation)
{
    LevelProgress& progress = *LevelProgress::instance();
    progress.init("", "");
    for (int level = 0; level < LEVELS_PER_FILE; ++level) {
        progress.setProgressVars(1, "level" + std::to_string(level), 1, false, true,
                                 BASE_TIME - generation + level);
    }
}

// The generation of a whole progress file; -1 for anything else.
int generationOf(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    DOZE::XmlElement root = document.getRoot();
    if (!document.isLoadOkay() || !root.isValid() || root.getName() != "levelprogress") {
        return -1;
    }
    int generation = -1;
    int level = 0;
    root.resetIterateChildren();
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren(), ++level) {
        int time = 0;
        std::string name;
        child.queryIntAttribute("time", time);
        child.queryStringAttribute("name", name);
        const int childGeneration = BASE_TIME + level - time;
        if (name != "level" + std::to_string(level) || (generation >= 0 && childGeneration != generation)) {
            return -1;
        }
        generation = childGeneration;
    }
    return level == LEVELS_PER_FILE ? generation : -1;
}

using SettingsCrashTest = settingstest::ActiveProfileTest;

TEST_F(SettingsCrashTest, KilledInTheMiddleOfSavesLeavesTheOldOrTheNewFile)
{
    const std::string stem = Profiles::getProgressFilename("Al");
    const std::string path = Profiles::getFilePath("Al", Profiles::FILE_PROGRESS);
    setGeneration(1);
    ASSERT_TRUE(LevelProgress::instance()->save(stem));
    ASSERT_EQ(generationOf(path), 1);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
    int generation = 1;
    int killsDuringASave = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int firstNewGeneration = generation + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves newer and newer files until it is killed.
            for (int g = firstNewGeneration; g < firstNewGeneration + 1000000; ++g) {
                setGeneration(g);
                LevelProgress::instance()->save(stem);
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int found = generationOf(path);
        ASSERT_GE(found, generation) << readFile(path);
        generation = found;
        if (fileExists(path + ".tmp")) {
            ++killsDuringASave;
            std::remove((path + ".tmp").c_str());
        }
    }
    RecordProperty("killsDuringASave", killsDuringASave);
    RecordProperty("lastGeneration", generation);
    // The kills did land inside saves, and saves went on between them.
    EXPECT_GT(killsDuringASave, 0);
    EXPECT_GT(generation, 1);
}

// Runs body in a child whose files may not grow beyond limitBytes (a full disk); returns the
// child's exit code.
int runWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsCrashTest, AFullDiskKeepsThePreviousFiles)
{
    const std::string stem = Profiles::getProgressFilename("Al");
    const std::string progressPath = Profiles::getFilePath("Al", Profiles::FILE_PROGRESS);
    setGeneration(1);
    ASSERT_TRUE(LevelProgress::instance()->save(stem));
    const std::string progressBefore = readFile(progressPath);

    GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
    mapper.addPlayerID("first player");
    const std::string mapPath = mapper.getPathname();
    const std::string mapBefore = readFile(mapPath);
    ASSERT_FALSE(mapBefore.empty());

    const rlim_t limit = 200;
    ASSERT_GT(progressBefore.size(), limit);
    const int progressResult = runWithFileSizeLimit(limit, [&] {
        setGeneration(2);
        return LevelProgress::instance()->save(stem) ? 1 : 0;
    });
    EXPECT_EQ(progressResult, 0) << "the save reported success";
    EXPECT_EQ(readFile(progressPath), progressBefore);

    const int mapResult = runWithFileSizeLimit(limit, [&] {
        GameCenterProfileMapper::instance()->addPlayerID(std::string(2 * limit, 'x'));
        return GameCenterProfileMapper::instance()->writeBinary() ? 1 : 0;
    });
    EXPECT_EQ(mapResult, 0) << "the save reported success";
    EXPECT_EQ(readFile(mapPath), mapBefore);
    GameCenterProfileMapper::deleteInstance();
}

} // namespace

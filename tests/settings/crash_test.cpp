#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include <poll.h>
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

class SettingsCrashTest : public settingstest::ActiveProfileTest {
protected:
    void SetUp() override
    {
        ActiveProfileTest::SetUp();
        stem = Profiles::getProgressFilename("Al");
        path = Profiles::getFilePath("Al", Profiles::FILE_PROGRESS);
    }

    bool saveGeneration(int generation) const
    {
        setGeneration(generation);
        return LevelProgress::instance()->save(stem);
    }

    std::string stem; // of the progress file
    std::string path; // of the progress file
};

// Runs body in a child whose files may not grow beyond limitBytes; returns the child's wait
// status. With deadly set the child dies of SIGXFSZ (and, as with any kill, nothing of it
// cleans up) at the write that reaches the limit; else such writes fail as on a full disk.
int runWithFileSizeLimit(rlim_t limitBytes, bool deadly, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCoreFile{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        std::signal(SIGXFSZ, deadly ? SIG_DFL : SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool exitedWith(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

TEST_F(SettingsCrashTest, KilledAtAnyByteOfASaveLeavesTheWholeOldFile)
{
    ASSERT_TRUE(saveGeneration(2));
    const rlim_t newSize = readFile(path).size();
    ASSERT_TRUE(saveGeneration(1));
    const auto saveTheNewFile = [this] { return saveGeneration(2) ? 0 : 1; };

    // The first and last bytes, the middle, and both sides of a 4 KiB buffer boundary.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, newSize / 2, rlim_t{4095}, rlim_t{4096},
                               rlim_t{4097}, newSize - 1}) {
        if (limit >= newSize) {
            continue;
        }
        SCOPED_TRACE("killed at byte " + std::to_string(limit) + " of " + std::to_string(newSize));
        const int status = runWithFileSizeLimit(limit, true, saveTheNewFile);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        EXPECT_EQ(readFile(path + ".tmp").size(), limit) << "the new file stops at the kill";
        EXPECT_EQ(generationOf(path), 1) << readFile(path);
    }

    // The next save, left to finish, replaces the file whole despite the leftover.
    EXPECT_TRUE(exitedWith(runWithFileSizeLimit(newSize, true, saveTheNewFile), 0));
    EXPECT_EQ(generationOf(path), 2) << readFile(path);
    EXPECT_FALSE(fileExists(path + ".tmp"));
}

// How long a saving child may take to report its next completed save.
const int REPORT_PATIENCE_MS = 30000;

// The next generation a saving child reports as saved; -1 when it ended or went quiet.
int nextReport(int pipe)
{
    pollfd ready{pipe, POLLIN, 0};
    int generation = -1;
    if (poll(&ready, 1, REPORT_PATIENCE_MS) != 1 ||
        read(pipe, &generation, sizeof generation) != sizeof generation) {
        return -1;
    }
    return generation;
}

TEST_F(SettingsCrashTest, KilledBetweenOrDuringSavesLeavesTheLastSavedOrTheNextFile)
{
    ASSERT_TRUE(saveGeneration(1));
    int generation = 1;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const int firstNewGeneration = generation + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves newer and newer files, reporting each one saved, until it is killed.
            close(reports[0]);
            for (int g = firstNewGeneration;; ++g) {
                if (!saveGeneration(g) || write(reports[1], &g, sizeof g) != sizeof g) {
                    _exit(1);
                }
            }
        }
        close(reports[1]);
        // One to three completed saves, then the kill lands wherever the child is.
        const int killAfter = firstNewGeneration + round % 3;
        int lastSaved = generation;
        while (lastSaved >= 0 && lastSaved < killAfter) {
            lastSaved = nextReport(reports[0]);
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Reports written before the kill.
        for (int report = lastSaved; report >= 0; report = nextReport(reports[0])) {
            lastSaved = report;
        }
        close(reports[0]);
        ASSERT_GE(lastSaved, killAfter) << "the child stopped saving or reporting";

        // The save under way may have been renamed into place before its report.
        const int found = generationOf(path);
        EXPECT_TRUE(found == lastSaved || found == lastSaved + 1)
            << "last saved " << lastSaved << ", found " << found << ":\n" << readFile(path);
        ASSERT_GE(found, lastSaved);
        generation = found;
        std::remove((path + ".tmp").c_str());
    }
}

TEST_F(SettingsCrashTest, AFullDiskKeepsThePreviousFiles)
{
    ASSERT_TRUE(saveGeneration(1));
    const std::string progressBefore = readFile(path);

    GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
    mapper.addPlayerID("first player");
    const std::string mapPath = mapper.getPathname();
    const std::string mapBefore = readFile(mapPath);
    ASSERT_FALSE(mapBefore.empty());

    const rlim_t limit = 200;
    ASSERT_GT(progressBefore.size(), limit);
    const int progressResult =
        runWithFileSizeLimit(limit, false, [this] { return saveGeneration(2) ? 1 : 0; });
    EXPECT_TRUE(exitedWith(progressResult, 0)) << "the save reported success";
    EXPECT_EQ(readFile(path), progressBefore);

    const int mapResult = runWithFileSizeLimit(limit, false, [&] {
        GameCenterProfileMapper::instance()->addPlayerID(std::string(2 * limit, 'x'));
        return GameCenterProfileMapper::instance()->writeBinary() ? 1 : 0;
    });
    EXPECT_TRUE(exitedWith(mapResult, 0)) << "the save reported success";
    EXPECT_EQ(readFile(mapPath), mapBefore);
    GameCenterProfileMapper::deleteInstance();
}

} // namespace

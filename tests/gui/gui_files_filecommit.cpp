// A set of files written as one commit: a refused step, a read-only file or a full disk
// leaves the old files byte for byte; a kill at any step leaves, once the folder is
// recovered, the whole old or the whole new set and no other file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dozefilecommit.h"
#include "killedcommit.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The set on disk before the commit; "c.xml" is new in the commit.
const Files OLD_SET = {
    {"a.xml", "<level old=\"1\"/>"}, {"a.bin", std::string(40, 'o')}, {"sub/m.xml", "old m"}};
// Every old name gets new contents, "a.bin" grows from 40 to 1000 bytes and "c.xml" is added, so
// comparing onDisk() with either set tells old from new and also shows any extra file left behind.
const Files NEW_SET = {{"a.xml", "<level new=\"2\" longer=\"yes\"/>"},
                       {"a.bin", std::string(1000, 'n')},
                       {"sub/m.xml", "new m"},
                       {"c.xml", "new c"}};

// Each test runs in its own folder under the temp directory, named after the test, and SetUp
// writes the old set into it.
class FileCommitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder ends in "/" because every path below is built by plain string concatenation,
        // as in folder + "a.bin".
        folder = (fs::temp_directory_path() / (std::string("gui_files_filecommit.") + test->name()))
                     .string() +
                 "/";
        writeOldSet();
    }
    void TearDown() override
    {
        // The step hook is set on the class rather than on one commit, so it is cleared here;
        // otherwise a test that stopped between setting and clearing it would pass it on to the
        // next test.
        DOZE::FileCommit::setStepHook(nullptr);
        // The error_code overloads keep TearDown from throwing even when the file or the folder is
        // already gone.
        std::error_code ignored;
        fs::permissions(folder + "a.bin", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    void writeOldSet()
    {
        // The folder is removed first, so journals, backups or "c.xml" left by an earlier commit
        // are gone before the old set is written again.
        fs::remove_all(folder);
        fs::create_directories(folder + "sub");
        for (const auto& file : OLD_SET)
            std::ofstream(folder + file.first, std::ios::binary) << file.second;
    }
    // Every file below the folder by its relative name.
    Files onDisk() const
    {
        Files files;
        // Only regular files are collected, but at every depth, so journals, temporaries and
        // backups all count; equality with a set therefore also proves that no other file is left.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The key is the path relative to the folder, so "<folder>sub/m.xml" becomes
            // "sub/m.xml" and matches the keys of OLD_SET and NEW_SET.
            files[fs::relative(entry.path(), folder).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    }
    bool commitNewSet(std::string* error = nullptr) const
    {
        // The files are added in map order (a.bin, a.xml, c.xml, sub/m.xml), and the error is read
        // after commit() whether the commit succeeded or failed.
        DOZE::FileCommit commit(folder);
        for (const auto& file : NEW_SET)
            commit.add(file.first, file.second);
        const bool written = commit.commit();
        if (error != nullptr)
            *error = commit.getError();
        return written;
    }
    // The steps of a whole commit, and the number of the one after which it stands.
    std::vector<std::string> allSteps(int& commitPoint)
    {
        std::vector<std::string> steps;
        // A hook that records each step's description and allows every step, so this commit runs
        // to the end and only reports the list of steps.
        DOZE::FileCommit::setStepHook([&steps](int, const std::string& what) {
            steps.push_back(what);
            return true;
        });
        EXPECT_TRUE(commitNewSet());
        DOZE::FileCommit::setStepHook(nullptr);
        commitPoint = 0;
        // commitPoint becomes the 1-based position of the last "mark the journal done" step; a
        // refusal or kill at or before that step must leave the old set, and one after it must
        // leave the new set.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == "mark the journal done")
                commitPoint = static_cast<int>(i) + 1;
        }
        EXPECT_GT(commitPoint, 0);
        // The recording commit wrote the new set, so the old set is written again and the caller
        // starts from the old files.
        writeOldSet();
        return steps;
    }
    ino_t inode(const std::string& name) const
    {
        // The result of stat is not checked; if the call fails, the zero-filled status gives inode
        // 0.
        struct stat status {};
        stat((folder + name).c_str(), &status);
        return status.st_ino;
    }

    std::string folder;
};

TEST_F(FileCommitTest, ACommitWritesEveryFileAndLeavesNothingElse)
{
    // The error starts as "unset" so the check below proves that a successful commit wrote an
    // empty error.
    std::string error = "unset";
    ASSERT_TRUE(commitNewSet(&error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(onDisk(), NEW_SET);
}

TEST_F(FileCommitTest, RefusedAtAnyStepTheOldFilesStayByteForByte)
{
    int commitPoint = 0;
    const std::vector<std::string> steps = allSteps(commitPoint);
    // Step numbers start at 1, matching the hook's step argument, so steps[refused - 1] names the
    // step that is refused.
    for (int refused = 1; refused <= static_cast<int>(steps.size()); ++refused) {
        SCOPED_TRACE("refused: " + steps[static_cast<std::size_t>(refused - 1)]);
        writeOldSet();
        // The inode is taken after writeOldSet has made the file again, so it can show that a
        // refused commit kept the same file rather than putting a copy back.
        const ino_t before = inode("a.bin");
        DOZE::FileCommit::setStepHook(
            [refused](int step, const std::string&) { return step != refused; });
        std::string error;
        const bool written = commitNewSet(&error);
        DOZE::FileCommit::setStepHook(nullptr);
        // This includes refusing "mark the journal done" itself: until that step has run, a
        // refusal must fail the commit with an error.
        if (refused <= commitPoint) {
            EXPECT_FALSE(written);
            EXPECT_NE(error, "");
            EXPECT_EQ(onDisk(), OLD_SET);
            EXPECT_EQ(inode("a.bin"), before) << "the very file, not a copy";
        } else {
            // Only tidying was refused: the new set stands; the leftovers go at the next load.
            EXPECT_TRUE(written);
            DOZE::FileCommit::recover(folder);
            EXPECT_EQ(onDisk(), NEW_SET);
        }
    }
}

TEST_F(FileCommitTest, AReadOnlyFileIsRefusedBeforeAnythingIsWritten)
{
    // Only the three files that already exist are tried; "c.xml" is new in the commit and has no
    // old file to protect.
    for (const char* name : {"a.xml", "a.bin", "sub/m.xml"}) {
        SCOPED_TRACE(name);
        writeOldSet();
        // Removing every write bit must stop the commit before anything is written; the error
        // reads, for example, "\"sub/m.xml\" is read-only".
        fs::permissions(folder + name, fs::perms::owner_read | fs::perms::group_read);
        std::string error;
        EXPECT_FALSE(commitNewSet(&error));
        EXPECT_EQ(error, "\"" + std::string(name) + "\" is read-only");
        EXPECT_EQ(onDisk(), OLD_SET);
        fs::permissions(folder + name, fs::perms::owner_all);
    }
}

TEST_F(FileCommitTest, AFullDiskKeepsTheOldFiles)
{
    // Writes beyond 500 bytes fail as on a full disk: the journal fits, the new "a.bin" not.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // In the forked child, SIGXFSZ is ignored so that a write past the 500-byte limit fails with
    // an error instead of killing the process; the limit lets the journal through but not the
    // 1000-byte "a.bin".
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{500, 500};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // The child exits with 0 only when the commit failed and its error names "a.bin"; _exit
        // leaves out the rest of the test body and the framework's exit handling in the child.
        _exit(!commitNewSet(&error) && error.find("a.bin") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(onDisk(), OLD_SET);
}

TEST_F(FileCommitTest, KilledAtAnyStepTheNextRecoveryLeavesTheOldOrTheNewSet)
{
    int commitPoint = 0;
    const std::vector<std::string> steps = allSteps(commitPoint);
    for (int killed = 1; killed <= static_cast<int>(steps.size()); ++killed) {
        SCOPED_TRACE("killed before: " + steps[static_cast<std::size_t>(killed - 1)]);
        writeOldSet();
        // The commit runs until the given step, and the status must show death by SIGKILL, so the
        // folder holds exactly what that interrupted commit left.
        const int status = saveKilledAtStep(killed, [this] { return commitNewSet(); });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        DOZE::FileCommit::recover(folder);
        // For example, a kill before step commitPoint, "mark the journal done" itself, must still
        // recover to the old set.
        EXPECT_EQ(onDisk(), killed <= commitPoint ? OLD_SET : NEW_SET);
    }
}

TEST_F(FileCommitTest, ARecoveryLeavesACommitUnderWayAlone)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Stops with its backups made, before the first file is replaced.
        close(report[0]);
        // The hook reports through the pipe once the commit reaches "put a.bin in place", then
        // sleeps in pause() until the parent kills it; every earlier step is allowed.
        DOZE::FileCommit::setStepHook([&report](int, const std::string& what) {
            if (what == "put a.bin in place") {
                const char ready = 'r';
                if (write(report[1], &ready, 1) != 1)
                    _exit(1);
                for (;;)
                    pause();
            }
            return true;
        });
        commitNewSet();
        // The commit can only return if the hook never reached that step, and then the child exits
        // with 1.
        _exit(1);
    }
    // The parent closes its write end, so if the child dies before reporting, read gets end of
    // file and the assertion fails instead of hanging.
    close(report[1]);
    pollfd ready{report[0], POLLIN, 0};
    char byte = 0;
    // The parent waits up to 30000 ms for the child's single byte.
    ASSERT_EQ(poll(&ready, 1, 30000), 1);
    ASSERT_EQ(read(report[0], &byte, 1), 1);
    close(report[0]);
    // A recovery while a commit is still running must leave both the journal and the half-made
    // "a.bin.tmp" in place.
    DOZE::FileCommit::recover(folder);
    EXPECT_TRUE(fs::exists(folder + DOZE::FileCommit::JOURNAL))
        << "the journal of the commit stays";
    EXPECT_TRUE(fs::exists(folder + "a.bin.tmp"));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child was killed before the commit point, so the second recovery must bring back the old
    // set.
    DOZE::FileCommit::recover(folder);
    EXPECT_EQ(onDisk(), OLD_SET);
}

TEST_F(FileCommitTest, AJournalNamingFilesOutsideItsFolderIsLeftAlone)
{
    // A damaged or planted journal must not make a recovery remove or restore files elsewhere.
    const std::string outside = folder + "../gui_files_filecommit.victim";
    // The ".bak" beside the victim must not be restored over it, whatever flag the journal line
    // carries.
    std::ofstream(outside, std::ios::binary) << "keep";
    std::ofstream(outside + ".bak", std::ios::binary) << "planted";
    // Each name leaves the folder in a different way: directly up, down into "sub" and then up
    // twice, or as an absolute path.
    const std::string names[] = {"../gui_files_filecommit.victim",
                                 "sub/../../gui_files_filecommit.victim",
                                 fs::absolute(outside).lexically_normal().string()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const char existed : {'0', '1'}) {
            // Each journal holds the header line, then one line of flag, name length and name, for
            // example "1 30 ../gui_files_filecommit.victim".
            std::ofstream(folder + DOZE::FileCommit::JOURNAL, std::ios::binary)
                << "levelsave 1\n"
                << existed << ' ' << name.size() << ' ' << name << '\n';
            DOZE::FileCommit::recover(folder);
            std::ifstream in(outside, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
            EXPECT_EQ(onDisk().count(DOZE::FileCommit::JOURNAL), 1u) << "the journal is left";
        }
    }
    fs::remove(outside);
    fs::remove(outside + ".bak");
    // In the end the folder holds the old set plus the journal, so recovery neither removed nor
    // created anything inside it.
    EXPECT_EQ(onDisk().size(), OLD_SET.size() + 1);
}

} // namespace

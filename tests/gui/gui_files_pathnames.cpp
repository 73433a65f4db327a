/*
 * Checks where the program looks for its folders and how it writes the debug log. The data folders
 * must sit under the folder of the running executable, and the preferences folder must sit under
 * XDG_DATA_HOME and already exist. createFolders must build a whole chain of folders and fail when
 * a file is in the way, and a folder listing must come back sorted by bytes. Pathnames and
 * DebugFile are both reached through instance(), and the last test deletes the DebugFile instance
 * it used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "debugfile.h"
#include "dozepathnames.h"

namespace {

namespace fs = std::filesystem;

std::string programFolder()
{
    // The expected base is the folder of the running test binary, found through /proc/self/exe
    // with links resolved, with a trailing "/".
    return fs::canonical("/proc/self/exe").parent_path().string() + "/";
}

TEST(PathnamesTest, DataFoldersLieUnderTheProgram)
{
    const DOZE::Pathnames* const paths = DOZE::Pathnames::instance();
    const std::string base = programFolder();
    const struct {
        std::string actual;
        std::string expected;
    } folders[] = {
        {paths->getGameFolder(), base},
        {paths->getDataFolder(), base + "assets/"},
        {paths->getEditableAssets(), base + "assets/"},
        {paths->getLevels(), base + "assets/levels/"},
        {paths->getScripts(), base + "assets/scripts/"},
        {paths->getVectorMaps(), base + "assets/vectormaps/"},
        {paths->getGraphics(), base + "assets/graphics/"},
        {paths->getSound(), base + "assets/sounds/"},
        {paths->getMusic(), base + "assets/music/"},
        {paths->getFonts(), base + "assets/fonts/"},
        {paths->getDesktop(), ""},
    };
    // Every data folder is the base plus an "assets/" path with a trailing slash; the desktop
    // folder is expected to be empty.
    for (const auto& folder : folders) {
        EXPECT_EQ(folder.actual, folder.expected);
    }
}

TEST(PathnamesTest, PreferencesFolderIsCreatedWithItsParents)
{
    // The test's private data home does not exist before the first run.
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    // The test depends on its environment setting XDG_DATA_HOME to a private folder, and it stops
    // here if that is not set.
    ASSERT_NE(dataHome, nullptr);
    const std::string preferences = DOZE::Pathnames::instance()->getPreferences();
    EXPECT_EQ(preferences, std::string(dataHome) + "/veriduvodaderivod2/");
    // getPreferences must have created the folder, since it did not exist before this first run.
    EXPECT_TRUE(fs::is_directory(preferences));

    const std::string deep = fs::temp_directory_path().string() + "/gui_files_pathnames/a/b/c";
    // The tree is removed first, so createFolders has to make all four levels at once.
    fs::remove_all(fs::temp_directory_path() / "gui_files_pathnames");
    EXPECT_TRUE(DOZE::Pathnames::createFolders(deep + "/"));
    EXPECT_TRUE(fs::is_directory(deep));
    // A folder that already exists counts as success, with or without a trailing slash.
    EXPECT_TRUE(DOZE::Pathnames::createFolders(deep)); // already there
    std::ofstream(deep + "/file") << "x";
    // createFolders fails when one part of the path is a regular file.
    EXPECT_FALSE(DOZE::Pathnames::createFolders(deep + "/file/below"));
    fs::remove_all(fs::temp_directory_path() / "gui_files_pathnames");
}

TEST(PathnamesTest, ListsFilesSortedByBytes)
{
    const fs::path folder = fs::temp_directory_path() / "gui_files_pathnames_list";
    fs::remove_all(folder);
    fs::create_directories(folder / "c");
    for (const char* name : {"b.txt", "a.txt", "a.TXT"}) {
        std::ofstream(folder / name) << name;
    }
    std::vector<std::string> names = {"z"};
    // New names are added after the existing "z", only regular files are listed (the subfolder "c"
    // is not), and names are sorted by bytes, so "a.TXT" comes before "a.txt" because 'T' is below
    // 't'.
    DOZE::Pathnames::getAllFilesInFolder(folder.string(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a.TXT", "a.txt", "b.txt"}));

    std::vector<std::string> none;
    // A missing folder adds nothing and does not throw.
    DOZE::Pathnames::getAllFilesInFolder((folder / "missing").string(), none);
    EXPECT_TRUE(none.empty());
    fs::remove_all(folder);
}

TEST(DebugFileTest, WritesLinesVerbatim)
{
    DebugFile* const log = DebugFile::instance();
    EXPECT_EQ(log->getPath(), DOZE::Pathnames::instance()->getPreferences() + "debugfile.txt");
    // The "%" must come through as it is, not read as a format.
    log->writeLine("100% done");
    log->writeInt(42);
    std::ifstream in(log->getPath());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file must hold exactly these bytes, so the test expects this instance to start with an
    // empty log; the instance is deleted afterwards.
    EXPECT_EQ(text, "100% done\n42\n\n");
    DebugFile::deleteInstance();
}

} // namespace

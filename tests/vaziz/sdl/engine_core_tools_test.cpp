// The engine factory, the log and the platform tools.
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KMiscToolsHelperMac.h"
#include "KPTK.h"
#include "KWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// Filled only while collectLog is SDL's log output function; the log test clears it before
// logging.
std::vector<std::string> g_logLines;

// Has the shape of an SDL log output function; it drops category and priority and keeps the final
// message text, so the test sees exactly what reached SDL's log.
void collectLog(void*, int, SDL_LogPriority, const char* message)
{
    g_logLines.emplace_back(message);
}

// Must run before anything in this program creates a window.
TEST(FactoryTest, ObjectsOnlyAfterTheSdlWindowExists)
{
    // The factory only builds objects once an SDL window exists, so each creator here must return
    // null.
    EXPECT_EQ(KPTK::createKGraphic(), nullptr);
    EXPECT_EQ(KPTK::createKVertexList(), nullptr);
    EXPECT_EQ(KPTK::createKBatch(), nullptr);
    EXPECT_EQ(KPTK::createKPixelShader(), nullptr);
    // Renderer value 1 is refused, giving no window.
    EXPECT_EQ(KPTK::createKWindow(static_cast<Erenderer>(1)), nullptr);
    // Asked again after the refused window request, to show that request left nothing the factory
    // could build on.
    EXPECT_EQ(KPTK::createKGraphic(), nullptr);

    const std::unique_ptr<KWindow> window(KPTK::createKWindow(K_SDL));
    ASSERT_NE(window, nullptr);
    // graphic is declared after window, so it is destroyed first.
    const std::unique_ptr<KGraphic> graphic(KPTK::createKGraphic());
    EXPECT_NE(graphic, nullptr);
}

TEST(ToolsTest, DoubleResolutionNamesPrefixTheLastComponent)
{
    // The prefix goes after the last separator of either kind, even in mixed paths; a bare name
    // gets it in front, and an empty name gives just the prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.png", "a/b/ipad3res_c.png"},
        {"c.png", "ipad3res_c.png"},
        {"data\\ui\\button.png", "data\\ui\\ipad3res_button.png"},
        {"a\\b/c.png", "a\\b/ipad3res_c.png"},
        {"", "ipad3res_"},
    };
    for (const auto& [name, expected] : cases) {
        // 64 bytes holds the longest expected result plus its terminator.
        char out[64];
        KPTK::getIPad3VersionFileName(out, name);
        EXPECT_STREQ(out, expected) << name;
    }
}

TEST(ToolsTest, FilePathsStartAtTheBaseFolder)
{
    // The base path is only read after initMiscTools has run.
    KMiscTools::initMiscTools();
    const std::string base = KMiscTools::getBasePath();
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(base.back(), '/');
    // The relative name keeps its folders, with each backslash turned into a slash after the base.
    EXPECT_EQ(KMiscTools::makeFilePath("gfx\\a.png"), base + "gfx/a.png");
    const std::string longName(2000, 'n');
    // A 2000-character name comes back cut to 1023 characters, base path included.
    EXPECT_EQ(std::string(KMiscTools::makeFilePath(longName.c_str())).size(), 1023u);

    char path[] = "a\\b\\c";
    // cleanPath rewrites the buffer in place and returns its length, here 5.
    EXPECT_EQ(KMiscTools::cleanPath(path), 5u);
    EXPECT_STREQ(path, "a/b/c");
}

TEST(ToolsTest, LogCutsLongMessagesAndKeepsPercentSigns)
{
    // Output is restored before any assertion, so a failing assertion cannot leave the collector
    // installed for later tests.
    SDL_LogSetOutputFunction(collectLog, nullptr);
    g_logLines.clear();
    const std::string longText(3000, 'x');
    // A 3000-character message reaches the log as its first 2047 characters.
    KPTK::logMessage("%s", longText.c_str());
    // The text arrives through "%s", so its own "%d" must appear unchanged and not be formatted a
    // second time.
    KPTK::logMessage("%s", "100%d done");
    SDL_LogSetOutputFunction(nullptr, nullptr);
    ASSERT_EQ(g_logLines.size(), 2u);
    EXPECT_EQ(g_logLines[0], longText.substr(0, 2047));
    EXPECT_EQ(g_logLines[1], "100%d done");
}

TEST(ToolsTest, RendererNameWithoutAWindow)
{
    // With no live window the name is the placeholder text.
    EXPECT_STREQ(KMiscTools::sdlGetRendererName(), "RendererNA");
}

void addEntry(const char* name, bool isFolder, void* user)
{
    // A set makes the check independent of listing order.
    static_cast<std::set<std::pair<std::string, bool>>*>(user)->insert({name, isFolder});
}

TEST(ToolsTest, FolderListingReportsFilesAndFolders)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "listing";
    // Removing the folder first keeps entries from earlier runs out of the listing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "levels");
    std::ofstream(folder / "options.xml") << "<options/>";

    std::set<std::pair<std::string, bool>> entries;
    KMiscTools::enumerateFolder(folder.c_str(),
                                [](const char* name, bool isFolder, void* user) {
                                    addEntry(name, isFolder, user);
                                    return false; // the listing goes on regardless
                                },
                                &entries);
    // The listing passes "." and ".." through as folders alongside the real entries.
    const std::set<std::pair<std::string, bool>> expected{
        {".", true}, {"..", true}, {"levels", true}, {"options.xml", false}};
    EXPECT_EQ(entries, expected);

    entries.clear();
    // A folder that does not exist makes no callback at all.
    KMiscTools::enumerateFolder((folder / "missing").c_str(),
                                [](const char* name, bool isFolder, void* user) {
                                    addEntry(name, isFolder, user);
                                    return true;
                                },
                                &entries);
    EXPECT_TRUE(entries.empty());
}

// The harness points XDG_DATA_HOME at a private folder; none of its levels exist yet.
TEST(ToolsTest, PreferencesFolderIsCreatedInTheDataHome)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    // Removing the parent of the data home means getPreferencesFolder must create each missing
    // level, then the game folder inside it.
    std::filesystem::remove_all(std::filesystem::path(dataHome).parent_path());
    EXPECT_EQ(std::string(KMiscTools::getPreferencesFolder()), dataHome);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(dataHome) /
                                              KMiscToolsHelperMac::GAME_FOLDER_NAME));
}

} // namespace

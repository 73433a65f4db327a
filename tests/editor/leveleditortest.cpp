/*
 * Fixture support for level editor tests. SetUp copies the levels folder into a temporary folder
 * named for the current test, points the editor at that copy for both levels and editable assets,
 * and opens the editor by clicking the main menu's first editor button. TearDown deletes the copy.
 * Each input helper pushes SDL events into the manager's window and then runs a frame, so the
 * program has handled the input before the helper returns.
 */
#include "leveleditortest.h"

#include "dozemanager.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepathnames.h"
#include "dozetextbutton.h"
#include "leveleditor.h"
#include "mainmenu.h"
#include "screentest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

void LevelEditorTest::SetUp()
{
    frontendtest::ProgramTest::SetUp();
    // A fatal failure in the base start-up may leave no manager or editor to look up, so nothing
    // further is attempted.
    if (HasFatalFailure())
        return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // For example, suite "LevelEditorTest" and test "Saves" give "<temp>/LevelEditorTest.Saves/",
    // which keeps runs of different tests apart. The path always ends with a slash.
    levels = (std::filesystem::temp_directory_path() /
              (std::string(test->test_suite_name()) + "." + test->name()))
                 .string() +
             "/";
    // Files left by an earlier run are removed first; otherwise copying onto existing files
    // without an overwrite option would throw.
    std::filesystem::remove_all(levels);
    std::filesystem::copy(DOZE::Pathnames::instance()->getLevels(), levels,
                          std::filesystem::copy_options::recursive);
    editor = dynamic_cast<LevelEditor*>(DOZE::Manager::instance()->getChild(LevelEditor::NAME));
    ASSERT_NE(editor, nullptr) << "start-up with -editors made no level editor";
    editor->setLevelsFolder(levels);
    editor->setEditableAssetsFolder(levels);
    auto* mainMenu = dynamic_cast<MainMenu*>(DOZE::Manager::instance()->getChild(MainMenu::NAME));
    ASSERT_NE(mainMenu, nullptr);
    // The menu is shown, kept active and raised to the top so that the click below lands on its
    // button rather than on another window.
    mainMenu->setVisible(true);
    mainMenu->setAlwaysActive(true);
    DOZE::Manager::instance()->moveChildToTopMes(mainMenu);
    frames(2);
    clickCentre(*mainMenu->getEditorButton(0));
    settle(*editor);
}

void LevelEditorTest::TearDown()
{
    // The error_code overload of remove_all reports a failed removal without throwing, so teardown
    // cannot fail on it.
    frontendtest::ProgramTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(levels, ignored);
}

void LevelEditorTest::clickMenuItem(int item)
{
    // The same item value serves twice: once to find which menu-bar title holds it, and once to
    // find the item itself. The title is clicked first so that the item is on screen when it is
    // clicked.
    DOZE::MenuButton* title = editor->getMenuBar()->getItemButton(
        LevelEditor::getMenuOf(static_cast<LevelEditor::MenuItem>(item)));
    ASSERT_NE(title, nullptr);
    clickCentre(*title);
    clickCentre(*editor->getMenuItem(static_cast<LevelEditor::MenuItem>(item)));
}

void LevelEditorTest::key(SDL_Scancode scancode, Uint32 type)
{
    KWindow* window = DOZE::Manager::instance()->getWindow();
    screentest::pushKey(window, scancode, type);
    frames(1);
}

void LevelEditorTest::typeText(const std::string& text)
{
    ASSERT_TRUE(screentest::typeText(DOZE::Manager::instance()->getWindow(), text)) << text;
    frames(1);
}

void LevelEditorTest::ctrlKey(SDL_Scancode scancode)
{
    // Ctrl goes down before the key and comes up after it, with a frame after each event, so the
    // key press is seen with Ctrl held.
    key(SDL_SCANCODE_LCTRL, SDL_KEYDOWN);
    key(scancode, SDL_KEYDOWN);
    key(scancode, SDL_KEYUP);
    key(SDL_SCANCODE_LCTRL, SDL_KEYUP);
}

std::string LevelEditorTest::readFile(const std::string& path)
{
    // An unreadable file leaves the stream with no bytes to insert, so the returned string is
    // empty.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A damaged copy of a multilevel, as a designer meets it on a real display at 800 x 600: its
// stage holds meterperpix="nan" and posx="1e999". Opened through File > Load MultiLevel, the
// notice names both values; after a change, Ctrl+S leaves the file as it was and says to use
// Save MultiLevel As.
#include "editorprogramsteps.h"
#include "screentest.h"

#include "editornoticewindow.h"
#include "leveldamage.h"
#include "loadmultilevelwindow.h"
#include "multilevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace editorsteps;

const std::string DAMAGED = "damagedcopy";

LoadMultiLevelWindow* loadDialog() { return editor()->getLoadMultiLevelDialog(); }
EditorNoticeWindow* notice() { return editor()->getNoticeDialog(); }
std::string damagedPath()
{
    return editor()->getLevelsFolder() + MultiLevel::multiLevelFileName(DAMAGED);
}

std::string bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits for the notice to settle so the click lands on its Cancel button, then waits until it is
// hidden so a later wait on isVisible does not see this notice again.
void closeNotice(ProgramSteps& steps)
{
    steps.waitUntil([](KWindow*) { return settled(notice()); });
    clickButton(steps, [] { return notice()->getCancelButton(); });
    steps.waitUntil([](KWindow*) { return !notice()->isVisible(); });
}

TEST(LevelEditorMultiLevelDamageEndToEnd, ADamagedMultiLevelIsToldAndCtrlSDoesNotWriteOverIt)
{
    auto damaged = std::make_shared<std::string>();
    runEditor("multidamage_levels", [damaged](ProgramSteps& steps) {
        // Builds the damaged copy from bone1's multilevel file by setting the two attributes, and
        // keeps its bytes for the comparison after Ctrl+S.
        steps.add(ProgramSteps::STEP, [damaged](KWindow*) {
            const std::string whole =
                bytes(editor()->getLevelsFolder() + MultiLevel::multiLevelFileName("bone1"));
            *damaged = leveldamage::withAttribute(
                leveldamage::withAttribute(whole, "meterperpix", "nan"), "posx", "1e999");
            // Without these checks a withAttribute that found nothing would leave an undamaged
            // copy, and the test would pass for the wrong reason.
            ASSERT_NE(damaged->find("meterperpix=\"nan\""), std::string::npos);
            ASSERT_NE(damaged->find("posx=\"1e999\""), std::string::npos);
            // Written in binary with truncation, so the file holds exactly the bytes kept in
            // damaged.
            std::ofstream(damagedPath(), std::ios::binary | std::ios::trunc) << *damaged;
        });
        clickMenuItem(steps, LevelEditor::LOAD_MULTILEVEL);
        answerFileWindow(steps, &loadDialog, DAMAGED);
        steps.waitUntil([](KWindow*) { return notice()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(editor()->getCurrentMultiLevelFilename(), DAMAGED);
            const std::string& told = notice()->getMessage();
            // The message must name each bad value together with its element and attribute.
            EXPECT_NE(told.find("level meterperpix=\"nan\""), std::string::npos) << told;
            EXPECT_NE(told.find("level posx=\"1e999\""), std::string::npos) << told;
        });
        closeNotice(steps);

        // Adding a layer leaves an unsaved change, so Ctrl+S has something to save.
        clickMenuItem(steps, LevelEditor::ADD_LAYER);
        steps.add(ARRIVE, [](KWindow*) { EXPECT_TRUE(editor()->needClosingSaveWindow()); });
        // Each key event is pushed in its own step, in this order (Ctrl down, S down, S up, Ctrl
        // up), so the program sees a held Ctrl around one press of S.
        for (const auto& press : {std::make_pair(SDL_SCANCODE_LCTRL, SDL_KEYDOWN),
                                  std::make_pair(SDL_SCANCODE_S, SDL_KEYDOWN),
                                  std::make_pair(SDL_SCANCODE_S, SDL_KEYUP),
                                  std::make_pair(SDL_SCANCODE_LCTRL, SDL_KEYUP)})
            steps.add(ProgramSteps::STEP, [press](KWindow* window) {
                screentest::pushKey(window, press.first, press.second);
            });
        steps.waitUntil([](KWindow*) { return notice()->isVisible(); });
        steps.add(ARRIVE, [damaged](KWindow*) {
            // Compared byte for byte with the copy written at the start.
            EXPECT_TRUE(bytes(damagedPath()) == *damaged) << "Ctrl+S wrote over the file";
            EXPECT_NE(notice()->getMessage().find("Save MultiLevel As"), std::string::npos)
                << notice()->getMessage();
        });
        closeNotice(steps);
    });
}

} // namespace

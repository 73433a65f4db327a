// The stages window of a multilevel of more stages than an 800 x 600 screen has rows for, as a
// user meets it on a real display: the window lies on the screen below the menu bar, and a
// click on its scroll bar's arrow, where drawn, brings each further stage into reach, whose
// button then edits that stage. The screen is compared with its stored picture
// (GOO_UPDATE_REFERENCE rewrites it).
#include "editorprogramsteps.h"

#include "dozegraphicbutton.h"
#include "dozescrollable.h"
#include "dozetogglebuttongroup.h"
#include "leveleditor.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace editorsteps;

// Stages of a multilevel longer than the screen, from the demo levels, and clicks on the arrow:
// more than the rows it hides at 800 x 600.
constexpr int MANY_STAGES = 20;
constexpr int ARROW_CLICKS = 6;
const char* const STAGES[] = {"bone1_stage1", "bone1_stage2", "bone1_stage3"};

MultiLevelLevelsWindow* stagesWindow() { return editor()->getStagesDialog(); }

TEST(LevelEditorStagesEndToEnd, EveryStageOfALongMultiLevelIsReached)
{
    runEditor("stages_levels", [](ProgramSteps& steps) {
        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            for (int i = 0; i < MANY_STAGES; ++i)
                editor()->getMultiLevel()->addLevel(STAGES[i % std::size(STAGES)]);
            editor()->setCurrentLevelIndex(0);
        });
        clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
        steps.waitUntil([](KWindow*) { return stagesWindow()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            ASSERT_EQ(stagesWindow()->getNumRows(), MANY_STAGES);
            EXPECT_LT(stagesWindow()->getNumShownRows(), MANY_STAGES);
            EXPECT_GE(stagesWindow()->getTop(), editor()->getMenuBarBottom())
                << "the menu bar hides the header";
            EXPECT_LE(stagesWindow()->getBottom(), HEIGHT) << "the window reaches off the screen";
        });
        expectLooksLikeWithoutCaret(steps, "leveleditor_stages");
        for (int i = 0; i < ARROW_CLICKS; ++i)
            clickButton(steps, [] { return stagesWindow()->getRowScroller()->getDownButton(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(stagesWindow()->getFirstShownRow() + stagesWindow()->getNumShownRows(),
                      MANY_STAGES)
                << "the arrow does not scroll to the last stage";
        });
        clickButton(steps,
                    [] { return stagesWindow()->getLevelButtons()->getButton(MANY_STAGES - 1); });
        steps.add(ARRIVE,
                  [](KWindow*) { EXPECT_EQ(editor()->getCurrentLevelIndex(), MANY_STAGES - 1); });
    });
}

} // namespace

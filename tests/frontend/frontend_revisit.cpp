// Every screen twice, on a real display, as a player goes there and comes back, each round
// from the main menu and back to it and then the same round again; the program's loop draws
// every frame on the way, so a screen that keeps something of its first visit that is gone
// by the second shows it here under the sanitizers. The rounds, each its own test (its own
// start of the program): the options window with the display, sound and controls windows
// and each page of the gallery; the level selection with a level's dialog, its play paused
// and left, and the mode selection; the credits with the victory window after them, and the
// score table with its level chooser; and, started with "-editors", each editor opened from
// its main-menu button and left through its File menu's "Exit".
#include "programsteps.h"
#include "revisitsteps.h"

#include "KWindow.h"

#include "animationeditor.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "elemententitydefeditor.h"
#include "leveleditor.h"
#include "mainmenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int GIVE_UP = 30000;
constexpr int VISITS = 2;
// The window behind each of the main menu's editor buttons, in button order; the old
// definition editor is not made.
const char* const EDITORS[] = {LevelEditor::NAME, AnimationEditor::NAME, ElementEntityDefEditor::NAME};

MainMenu* mainMenu() { return screen<MainMenu>(MainMenu::NAME); }

// The window and every window it lies in are shown.
bool onScreen(const DOZE::Window& window)
{
    for (const DOZE::Window* at = &window; at != nullptr; at = at->getParent())
        if (!at->isVisible())
            return false;
    return true;
}

// The first window under root, root included, that is a T and passes the test.
template <class T, class Test>
T* findUnder(DOZE::Window* root, const Test& test)
{
    if (auto* found = dynamic_cast<T*>(root); found != nullptr && test(*found))
        return found;
    for (DOZE::Window* child : root->getChildren())
        if (T* found = findUnder<T>(child, test))
            return found;
    return nullptr;
}

void visitEditor(ProgramSteps& steps, int button, const std::string& name)
{
    const auto editor = [name] { return screen<DOZE::Window>(name.c_str()); };
    revisit::clickThenWait(steps, [button] { return mainMenu()->getEditorButton(button); },
                           [editor] { return settled(editor()) && !mainMenu()->isVisible(); });
    steps.add(revisit::ARRIVE, [](KWindow*) {});
    revisit::clickThenWait(
        steps,
        [editor] {
            DOZE::MenuBar* bar = findUnder<DOZE::MenuBar>(editor(), [](const DOZE::MenuBar&) { return true; });
            EXPECT_NE(bar, nullptr) << "the editor has a menu bar";
            return bar != nullptr ? bar->getItemButton(0) : nullptr;
        },
        [] { return true; });
    revisit::clickThenWait(
        steps,
        [] {
            return findUnder<DOZE::MenuButton>(DOZE::Manager::instance()->getRoot(), [](const DOZE::MenuButton& entry) {
                return onScreen(entry) && entry.getText() == "Exit";
            });
        },
        [editor] { return settled(mainMenu()) && !editor()->isVisible(); });
}

using Visit = std::function<void(ProgramSteps&)>;

// The round twice from the main menu; the program's exit status.
int twice(const std::vector<Visit>& round, const std::string& commandLine = std::string())
{
    ProgramSteps steps;
    steps.toMainMenu();
    for (int visit = 0; visit < VISITS; ++visit)
        for (const Visit& screens : round)
            screens(steps);
    return revisit::runSteps(steps, GIVE_UP, commandLine);
}

TEST(FrontendRevisit, OptionsTwice) { EXPECT_EQ(twice({revisit::visitOptions}), 0) << "the run failed (above)"; }

TEST(FrontendRevisit, PlayTwice)
{
    EXPECT_EQ(twice({revisit::visitLevelSelection, revisit::visitModeSelection}), 0) << "the run failed (above)";
}

TEST(FrontendRevisit, MenusTwice)
{
    EXPECT_EQ(twice({revisit::visitCredits, revisit::visitScoreWindows}), 0) << "the run failed (above)";
}

TEST(FrontendRevisit, EditorsTwice)
{
    std::vector<Visit> round;
    for (int button = 0; button < static_cast<int>(std::size(EDITORS)); ++button)
        round.push_back([button](ProgramSteps& steps) { visitEditor(steps, button, EDITORS[button]); });
    EXPECT_EQ(twice(round, "-editors"), 0) << "the run failed (above)";
}

} // namespace

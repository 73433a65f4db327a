// A level's tip with more lines than the screen holds, as the program shows it: Laboratory 1
// started from the level selection, its own tip closed, then a script's setTipText with 40
// and with 45 lines and activateTipWindow, at 800x600 and 1024x768. The tip's frame keeps a
// margin from the screen's top and bottom, "Go on" lies inside it on the screen, every line
// shown lies inside the frame and the text box, which scrolls: the wheel takes the text to its
// last line, which then lies whole in the box's view, the drawn text moves with it, and the
// up and down arrows move it by a line; Return closes the first tip, Go on the second.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"
#include "textfitcheck.h"

#include "KWindow.h"

#include "dozeconsoleprompt.h"
#include "dozefont.h"
#include "dozegraphicbutton.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "gamewindow.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "tipwindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int GIVE_UP = 6000;
constexpr int ARRIVE = 30;
// Pixels the tip keeps at least from the screen's top and bottom edges.
constexpr int SCREEN_MARGIN = 8;
// A scroll of the text shows other lines: at least this many pixels of its box change.
constexpr int SCROLLED_PIXELS = 100;
// Wheel notches pushed at once: more than any of the texts needs to reach its end.
constexpr int WHEEL_NOTCHES = 20;

struct Size {
    int width, height;
};
const Size SIZES[] = {{800, 600}, {1024, 768}};
const int LINE_COUNTS[] = {40, 45};

GameWindow* game() { return screen<GameWindow>("gamewindow"); }
TipWindow* tip() { return game()->getTipWindow(); }

DOZE::TextBox* tipText()
{
    for (DOZE::Window* child : tip()->getChildren())
        if (auto* box = dynamic_cast<DOZE::TextBox*>(child))
            return box;
    return nullptr;
}

// A line of Lua run as the console runs it, with the script globals of a level.
void runScript(const std::string& line)
{
    DOZE::Manager::instance()->getConsolePrompt()->processCommand(line);
}

// "Line 1" to "Line <lines>", one a line, shown as a level's tip script shows it.
std::string tipScript(int lines)
{
    return "t = 'Line 1' for i = 2, " + std::to_string(lines) +
           " do t = t .. '\\nLine ' .. i end setTipText(t) activateTipWindow()";
}

bool tipShown() { return game()->isTipVisible() && settled(tip()); }
bool tipClosed() { return !game()->isTipVisible() && tip()->getTransition() == nullptr; }

// The frame keeps the margin from the screen's edges and "Go on" lies inside it.
void expectOnTheScreen()
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const TipWindow& dialog = *tip();
    EXPECT_GE(dialog.getTop(), SCREEN_MARGIN);
    EXPECT_LE(dialog.getBottom(), manager->getHeight() - SCREEN_MARGIN);
    EXPECT_GE(dialog.getLeft(), 0);
    EXPECT_LE(dialog.getRight(), manager->getWidth());
    const DOZE::Window& goOn = *dialog.getContinueButton();
    EXPECT_TRUE(goOn.getLeft() >= dialog.getLeft() && goOn.getRight() <= dialog.getRight() &&
                goOn.getTop() >= dialog.getTop() && goOn.getBottom() <= dialog.getBottom())
        << "Go on lies outside its dialog";
}

// Whether the text's last line lies whole in the box's view.
bool lastLineInView(const DOZE::TextBox& box)
{
    const int lastTop = box.getTextTop() + box.getContentHeight() - box.getFontHeight();
    return lastTop >= box.getTop() &&
           lastTop + box.getFont()->getHeightPix() <= box.getTop() + box.getViewHeight();
}

// The box's view, cut to the screen.
screentest::Rect viewArea(const DOZE::TextBox& box)
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    return {std::max(0, box.getLeft()), std::max(0, box.getTop()),
            std::min(manager->getWidth(), box.getLeft() + box.getViewWidth()),
            std::min(manager->getHeight(), box.getTop() + box.getViewHeight())};
}

void showTheLongTip(ProgramSteps& steps, int lines, bool closeWithReturn)
{
    steps.add(ProgramSteps::STEP, [lines](KWindow*) { runScript(tipScript(lines)); });
    steps.waitUntil([](KWindow*) { return tipShown(); });
    auto before = std::make_shared<screentest::Pixels>();
    steps.add(ARRIVE, [lines](KWindow*) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        expectOnTheScreen();
        ASSERT_NE(tipText(), nullptr);
        EXPECT_TRUE(tipText()->hasVerticalBar()) << "the long text does not scroll";
        EXPECT_GE(tipText()->getTop(), tip()->getTop());
        EXPECT_LE(tipText()->getBottom(), tip()->getContinueButton()->getTop())
            << "the text reaches down to Go on";
        TextFitCheck check;
        check.setCheckTextBoxes(true);
        check.setAllowScrollingTextBoxes(true);
        check.check(*DOZE::Manager::instance()->getRoot());
        for (const std::string& misfit : check.misfits())
            ADD_FAILURE() << misfit;
    });
    // On a frame of its own: the check above draws the widgets one by one.
    steps.add(ProgramSteps::STEP, [before](KWindow* window) {
        int width = 0, height = 0;
        *before = screentest::readOutput(window, width, height);
    });
    // The wheel goes to what was last clicked: the text.
    steps.click([] { return ProgramSteps::centre(*tipText()); });
    steps.add(ProgramSteps::STEP, [](KWindow* window) {
        for (int i = 0; i < WHEEL_NOTCHES; ++i)
            screentest::pushWheel(window, -1);
    });
    steps.add(ARRIVE, [lines, before](KWindow* window) {
        SCOPED_TRACE(std::to_string(lines) + " lines, scrolled by the wheel");
        const DOZE::TextBox& box = *tipText();
        EXPECT_GT(box.getContentY(), 0) << "the wheel did not scroll the text";
        EXPECT_TRUE(lastLineInView(box)) << "the last line cannot be read";
        int width = 0, height = 0;
        const screentest::Pixels after = screentest::readOutput(window, width, height);
        EXPECT_GE(screentest::differingPixels(*before, after, width, viewArea(box)),
                  SCROLLED_PIXELS)
            << "the text drawn does not move with its scroll bar";
    });
    auto scrolled = std::make_shared<int>(0);
    steps.add(ProgramSteps::STEP, [scrolled](KWindow*) { *scrolled = tipText()->getContentY(); });
    steps.click([] { return ProgramSteps::centre(*tipText()->getUpButton()); });
    steps.add(ARRIVE, [scrolled](KWindow*) {
        EXPECT_EQ(tipText()->getContentY(), *scrolled - tipText()->getFontHeight())
            << "the up arrow did not go back a line";
    });
    steps.click([] { return ProgramSteps::centre(*tipText()->getDownButton()); });
    steps.add(ARRIVE, [scrolled](KWindow*) {
        EXPECT_EQ(tipText()->getContentY(), *scrolled) << "the down arrow did not go on a line";
        EXPECT_TRUE(lastLineInView(*tipText()));
    });
    // Return closes it as Go on does, also after the text took the wheel.
    if (closeWithReturn)
        steps.add(ProgramSteps::STEP,
                  [](KWindow* window) { screentest::tapKey(window, SDL_SCANCODE_RETURN); });
    else
        steps.click([] { return ProgramSteps::centre(*tip()->getContinueButton()); });
    steps.waitUntil([](KWindow*) { return tipClosed(); });
}

void showTheLongTips(Size size)
{
    programrun::writeOptions(programrun::freshPreferences(), size.width, size.height, true);
    ProgramSteps steps;
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton()); });
    steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)); });
    steps.add(ProgramSteps::STEP, [](KWindow*) { runScript("loadLevel('lab1')"); });
    // The level's own tip first.
    steps.waitUntil([](KWindow*) {
        return settled(game()) && game()->getMultiLevel() != nullptr && tipShown();
    });
    steps.click([] { return ProgramSteps::centre(*tip()->getContinueButton()); });
    steps.waitUntil([](KWindow*) { return tipClosed(); });
    bool closeWithReturn = true;
    for (const int lines : LINE_COUNTS) {
        showTheLongTip(steps, lines, closeWithReturn);
        closeWithReturn = !closeWithReturn;
    }
    steps.add(ProgramSteps::STEP, [](KWindow* window) { programrun::requestWindowClose(window); });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

class LongTip : public ::testing::TestWithParam<Size> {};

TEST_P(LongTip, StaysOnTheScreenAndScrollsToItsLastLine)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    const Size size = GetParam();
    EXPECT_EQ(programrun::runInChild([size] { showTheLongTips(size); }), 0)
        << "the run failed (its messages are above)";
}

INSTANTIATE_TEST_SUITE_P(GameSizes, LongTip, ::testing::ValuesIn(SIZES),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace

// The developer console's keys and replies in the running program, on the main menu:
// developer mode ("blobdev"), the console opened with the back-quote key; "blobdev" typed
// into its line stays there and leaves developer mode on, and the back-quote still closes the
// console and opens it again. A line that fails says why in the console: the line "blobdev"
// itself, a call of a missing function, and loadLevel away from the level selection, which
// says that it did nothing.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "cheats.h"
#include "dozeconsoleprompt.h"
#include "dozemanager.h"
#include "mainmenu.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <deque>
#include <string>

namespace {

constexpr int GIVE_UP = 1200;
constexpr int ARRIVE = 30;

DOZE::ConsolePrompt* console() { return DOZE::Manager::instance()->getConsolePrompt(); }
bool consoleOpen() { return DOZE::Manager::instance()->getConsolePromptOpen(); }

void typeText(ProgramSteps& steps, const std::string& text)
{
    steps.add(ProgramSteps::STEP,
              [text](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, text)) << text; });
}

void tapKey(ProgramSteps& steps, SDL_Scancode key)
{
    steps.add(ProgramSteps::STEP, [key](KWindow* window) { screentest::tapKey(window, key); });
}

// The typed text entered as the line, then the console's last line: why it failed.
void expectReply(ProgramSteps& steps, const std::string& typed, const std::string& line,
                 const std::string& reply)
{
    if (!typed.empty())
        typeText(steps, typed);
    tapKey(steps, SDL_SCANCODE_RETURN);
    steps.add(ARRIVE, [line, reply](KWindow*) {
        const std::deque<std::string>& lines = console()->getOldLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], ">" + line);
        EXPECT_NE(lines.back().find(reply), std::string::npos)
            << "the console says: " << lines.back();
    });
}

TEST(ScriptConsoleKeys, TheLineTakesTheCodeAndFailedLinesSayWhy)
{
    programrun::requireDisplay();
    programrun::writeOptions(programrun::freshPreferences(), 1024, 768, true);

    ProgramSteps steps;
    steps.toMainMenu();
    typeText(steps, "blobdev");
    tapKey(steps, SDL_SCANCODE_GRAVE);
    steps.waitUntil([](KWindow*) { return consoleOpen(); });
    typeText(steps, "blobdev");
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_TRUE(g_cheats->getDeveloperMode()) << "the console's line left developer mode";
        EXPECT_EQ(console()->getCurrentLine(), ">blobdev");
    });
    tapKey(steps, SDL_SCANCODE_GRAVE);
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_FALSE(consoleOpen()) << "the back-quote did not close the console";
    });
    tapKey(steps, SDL_SCANCODE_GRAVE);
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_TRUE(consoleOpen()) << "the back-quote did not open the console again";
        EXPECT_EQ(console()->getCurrentLine(), ">blobdev") << "the line was not kept";
    });
    expectReply(steps, "", "blobdev", "Lua error: ");
    expectReply(steps, "nothing()", "nothing()", "attempt to call a nil value (global 'nothing')");
    const std::string load = "loadLevel(\"lab2\")";
    expectReply(steps, load, load, "loadLevel did nothing: the level selection is not shown");
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_TRUE(settled(screen<MainMenu>(MainMenu::NAME)));
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

} // namespace

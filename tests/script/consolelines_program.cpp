// The developer console's lines read one under another in the running program: developer mode
// ("blobdev"), the console opened with the back-quote key, three lines typed and entered; in
// the frame read back from the renderer each echoed line, each reply and the input line is a
// band of text rows of its own, with empty rows between them, on each renderer. A step
// between lines shorter than the console font's lines draws each over the one above.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "dozeconsoleprompt.h"
#include "dozemanager.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int GIVE_UP = 1200;
constexpr int ARRIVE = 30;
// The text's columns: left of the console's buttons at the top right.
constexpr int TEXT_RIGHT = 600;
// Text is white (the earlier lines at alpha 0.7) on the band, which lets at most 0.3 of the
// screen behind it through: every channel of a text pixel's core is above this, of the band's
// none is.
constexpr int INK = 140;
// A run of text rows lower than this is the input line's cursor, not a line of text.
constexpr int MIN_TEXT_ROWS = 3;

const char* const LINES[] = {"cout(\"hello\")", "cout(42)", "cout(true)"};

bool isInk(const unsigned char* pixel)
{
    return pixel[0] > INK && pixel[1] > INK && pixel[2] > INK;
}

// Runs of rows of the band's text columns with ink in them, at least MIN_TEXT_ROWS high.
std::vector<std::pair<int, int>> textRows(const screentest::Pixels& frame)
{
    const auto inkIn = [&frame](int y) {
        for (int x = 0; x < TEXT_RIGHT; ++x) {
            if (isInk(&frame[(static_cast<std::size_t>(y) * WIDTH + x) * 3]))
                return true;
        }
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    int y = 0;
    while (y < DOZE::ConsolePrompt::BAND_HEIGHT) {
        const int top = y;
        while (y < DOZE::ConsolePrompt::BAND_HEIGHT && inkIn(y))
            ++y;
        if (y - top >= MIN_TEXT_ROWS)
            runs.emplace_back(top, y);
        ++y;
    }
    return runs;
}

TEST(ScriptConsoleLines, EachLineOfTheConsoleHasRowsOfItsOwn)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    programrun::writeOptions(programrun::freshPreferences(), WIDTH, HEIGHT, true);

    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ProgramSteps::STEP,
              [](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, "blobdev")); });
    steps.add(ProgramSteps::STEP,
              [](KWindow* window) { screentest::tapKey(window, SDL_SCANCODE_GRAVE); });
    steps.waitUntil([](KWindow*) { return DOZE::Manager::instance()->getConsolePromptOpen(); });
    for (const char* line : LINES) {
        steps.add(ProgramSteps::STEP,
                  [line](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, line)); });
        steps.add(ProgramSteps::STEP,
                  [](KWindow* window) { screentest::tapKey(window, SDL_SCANCODE_RETURN); });
    }
    steps.add(ARRIVE, [](KWindow* window) {
        // Each line typed, then its reply, then the empty input line.
        const std::vector<std::string> expected = {">cout(\"hello\")", "hello",       ">cout(42)",
                                                   "42.000000",        ">cout(true)", "true"};
        const std::deque<std::string>& lines =
            DOZE::Manager::instance()->getConsolePrompt()->getOldLines();
        ASSERT_EQ(std::vector<std::string>(lines.begin(), lines.end()), expected);
        const std::vector<std::pair<int, int>> runs =
            textRows(screentest::readFrame(window, WIDTH, HEIGHT));
        std::string found;
        for (const auto& [top, bottom] : runs)
            found += " " + std::to_string(top) + ".." + std::to_string(bottom);
        EXPECT_EQ(runs.size(), expected.size() + 1) << "rows of text:" << found;
        programrun::requestWindowClose(window);
    });
    const programrun::Result result = steps.run(GIVE_UP);
    EXPECT_EQ(result.exitCode, 0);
}

} // namespace

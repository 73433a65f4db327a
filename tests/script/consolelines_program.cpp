// The developer console's lines read one under another in the running program: developer mode
// ("blobdev"), the console opened with the back-quote key, three lines typed and entered; in
// the frame read back from the renderer each echoed line, each reply and the input line is a
// band of text rows of its own, with empty rows between them, on each renderer. Six lines
// more than the band holds: it shows the newest, each on rows of its own, and the input line
// last. A step between lines shorter than the console font's lines draws each over the one
// above.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "dozeconsoleprompt.h"
#include "dozemanager.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdio>
#include <deque>
#include <memory>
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
// The input line's text is opaque white; the earlier lines' never reach this.
constexpr int OPAQUE = 250;
// A run of text rows lower than this is the input line's cursor, not a line of text.
constexpr int MIN_TEXT_ROWS = 3;

const char* const LINES[] = {"cout(\"hello\")", "cout(42)", "cout(true)"};

bool isInk(const unsigned char* pixel)
{
    return pixel[0] > INK && pixel[1] > INK && pixel[2] > INK;
}

using Runs = std::vector<std::pair<int, int>>;

// Runs of rows of the band's text columns with ink in them, at least MIN_TEXT_ROWS high.
Runs textRows(const screentest::Pixels& frame)
{
    const auto inkIn = [&frame](int y) {
        for (int x = 0; x < TEXT_RIGHT; ++x) {
            if (isInk(&frame[(static_cast<std::size_t>(y) * WIDTH + x) * 3]))
                return true;
        }
        return false;
    };
    Runs runs;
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

// The input line alone is drawn opaque: some pixel of it is white.
bool hasOpaqueWhite(const screentest::Pixels& frame, const std::pair<int, int>& rows)
{
    for (int y = rows.first; y < rows.second; ++y) {
        for (int x = 0; x < TEXT_RIGHT; ++x) {
            const unsigned char* pixel = &frame[(static_cast<std::size_t>(y) * WIDTH + x) * 3];
            if (pixel[0] >= OPAQUE && pixel[1] >= OPAQUE && pixel[2] >= OPAQUE)
                return true;
        }
    }
    return false;
}

// The band's runs of text rows, the input line's the last of them.
Runs readLines(KWindow* window)
{
    const screentest::Pixels frame = screentest::readFrame(window, WIDTH, HEIGHT);
    const Runs runs = textRows(frame);
    std::string found;
    for (const auto& [top, bottom] : runs)
        found += " " + std::to_string(top) + ".." + std::to_string(bottom);
    std::printf("rows of text:%s\n", found.c_str());
    SCOPED_TRACE("rows of text:" + found);
    EXPECT_FALSE(runs.empty());
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(hasOpaqueWhite(frame, runs[i]), i + 1 == runs.size()) << "run " << i;
    return runs;
}

void enterLines(ProgramSteps& steps)
{
    for (const char* line : LINES) {
        steps.add(ProgramSteps::STEP,
                  [line](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, line)); });
        steps.add(ProgramSteps::STEP,
                  [](KWindow* window) { screentest::tapKey(window, SDL_SCANCODE_RETURN); });
    }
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
    enterLines(steps);
    auto fewLines = std::make_shared<std::size_t>(0);
    steps.add(ARRIVE, [fewLines](KWindow* window) {
        // Each line typed, then its reply, then the empty input line.
        const std::vector<std::string> expected = {">cout(\"hello\")", "hello",       ">cout(42)",
                                                   "42.000000",        ">cout(true)", "true"};
        const std::deque<std::string>& lines =
            DOZE::Manager::instance()->getConsolePrompt()->getOldLines();
        ASSERT_EQ(std::vector<std::string>(lines.begin(), lines.end()), expected);
        *fewLines = readLines(window).size();
        EXPECT_EQ(*fewLines, expected.size() + 1);
    });
    // More lines than the band holds: the newest of them, each on rows of its own, and the
    // input line last, within the band.
    enterLines(steps);
    enterLines(steps);
    steps.add(ARRIVE, [fewLines](KWindow* window) {
        EXPECT_EQ(DOZE::Manager::instance()->getConsolePrompt()->getOldLines().size(), 15u);
        EXPECT_GE(readLines(window).size(), *fewLines);
        programrun::requestWindowClose(window);
    });
    const programrun::Result result = steps.run(GIVE_UP);
    EXPECT_EQ(result.exitCode, 0);
}

} // namespace

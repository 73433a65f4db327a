// The notice of a level that cannot start, as the program shows it with its longest text:
// Laboratory 2 with a stage named past what a file name may be, started from the console on
// the level selection, in a window of each of the game's sizes and at full screen, where the
// game lies letterboxed on a larger desktop. The notice names the level with single blanks
// between words, and every line of it lies inside the frame's bands with a margin, in the text
// box (which does not scroll) and clear of the OK button: the screen walk's text-fit check on
// the program's screen, with the pictures the renderer drew.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"
#include "textfitcheck.h"

#include "KWindow.h"

#include "dozegraphicbutton.h"
#include "dozepathnames.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "notifyokwindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

constexpr int GIVE_UP = 3000;
constexpr int ARRIVE = 30;
const char* const LEVEL = "lab2";
constexpr int DESKTOP_WIDTH = 1280;
constexpr int DESKTOP_HEIGHT = 1024;

struct Case {
    int width, height;
    bool windowed;
};
// The game's three sizes in a window, the largest at full screen, and the two smaller at full
// screen, scaled into the desktop with black bands beside them.
const Case CASES[] = {
    {800, 600, true},    {1024, 768, true},  {1280, 1024, true},
    {1280, 1024, false}, {1024, 768, false}, {800, 600, false},
};

std::string nameOf(const Case& c)
{
    return std::to_string(c.width) + "x" + std::to_string(c.height) +
           (c.windowed ? " in a window" : " at full screen");
}

// The desktop of the virtual display, offering the game's three sizes at full screen.
class Desktop : public programrun::TestScreen {
public:
    Desktop() : TestScreen(DESKTOP_WIDTH, DESKTOP_HEIGHT) {}
    bool checkWindowedMode(int width, int height) const override
    {
        return width <= DESKTOP_WIDTH && height <= DESKTOP_HEIGHT;
    }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        TestScreen::enumerateModes(add);
        add(DESKTOP_WIDTH, DESKTOP_HEIGHT, 32);
    }
};

// The level's first stage renamed past what a file name may be: the cause of the longest
// notice. The file is written anew and renamed over its link into the shared data.
void nameAStagePastAFileName()
{
    const std::string path =
        DOZE::Pathnames::instance()->getLevels() + "multilevels/" + LEVEL + ".xml";
    std::ifstream in(path, std::ios::binary);
    const std::string multiLevel((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    std::ofstream(path + ".new", std::ios::binary) << std::regex_replace(
        multiLevel, std::regex("(<level[^>]*\\sname=\")[^\"]*"), "$1" + std::string(300, 'W'),
        std::regex_constants::format_first_only);
    std::filesystem::rename(path + ".new", path);
}

LevelSelect* levelSelect() { return screen<LevelSelect>(LevelSelect::NAME); }

// Where a point of the game's picture lies in the window: at full screen the picture is scaled
// to fit the desktop and centred.
ProgramSteps::ToScreen placementOf(const Case& c)
{
    if (c.windowed)
        return {};
    return [c](KWindow*, ProgramSteps::Point p) {
        const double scale = std::min(static_cast<double>(DESKTOP_WIDTH) / c.width,
                                      static_cast<double>(DESKTOP_HEIGHT) / c.height);
        return ProgramSteps::Point{
            static_cast<int>((DESKTOP_WIDTH - c.width * scale) / 2 + (p.x + 0.5) * scale),
            static_cast<int>((DESKTOP_HEIGHT - c.height * scale) / 2 + (p.y + 0.5) * scale)};
    };
}

void startFromTheConsole(ProgramSteps& steps)
{
    const auto type = [&steps](const std::string& text) {
        steps.add(ProgramSteps::STEP, [text](KWindow* window) {
            EXPECT_TRUE(screentest::typeText(window, text)) << text;
        });
    };
    const auto tap = [&steps](SDL_Scancode key) {
        steps.add(ProgramSteps::STEP, [key](KWindow* window) { screentest::tapKey(window, key); });
    };
    type("blobdev");
    tap(SDL_SCANCODE_GRAVE);
    steps.waitUntil([](KWindow*) { return DOZE::Manager::instance()->getConsolePromptOpen(); });
    type(std::string("loadLevel(\"") + LEVEL + "\")");
    tap(SDL_SCANCODE_RETURN);
    tap(SDL_SCANCODE_GRAVE);
}

void showTheNotice(const Case& c)
{
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, c.width, c.height, c.windowed);
    ProgramSteps steps;
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton()); },
        placementOf(c));
    steps.waitUntil([](KWindow*) { return settled(levelSelect()); });
    startFromTheConsole(steps);
    steps.waitUntil([](KWindow*) { return settled(levelSelect()->getNotice()); });
    steps.add(ARRIVE, [](KWindow* window) {
        const std::string text = levelSelect()->getNotice()->getLabelText();
        EXPECT_NE(text.find("Laboratory 2 cannot be played:"), std::string::npos) << text;
        TextFitCheck check;
        check.setCheckTextBoxes(true);
        check.setCheckPictures(true);
        check.check(*DOZE::Manager::instance()->getRoot());
        for (const std::string& misfit : check.misfits())
            ADD_FAILURE() << misfit;
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(StartFailureNotice, ShowsItsWholeTextInsideItsFrameWithSingleBlanks)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    nameAStagePastAFileName();
    const Desktop desktop;
    ScreenInfo::install(&desktop);
    for (const Case& c : CASES) {
        SCOPED_TRACE(nameOf(c));
        EXPECT_EQ(programrun::runInChild([&c] { showTheNotice(c); }), 0)
            << "the run failed (its messages are above)";
    }
    ScreenInfo::install(nullptr);
}

} // namespace

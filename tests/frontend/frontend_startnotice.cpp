// The notice of a level that cannot start, as the program shows it with its longest text:
// Laboratory 2 with a stage named past what a file name may be, started from the console on
// the level selection, in a window of each of the game's sizes and at full screen, where the
// game lies letterboxed on a larger desktop. The notice names the level with single blanks
// between words, and every line of it lies inside the frame's bands with a margin, in the text
// box (which does not scroll) and clear of the OK button: the screen walk's text-fit check on
// the program's screen, with the pictures the renderer drew. And a level of a name longer than
// a line, and a text of 200 lines, in the same notice at 800x600 and letterboxed: the name on
// one line with "..." in its middle, the frame inside the screen with a margin, the text
// scrolled by the wheel, and Return, Escape and OK each closing the notice.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"
#include "textfitcheck.h"

#include "KWindow.h"

#include "dozefont.h"
#include "dozegraphicbutton.h"
#include "dozepathnames.h"
#include "dozetextbox.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "notifyokwindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

void typeText(ProgramSteps& steps, const std::string& text)
{
    steps.add(ProgramSteps::STEP, [text](KWindow* window) {
        EXPECT_TRUE(screentest::typeText(window, text)) << text;
    });
}

void tapKey(ProgramSteps& steps, SDL_Scancode key)
{
    steps.add(ProgramSteps::STEP, [key](KWindow* window) { screentest::tapKey(window, key); });
}

// In developer mode: the console opened, the level loaded, the console closed.
void loadFromTheConsole(ProgramSteps& steps, const std::string& level)
{
    tapKey(steps, SDL_SCANCODE_GRAVE);
    steps.waitUntil([](KWindow*) { return DOZE::Manager::instance()->getConsolePromptOpen(); });
    typeText(steps, "loadLevel(\"" + level + "\")");
    tapKey(steps, SDL_SCANCODE_RETURN);
    tapKey(steps, SDL_SCANCODE_GRAVE);
}

void startFromTheConsole(ProgramSteps& steps, const std::string& level)
{
    typeText(steps, "blobdev");
    loadFromTheConsole(steps, level);
}

NotifyOkWindow* notice() { return levelSelect()->getNotice(); }

// The case's options written, then the steps from the logos through Play to the level
// selection, where the console starts the level, until its notice has settled.
void toTheNotice(ProgramSteps& steps, const Case& c, const std::string& level)
{
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, c.width, c.height, c.windowed);
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton()); },
        placementOf(c));
    steps.waitUntil([](KWindow*) { return settled(levelSelect()); });
    startFromTheConsole(steps, level);
    steps.waitUntil([](KWindow*) { return settled(notice()); });
}

void showTheNotice(const Case& c)
{
    ProgramSteps steps;
    toTheNotice(steps, c, LEVEL);
    steps.add(ARRIVE, [](KWindow* window) {
        const std::string text = notice()->getLabelText();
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

// Each case shown by a program of its own, on the desktop.
template <std::size_t N>
void runOnTheDesktop(const Case (&cases)[N], void (*show)(const Case&))
{
    const Desktop desktop;
    ScreenInfo::install(&desktop);
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c));
        EXPECT_EQ(programrun::runInChild([&c, show] { show(c); }), 0)
            << "the run failed (its messages are above)";
    }
    ScreenInfo::install(nullptr);
}

TEST(StartFailureNotice, ShowsItsWholeTextInsideItsFrameWithSingleBlanks)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    nameAStagePastAFileName();
    runOnTheDesktop(CASES, showTheNotice);
}

// Pixels the notice keeps at least from the screen's top and bottom edges.
constexpr int SCREEN_MARGIN = 8;
constexpr int LONG_TEXT_LINES = 200;
// A scroll of the text shows other lines: at least this many pixels of its box change.
constexpr int SCROLLED_PIXELS = 100;
const Case LONG_CASES[] = {{800, 600, true}, {800, 600, false}, {1024, 768, false}};

DOZE::TextBox* noticeText()
{
    for (DOZE::Window* child : notice()->getChildren())
        if (auto* box = dynamic_cast<DOZE::TextBox*>(child))
            return box;
    return nullptr;
}

// The notice's frame keeps the margin from the screen's edges, and its OK lies on the screen.
void expectOnTheScreen(const std::string& what)
{
    SCOPED_TRACE(what);
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const NotifyOkWindow& dialog = *notice();
    EXPECT_GE(dialog.getTop(), SCREEN_MARGIN);
    EXPECT_LE(dialog.getBottom(), manager->getHeight() - SCREEN_MARGIN);
    EXPECT_GE(dialog.getLeft(), 0);
    EXPECT_LE(dialog.getRight(), manager->getWidth());
    const DOZE::Window& ok = *dialog.getOkButton();
    EXPECT_TRUE(ok.getLeft() >= dialog.getLeft() && ok.getRight() <= dialog.getRight() &&
                ok.getTop() >= dialog.getTop() && ok.getBottom() <= dialog.getBottom())
        << "OK lies outside its dialog";
}

// The text box's view in the window's output pixels.
screentest::Rect outputArea(const Case& c, KWindow* window)
{
    const DOZE::TextBox& box = *noticeText();
    const ProgramSteps::ToScreen place = placementOf(c);
    const auto at = [&](int x, int y) {
        return place ? place(window, {x, y}) : ProgramSteps::Point{x, y};
    };
    const ProgramSteps::Point from = at(box.getLeft(), box.getTop());
    const ProgramSteps::Point to =
        at(box.getLeft() + box.getViewWidth() - 1, box.getTop() + box.getViewHeight() - 1);
    return {from.x, from.y, to.x + 1, to.y + 1};
}

void showTheLongNotice(const Case& c)
{
    ProgramSteps steps;
    const std::string longName(300, 'W');
    toTheNotice(steps, c, longName);
    steps.add(ARRIVE, [](KWindow*) {
        const std::string text = notice()->getLabelText();
        std::smatch shown;
        if (std::regex_search(text, shown, std::regex("^(W+\\.\\.\\.W+) cannot be played"))) {
            EXPECT_LE(noticeText()->getFont()->getStringWidth(shown[1]),
                      noticeText()->getPixWidth())
                << "the name takes more than a line";
        } else {
            ADD_FAILURE() << "the name is not cut with an ellipsis: " << text;
        }
        expectOnTheScreen("the name");
        std::string lines;
        for (int i = 1; i <= LONG_TEXT_LINES; ++i)
            lines += "Line " + std::to_string(i) + (i < LONG_TEXT_LINES ? "\n" : "");
        notice()->setLabelText(lines);
    });
    auto before = std::make_shared<screentest::Pixels>();
    steps.add(ARRIVE, [](KWindow*) {
        expectOnTheScreen("200 lines");
        ASSERT_NE(noticeText(), nullptr);
        EXPECT_TRUE(noticeText()->hasVerticalBar()) << "the long text does not scroll";
        TextFitCheck check;
        check.setCheckTextBoxes(true);
        check.setAllowScrollingTextBoxes(true);
        check.setCheckPictures(true);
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
    steps.click([] { return ProgramSteps::centre(*noticeText()); }, placementOf(c));
    steps.add(ProgramSteps::STEP, [](KWindow* window) { screentest::pushWheel(window, -1); });
    steps.add(ARRIVE, [c, before](KWindow* window) {
        EXPECT_GT(noticeText()->getContentY(), 0) << "the wheel did not scroll the text";
        int width = 0, height = 0;
        const screentest::Pixels after = screentest::readOutput(window, width, height);
        EXPECT_GE(screentest::differingPixels(*before, after, width, outputArea(c, window)),
                  SCROLLED_PIXELS)
            << "the text drawn does not move with its scroll bar";
    });
    // Return and Escape close it as OK does, and the level selection takes the next start.
    for (const SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        tapKey(steps, key);
        steps.waitUntil([](KWindow*) { return !notice()->isVisible(); });
        steps.waitUntil([](KWindow*) { return settled(levelSelect()); });
        loadFromTheConsole(steps, longName);
        steps.waitUntil([](KWindow*) { return settled(notice()); });
    }
    steps.click([] { return ProgramSteps::centre(*notice()->getOkButton()); }, placementOf(c));
    steps.waitUntil([](KWindow*) { return !notice()->isVisible(); });
    steps.add(ProgramSteps::STEP, [](KWindow* window) { programrun::requestWindowClose(window); });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(StartFailureNotice, ALongNameAndALongTextStayOnTheScreenAndReturnEscapeOrOkCloseIt)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    runOnTheDesktop(LONG_CASES, showTheLongNotice);
}

} // namespace

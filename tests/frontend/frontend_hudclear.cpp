// No HUD panel covers a goo: the real program in a window as large as its display (the test
// command runs it at 800 x 600, 1024 x 768 and 1280 x 1024), with Dinosaurs Part 2 unlocked as a
// player does it ("eatall" typed on the level selection) and started from its dialog. Alone, the
// goo is driven with the arrow keys into each corner of the stage; on a split screen each
// player's goo is driven into the two corners of its view next to the split (the second player
// with the arrow keys, the first with the letter keys). Every update, each goo's box on the
// screen, in its own view, must stay clear of the boxes of the panels drawn over play (the growth
// bar, the clock, and the eaten display while it shows), and no view may jump; at the end of
// each drive the goo must have reached the corner of the stage.
#include "programrun.h"
#include "programsteps.h"
#include "screeninfo.h"
#include "screentest.h"
#include "steering.h"

#include "KWindow.h"

#include "controllergreygoo.h"
#include "dozegraphicbutton.h"
#include "dozetextbutton.h"
#include "eatendisplay.h"
#include "elemententity.h"
#include "gamehudwindows.h"
#include "gamewindow.h"
#include "graphicbuttonhovertext.h"
#include "level.h"
#include "levelbutton.h"
#include "levelselect.h"
#include "levelstatus.h"
#include "mainmenu.h"
#include "options.h"
#include "playlevelwindow.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "timerdisplay.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const LEVEL = "dinopart2";
constexpr int GIVE_UP = 20000;
constexpr int ARRIVE = 30;
// A drive ends once every driven goo has kept still for STILL_UPDATES updates, or after
// DRIVE_UPDATES (26 s of play, enough to cross a stage).
constexpr int DRIVE_UPDATES = 1600;
constexpr int STILL_UPDATES = 40;
constexpr double STILL_DISTANCE = 0.5; // world units moved in one update
// At the end of a drive the goo's box lies this close to both edges it was driven to, as a
// share of its diameter: in the corner of the stage (the walls keep it a little inside).
constexpr double CORNER_SHARE = 1.5;
// Overlaps of up to this many pixels are rounding.
constexpr double OVERLAP_TOLERANCE = 0.5;
// The largest step of a view in one update, pixels: the view follows the goo smoothly (it
// moves some 5 to 13 pixels an update at the goo's top speed) and never jumps by a panel's
// height.
constexpr double SMOOTH_STEP = 24.0;

struct Size {
    int width, height;
};

// The display's size from the test command, else 800 x 600.
Size displaySize()
{
    Size size{800, 600};
    if (const char* screen = std::getenv("GOO_TEST_SCREEN"))
        std::sscanf(screen, "%dx%d", &size.width, &size.height);
    return size;
}

// A desktop of the display's size that offers a window as large as itself.
class WholeDisplay : public ScreenInfo {
public:
    explicit WholeDisplay(Size size) : size(size) {}
    int getDesktopWidth() const override { return size.width; }
    int getDesktopHeight() const override { return size.height; }
    bool checkWindowedMode(int width, int height) const override
    {
        return width <= size.width && height <= size.height;
    }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        add(size.width, size.height, 32);
    }

private:
    Size size;
};

// A window of that size; two players share a split screen.
void writeOptions(const std::string& preferences, Size size)
{
    std::ofstream(preferences + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << size.width << "\" height=\""
        << size.height
        << "\" depth=\"32\" vsync=\"false\" windowed=\"true\" splitscreen=\"true\" numruns=\"3\" "
           "/></options>";
}

struct Keys {
    SDL_Scancode left, right, up, down;
};
const Keys ARROWS{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN};
const Keys LETTERS{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W, SDL_SCANCODE_S};

// Where one goo is driven: -1 or 1 across (left, right) and down the screen (up, down).
struct Drive {
    int goo;
    int x, y;
    Keys keys;
};

std::string nameOf(const Drive& drive)
{
    return std::string("goo ") + std::to_string(drive.goo + 1) + (drive.y < 0 ? " up" : " down") +
           (drive.x < 0 ? " left" : " right");
}

void pressKeys(KWindow* window, const Drive& drive, Uint32 type)
{
    screentest::pushKey(window, drive.x < 0 ? drive.keys.left : drive.keys.right, type);
    screentest::pushKey(window, drive.y < 0 ? drive.keys.up : drive.keys.down, type);
}

struct Box {
    double left, top, right, bottom;
};

std::string describe(const Box& box)
{
    std::ostringstream out;
    out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
    return out.str();
}

// How deep two boxes overlap: the smaller overlap across and down; 0 or less when apart.
double overlap(const Box& a, const Box& b)
{
    return std::min(std::min(a.right, b.right) - std::max(a.left, b.left),
                    std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
}

// A window's box in screen pixels: for a panel, where its picture is drawn.
Box boxOf(const DOZE::Window& window)
{
    return {static_cast<double>(window.getLeft()), static_cast<double>(window.getTop()),
            static_cast<double>(window.getRight()), static_cast<double>(window.getBottom())};
}

struct Panel {
    const char* name;
    Box box;
};

// The HUD panels that show over play now.
std::vector<Panel> shownPanels(const GameWindow& game)
{
    const GameHudWindows& hud = *game.getHud();
    std::vector<Panel> panels;
    if (hud.getLevelStatus()->isVisible())
        panels.push_back({"the growth bar", boxOf(*hud.getLevelStatus())});
    if (hud.getTimerDisplay()->isVisible())
        panels.push_back({"the clock", boxOf(*hud.getTimerDisplay())});
    // With two cameras the eaten display draws nothing.
    if (hud.getEatenDisplay()->isVisible() && game.getNumCameras() != 2)
        panels.push_back({"the eaten display", boxOf(*hud.getEatenDisplay())});
    return panels;
}

// The worst cover of a goo by a panel in one update.
struct Cover {
    double depth = 0.0;
    std::string what;
};

// Each goo's box on the screen in its own view (all goos in a shared view), cut to the
// view, against every panel.
Cover deepestCover(GameWindow& game)
{
    const std::vector<Panel> panels = shownPanels(game);
    const Options& options = *Options::instance();
    const int width = options.getGameWidth(), height = options.getGameHeight();
    Cover worst;
    for (int view = 0; view < game.getNumCameras(); ++view) {
        long originX = 0, originY = 0;
        if (game.getNumCameras() >= 2)
            GameWindow::convertSplitScreenToScreenPoint(view, 0, 0, originX, originY);
        SpriteToScreen toScreen;
        toScreen.setToCamera(game.getSpriteCamera(view), 1.0, 1.0, 0, 0, width, height);
        for (int i = 0; i < game.getNumGreyGoos(); ++i) {
            const boost::shared_ptr<ElementEntity>& goo = game.getGreyGooEntity(i);
            if (!goo || goo->isDead() || (game.getNumCameras() >= 2 && i != view))
                continue;
            const Box box{
                originX + std::max(0.0, toScreen.spriteToScreenX(goo->getExtentX1())),
                originY + std::max(0.0, toScreen.spriteToScreenY(goo->getExtentY1())),
                originX + std::min<double>(width, toScreen.spriteToScreenX(goo->getExtentX2())),
                originY + std::min<double>(height, toScreen.spriteToScreenY(goo->getExtentY2()))};
            for (const Panel& panel : panels) {
                const double depth = overlap(box, panel.box);
                if (depth > worst.depth)
                    worst = {depth, std::string(panel.name) + " at " + describe(panel.box) +
                                        " covers goo " + std::to_string(i + 1) + " at " +
                                        describe(box)};
            }
        }
    }
    return worst;
}

GameWindow* game() { return screen<GameWindow>("gamewindow"); }

// The goo's box lies in the corner of the stage it was driven to.
void expectInCorner(const Drive& drive)
{
    const boost::shared_ptr<ElementEntity>& goo = game()->getGreyGooEntity(drive.goo);
    ASSERT_TRUE(goo && !goo->isDead()) << nameOf(drive) << ": the goo is gone";
    const Level& stage = *game()->getLevel();
    const double across = drive.x < 0 ? goo->getExtentX1() - stage.getEdgeLeft()
                                      : stage.getEdgeRight() - goo->getExtentX2();
    const double down = drive.y < 0 ? goo->getExtentY1() - stage.getEdgeTop()
                                    : stage.getEdgeBottom() - goo->getExtentY2();
    const double allowed = CORNER_SHARE * goo->getWidth();
    EXPECT_LE(across, allowed) << nameOf(drive) << ": the goo stopped " << across
                               << " from the side";
    EXPECT_LE(down, allowed) << nameOf(drive) << ": the goo stopped " << down
                             << " from the top or bottom";
    std::printf("%s: %.0f and %.0f from the edges\n", nameOf(drive).c_str(), across, down);
}

// Holds the drives' keys until the goos keep still, checking every update that no panel
// covers a goo; then lets go and checks that they reached their corners.
void addDrives(ProgramSteps& steps, const std::vector<Drive>& drives)
{
    steps.add(1, [drives](KWindow* window) {
        for (const Drive& drive : drives)
            pressKeys(window, drive, SDL_KEYDOWN);
    });
    struct Progress {
        int updates = 0, still = 0;
        std::vector<DOZE::Vector2d> last;
        std::vector<DOZE::Vector2d> cameras;
        double largestStep = 0.0;
        Cover worst;
    };
    auto progress = std::make_shared<Progress>();
    steps.waitUntil([drives, progress](KWindow*) {
        GameWindow& play = *game();
        const Cover cover = deepestCover(play);
        if (cover.depth > progress->worst.depth)
            progress->worst = cover;
        bool moved = false;
        progress->last.resize(drives.size());
        for (size_t i = 0; i < drives.size(); ++i) {
            const boost::shared_ptr<ElementEntity>& goo = play.getGreyGooEntity(drives[i].goo);
            const DOZE::Vector2d at = goo ? goo->getPos() : DOZE::Vector2d();
            moved = moved || (at - progress->last[i]).getLength() > STILL_DISTANCE;
            progress->last[i] = at;
        }
        progress->still = moved ? 0 : progress->still + 1;
        // How far the view moved this update, in pixels.
        progress->cameras.resize(static_cast<size_t>(play.getNumCameras()));
        for (int c = 0; c < play.getNumCameras(); ++c) {
            const SpriteCamera& camera = *play.getSpriteCamera(c);
            DOZE::Vector2d& before = progress->cameras[static_cast<size_t>(c)];
            if (progress->updates > 0)
                progress->largestStep =
                    std::max(progress->largestStep,
                             (camera.getPos() - before).getLength() / camera.getZoom());
            before = camera.getPos();
        }
        return ++progress->updates >= DRIVE_UPDATES || progress->still >= STILL_UPDATES;
    });
    steps.add(1, [drives, progress](KWindow* window) {
        std::string names;
        for (const Drive& drive : drives) {
            pressKeys(window, drive, SDL_KEYUP);
            names += nameOf(drive) + "; ";
        }
        EXPECT_LE(progress->worst.depth, OVERLAP_TOLERANCE)
            << names << progress->worst.depth << " pixels deep: " << progress->worst.what;
        EXPECT_LE(progress->largestStep, SMOOTH_STEP) << names << "a view jumped";
        std::printf("%s%d updates, deepest cover %.1f pixels, largest step of a view %.1f pixels\n",
                    names.c_str(), progress->updates, progress->worst.depth, progress->largestStep);
        for (const Drive& drive : drives)
            expectInCorner(drive);
    });
}

// From the logo screens to play of the level with that many players, then the drives one
// after another, each a list of goos driven at once; the window is closed at the end.
void playAndDrive(int players, const std::vector<std::vector<Drive>>& legs)
{
    const Size size = displaySize();
    const std::string preferences = programrun::freshPreferences();
    writeOptions(preferences, size);
    const WholeDisplay display(size);
    ScreenInfo::install(&display);
    const int status = programrun::runInChild([&] {
        ProgramSteps steps;
        steps.toMainMenu();
        // As the controls settings would set them: the first player on the letter keys (not
        // the mouse), the second on the arrow keys.
        steps.add(1, [](KWindow*) {
            Options::instance()->setTwoPlayerGoo1Control(ControllerGreyGoo::DEVICE_ASDF);
            Options::instance()->setTwoPlayerGoo2Control(ControllerGreyGoo::DEVICE_ARROWS);
        });
        steps.click([players] {
            const MainMenu& menu = *screen<MainMenu>(MainMenu::NAME);
            return players == 1 ? ProgramSteps::centre(*menu.getPlayButton())
                                : ProgramSteps::centre(*menu.getTwoPlayerButton());
        });
        steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)); });
        steps.add(ARRIVE,
                  [](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, "eatall")); });
        steps.click([] {
            for (const auto& level : screen<LevelSelect>(LevelSelect::NAME)->getLevelButtons())
                if (level->name == LEVEL)
                    return ProgramSteps::centre(*level->button);
            ADD_FAILURE() << "the level selection lists no " << LEVEL;
            return ProgramSteps::Point{0, 0};
        });
        steps.waitUntil([](KWindow*) {
            return settled(screen<LevelSelect>(LevelSelect::NAME)->getPlayLevelWindow());
        });
        steps.click([] {
            return ProgramSteps::centre(
                *screen<LevelSelect>(LevelSelect::NAME)->getPlayLevelWindow()->getPlayButton());
        });
        steps.waitUntil([players](KWindow*) {
            SteeringInput::readOnPast(*game());
            return settled(game()) && game()->getMultiLevel() != nullptr &&
                   !game()->isTipVisible() && game()->getNumGreyGoos() == players;
        });
        steps.add(ARRIVE, [players, size](KWindow*) {
            EXPECT_EQ(Options::instance()->getWidth(), size.width);
            EXPECT_EQ(Options::instance()->getHeight(), size.height);
            EXPECT_EQ(game()->getNumCameras(), players) << "two players share a split screen";
        });
        for (const std::vector<Drive>& leg : legs)
            addDrives(steps, leg);
        steps.add(1, [](KWindow* window) { programrun::requestWindowClose(window); });
        const programrun::Result result = steps.run(GIVE_UP);
        EXPECT_EQ(result.exitCode, 0);
    });
    ScreenInfo::install(nullptr);
    EXPECT_EQ(status, 0) << "the run failed (its messages are above)";
}

TEST(FrontendHudClear, OnePlayerInEachCornerOfTheStage)
{
    programrun::requireDisplay();
    playAndDrive(
        1,
        {{{0, -1, -1, ARROWS}}, {{0, 1, -1, ARROWS}}, {{0, 1, 1, ARROWS}}, {{0, -1, 1, ARROWS}}});
}

TEST(FrontendHudClear, TwoPlayersInTheCornersNextToTheSplit)
{
    programrun::requireDisplay();
    // Side by side the first player's view is the right half, the second's the left.
    playAndDrive(
        2, {{{0, -1, -1, LETTERS}, {1, 1, -1, ARROWS}}, {{0, -1, 1, LETTERS}, {1, 1, 1, ARROWS}}});
}

} // namespace

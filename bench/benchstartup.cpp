/*
 * Runs the real program's start-up through the game's own entry functions and times each phase in
 * processor time of the whole process. startProgram brings up SDL, the engine's tools and the
 * game, runs one loop pass and then hands the window to afterFrame. Inside that callback, runPass
 * drives further passes, and runToMainMenu, showLevelSelect and startLevel move the screens on by
 * imitating a player's clicks until the wanted screen shows. chooseWindow prepares the options
 * file and desktop beforehand, and windowKind, openBareWindow and residentMemory report what was
 * opened and how much memory it holds.
 */
#include "benchstartup.h"

#include "benchsupport.h"
#include "comicwindow.h"
#include "dozegraphicbutton.h"
#include "dozepathnames.h"
#include "gamewindow.h"
#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KMiscTools.h"
#include "KWindowSDL.h"
#include "leveldefinitions.h"
#include "levelselect.h"
#include "logoscreens.h"
#include "mainmenu.h"
#include "screenhandover.h"
#include "screeninfo.h"
#include "tipwindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace benchstartup {

namespace {

// The same four entry functions the process entry uses, so init, update, draw and finish are the
// game's real ones.
const KGameEntry GAME{vazizInit, vazizUpdate, vazizDraw, vazizFinish};
// Logo pages fade in and the menu fades over in half a second each: far fewer passes.
constexpr int MAX_PASSES_TO_MENU = 5000;
// A level's loading and its comic's pages: far fewer passes.
constexpr int MAX_PASSES_TO_PLAY = 5000;

// A desktop that holds a window of the chosen size, or the desktop chosen.
class ChosenDesktop : public ScreenInfo {
public:
    // The chosen window size; enumerateModes offers only this one mode, at 32 bits.
    int width = 0, height = 0;
    int desktopWidth = 0, desktopHeight = 0; // 0: one that holds the window
    int getDesktopWidth() const override
    {
        // With no desktop width chosen: a 2560-wide window gives a 2560-wide desktop, and an
        // 800-wide one gives 1920.
        return desktopWidth > 0 ? desktopWidth : std::max(width, DESKTOP_WIDTH);
    }
    int getDesktopHeight() const override
    {
        return desktopHeight > 0 ? desktopHeight : std::max(height, DESKTOP_HEIGHT);
    }
    bool checkWindowedMode(int w, int h) const override
    {
        // Room is kept for the window frame, so a 1200-high desktop accepts windowed heights up to
        // 1170.
        return w <= getDesktopWidth() && h + WINDOW_FRAME_HEIGHT <= getDesktopHeight();
    }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        add(width, height, 32);
    }

private:
    static constexpr int DESKTOP_WIDTH = 1920, DESKTOP_HEIGHT = 1200, WINDOW_FRAME_HEIGHT = 30;
};

// Static so the address chooseWindow installs stays valid for as long as it is installed.
ChosenDesktop g_desktop;

} // namespace

Clock::time_point Clock::now()
{
    timespec now{};
    // CLOCK_PROCESS_CPUTIME_ID counts the processor time of every thread of the process used so
    // far.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Seconds and nanoseconds are joined into one nanosecond count, the clock's duration.
    return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool startProgram(Phases& phases, const std::function<void()>& beforeInit,
                  const std::function<void(KWindow&)>& afterFrame)
{
    // ScratchHome points HOME at a fresh folder for this call and removes it on return, so the
    // game starts without options or saves from earlier runs in HOME.
    const benchsupport::ScratchHome home;
    if (home.path().empty()) {
        std::printf("no scratch home can be made\n");
        return false;
    }
    // The SDL phase covers SDL_Init together with the engine's tools.
    const Clock::time_point start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::printf("SDL does not start: %s\n", SDL_GetError());
        return false;
    }
    KMiscTools::initMiscTools();
    phases.sdlMs = millisecondsSince(start);

    const Clock::time_point beforeInitStart = Clock::now();
    beforeInit();
    phases.beforeInitMs = millisecondsSince(beforeInitStart);

    const Clock::time_point initStart = Clock::now();
    // With an empty command line vazizInit finds no -editors switch, so no editors maker is set
    // and the allocator keeps its defaults.
    KWindow* window = GAME.init("");
    phases.initMs = millisecondsSince(initStart);
    if (window != nullptr) {
        const Clock::time_point frameStart = Clock::now();
        // The loop object exists only for this first pass; later passes go through runPass.
        KMainLoop loop(window, GAME, &KMiscTools::getMilliseconds);
        loop.timedPass();
        phases.frameMs = millisecondsSince(frameStart);
        afterFrame(*window);
    } else {
        std::printf("the game created no window\n");
    }
    // finish runs whether or not init made a window, so the GUI is torn down before SDL_Quit in
    // both cases.
    GAME.finish();
    SDL_Quit();
    return window != nullptr;
}

void chooseWindow(int width, int height, int desktopWidth, int desktopHeight)
{
    g_desktop.width = width;
    g_desktop.height = height;
    g_desktop.desktopWidth = desktopWidth;
    g_desktop.desktopHeight = desktopHeight;
    ScreenInfo::install(&g_desktop);
    // A desktop width of zero means windowed; any other value puts the game at full screen on that
    // desktop.
    const bool windowed = desktopWidth == 0;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the game's init reads it; this is why chooseWindow belongs in beforeInit.
    std::ofstream(DOZE::Pathnames::instance()->getPreferences() + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << width << "\" height=\"" << height
        << "\" depth=\"32\" vsync=\"false\" windowed=\"" << (windowed ? "true" : "false")
        << "\" numruns=\"3\" /></options>";
}

double runPass(KWindow& window)
{
    const Clock::time_point start = Clock::now();
    window.processEvents();
    GAME.update();
    // The time is read before draw, so drawing and presenting never count in the result.
    const double updateMs = millisecondsSince(start);
    GAME.draw();
    window.flipBackBuffer(false);
    return updateMs;
}

bool runToMainMenu(KWindow& window, double& loadingMs)
{
    loadingMs = 0.0;
    for (int pass = 0; pass < MAX_PASSES_TO_MENU; ++pass) {
        // Each pass marks the mouse released on a visible logo screen, as a click would, so the
        // logos step on without waiting for their time.
        if (auto* logos = dynamic_cast<LogoScreens*>(ScreenHandOver::find(LogoScreens::NAME));
            logos != nullptr && logos->isVisible())
            logos->setMouseReleased();
        const Clock::time_point start = Clock::now();
        const double updateMs = runPass(window);
        const DOZE::Window* menu = ScreenHandOver::find("mainmenu");
        if (menu != nullptr && menu->isVisible()) {
            // The pass that first shows the menu counts whole, draw included; earlier passes count
            // only their events and update.
            loadingMs += millisecondsSince(start);
            return true;
        }
        loadingMs += updateMs;
    }
    std::printf("the main menu did not show\n");
    return false;
}

LevelSelect* showLevelSelect(KWindow& window)
{
    auto* menu = dynamic_cast<MainMenu*>(ScreenHandOver::find(MainMenu::NAME));
    auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME));
    if (menu == nullptr || levelSelect == nullptr) {
        std::printf("no main menu or level selection\n");
        return nullptr;
    }
    // Calls the menu's handler with its own play button, as a press of it would.
    menu->playButtonIOS(menu->getPlayButton());
    for (int pass = 0; pass < MAX_PASSES_TO_PLAY; ++pass) {
        runPass(window);
        // Done only once the menu is hidden and the level selection shows with no transition
        // running, so the switch has finished.
        if (!menu->isVisible() && levelSelect->isVisible() &&
            levelSelect->getTransition() == nullptr)
            return levelSelect;
    }
    std::printf("the level selection did not show\n");
    return nullptr;
}

GameWindow* startLevel(KWindow& window, const std::string& name)
{
    const LevelDefinition* level = nullptr;
    for (const auto& definition :
         LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS))
        level = definition->name == name ? definition.get() : level;
    auto* game = dynamic_cast<GameWindow*>(ScreenHandOver::find("gamewindow"));
    auto* comics = dynamic_cast<ComicWindow*>(ScreenHandOver::find(ComicWindow::NAME));
    if (level == nullptr || game == nullptr) {
        std::printf("no level %s or game window\n", name.c_str());
        return nullptr;
    }
    LevelSelect* levelSelect = showLevelSelect(window);
    if (levelSelect == nullptr)
        return nullptr;
    // The player count and deadly flag come from the level's definition, and the level selection
    // starts the transition itself.
    levelSelect->setTransitionToLevel(level->name, 1, level->numPlayers, level->deadly,
                                      levelSelect);
    for (int pass = 0; pass < MAX_PASSES_TO_PLAY; ++pass) {
        // A comic shown with no transition running is turned on a page each pass, as a click
        // would.
        if (comics != nullptr && comics->isVisible() && comics->getTransition() == nullptr)
            comics->continueComic();
        runPass(window);
        const bool comicShown = comics != nullptr && comics->isVisible();
        // The level counts as started only when the game window shows a loaded level, no
        // transition runs and no comic covers it.
        if (game->isVisible() && game->getLevel() != nullptr && game->getTransition() == nullptr &&
            !comicShown)
            return game;
    }
    std::printf("the level %s did not start\n", name.c_str());
    return nullptr;
}

void closeTip(GameWindow& game)
{
    if (game.isTipVisible() && game.getTipWindow() != nullptr)
        game.getTipWindow()->resumeGame();
}

WindowKind windowKind(KWindow& window)
{
    WindowKind kind;
    SDL_Window* sdlWindow = static_cast<KWindowSDL&>(window).getSDLWindow();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(static_cast<KWindowSDL&>(window).getSDLRenderer(), &info);
    SDL_GetWindowSize(sdlWindow, &kind.width, &kind.height);
    // Both sets of flags are kept as opened, so openBareWindow can reopen the same kind.
    kind.windowFlags = SDL_GetWindowFlags(sdlWindow);
    kind.rendererFlags = info.flags;
    return kind;
}

SDL_Renderer* openBareWindow(const WindowKind& kind)
{
    // Only the OpenGL, full-screen and resizable flags carry over; state flags such as shown or
    // focused are dropped.
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kind.width, kind.height,
        kind.windowFlags & (SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_RESIZABLE));
    // Index -1 lets SDL pick the first renderer that supports the remaining flags; the window
    // itself can be reached again through the renderer.
    return window != nullptr
               ? SDL_CreateRenderer(window, -1, kind.rendererFlags & ~SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
}

Resident residentMemory()
{
    Resident resident;
    // Linux's per-process status file; where it cannot be opened, all three values stay 0.
    std::ifstream status("/proc/self/status");
    const std::pair<const char*, long*> fields[] = {{"VmRSS:", &resident.totalKb},
                                                    {"RssAnon:", &resident.anonymousKb},
                                                    {"RssFile:", &resident.fileKb}};
    for (std::string line; std::getline(status, line);) {
        for (const auto& [name, value] : fields) {
            // rfind at 0 tests for a prefix; strtol then skips the spaces and reads the number, so
            // "VmRSS:   123456 kB" gives 123456.
            if (line.rfind(name, 0) == 0)
                *value = std::strtol(line.c_str() + std::string(name).size(), nullptr, 10);
        }
    }
    return resident;
}

} // namespace benchstartup

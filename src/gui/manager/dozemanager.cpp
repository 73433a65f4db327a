/*
 * Runs the GUI through a singleton Manager. It builds the engine window from the saved display
 * settings, owns the root window, tooltip, dialog key routing, cursor and frame-rate timers, and
 * tears these and the other singletons down in a fixed order. Each pass of run processes engine
 * events, which reach managerCallbackFunc and go to the console, the topmost dialog or the root.
 * update then advances services, timers, queued transitions, mouse messages and the window tree,
 * and draw renders the tree and overlays inside one batch. Adverts, cheats, console, particles,
 * music, the loading picture and the game's hooks are reached only through installed services.
 */
#include "dozemanager.h"
#include "dozequitrequest.h"

#include "debugfile.h"
#include "dozeadvertservice.h"
#include "dozeanimationdefs.h"
#include "dozebramblesteamworks.h"
#include "dozecheatservice.h"
#include "dozeconsoleservice.h"
#include "dozedebugoutput.h"
#include "dozedevent.h"
#include "dozedialogkeys.h"
#include "dozedisplaysettings.h"
#include "dozeeggtimers.h"
#include "dozefonts.h"
#include "dozeframehook.h"
#include "dozeframeratetimer.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozelanguages.h"
#include "dozeloadinggraphic.h"
#include "dozemousecursor.h"
#include "dozemultitouchtracker.h"
#include "dozemusicservice.h"
#include "dozeparticleservice.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozeslowdevicetracker.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetimer.h"
#include "dozetooltip.h"
#include "dozetransition.h"
#include "dozewindow.h"

#include "KGraphic.h"
#include "KMiscTools.h"
#include "KWindowSDL.h"

#include <iterator>

namespace DOZE {

namespace {

constexpr int PARTICLE_COUNT = 300;
constexpr long MAX_FRAME_RATE = 60;
constexpr int FRAME_TIME_MS = 16;
constexpr int MAX_UPDATES_PER_DRAW = 1;
// Cheats' safe-area frame: a centred 800 x 600 area stays clear.
constexpr int SAFE_AREA_WIDTH = 800;
constexpr int SAFE_AREA_HEIGHT = 600;
constexpr int SAFE_AREA_OPAQUE = 2;
constexpr double SAFE_AREA_TRANSLUCENT_ALPHA = 0.75;
// Button number sent with root mouse messages, matching the engine's button 1 that
// managerCallbackFunc treats as left.
constexpr int LEFT_BUTTON = 1;
const char* const MORE_GAMES_URL = "https://www.example.com/games";

void writeDebugLine(const std::string& line) { DebugFile::instance()->writeLine(line); }

} // namespace

Manager* Manager::instance()
{
    if (pinstance == nullptr)
        new Manager(); // the constructor publishes itself, so widgets made during
                       // construction find the manager instead of making another
    return pinstance;
}

void Manager::deleteInstance()
{
    // pinstance is cleared only after the destructor has run, so during teardown instance() still
    // returns the dying manager instead of building another. managerCallbackFunc checks
    // isTearingDown for that span.
    Manager* dying = pinstance;
    delete dying;
    pinstance = nullptr;
}

Manager::Manager()
{
    pinstance = this;
    // classWindow is shared by the class; an engine window made earlier is reused.
    if (classWindow == nullptr)
        createKWindow();
    window = classWindow;

    readDisplaySettings();
    DisplaySettings& settings = service<DisplaySettings>();
    // An invalid saved mode is reset to the default, saved, and read back before the window is
    // made.
    if (!settings.isValidResolution(width, height, depth, windowed)) {
        settings.setDefaultResolution();
        settings.writeOptions();
        readDisplaySettings();
    }

    writeDebugLine("CreateGameWindow " + intToString(width) + " " + intToString(height) +
                   " depth: " + intToString(depth) + " windowed: " + boolToString(windowed) +
                   " vsync: " + boolToString(vsync));
    // The vsync choice is set on the window class before the game window is created.
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = vsync;
    writeDebugLine("CreateGameWindow");
    openGameWindow();

    determineHardwareSpeed();
    window->setMaxFrameRate(MAX_FRAME_RATE);
    window->setMainLoopVars(true, FRAME_TIME_MS, MAX_UPDATES_PER_DRAW);
    setActualToRenderMult(1.0);
    fillUnknownBackground = true;

    if (settings.getCustomCursor())
        Input::instance()->hideSystemPointer();

    window->setDefaultWorldView();
    // The screen is cleared to opaque black before the root exists.
    Shapes::instance()->drawFillRect(nullptr, 0, 0, width, height, 0.0, 0.0, 0.0, 1.0);

    writeDebugLine("Init Root Window");
    // The root covers the whole window in pixels with a virtual size of 1 x 1, so children's
    // virtual coordinates are fractions of the screen.
    root = new Window();
    root->setParentPixSize(width, height);
    root->setParentPixPos(0, 0);
    root->setVirtAlPos(0.0, 0.0);
    root->setVirtSize(1.0, 1.0);
    root->setSpriteLeft(0.0);
    root->setSpriteTop(0.0);
    root->setSpriteRight(width);
    root->setSpriteBottom(height);

    writeDebugLine("Set PTKCallback");
    window->setPTKCallBack(managerCallbackFuncPTK);
    window->setQuitCallBack(&QuitRequest::ask);
    window->enableMultiTouch(true);

    Input* input = Input::instance();
    // Previous and current values start equal, so the first update sees no press and no enter or
    // exit unless the state has changed.
    mouseX = previousMouseX = input->getMouseX();
    mouseY = previousMouseY = input->getMouseY();
    buttonState = previousButtonState = input->isLeftMouseButtonDown();

    tooltip = std::make_unique<Tooltip>();
    dialogKeys = std::make_unique<DialogKeys>();
    service<ParticleService>().createParticleEngine(root, PARTICLE_COUNT);
    service<ConsoleService>().createConsolePrompt(this);

    createDebugOverlay();

    mouseCursor = std::make_unique<MouseCursor>();
    updateFramerateTimer = std::make_unique<FramerateTimer>();
    drawFramerateTimer = std::make_unique<FramerateTimer>();

    brambleSteamworks = std::make_unique<BrambleSteamworks>();
    brambleSteamworks->init();
}

void Manager::readDisplaySettings()
{
    // Besides the mode, this resets the run flags and the fill request, so each reread after a
    // failed mode starts afresh. Windowed mode forces the depth to -1 whatever was saved.
    const DisplaySettings& settings = service<DisplaySettings>();
    width = settings.getWidth();
    height = settings.getHeight();
    depth = settings.getUseDepth();
    vsync = settings.getVSync();
    windowed = settings.getWindowed();
    title = settings.getWindowTitle();
    exiting = false;
    applicationActive = true;
    if (windowed)
        depth = -1;
    gameCenterAvailable = gameCenterAuthenticated = false;
    fillRequested = false;
    fillR = fillG = fillB = 0.0;
}

void Manager::openGameWindow()
{
    // On failure, the default resolution is saved and read back, the engine window is recreated,
    // and creation is tried once more; the second result is only logged.
    if (window->createGameWindow(width, height, depth, windowed, title.c_str(), 0))
        return;
    DisplaySettings& settings = service<DisplaySettings>();
    settings.setDefaultResolution();
    settings.writeOptions();
    readDisplaySettings();
    writeDebugLine("Pre recreateKwindow");
    recreateKWindow();
    writeDebugLine("Assign static new static class window to member");
    // recreateKWindow replaces classWindow, so the member must be refreshed before use.
    window = classWindow;
    writeDebugLine("Post recreateKwindow");
    const bool created =
        window->createGameWindow(width, height, depth, windowed, title.c_str(), 0);
    writeDebugLine("Second createGameWindow success: " + boolToString(created));
}

Manager::~Manager()
{
    // Set first: from here addTransition deletes instead of queueing, and managerCallbackFunc
    // ignores events.
    tearingDown = true;

    brambleSteamworks.reset();
    delete classKGraphic;
    classKGraphic = nullptr;
    writeDebugLine("Delete root");
    delete root;
    root = nullptr;
    writeDebugLine("Delete tooltip");
    tooltip.reset();
    writeDebugLine("Delete timer");
    Timer::deleteInstance();
    writeDebugLine("Delete particleEngine");
    service<ParticleService>().deleteParticleEngine();
    writeDebugLine("Delete consolePrompt");
    service<ConsoleService>().deleteConsolePrompt();
    destroyDebugOverlay();
    writeDebugLine("Delete mouseCursor");
    mouseCursor.reset();
    writeDebugLine("Delete framerate timers");
    updateFramerateTimer.reset();
    drawFramerateTimer.reset();
    // Transitions queued but never attached are owned here and deleted.
    for (auto& pending : transitionQueue)
        delete pending.first;
    transitionQueue.clear();
    writeDebugLine("Delete Fonts Instance");
    Fonts::deleteInstance();
    writeDebugLine("Delete Languages Instance");
    Languages::deleteInstance();
    // Textures go while their renderer still exists: the image maps and the shapes'
    // drawing surface are released before the engine window.
    writeDebugLine("Delete ImageMaps");
    ImageMaps::deleteInstance();
    writeDebugLine("Delete Shapes");
    Shapes::deleteInstance();
    writeDebugLine("Delete window");
    delete window;
    window = nullptr;
    // Cleared so that a later constructor makes a new engine window.
    classWindow = nullptr;
    writeDebugLine("Delete MultiTouchTracker");
    MultiTouchTracker::deleteInstance();
    writeDebugLine("Delete AnimationDefs");
    AnimationDefs::deleteInstance();
    writeDebugLine("Delete EggTimers");
    EggTimers::deleteInstance();
    writeDebugLine("Delete StringTable");
    StringTable::deleteInstance();
    writeDebugLine("Delete Input");
    Input::deleteInstance();
    SlowDeviceTracker::deleteInstance();
    DebugFile::deleteInstance();
    Pathnames::deleteInstance();
}

void Manager::update()
{
    // Order matters. Input is read before the mouse messages, queued transitions attach before the
    // tree updates, and follow runs after the tree so it sees dialogs that opened or closed this
    // update.
    gameUpdatedThisFrame = false;
    brambleSteamworks->update();
    service<AdvertService>().updateSplashAds();
    Timer::instance()->update();
    service<CheatService>().updateCheats();
    Input* input = Input::instance();
    input->update();
    updateFramerateTimer->countFrame();
    updateFramerateTimer->update();
    drawFramerateTimer->update();
    // A fill request lasts one frame; draw honours it only if setFillBack was called during this
    // update.
    fillRequested = false;
    // The cursor is reset to an opaque arrow each update; anything wanting another must set it
    // after this point.
    mouseCursor->setCursorType(MouseCursor::ARROW);
    mouseCursor->setOpacity(1.0f);
    EggTimers::instance()->update();

    // Transitions queued by addTransition are attached at this fixed point, before the tooltip and
    // the tree update.
    while (!transitionQueue.empty()) {
        const std::pair<Transition*, Window*> pending = transitionQueue.front();
        transitionQueue.pop_front();
        pending.second->setTransition(pending.first);
    }

    tooltip->update();
    service<ParticleService>().updateParticleEngine();

    // Without focus the stored mouse state is left as it was, and no mouse messages are sent.
    if (appHasFocus()) {
        const int x = input->getMouseX();
        const int y = input->getMouseY();
        mouseCursor->setPos(x, y);
        mouseCursor->update();
        sendMouseMessages(x, y, input->isLeftMouseButtonDown());
    }

    updateFrameRateLabels();
    updateDebugInfoBox();
    root->update();
    // buttonState was just set by sendMouseMessages, so pressed is true only on the update the
    // left button went down.
    dialogKeys->follow(*root, buttonState && !previousButtonState);
    service<ConsoleService>().updateConsolePrompt();
    MusicService& music = service<MusicService>();
    music.updateIntroLoop(Timer::dt);
    music.updateMusicSystem(Timer::dt);

    // Stored after follow, so the next update compares against this one.
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    previousButtonState = buttonState;
    gameUpdatedLastFrame = gameUpdatedThisFrame;
    service<FrameHook>().updateControllerLast();
}

void Manager::sendMouseMessages(int x, int y, bool buttonDown)
{
    mouseX = x;
    mouseY = y;
    buttonState = buttonDown;
    const bool inside = contains(x, y);
    const bool wasInside = contains(previousMouseX, previousMouseY);

    // A press is sent only when it starts inside the screen. A release goes to the root only if it
    // took the press, as inside or outside by where the pointer is now.
    if (buttonState && !previousButtonState && inside)
        root->messageMousePressed(x, y, LEFT_BUTTON);
    if (!buttonState && previousButtonState && root->isMouseDownIn()) {
        if (inside)
            root->messageMouseReleased(x, y, LEFT_BUTTON);
        else
            root->messageMouseReleasedOut(x, y, LEFT_BUTTON);
    }
    const bool moved = x != previousMouseX || y != previousMouseY;
    // While the button is held, drags go only to a root that took the press; with the button up,
    // moves are sent only inside.
    if (buttonState) {
        if (root->isMouseDownIn())
            root->messageMouseDrag(x, y, LEFT_BUTTON, moved);
    } else if (inside) {
        root->messageMouseMove(x, y, 0, moved);
    }
    // Enter and exit come from comparing the two positions. Example: moving from (-1, 5) to (0, 5)
    // on an 800-wide screen sends enter.
    if (inside && !wasInside)
        root->messageMouseEnter(x, y, buttonState ? 1 : 0);
    if (!inside && wasInside)
        root->messageMouseExit(x, y, buttonState ? 1 : 0);
}

void Manager::beginBatchDraws()
{
    if (classWindow)
        classWindow->beginBatchDraws();
}

void Manager::endBatchDraws()
{
    // While draw holds the frame batch, calls from inside drawing do nothing; draw's own call
    // after clearing the flag closes the batch.
    if (classWindow && !frameBatchHeld)
        classWindow->endBatchDraws();
}

void Manager::draw()
{
    drawFramerateTimer->countFrame();
    // A fill requested during this update sets the clear colour and world view before anything is
    // drawn.
    if (fillRequested) {
        window->setClearColor(static_cast<float>(fillR), static_cast<float>(fillG),
                              static_cast<float>(fillB), 1.0f);
        window->setWorldView(0, 0, 0, 1, true);
    }
    beginBatchDraws();
    frameBatchHeld = true;
    root->draw();
    service<ParticleService>().drawParticleEngine();
    tooltip->draw();
    mouseCursor->draw();
    // Drawn late so that only the console lies over the frame.
    drawSafeAreaFrame();
    service<ConsoleService>().drawConsolePrompt();
    frameBatchHeld = false;
    endBatchDraws();
}

void Manager::drawSafeAreaFrame()
{
    const int mode = service<CheatService>().getSafeAreaFrameMode();
    if (mode == 0)
        return;
    // Example: a 1024 x 768 window gives x1 = 112 and y1 = 84. The dark border then covers
    // everything outside (112, 84) to (912, 684).
    const int x1 = (width - SAFE_AREA_WIDTH) / 2;
    const int y1 = (height - SAFE_AREA_HEIGHT) / 2;
    // Any mode other than 0 and 2 is translucent.
    const double alpha = mode == SAFE_AREA_OPAQUE ? 1.0 : SAFE_AREA_TRANSLUCENT_ALPHA;
    Shapes::instance()->drawRectCutOut(nullptr, 0, 0, width, height, x1, y1, width - x1,
                                       height - y1, 0.0, 0.0, 0.0, alpha);
}

void Manager::run()
{
    // Each pass runs one update and one draw, then shows the back buffer, until the engine window
    // reports quit.
    while (!window->isQuit()) {
        window->processEvents();
        update();
        draw();
        window->flipBackBuffer(true);
    }
}

void Manager::exit()
{
    // Also makes managerCallbackFunc ignore further events.
    exiting = true;
    window->terminate();
}

void Manager::messageCallback(DEvent& e)
{
    // An open console takes every event; otherwise an open dialog does; only with neither does the
    // root get it.
    ConsoleService& console = service<ConsoleService>();
    if (console.getConsolePromptOpen())
        console.consoleMessageCallback(e);
    else if (!dialogKeys->deliver(*root, e))
        root->messageCallback(e);
}

void Manager::initRun()
{
    // Called once loading ends. The named top windows are looked up then, so they must already be
    // under the root; a missing one stays null.
    finishedLoading = true;
    service<LoadingGraphic>().deleteLoadingGraphic();
    gameWindow = root->getChild("gamewindow");
    logoScreens = root->getChild("logoscreens");
    optionsWindow = root->getChild("optionswindow");
}

void Manager::addWindow(Window* w) { root->addWindow(w); }
void Manager::removeWindow(Window* w) { root->removeWindow(w); }
void Manager::moveChildToTopMes(Window* w) { root->moveChildToTopMes(w); }
void Manager::moveChildToTopMes(const std::string& name) { root->moveChildToTopMes(name); }
Window* Manager::getChild(const std::string& name) const { return root->getChild(name); }
ParticleEngine* Manager::getParticleEngine() const
{
    return service<ParticleService>().getParticleEngine();
}

ConsolePrompt* Manager::getConsolePrompt() const
{
    return service<ConsoleService>().getConsolePrompt();
}

bool Manager::getConsolePromptOpen() const
{
    return service<ConsoleService>().getConsolePromptOpen();
}

void Manager::setConsolePromptOpen(bool open)
{
    service<ConsoleService>().setConsolePromptOpen(open);
}

void Manager::setWindowed(bool isWindowed)
{
    // Toggles the engine only on a change, so repeated calls with the same value do nothing.
    if (isWindowed == windowed)
        return;
    windowed = isWindowed;
    window->toggleFullScreen(!isWindowed);
}

double Manager::pixToVirtX(int x) const
{
    // Example: x = 400 with width 800 gives 0.5; a zero width gives 0 rather than a division by
    // zero.
    return width == 0 ? 0.0 : static_cast<double>(x) / width;
}

double Manager::pixToVirtY(int y) const
{
    return height == 0 ? 0.0 : static_cast<double>(y) / height;
}

// Half-open: x = width lies outside.
bool Manager::contains(int x, int y) const { return 0 <= x && x < width && 0 <= y && y < height; }
int Manager::screenToSpriteX(int x) const { return root->screenToSpriteX(x); }
int Manager::screenToSpriteY(int y) const { return root->screenToSpriteY(y); }

void Manager::addTransition(Transition* t, Window* w)
{
    // Takes ownership of t. It is deleted when there is no window or the manager is being torn
    // down; otherwise it is queued until the next update attaches it.
    if (t == nullptr)
        return;
    if (w == nullptr || tearingDown) {
        delete t;
        return;
    }
    transitionQueue.emplace_back(t, w);
}

void Manager::setFillBack(double r, double g, double b)
{
    // Lasts only until the next update resets the request.
    fillRequested = true;
    fillR = r;
    fillG = g;
    fillB = b;
}

void Manager::setFillBack() { setFillBack(defaultBackR, defaultBackG, defaultBackB); }

void Manager::fill(double r, double g, double b)
{
    // Applies at once, unlike setFillBack, which waits for draw.
    window->setClearColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                          1.0f);
    window->setWorldView(0, 0, 0, 1, true);
}

void Manager::pauseIfInGameWindow()
{
    if (gameWindow != nullptr && gameWindow->isVisible())
        service<FrameHook>().pauseGameWindow(gameWindow);
}

void Manager::determineHardwareSpeed()
{
    DisplaySettings& settings = service<DisplaySettings>();
    // On the first run (the count includes this one) high detail is switched on; later runs keep
    // the saved setting.
    if (settings.getNumRuns() <= 1)
        settings.setHighDetail(true);
}

void Manager::setAndroidEffectsBasedOnDeviceSpeed()
{
    // Sets high detail whatever the device.
    service<DisplaySettings>().setHighDetail(true);
}

void Manager::moreGamesButtonPressed() { KMiscTools::launchURL(MORE_GAMES_URL, true); }

int Manager::getDialogStyle(int index) const
{
    // An out-of-range index, such as -1 or one past the table, gives 0.
    return index >= 0 && index < static_cast<int>(std::size(dialogStyle)) ? dialogStyle[index] : 0;
}

bool managerCallbackFuncPTK(KEvent* event)
{
    DEvent e(event);
    managerCallbackFunc(e);
    // Every engine event is reported as handled.
    return true;
}

void managerCallbackFunc(DEvent& e)
{
    // Checked first, so an event arriving with no manager does not build one through instance().
    if (!Manager::instanceExists())
        return;
    Manager* manager = Manager::instance();
    if (manager->isExiting() || manager->isTearingDown())
        return;

    Input* input = Input::instance();
    // Buttons 1, 2 and 3 are recorded in Input as left, right and middle before routing; other
    // buttons are not recorded.
    if (e.type == DEvent::TYPE_MOUSE_UP || e.type == DEvent::TYPE_MOUSE_DOWN) {
        const bool down = e.type == DEvent::TYPE_MOUSE_DOWN;
        switch (e.button) {
        case 1:
            down ? input->messageLeftMouseDown() : input->messageLeftMouseUp();
            break;
        case 2:
            down ? input->messageRightMouseDown() : input->messageRightMouseUp();
            break;
        case 3:
            down ? input->messageMiddleMouseDown() : input->messageMiddleMouseUp();
            break;
        default:
            break;
        }
    }
    // Pressing 1 with Tab held toggles the frame-rate display; the event is still routed as usual.
    if (e.type == DEvent::TYPE_KEY_DOWN && e.key == Input::KEY_1 && input->isDown(Input::KEY_TAB))
        manager->toggleShowFramerate();
    manager->messageCallback(e);
    // The game's hook sees every event after the manager, whoever took it.
    service<FrameHook>().gameEventHook(e);
}

void localPlayerAuthenticatedCallback(std::string) {}

void localPlayerFailedAuthenticated()
{
    // The manager is only updated if it exists; the failure is logged either way.
    if (Manager::instanceExists())
        Manager::instance()->setGameCenterAuthenticated(false);
    debugOutput("failed authentication");
}

} // namespace DOZE

#ifndef DOZE_MANAGER_H
#define DOZE_MANAGER_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

class KGraphic;
class KWindow;
struct KEvent;
class ParticleEngine;

namespace DOZE {

class BrambleSteamworks;
class ConsolePrompt;
class DEvent;
class DialogKeys;
class FramerateTimer;
class Label;
class LoadProgress;
class MouseCursor;
class TextBox;
class TextButton;
class Tooltip;
class Transition;
class Window;

// The GUI manager: owns the engine window and the root window, keeps the screen size and
// the polled mouse, turns engine events into GUI events, applies queued transitions and
// runs the per-frame update and draw of everything on screen. Singleton.
//
// The manager reaches higher layers through the services their owners install (see
// dozeservice.h: DisplaySettings, FrameHook, MusicService, AdvertService, CheatService,
// ConsoleService, ParticleService, EatenTotals, LoadingGraphic); each has a neutral default.
//
// Start-up: install the services, set the class-wide values, call createKWindow, then
// instance() opens the game window. Screens are added with addWindow and initRun ends the
// loading bar. deleteInstance tears down the GUI singletons too.
class Manager {
public:
    // --- Class-wide values; they exist before the singleton ---
    static Manager* pinstance;
    // Engine window made before the singleton; taken over by the constructor.
    static KWindow* classWindow;
    // Drawing surface of the loading bar.
    static KGraphic* classKGraphic;
    static bool forceOpenGL, forceDirect3D, forceMetal;
    static bool useMipmaps;
    static bool usingDirectX;
    static bool finishedLoading;
    static int loadedChunks;
    // When the loading bar was last drawn (KMiscTools milliseconds; 0 before the first).
    static uint64_t loadBarDrawnMs;
    static double defaultBackR, defaultBackG, defaultBackB;
    static double defaultOverlayR, defaultOverlayG, defaultOverlayB;
    static float textColourR, textColourG, textColourB, textColourA;
    static float textShadowColourR, textShadowColourG, textShadowColourB, textShadowColourA;
    static float buttonTextColourR, buttonTextColourG, buttonTextColourB, buttonTextColourA;
    static float buttonTextShadowColourR, buttonTextShadowColourG, buttonTextShadowColourB,
        buttonTextShadowColourA;
    static float titleColourR, titleColourG, titleColourB, titleColourA;
    static float titleShadowColourR, titleShadowColourG, titleShadowColourB, titleShadowColourA;
    // Sprite units to physics units and back.
    static double spriteToBox2dMult, box2dToSpriteMult;
    static int physicalWidthPixels, physicalHeightPixels;
    static double averagePhysicalDimPixels;
    static int pixelsPerInch;
    static int safeAreaInsetLeft, safeAreaInsetTop, safeAreaInsetRight, safeAreaInsetBottom;
    static bool safeAreaInsetsSet;
    static double actualToRenderMult;
    static bool actualToRenderMultSet;
    static bool fillUnknownBackground;
    static bool isIPodIPhone35, isIPodIPhone40orAbove, isIPad;
    static bool is0_5DeviceByWindowSize, is2_0DeviceByWindowSize;

    // Loading-bar geometry: 17 steps fill a 750 x 20 frame 20 pixels above the bottom.
    static constexpr int LOAD_BAR_STEPS = 17;
    static constexpr int LOAD_BAR_HALF_WIDTH = 375;
    static constexpr int LOAD_BAR_FILL_WIDTH = 748;
    // Steps closer together than a frame add to the bar without drawing it: a screen shows
    // no more, and a present may wait for the display.
    static constexpr uint64_t LOAD_BAR_FRAME_MS = 16;

    // --- Class-wide operations ---
    // The steps of vazizInit before the game's start-up: logs the command line, seeds the
    // C random generator, reads the switches "-verbose", "-opengl", "-direct3d", "-metal"
    // (found anywhere in the text; a later one in that order wins) and "-nomipmaps",
    // chooses the renderer and turns off XML white-space condensing. Returns the renderer
    // kind handed to the engine: 0 the OpenGL driver, 2 the platform default.
    static int applyCommandLine(const std::string& commandLine);
    // Whether the switch (such as "-verbose") appears anywhere in the command line.
    static bool hasSwitch(const std::string& commandLine, const char* name);
    static Manager* instance();
    static bool instanceExists() { return pinstance != nullptr; }
    static void deleteInstance();
    static void createKWindow();
    // Deletes classWindow, if any, and makes a new one.
    static void recreateKWindow();
    // Layers draw their pictures between the two, so that pictures of one texture that do
    // not overlap those drawn between them go out together; the end sends what is held back
    // (called before overlays and direct drawing). The manager's draw holds one batch over
    // its whole frame: an end within it sends nothing, so that the HUD's and the cursor's
    // pictures join the runs of their texture too (the queue keeps overlapping pictures in
    // order, and any other drawing sends the runs first).
    static void beginBatchDraws();
    static void endBatchDraws();
    static bool getUsingDirectX() { return usingDirectX; }
    // The running manager's screen size, or before it exists the saved display size.
    static int currentScreenWidth();
    static int currentScreenHeight();
    // True when no manager exists, else whether the engine window has focus.
    static bool appHasFocus();
    // Height is the smaller of a and b, width the larger.
    static void setPhysicalDimensions(int a, int b, int ppi);
    static double getPhysicalWidthInches();
    static double getPhysicalHeightInches();
    static double getAveragePhysicalDimInches();
    static double getPhysicalDiameterInches();
    static double getPhysicalAreaSquareInches();
    static int getPixelsPerInch() { return pixelsPerInch; }
    static void setSafeAreaInsets(int left, int top, int right, int bottom);
    static int getSafeAreaInsetLeft() { return safeAreaInsetLeft; }
    static int getSafeAreaInsetTop() { return safeAreaInsetTop; }
    static int getSafeAreaInsetRight() { return safeAreaInsetRight; }
    static int getSafeAreaInsetBottom() { return safeAreaInsetBottom; }
    // Insets scaled to render pixels.
    static int getSafeAreaInsetLeftRender();
    static int getSafeAreaInsetTopRender();
    static int getSafeAreaInsetRightRender();
    static int getSafeAreaInsetBottomRender();
    // Render inset plus 10, at least 10 pixels.
    static int getInGameSafeLeft();
    static int getInGameSafeTop();
    static int getInGameSafeRight();
    static int getInGameSafeBottom();
    static void setActualToRenderMult(double mult);
    static double getActualToRenderMult() { return actualToRenderMult; }
    // One more step of the start-up loading bar, drawn and presented at once; nothing
    // after initRun.
    static void drawLoadBar();
    // drawLoadBar as a LoadProgress, for the start-up to install.
    static LoadProgress& loadBar();
    // Unused benchmark, kept out of this build.
    static void drawFontColourSpeedTest() {}

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    KWindow* getWindow() const { return window; }
    // The per-frame update and draw.
    void update();
    void draw();
    // Stand-alone loop of update, draw and present until the engine window quits.
    void run();
    // Events are ignored from now on; the engine loop ends.
    void exit();
    bool isExiting() const { return exiting; }
    // True while the destructor runs: nothing may be queued any more.
    bool isTearingDown() const { return tearingDown; }
    bool isApplicationActive() const { return applicationActive; }
    // To the console when it is open, else to the topmost open dialog alone (DialogKeys),
    // else down the window tree.
    void messageCallback(DEvent& e);
    // Ends loading and caches the screens "gamewindow", "logoscreens", "optionswindow".
    void initRun();
    void addWindow(Window* w);
    void removeWindow(Window* w);
    void moveChildToTopMes(Window* w);
    void moveChildToTopMes(const std::string& name);
    // A direct child of the root, or null.
    Window* getChild(const std::string& name) const;
    Window* getRoot() const { return root; }
    Window* getGameWindow() const { return gameWindow; }
    Window* getLogoScreens() const { return logoScreens; }
    Window* getOptionsWindow() const { return optionsWindow; }
    Tooltip* getTooltip() const { return tooltip.get(); }
    ParticleEngine* getParticleEngine() const;
    ConsolePrompt* getConsolePrompt() const;
    MouseCursor* getMouseCursor() const { return mouseCursor.get(); }
    BrambleSteamworks* getBrambleSteamworks() const { return brambleSteamworks.get(); }
    TextBox* getDebugInfoBox() const { return debugInfoBox; }
    TextButton* getOkButton() const { return okButton; }
    TextButton* getYesButton() const { return yesButton; }
    TextButton* getNoButton() const { return noButton; }
    Label* getUpdateFrameRateLabel() const { return updateFrameRateLabel; }
    Label* getDrawFrameRateLabel() const { return drawFrameRateLabel; }
    bool getConsolePromptOpen() const;
    void setConsolePromptOpen(bool open);
    // Shows both frame-rate labels when hidden, else hides both.
    void toggleShowFramerate();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getDepth() const { return depth; }
    bool getWindowed() const { return windowed; }
    void setWindowed(bool isWindowed);
    double pixToVirtX(int x) const;
    double pixToVirtY(int y) const;
    bool contains(int x, int y) const;
    // Mouse as read by the last update, window pixels; the left button.
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }
    bool getMouseButtonState() const { return buttonState; }
    int getMouseDeltaX() const { return mouseX - previousMouseX; }
    int getMouseDeltaY() const { return mouseY - previousMouseY; }
    int screenToSpriteX(int x) const;
    int screenToSpriteY(int y) const;

    // Queues the pair; applied at the start of the next update, in the order added.
    // Takes ownership of t.
    void addTransition(Transition* t, Window* w);
    int getNumQueuedTransitions() const { return static_cast<int>(transitionQueue.size()); }
    // Clears this frame's draw to the colour (the default background without arguments).
    void setFillBack(double r, double g, double b);
    void setFillBack();
    // Clears the screen at once.
    void fill(double r, double g, double b);
    double getDefaultBackR() const { return defaultBackR; }
    double getDefaultBackG() const { return defaultBackG; }
    double getDefaultBackB() const { return defaultBackB; }
    void notifyGameWasUpdated() { gameUpdatedThisFrame = true; }
    bool getGameWasUpdatedLastFrame() const { return gameUpdatedLastFrame; }
    void pauseIfInGameWindow();
    void setInTwoPlayerScreen(bool inTwoPlayer) { inTwoPlayerScreen = inTwoPlayer; }
    bool getInTwoPlayerScreen() const { return inTwoPlayerScreen; }
    void determineHardwareSpeed();
    void setAndroidEffectsBasedOnDeviceSpeed();
    void setupGameCenter() {}
    void setIdleTimerDisabled(bool) {}
    void updateIdleTimerDisabled() {}
    bool getGameCenterAvailable() const { return gameCenterAvailable; }
    bool getGameCenterAuthenticated() const { return gameCenterAuthenticated; }
    void setGameCenterAuthenticated(bool authenticated)
    {
        gameCenterAuthenticated = authenticated;
    }
    void moreGamesButtonPressed();
    // Height in pixels of the band by which a decorated dialog is dragged.
    int getDialogDragBandHeight() const { return dialogStyle[5]; }
    int getDialogStyle(int index) const;

    // The mouse checks of one update for a polled position and left button: press,
    // release, drag or move, enter and exit, sent to the root in screen pixels.
    void sendMouseMessages(int x, int y, bool buttonDown);

private:
    Manager();
    ~Manager();
    void readDisplaySettings();
    void openGameWindow();
    void createDebugOverlay();
    void destroyDebugOverlay();
    void updateFrameRateLabels();
    void updateDebugInfoBox();
    void drawSafeAreaFrame();

    // While the manager's draw holds the frame's batch open.
    static bool frameBatchHeld;

    KWindow* window = nullptr;
    Window* root = nullptr;
    Window* gameWindow = nullptr;
    Window* logoScreens = nullptr;
    Window* optionsWindow = nullptr;
    int previousMouseX = 0, previousMouseY = 0;
    int mouseX = 0, mouseY = 0;
    bool previousButtonState = false, buttonState = false;
    int width = 0, height = 0, depth = -1;
    bool vsync = false;
    bool windowed = true;
    std::string title;
    bool gameCenterAvailable = false, gameCenterAuthenticated = false;
    bool fillRequested = false;
    double fillR = 0.0, fillG = 0.0, fillB = 0.0;
    bool exiting = false;
    bool tearingDown = false;
    bool applicationActive = true;
    bool gameUpdatedThisFrame = false, gameUpdatedLastFrame = false;
    Label* updateFrameRateLabel = nullptr;
    Label* drawFrameRateLabel = nullptr;
    TextBox* debugInfoBox = nullptr;
    TextButton* okButton = nullptr;
    TextButton* yesButton = nullptr;
    TextButton* noButton = nullptr;
    std::unique_ptr<MouseCursor> mouseCursor;
    std::unique_ptr<FramerateTimer> updateFramerateTimer;
    std::unique_ptr<FramerateTimer> drawFramerateTimer;
    std::unique_ptr<BrambleSteamworks> brambleSteamworks;
    std::unique_ptr<Tooltip> tooltip;
    std::unique_ptr<DialogKeys> dialogKeys;
    std::deque<std::pair<Transition*, Window*>> transitionQueue;
    bool inTwoPlayerScreen = false;
    int dialogStyle[9] = {26, 26, 30, 26, 26, 30, 4, 2, 25};
};

// The engine window's event callback: wraps the engine event and passes it on.
bool managerCallbackFuncPTK(KEvent* event);
// Input state, Tab + 1, then the console or the window tree, then the game's hook.
void managerCallbackFunc(DEvent& e);
void localPlayerAuthenticatedCallback(std::string);
void localPlayerFailedAuthenticated();

} // namespace DOZE

#endif

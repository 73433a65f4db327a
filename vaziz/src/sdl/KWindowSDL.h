#ifndef KWINDOWSDL_H
#define KWINDOWSDL_H

#include "KLetterbox.h"
#include "KScaleScratch.h"
#include "KSDL_Mat3.h"
#include "KWindow.h"

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

// The engine window on the SDL2 renderer. Owns the SDL window and renderer and opens the
// mixer; the game window also sets up and tears down the drawing, input and tool services.
//
// The game always draws in the size given to createGameWindow (the renderer's logical
// size). Where the window has another size (a full screen whose mode the display cannot
// switch to, a window resized by its manager) the picture is scaled to fit, centred, with
// black bars; the pointer follows the same mapping (gameLetterbox).
class KWindowSDL : public KWindow {
public:
    // The creator sets both before createGameWindow: whether a vsync choice was made, and
    // the choice.
    static bool sdlVSyncSet;
    static bool sdlVSyncOn;

    KWindowSDL() = default;
    ~KWindowSDL() override;

    // A throw-away window (acceleration test) leaves the engine services alone.
    void setTestWindow(bool test) { testWindow = test; }

    // Raw SDL access for the engine's own drawing code; null before createGameWindow.
    SDL_Window* getSDLWindow() const { return sdlWindow; }
    SDL_Renderer* getSDLRenderer() const { return sdlRenderer; }
    // The world view through which drawing maps its points.
    const KSDL_Mat3& getWorldView() const { return worldView; }
    // Where the game's picture lies in the window, in window coordinates (those of SDL's
    // pointer); the identity before createGameWindow.
    KLetterbox gameLetterbox() const;
    // The frame as the next present shows it: what is queued drawn, the letterbox's bars
    // black. flipBackBuffer does it first; a caller may read the frame back after it.
    void finishFrame();

    void setIdleTimerDisabled(bool disabled) override;
    void setFixedAspectRatio(bool fixed) override;
    void setRequirements(long, unsigned long, long) override;

    long getDesktopWidth() override;
    long getDesktopHeight() override;
    long getDesktopDisplayFrequency() override;
    bool checkWindowedMode(long width, long height) override;

    bool createGameWindow(long width, long height, long depth, bool windowed, const char* title,
                          long flags = 0) override;

    void set2xTextures(bool on) override;
    bool get2xTextures() override;
    void setWindowToActualScale(float scale) override;
    float getWindowToActualScale() override;

    bool toggleFullScreen(bool fullScreen) override;
    void setTitle(const char* title) override;
    void setGamma(float gamma) override;
    void setOrientation(long orientation) override;
    void enableMultiTouch(bool enable) override;

    bool isQuit() override;
    void setQuit(bool quit) override;
    void terminate() override;
    bool hasFocus() override;
    bool getAccelerationCap() override;
    bool isWidescreenAvailable() override;
    void minimize() override;
    void restore() override;

    long getWindowWidth() override;
    long getWindowHeight() override;
    long getActualWindowWidth() override;
    long getActualWindowHeight() override;
    long getWindowDepth() override;
    long getVidMem() override;
    long getAvailVidMem() override;
    void getAdapterName(char* out, long size) override;
    bool getMaxTextureSize(long& width, long& height) override;
    bool getRectangleTexCap() override;
    void setRectangleTexCap(bool) override;

    void setMaxFrameRate(long framesPerSecond) override;
    void setMainLoopVars(bool timed, int frameTime, int maxUpdatesSinceDraw) override;
    bool getTimedMainLoop() override;
    int getTimedMainLoopFrameTime() override;
    int getTimedMainLoopMaxUpdatesSinceDraw() override;
    void resetFrameTime() override;
    double getFrameTime() override;

    void setClearColor(float r, float g, float b, float a) override;
    void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
    void setDefaultWorldView() override;
    void setWorldMatrix(KMatrix* matrix) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;

    void begin3d(bool, bool, KWindow3dCulling) override;
    void set3dMatrix(long, KMatrix*) override;
    void set3dAmbientLight(float, float, float, float) override;
    void set3dLight(long, KWindow3dLight*) override;
    void set3dMatColor(float, float, float, float) override;
    void end3d() override;

    void processEvents() override;
    void processQuitEvents() override;
    void flipBackBuffer(bool waitForBackBuffer = false) override;
    void beginBatchDraws() override;
    void endBatchDraws() override;
    void setPTKCallBack(KEventCallback callback) override;
    void setQuitCallBack(KQuitCallback callback) override;

    void displayMouse(bool display) override;
    bool canDisplayMouse() override;
    bool saveBackBuffer(const char* path, long format, long width, long height) override;
    void setPixelShader(KPixelShader* shader) override;
    void setPixelShaderParam(long index, float* values) override;
    void enumerateDisplays(KDisplayCallback callback) override;
    bool isTouchscreen() override;
    void simulateTouchscreen(bool simulate) override;
    void forceWindowed() override;
    float getScreenScale() override;

    void setupSafeAreaInsets(int, int);
    void setSafeAreaInsetsPixels(float, float, float, float);
    void checkWideScreen(long, long, long&, long&);

private:
    // Turns one SDL event into KEvent records for the callback (or a quit request).
    void dispatchEvent(const SDL_Event& event);
    void callBack(KEvent& event) const;
    bool createRenderer();
    // SDL's full-screen flag for the game's size: a mode change when the display offers
    // that size, else the desktop as it is.
    uint32_t fullScreenFlag() const;
    // Paints the window outside the game's picture black.
    void blackenBars();

    bool testWindow = false;
    float windowToActualScale = 1.0f;
    long actualWidth = 0;
    long actualHeight = 0;
    long windowDepth = -1;
    bool widescreenAvailable = false;
    bool inFullScreen = false;
    bool forcedWindowed = false;
    long maxFrameRate = 0;
    double frameTime = 0;
    bool quitRequested = false;
    float currentGamma = 1.0f;
    float clearColor[4] = {0, 0, 0, 1};
    KEventCallback eventCallback = nullptr;
    KQuitCallback quitCallback = nullptr;
    std::string adapterName;
    int maxTextureSize = 0;
    bool accelerationTested = false;
    bool accelerationCapable = false;
    bool rectangleTextures = false;
    bool mouseShown = true;
    KPixelShader* pixelShader = nullptr;
    bool touchscreen = false;
    bool doubledTextures = false;
    bool timedLoop = false;
    int loopFrameTime = -1;
    int loopMaxUpdatesSinceDraw = -1;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    KScaleScratch scaleScratch;
    bool mixerOpened = false;
    long gameWidth = -1;
    long gameHeight = -1;
    KSDL_Mat3 worldView;
};

#endif

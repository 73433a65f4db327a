/*
 * Implements the engine window on SDL2. createGameWindow records the game size, makes the window
 * (desktop-sized for a desktop full screen), then an accelerated renderer with a software fallback
 * drawing at that logical size, then the mixer, and for a game window (not a test window) sets up
 * the graphics, batch, shader, input and tool services. Each frame, processEvents turns SDL events
 * into KEvent records for the callback, and flipBackBuffer flushes the draw queue, paints the
 * letterbox bars black and presents. The draw queue is flushed before anything that changes what
 * the renderer draws onto: clears, clip changes and presents. The destructor undoes setup in
 * reverse, freeing textures while their renderer still exists. Many platform features are only
 * logged as stubs or stored.
 */
#include "KWindowSDL.h"

#include "KBatchSDL.h"
#include "KColourByte.h"
#include "KCornerRect.h"
#include "KDrawQueue.h"
#include "KGraphicSDL.h"
#include "KInput.h"
#include "KLog.h"
#include "KMatrix.h"
#include "KMiscTools.h"
#include "KPixelShaderSDL.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

namespace {

// Degrees to radians (pi / 180); setWorldView takes its angle in degrees.
constexpr float DEG_TO_RAD = 0.0174533f;
// Extra height a windowed mode needs on the desktop (title bar).
constexpr long WINDOW_FRAME_HEIGHT = 30;

// What the desktop queries answer when SDL cannot read the mode.
constexpr long FALLBACK_DESKTOP_WIDTH = 1920;
constexpr long FALLBACK_DESKTOP_HEIGHT = 1080;
constexpr long FALLBACK_DESKTOP_FREQUENCY = 60;

// Reads display 0's desktop mode; on failure it logs SDL's error and reports an assertion, and
// callers fall back to the fixed defaults below.
bool readDesktopMode(SDL_DisplayMode& mode)
{
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        return true;
    KLog::logMessage("SDL_GetDesktopDisplayMode failed: %s", SDL_GetError());
    KLog::reportAssertion("SDL_GetDesktopDisplayMode");
    return false;
}

// True when display 0 lists a mode of that size (at any depth or rate).
bool displayOffersSize(long width, long height)
{
    // A negative count from SDL (an error) skips the loop, so the size counts as not offered.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height)
            return true;
    }
    return false;
}

// SDL's left, middle and right buttons map directly; the side buttons and any other number become
// K_MOUSEBUTTON_OTHER.
EKMouseButton sdlToVazizMouseButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return K_MOUSEBUTTON_LEFT;
    case SDL_BUTTON_MIDDLE:
        return K_MOUSEBUTTON_MIDDLE;
    case SDL_BUTTON_RIGHT:
        return K_MOUSEBUTTON_RIGHT;
    default:
        return K_MOUSEBUTTON_OTHER;
    }
}

// Prefixes the class name, so the log shows e.g. "KWindowSDL::setTitle".
void logStub(const char* operation)
{
    KLog::logStub((std::string("KWindowSDL::") + operation).c_str());
}

} // namespace

// Shared by every KWindowSDL, including the throw-away probe that getAccelerationCap builds.
bool KWindowSDL::sdlVSyncSet = false;
bool KWindowSDL::sdlVSyncOn = false;

KWindowSDL::~KWindowSDL()
{
    // Closes any open draw batch before the services and renderer it draws through are torn down.
    KDrawQueue::end();
    if (!testWindow) {
        KInput::cleanup();
        KBatchSDL::cleanup();
        // Frees every picture's texture while the renderer that owns them still exists.
        KGraphicSDL::cleanup();
        // Leaves the tools with no pointer to a window that is about to be gone.
        KMiscTools::setKWindow(nullptr);
    }
    // Released before the renderer and window it was attached to in createRenderer.
    scaleScratch.release();
    // The renderer is destroyed before the window it belongs to.
    if (sdlRenderer)
        SDL_DestroyRenderer(sdlRenderer);
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    // Pairs this window's Mix_OpenAudio, so that a later window opens the device afresh.
    if (mixerOpened)
        Mix_CloseAudio();
    // A test window leaves SDL and the mixer library running, since the game window that built it
    // still uses them.
    if (!testWindow) {
        Mix_Quit();
        SDL_Quit();
    }
}

void KWindowSDL::setIdleTimerDisabled(bool)
{
    logStub("setIdleTimerDisabled");
}

void KWindowSDL::setFixedAspectRatio(bool)
{
    logStub("setFixedAspectRatio");
}

void KWindowSDL::setRequirements(long, unsigned long, long)
{
    logStub("setRequirements");
}

// Each desktop query reads the mode afresh; when SDL cannot read it the answers are 1920, 1080 and
// 60 Hz.
long KWindowSDL::getDesktopWidth()
{
    SDL_DisplayMode mode;
    return readDesktopMode(mode) ? mode.w : FALLBACK_DESKTOP_WIDTH;
}

long KWindowSDL::getDesktopHeight()
{
    SDL_DisplayMode mode;
    return readDesktopMode(mode) ? mode.h : FALLBACK_DESKTOP_HEIGHT;
}

long KWindowSDL::getDesktopDisplayFrequency()
{
    SDL_DisplayMode mode;
    return readDesktopMode(mode) ? mode.refresh_rate : FALLBACK_DESKTOP_FREQUENCY;
}

// Example: on a 1920×1080 desktop a 1920×1050 window fits (1050 + 30 = 1080) but 1920×1080 does
// not. When the mode cannot be read the answer is true.
bool KWindowSDL::checkWindowedMode(long width, long height)
{
    SDL_DisplayMode mode;
    if (!readDesktopMode(mode))
        return true;
    return mode.w >= width && mode.h >= height + WINDOW_FRAME_HEIGHT;
}

// Examples: a 1920×1080 game on a 1920×1080 desktop gets the desktop full screen, since no mode
// change is needed; a 1024×768 game on a display listing 1024×768 gets a real mode switch; a
// 1000×700 game the display does not list gets the desktop full screen, letterboxed.
uint32_t KWindowSDL::fullScreenFlag() const
{
    SDL_DisplayMode desktop;
    const bool desktopSize = readDesktopMode(desktop) && desktop.w == gameWidth && desktop.h == gameHeight;
    if (desktopSize || !displayOffersSize(gameWidth, gameHeight))
        return SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_WINDOW_FULLSCREEN;
}

// Returns false only when neither an accelerated nor a software renderer can be made; sdlRenderer
// then stays null, and every drawing method checks for that.
bool KWindowSDL::createRenderer()
{
    const Uint32 vsync = sdlVSyncOn ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL batches draws only when no driver was named, and the renderer switches name one:
    // without batching every picture is a draw call of its own.
    if (!SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1"))
        KLog::logMessage("failed to enable render batching");
    // The software renderer draws into the window's own surface. Left to itself, SDL presents
    // that surface through a second renderer where OpenGL exists, which on a software OpenGL
    // costs as much as drawing the frame; the display's own copy costs next to nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!sdlRenderer) {
        // Drivers without acceleration (dummy, offscreen) still have the software renderer.
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!sdlRenderer) {
        KLog::logMessage("Renderer could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    // Attached only once a renderer exists; the destructor releases it.
    scaleScratch.attachTo(sdlWindow);
    // The game draws in its own size whatever size the window gets.
    SDL_RenderSetLogicalSize(sdlRenderer, static_cast<int>(gameWidth), static_cast<int>(gameHeight));
    return true;
}

// The depth and flags arguments are ignored. Window and renderer failures are logged, not fatal:
// the services below are still set up, and the result tells only whether a renderer exists.
bool KWindowSDL::createGameWindow(long width, long height, long, bool windowed,
                                  const char* title, long)
{
    // Stored first: fullScreenFlag and createRenderer both read the game size.
    gameWidth = width;
    gameHeight = height;

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!windowed) {
        flags |= fullScreenFlag();
        inFullScreen = true;
    }

    // Reports when the creator never made a vsync choice, then goes on with sdlVSyncOn as it
    // stands, false by default.
    if (!sdlVSyncSet)
        KLog::reportAssertion("createGameWindow");
    if (!SDL_SetHint(SDL_HINT_RENDER_VSYNC, sdlVSyncOn ? "1" : "0"))
        KLog::logMessage(sdlVSyncOn ? "failed to enable vsync" : "failed to disable vsync");

    // A desktop full screen is made where it will be, at the desktop's size: without a window
    // manager nothing else would move or size it. It keeps that place until it leaves full
    // screen: a renderer that needs another kind of window (OpenGL) makes it anew at its
    // windowed place and size.
    SDL_Rect place{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(width),
                   static_cast<int>(height)};
    // The desktop flag includes SDL_WINDOW_FULLSCREEN's bit, so the whole flag is compared; a
    // plain mode-switch full screen does not match.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
        SDL_GetDisplayBounds(0, &place);
    sdlWindow = SDL_CreateWindow(title, place.x, place.y, place.w, place.h, flags);
    if (!sdlWindow)
        KLog::logMessage("Window could not be created! SDL_Error: %s\n", SDL_GetError());
    else if (createRenderer()) {
        // Opened only once a renderer exists: 44100 Hz, native 16-bit, stereo, 2048-sample chunks.
        // Success is recorded so the destructor closes it.
        mixerOpened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0;
        if (!mixerOpened)
            KLog::logMessage("SDL_mixer could not initialize! SDL_mixer Error: %s\n", SDL_GetError());
    }

    // The services get this window even when the renderer failed.
    if (!testWindow) {
        KGraphicSDL::setup(this);
        KBatchSDL::setup(this);
        KPixelShaderSDL::setup(this);
        KInput::initialize(this);
        KMiscTools::setKWindow(this);
    }
    return sdlRenderer != nullptr;
}

void KWindowSDL::set2xTextures(bool on)
{
    doubledTextures = on;
}

bool KWindowSDL::get2xTextures()
{
    return doubledTextures;
}

void KWindowSDL::setWindowToActualScale(float scale)
{
    windowToActualScale = scale;
}

float KWindowSDL::getWindowToActualScale()
{
    return windowToActualScale;
}

// Returns false when there is no window or SDL refuses the change; inFullScreen then keeps its old
// value.
bool KWindowSDL::toggleFullScreen(bool fullScreen)
{
    if (!sdlWindow)
        return false;
    const Uint32 flag = fullScreen ? fullScreenFlag() : 0;
    SDL_Rect desktop{};
    // As in createGameWindow, a desktop full screen is first moved and sized over display 0's
    // bounds, since nothing else would place it.
    if (flag == SDL_WINDOW_FULLSCREEN_DESKTOP && SDL_GetDisplayBounds(0, &desktop) == 0) {
        SDL_SetWindowPosition(sdlWindow, desktop.x, desktop.y);
        SDL_SetWindowSize(sdlWindow, desktop.w, desktop.h);
    }
    if (SDL_SetWindowFullscreen(sdlWindow, flag) != 0)
        return false;
    // Back in a window, it returns to the game's size, because a desktop full screen left it at
    // the desktop's size.
    if (!fullScreen) {
        // The game's size, centred on the display.
        SDL_SetWindowSize(sdlWindow, static_cast<int>(gameWidth), static_cast<int>(gameHeight));
        SDL_SetWindowPosition(sdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    inFullScreen = fullScreen;
    return true;
}

void KWindowSDL::setTitle(const char*)
{
    logStub("setTitle");
}

void KWindowSDL::setGamma(float gamma)
{
    currentGamma = gamma;
}

void KWindowSDL::setOrientation(long) {}

void KWindowSDL::enableMultiTouch(bool) {}

bool KWindowSDL::isQuit()
{
    return quitRequested;
}

void KWindowSDL::setQuit(bool quit)
{
    quitRequested = quit;
}

// Only requests the quit; the main loop has to see it through isQuit.
void KWindowSDL::terminate()
{
    logStub("terminate");
    setQuit(true);
}

bool KWindowSDL::hasFocus()
{
    // Focus is not tracked, so this is always true, and canDisplayMouse passes that on.
    return true;
}

// The first call builds an 800×600 test window, which makes its own window, renderer and mixer but
// leaves the engine services alone. It copies the probe's flag, and the probe's destructor closes
// what it opened when the block ends. Later calls answer from the cached flag.
bool KWindowSDL::getAccelerationCap()
{
    if (!accelerationTested) {
        KWindowSDL probe;
        probe.setTestWindow(true);
        probe.createGameWindow(800, 600, -1, true, "_vaziz_test_opengl_acceleration");
        accelerationCapable = probe.accelerationCapable;
        accelerationTested = true;
    }
    return accelerationCapable;
}

bool KWindowSDL::isWidescreenAvailable()
{
    return widescreenAvailable;
}

void KWindowSDL::minimize()
{
    logStub("minimize");
}

void KWindowSDL::restore()
{
    logStub("restore");
}

// The game's logical size as given to createGameWindow (-1 before it), not the window's size on
// screen.
long KWindowSDL::getWindowWidth()
{
    return gameWidth;
}

long KWindowSDL::getWindowHeight()
{
    return gameHeight;
}

long KWindowSDL::getActualWindowWidth()
{
    return actualWidth;
}

long KWindowSDL::getActualWindowHeight()
{
    return actualHeight;
}

long KWindowSDL::getWindowDepth()
{
    return windowDepth;
}

long KWindowSDL::getVidMem()
{
    return -1;
}

long KWindowSDL::getAvailVidMem()
{
    return 0;
}

// strncpy leaves the text unterminated when the name fills the buffer, so the last byte is forced
// to '\0'. For example, size 4 with a 10-character name yields 3 characters. A size of zero or
// less writes nothing.
void KWindowSDL::getAdapterName(char* out, long size)
{
    if (size <= 0)
        return;
    std::strncpy(out, adapterName.c_str(), static_cast<size_t>(size));
    out[size - 1] = '\0';
}

// Both sides get the one square limit, and the answer is always true.
bool KWindowSDL::getMaxTextureSize(long& width, long& height)
{
    width = maxTextureSize;
    height = maxTextureSize;
    return true;
}

bool KWindowSDL::getRectangleTexCap()
{
    return rectangleTextures;
}

void KWindowSDL::setRectangleTexCap(bool) {}

void KWindowSDL::setMaxFrameRate(long framesPerSecond)
{
    maxFrameRate = framesPerSecond;
}

void KWindowSDL::setMainLoopVars(bool timed, int frameTime, int maxUpdatesSinceDraw)
{
    timedLoop = timed;
    loopFrameTime = frameTime;
    loopMaxUpdatesSinceDraw = maxUpdatesSinceDraw;
}

bool KWindowSDL::getTimedMainLoop()
{
    return timedLoop;
}

int KWindowSDL::getTimedMainLoopFrameTime()
{
    return loopFrameTime;
}

int KWindowSDL::getTimedMainLoopMaxUpdatesSinceDraw()
{
    return loopMaxUpdatesSinceDraw;
}

void KWindowSDL::resetFrameTime()
{
    frameTime = 0;
}

double KWindowSDL::getFrameTime()
{
    return frameTime > 0 ? frameTime : 1000.0 / 60.0;
}

void KWindowSDL::setClearColor(float r, float g, float b, float a)
{
    clearColor[0] = r;
    clearColor[1] = g;
    clearColor[2] = b;
    clearColor[3] = a;
}

// Applies translation, then rotation (degrees turned to radians), then zoom, in that order.
void KWindowSDL::setWorldView(float x, float y, float angle, float zoom, bool clear)
{
    worldView.setTranslate(x, y);
    worldView.rotate(angle * DEG_TO_RAD);
    worldView.scale(zoom);
    // Queued draws are flushed first so they land before the clear wipes the target. Nothing is
    // cleared before a renderer exists.
    if (clear && sdlRenderer) {
        KDrawQueue::flush();
        SDL_SetRenderDrawColor(sdlRenderer, colourByte(clearColor[0]), colourByte(clearColor[1]),
                               colourByte(clearColor[2]), colourByte(clearColor[3]));
        SDL_RenderClear(sdlRenderer);
    }
}

void KWindowSDL::setDefaultWorldView()
{
    setWorldView(0, 0, 0, 1, false);
}

void KWindowSDL::setWorldMatrix(KMatrix* matrix)
{
    const float* m = matrix->m;
    // Takes the 2D part of a 4×4 matrix: indices 0, 1, 4 and 5 form the linear part and 12 and 13
    // the translation. The off-diagonal terms and the y translation change sign.
    worldView.setMatrix(m[0], -m[4], m[12], -m[1], m[5], -m[13]);
}

void KWindowSDL::setClipRect(bool enable, float x1, float y1, float x2, float y2)
{
    if (!sdlRenderer)
        return;
    // Queued draws are flushed first so they are clipped by the old rectangle, not the new one.
    KDrawQueue::flush();
    if (!enable) {
        SDL_RenderSetClipRect(sdlRenderer, nullptr);
        return;
    }
    SDL_Rect clip{};
    // Corners that are not numbers hold no pixel: the clip lies beyond every target.
    if (!rectBetweenCorners(x1, y1, x2, y2, clip))
        clip = {static_cast<int>(CORNER_REACH), static_cast<int>(CORNER_REACH), 1, 1};
    SDL_RenderSetClipRect(sdlRenderer, &clip);
}

void KWindowSDL::begin3d(bool, bool, KWindow3dCulling)
{
    logStub("begin3d");
}

void KWindowSDL::set3dMatrix(long, KMatrix*)
{
    logStub("set3dMatrix");
}

void KWindowSDL::set3dAmbientLight(float, float, float, float)
{
    logStub("set3dAmbientLight");
}

void KWindowSDL::set3dLight(long, KWindow3dLight*)
{
    logStub("set3dLight");
}

void KWindowSDL::set3dMatColor(float, float, float, float)
{
    logStub("set3dMatColor");
}

void KWindowSDL::end3d()
{
    logStub("end3d");
}

// Events are dropped when no callback is set.
void KWindowSDL::callBack(KEvent& event) const
{
    if (eventCallback)
        eventCallback(&event);
}

void KWindowSDL::dispatchEvent(const SDL_Event& sdlEvent)
{
    KEvent event;
    switch (sdlEvent.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode scancode = sdlEvent.key.keysym.scancode;
        const bool pressed = sdlEvent.type == SDL_KEYDOWN;
        // KInput is told first, so the callback's isPressed, and the Shift and Ctrl tests below,
        // see this key's new state.
        if (pressed)
            KInput::messageKeyPressed(scancode);
        else
            KInput::messageKeyReleased(scancode);
        bool valid = false;
        event.type = pressed ? K_EVENT_KEYDOWN : K_EVENT_KEYUP;
        event.scancode = scancode;
        event.key = KInput::getPTKKey(scancode);
        const EKeyboardLayout key = static_cast<EKeyboardLayout>(event.key);
        // The key event carries the unshifted character, sent whether or not it is valid.
        event.character = static_cast<unsigned char>(KInput::getCharacterFromPTKKey(key, false, valid));
        event.repeat = sdlEvent.key.repeat != 0;
        callBack(event);
        // A release stops here, since only a press can type text.
        if (!pressed)
            break;
        const bool shift = KInput::isPressed(K_VK_L_SHIFT) || KInput::isPressed(K_VK_R_SHIFT);
        const char character = KInput::getCharacterFromPTKKey(key, shift, valid);
        // With Ctrl or Alt held a key is a shortcut and types no text; control characters such
        // as backspace still go. Ctrl is read from the keys seen going down too, as Shift is.
        const bool shortcut = (sdlEvent.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0 ||
                              KInput::isPressed(K_VK_L_CONTROL) ||
                              KInput::isPressed(K_VK_R_CONTROL);
        // Example: Ctrl+C gives 'c', which is at least ' ' and a shortcut, so no character event
        // is sent. Ctrl+Backspace gives a control character below ' ', so it is still sent. Key
        // repeats type text too.
        if (valid && !(shortcut && static_cast<unsigned char>(character) >= ' ')) {
            event.type = K_EVENT_CHAR;
            event.character = static_cast<unsigned char>(character);
            callBack(event);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        event.type = K_EVENT_MOUSEMOVE;
        // Passed on as SDL reports them, in window coordinates.
        event.x = sdlEvent.motion.x;
        event.y = sdlEvent.motion.y;
        callBack(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.type = sdlEvent.type == SDL_MOUSEBUTTONDOWN ? K_EVENT_MOUSEDOWN : K_EVENT_MOUSEUP;
        event.x = sdlEvent.button.x;
        event.y = sdlEvent.button.y;
        event.button = sdlToVazizMouseButton(sdlEvent.button.button);
        callBack(event);
        break;
    case SDL_MOUSEWHEEL:
        event.type = K_EVENT_WHEEL;
        // Only vertical scrolling is passed on.
        event.wheel = static_cast<int16_t>(sdlEvent.wheel.y);
        callBack(event);
        break;
    case SDL_QUIT:
        // With no quit callback, a quit always goes through; a callback can refuse it by returning
        // false.
        if (quitCallback == nullptr || quitCallback())
            setQuit(true);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        // A controller plugged in or out only refreshes KInput's list; no KEvent is sent.
        KInput::updateConnectedGameControllers();
        break;
    default:
        break;
    }
}

void KWindowSDL::processEvents()
{
    SDL_Event event;
    // Drains the whole queue on each call.
    while (SDL_PollEvent(&event))
        dispatchEvent(event);
}

void KWindowSDL::processQuitEvents()
{
    SDL_PumpEvents();
    SDL_Event event;
    // Takes only SDL_QUIT events, leaving every other event queued for processEvents.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0)
        dispatchEvent(event);
}

void KWindowSDL::finishFrame()
{
    if (!sdlRenderer)
        return;
    KDrawQueue::flush();
    blackenBars();
}

void KWindowSDL::flipBackBuffer(bool)
{
    if (!sdlRenderer)
        return;
    finishFrame();
    SDL_RenderPresent(sdlRenderer);
    // The scaling scratch is told once the frame has been presented. The wait flag is ignored.
    scaleScratch.frameShown();
}

void KWindowSDL::beginBatchDraws() { KDrawQueue::begin(); }

void KWindowSDL::endBatchDraws() { KDrawQueue::end(); }

KLetterbox KWindowSDL::gameLetterbox() const
{
    // With no window, this fits the game size into itself, which is the identity.
    if (!sdlWindow)
        return KLetterbox::fit(gameWidth, gameHeight, gameWidth, gameHeight);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    return KLetterbox::fit(width, height, gameWidth, gameHeight);
}

void KWindowSDL::blackenBars()
{
    int outputWidth = 0;
    int outputHeight = 0;
    // Skipped while drawing into a texture target, or when the output size cannot be read.
    if (SDL_GetRenderTarget(sdlRenderer) || SDL_GetRendererOutputSize(sdlRenderer, &outputWidth, &outputHeight) != 0)
        return;
    const KLetterbox box = KLetterbox::fit(outputWidth, outputHeight, gameWidth, gameHeight);
    if (box.fillsArea())
        return;
    // Nothing draws on the bars, but a clear paints them and a new back buffer may hold
    // anything.
    const int right = box.getX() + box.getWidth();
    const int bottom = box.getY() + box.getHeight();
    // Top, bottom, left and right bars, in output pixels; they overlap at the corners. For
    // example, if fit gives a 1440×1080 box at x 240 in 1920×1080 output, the top and bottom bars
    // are empty and skipped, the left bar covers 0–240 and the right covers 1680–1920.
    const SDL_Rect bars[] = {
        {0, 0, outputWidth, box.getY()},
        {0, bottom, outputWidth, outputHeight - bottom},
        {0, 0, box.getX(), outputHeight},
        {right, 0, outputWidth - right, outputHeight},
    };
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(sdlRenderer, &r, &g, &b, &a);
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(sdlRenderer, &blendMode);
    const bool clipped = SDL_RenderIsClipEnabled(sdlRenderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(sdlRenderer, &clip);

    // The bars lie outside the logical picture: drawn in output pixels.
    SDL_RenderSetClipRect(sdlRenderer, nullptr);
    // A logical size of 0×0 turns SDL's scaling off. It is restored before the clip, because the
    // saved clip was read in logical coordinates.
    SDL_RenderSetLogicalSize(sdlRenderer, 0, 0);
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0)
            SDL_RenderFillRect(sdlRenderer, &bar);
    }
    SDL_RenderSetLogicalSize(sdlRenderer, static_cast<int>(gameWidth), static_cast<int>(gameHeight));

    SDL_SetRenderDrawColor(sdlRenderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(sdlRenderer, blendMode);
    SDL_RenderSetClipRect(sdlRenderer, clipped ? &clip : nullptr);
}

void KWindowSDL::setPTKCallBack(KEventCallback callback)
{
    eventCallback = callback;
}

void KWindowSDL::setQuitCallBack(KQuitCallback callback) { quitCallback = callback; }

void KWindowSDL::displayMouse(bool display)
{
    mouseShown = display;
}

bool KWindowSDL::canDisplayMouse()
{
    return hasFocus();
}

bool KWindowSDL::saveBackBuffer(const char*, long, long, long)
{
    logStub("saveBackBuffer");
    return false;
}

// The shader is stored so parameters can reach it. Null clears the active shader, and a shader
// that is not a KPixelShaderSDL is stored but not activated.
void KWindowSDL::setPixelShader(KPixelShader* shader)
{
    pixelShader = shader;
    if (!shader)
        KPixelShaderSDL::clearPixelShader();
    else if (auto* sdlShader = dynamic_cast<KPixelShaderSDL*>(shader))
        sdlShader->setPixelShader();
}

void KWindowSDL::setPixelShaderParam(long index, float* values)
{
    if (pixelShader)
        pixelShader->setPixelShaderParam(index, values);
}

void KWindowSDL::enumerateDisplays(KDisplayCallback callback)
{
    // Lists display 0's modes, skipping any that cannot be read.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        KDisplay display;
        display.width = mode.w;
        display.height = mode.h;
        const long bits = SDL_BITSPERPIXEL(mode.format);
        // A 24-bit mode is reported as 32.
        display.bitsPerPixel = bits == 24 ? 32 : bits;
        display.refreshRate = mode.refresh_rate;
        callback(&display);
    }
}

bool KWindowSDL::isTouchscreen()
{
    return touchscreen;
}

void KWindowSDL::simulateTouchscreen(bool simulate)
{
    touchscreen = simulate;
    KInput::simulateTouchscreen(simulate);
}

void KWindowSDL::forceWindowed()
{
    // Acts only in full screen; it leaves full screen and records that this was forced.
    if (!inFullScreen)
        return;
    toggleFullScreen(false);
    forcedWindowed = true;
}

float KWindowSDL::getScreenScale()
{
    return 1.0f;
}

void KWindowSDL::setupSafeAreaInsets(int, int)
{
    logStub("setupSafeAreaInsets");
}

void KWindowSDL::setSafeAreaInsetsPixels(float, float, float, float)
{
    logStub("setSafeAreaInsetsPixels");
}

void KWindowSDL::checkWideScreen(long, long, long&, long&)
{
    logStub("checkWideScreen");
}

#ifndef KWINDOW_H
#define KWINDOW_H

#include "KObjectBase.h"

#include <cstdint>

class KMatrix;
class KPixelShader;

// Kinds of KEvent records that the window's event pump produces.
enum EKEventType : unsigned long {
    K_EVENT_MOUSEMOVE = 1,
    K_EVENT_MOUSEUP = 2,
    K_EVENT_MOUSEDOWN = 3,
    K_EVENT_CHAR = 5,
    K_EVENT_KEYDOWN = 6,
    K_EVENT_KEYUP = 7,
    K_EVENT_WHEEL = 11,
};

// Mouse buttons as KEvent::button reports them.
enum EKMouseButton : unsigned long {
    K_MOUSEBUTTON_OTHER = 0,
    K_MOUSEBUTTON_LEFT = 1,
    K_MOUSEBUTTON_RIGHT = 2,
    K_MOUSEBUTTON_MIDDLE = 3,
};

// The engine's event record, handed by address to the window's event callback. Only the
// fields that belong to the record's type are meaningful; the pump does not clear the rest.
struct KEvent {
    EKEventType type = K_EVENT_MOUSEMOVE;
    long x = 0;              // window pixels (mouse types)
    long y = 0;
    EKMouseButton button = K_MOUSEBUTTON_OTHER; // mouse up/down
    int16_t wheel = 0;       // vertical wheel amount, positive away from the user
    unsigned char character = 0; // key and character types
    unsigned long scancode = 0;  // SDL scancode (key types)
    int32_t key = 0;         // portable key code 0..106, 107 when the key has none (key types)
    bool repeat = false;     // key down and character types: SDL's repeat of a held key
    int32_t data1 = 0;       // never filled by the pump; carried along for the GUI
    int32_t data2 = 0;
    int32_t data3 = 0;
};

// One display mode, handed to the callback of KWindow::enumerateDisplays. A 24-bit mode is
// reported with 32 bits per pixel.
struct KDisplay {
    long width = 0;
    long height = 0;
    long bitsPerPixel = 0;
    long refreshRate = 0; // hertz
};

// Arguments of the 3D operations, which this engine does not implement.
enum KWindow3dCulling {
    K_CULLING_NONE = 0,
    K_CULLING_CW = 1,
    K_CULLING_CCW = 2,
};

struct KWindow3dLight {
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float position[4] = {0, 0, 1, 0};
};

using KEventCallback = bool (*)(KEvent*);
// Asked when the window manager asks the program to close; false keeps it running.
using KQuitCallback = bool (*)();
using KDisplayCallback = bool (*)(KDisplay*);

// The engine's game window: creation, event pump, presenting, main-loop settings, world
// view and clip rectangle. Created by KPTK::createKWindow; one per process.
class KWindow : public KObjectBase {
public:
    KWindow() = default;
    KWindow(const KWindow&) = delete;
    KWindow& operator=(const KWindow&) = delete;
    ~KWindow() override;

    virtual void setIdleTimerDisabled(bool disabled) = 0;
    virtual void setFixedAspectRatio(bool fixed) = 0;
    virtual void setRequirements(long, unsigned long, long) = 0;

    // Current desktop mode of display 0; 1920 x 1080 at 60 Hz when it cannot be read.
    virtual long getDesktopWidth() = 0;
    virtual long getDesktopHeight() = 0;
    virtual long getDesktopDisplayFrequency() = 0;
    // True when a window of width x (height + 30) fits on the desktop.
    virtual bool checkWindowedMode(long width, long height) = 0;

    // Opens the SDL window and renderer (and the mixer) and hands the window to the engine
    // services. True when the renderer exists. depth and the last argument are not used.
    virtual bool createGameWindow(long width, long height, long depth, bool windowed,
                                  const char* title, long flags = 0) = 0;

    virtual void set2xTextures(bool on) = 0;
    virtual bool get2xTextures() = 0;
    virtual void setWindowToActualScale(float scale);
    virtual float getWindowToActualScale();

    virtual bool toggleFullScreen(bool fullScreen) = 0;
    virtual void setTitle(const char* title) = 0;
    virtual void setGamma(float gamma) = 0;
    virtual void setOrientation(long orientation) = 0;
    virtual void enableMultiTouch(bool enable) = 0;

    virtual bool isQuit() = 0;
    virtual void setQuit(bool quit) = 0;
    virtual void terminate() = 0;
    virtual bool hasFocus() = 0;
    virtual bool getAccelerationCap() = 0;
    virtual bool isWidescreenAvailable() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;

    // The size given to createGameWindow, -1 before.
    virtual long getWindowWidth() = 0;
    virtual long getWindowHeight() = 0;
    virtual long getActualWindowWidth() = 0;
    virtual long getActualWindowHeight() = 0;
    virtual long getWindowDepth() = 0;
    virtual long getVidMem() = 0;
    virtual long getAvailVidMem() = 0;
    // Copies at most size characters into out; out[size - 1] is always a terminator.
    virtual void getAdapterName(char* out, long size) = 0;
    virtual bool getMaxTextureSize(long& width, long& height) = 0;
    virtual bool getRectangleTexCap() = 0;
    virtual void setRectangleTexCap(bool) = 0;

    virtual void setMaxFrameRate(long framesPerSecond) = 0;
    // Settings of the timed main loop: milliseconds per update and the most updates that
    // may run between two draws.
    virtual void setMainLoopVars(bool timed, int frameTime, int maxUpdatesSinceDraw) = 0;
    virtual bool getTimedMainLoop() = 0;
    virtual int getTimedMainLoopFrameTime() = 0;
    virtual int getTimedMainLoopMaxUpdatesSinceDraw() = 0;
    virtual void resetFrameTime() = 0;
    // Milliseconds per frame; 1000/60 while nothing has been measured.
    virtual double getFrameTime() = 0;

    // Colour components 0..1.
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    // World view: points are scaled by zoom, rotated by angle degrees, then moved to (x, y).
    // clear fills the whole current target with the clear colour.
    virtual void setWorldView(float x, float y, float angle, float zoom, bool clear) = 0;
    virtual void setDefaultWorldView() = 0;
    // Takes the 2D part of a 4x4 matrix (translation in elements 12 and 13).
    virtual void setWorldMatrix(KMatrix* matrix) = 0;
    // Clip rectangle in window pixels from (x1, y1) to (x2, y2); enable false turns it off.
    virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2) = 0;

    virtual void begin3d(bool, bool, KWindow3dCulling) = 0;
    virtual void set3dMatrix(long, KMatrix*) = 0;
    virtual void set3dAmbientLight(float, float, float, float) = 0;
    virtual void set3dLight(long, KWindow3dLight*) = 0;
    virtual void set3dMatColor(float, float, float, float) = 0;
    virtual void end3d() = 0;

    // Takes every pending SDL event, turns it into KEvent records for the callback.
    virtual void processEvents() = 0;
    // Takes only the window manager's requests to close (each asks the quit callback, as
    // processEvents does) and leaves every other event queued for processEvents.
    virtual void processQuitEvents() = 0;
    // Presents the frame; the flag is not used.
    virtual void flipBackBuffer(bool waitForBackBuffer = false) = 0;
    // Pictures drawn between the two may go out in fewer draw calls, the picture unchanged
    // (see KDrawQueue); the end sends them.
    virtual void beginBatchDraws() {}
    virtual void endBatchDraws() {}
    // null for no callback; its result is ignored.
    virtual void setPTKCallBack(KEventCallback callback) = 0;
    // null: the window manager's close quits at once.
    virtual void setQuitCallBack(KQuitCallback callback) = 0;

    virtual void displayMouse(bool display) = 0;
    virtual bool canDisplayMouse() = 0;
    virtual bool saveBackBuffer(const char* path, long format, long width, long height) = 0;
    virtual void setPixelShader(KPixelShader* shader) = 0;
    virtual void setPixelShaderParam(long index, float* values) = 0;
    // Calls the callback once for every display mode of display 0; its result is ignored.
    virtual void enumerateDisplays(KDisplayCallback callback) = 0;
    virtual bool isTouchscreen() = 0;
    virtual void simulateTouchscreen(bool simulate) = 0;
    virtual void forceWindowed() = 0;
    virtual float getScreenScale() = 0;
};

#endif

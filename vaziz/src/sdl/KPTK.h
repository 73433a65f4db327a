#ifndef KPTK_H
#define KPTK_H

#include "KLog.h"
#include "KPathTools.h"

class KWindow;
class KGraphic;
class KVertexList;
class KBatch;
class KPixelShader;
class KMiscTools;

// Renderer kinds of KPTK::createKWindow; the SDL renderer is the only one built. The fixed
// type makes any other kind a value too, which the factory turns down.
enum Erenderer : int {
    K_SDL = 0,
};

// The engine factory; the game reaches the engine's log (KLog) and path helpers
// (KPathTools) through it too. Every object a factory returns belongs to the caller (delete
// through its virtual destructor). All factories but createKWindow return null until a
// window has been created.
class KPTK : public KLog, public KPathTools {
public:
    KPTK() = delete;

    static KWindow* createKWindow(Erenderer kind, bool flag = false);
    static KGraphic* createKGraphic();
    static KVertexList* createKVertexList();
    static KBatch* createKBatch();
    static KPixelShader* createKPixelShader();

    // Asks SDL for a render driver: 0 "opengl", 1 "direct3d"; other kinds leave SDL's choice.
    static void setSDLRenderer(int kind);

    static void enableLog(const char* path, const char* = nullptr, const char* = nullptr,
                          bool = false);
    static void disableLog();
    static bool checkGameInstance(const char* name);
    static const wchar_t* getWindowClassName();
    static void cleanup();

    // -1 until createKWindow made a window, then 0.
    static int getRenderer() { return renderer; }

    static KMiscTools g_miscTools;

private:
    static int renderer;
};

#endif

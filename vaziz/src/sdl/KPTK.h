#pragma once

#include "KLog.h"

class KWindow;
class KGraphic;
class KVertexList;
class KBatch;
class KPixelShader;
class KMiscTools;

// Renderer kinds of KPTK::createKWindow; the SDL renderer is the only one built.
enum Erenderer {
    K_SDL = 0,
};

// The engine factory and log. Every object a factory returns belongs to the caller (delete
// through its virtual destructor). All factories but createKWindow return null until a
// window has been created.
class KPTK {
public:
    KPTK() = delete;

    static KWindow* createKWindow(Erenderer kind, bool flag = false);
    static KGraphic* createKGraphic();
    static KVertexList* createKVertexList();
    static KBatch* createKBatch();
    static KPixelShader* createKPixelShader();

    // Asks SDL for a render driver: 0 "opengl", 1 "direct3d"; other kinds leave SDL's choice.
    static void setSDLRenderer(int kind);

    // printf-style through KLog into a 2048-character buffer (longer text is cut), handed to
    // SDL's log unchanged. No line ending is added.
    static void logMessage(const char* format, ...) K_PRINTF_FORMAT(1, 2);
    // Logs "!!!<operation> stub." for an engine operation that this platform leaves out.
    static void logStub(const char* operation);
    // Reports a broken expectation through SDL's assertion log category; never stops the
    // program, the caller carries on with its fallback.
    static void reportAssertion(const char* where);

    static void enableLog(const char* path, const char* = nullptr, const char* = nullptr,
                          bool = false);
    static void disableLog();
    static bool checkGameInstance(const char* name);
    static const wchar_t* getWindowClassName();
    // Puts "ipad3res_" before the last path component of name (after the last slash or
    // backslash). out holds at least strlen(name) + 10 characters.
    static void getIPad3VersionFileName(char* out, const char* name);
    static void cleanup();

    // -1 until createKWindow made a window, then 0.
    static int getRenderer() { return _renderer; }

    static KMiscTools g_miscTools;

private:
    static int _renderer;
};

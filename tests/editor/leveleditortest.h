#ifndef LEVELEDITORTEST_H
#define LEVELEDITORTEST_H

#include "frontendtest.h"

#include <SDL.h>

#include <string>

class LevelEditor;

namespace DOZE {
class Button;
class Window;
} // namespace DOZE

// The program started with "-editors" on the offscreen display, its level editor working on
// a copy of the demo levels in a folder of the test's own (also its editable-assets folder),
// opened from the main menu's "Level Editor" button and settled.
class LevelEditorTest : public frontendtest::ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;
    const char* commandLine() const override { return "-editors"; }

    // Opens the item's menu and clicks the item.
    void clickMenuItem(int item);
    // A key pressed and released with Ctrl held, then a frame.
    void ctrlKey(SDL_Scancode key);
    void key(SDL_Scancode scancode, Uint32 type);
    // The keys that type text, then a frame.
    void typeText(const std::string& text);
    // The file's bytes; empty when it cannot be read.
    static std::string readFile(const std::string& path);

    LevelEditor* editor = nullptr;
    std::string levels;
};

#endif

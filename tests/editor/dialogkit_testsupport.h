#ifndef DIALOGKIT_TESTSUPPORT_H
#define DIALOGKIT_TESTSUPPORT_H

#include "frontendtest.h"

#include <memory>
#include <string>
#include <vector>

namespace DOZE {
class TextInput;
class Window;
} // namespace DOZE

namespace dialogkittest {

// Backspaces over the field's text and types the characters, through the GUI's event entry
// (the field must be the active one).
void typeCharacters(DOZE::TextInput& field, const std::string& text);

// The whole game on the offscreen display (frontendtest::ProgramTest), in a 1280 x 960
// window, with editor windows of
// the test's own on the root window, driven by clicks, typed characters and keys through
// the GUI's event entry; the windows leave the root before shutdown.
class EditorWindowTest : public frontendtest::ProgramTest {
protected:
    // The editors' layouts want a tall screen: 1280 x 960.
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 960;

    void prepareOptions() override;
    void TearDown() override;

    // Adds the window to the root window, shown and always active, and runs two frames.
    template <class W>
    W* show(std::unique_ptr<W> window)
    {
        W* raw = window.get();
        adopt(std::move(window));
        return raw;
    }
    // Replaces the field's text: a click at its right end, backspaces, the characters, one
    // frame.
    void typeInto(DOZE::TextInput& field, const std::string& text);
    // A key down and up with the control and shift states, one frame.
    void key(int keyId, bool control, bool shift);
    // A folder of the test's own under the test's temporary folder, made empty.
    static std::string freshFolder(const std::string& name);

private:
    void adopt(std::unique_ptr<DOZE::Window> window);
    std::vector<std::unique_ptr<DOZE::Window>> owned;
};

} // namespace dialogkittest

#endif

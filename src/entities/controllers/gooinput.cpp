/*
 * Provides the default GooInput, which reads the GUI input, manager and string-table singletons,
 * and the process-wide hook that replaces it. get() returns the installed source when there is
 * one, otherwise a GUI instance created on its first call.
 */
#include "gooinput.h"

#include "dozeinput.h"
#include "dozemanager.h"
#include "dozestringtable.h"
#include "options.h"

namespace {

// The GUI's input singletons and the options.
class GuiGooInput : public GooInput {
public:
    bool isKeyDown(int keyId) const override { return DOZE::Input::instance()->isDown(keyId); }
    int getRelMouseX() const override { return DOZE::Input::instance()->getRelMouseX(); }
    int getRelMouseY() const override { return DOZE::Input::instance()->getRelMouseY(); }
    bool isLeftMouseButtonDown() const override { return DOZE::Input::instance()->isLeftMouseButtonDown(); }
    double joyX(int pad) const override { return DOZE::Input::instance()->joyX(pad); }
    double joyY(int pad) const override { return DOZE::Input::instance()->joyY(pad); }
    bool joyButtonDown(int pad, int button) const override
    {
        return DOZE::Input::instance()->joyButtonDown(pad, button);
    }
    bool consolePromptOpen() const override { return DOZE::Manager::instance()->getConsolePromptOpen(); }
    // Without loaded options, sensitivity falls back to 0.5, the game size to 0 by 0, and touch
    // control reads false.
    double getMouseSensitivity() const override { return g_options ? g_options->getMouseSensitivity() : 0.5; }
    int getMouseX() const override { return DOZE::Input::instance()->getMouseX(); }
    int getMouseY() const override { return DOZE::Input::instance()->getMouseY(); }
    bool isRightMouseButtonDown() const override { return DOZE::Input::instance()->isRightMouseButtonDown(); }
    int getGameWidth() const override { return g_options ? g_options->getGameWidth() : 0; }
    int getGameHeight() const override { return g_options ? g_options->getGameHeight() : 0; }
    bool getTouchControl() const override
    {
        return g_options && g_options->getControlMethod() == Options::CONTROL_TOUCH;
    }
    bool findText(const std::string& key, std::string& text) const override
    {
        const DOZE::StringTable* strings = DOZE::StringTable::instance();
        // Checks the key first, so a missing key returns false and leaves text untouched.
        if (!strings->stringExists(key)) {
            return false;
        }
        text = strings->getString(key);
        return true;
    }
};

GooInput*& installedInput()
{
    // A function-local static, so install may run before or after the first get without depending
    // on static initialisation order.
    static GooInput* installed = nullptr;
    return installed;
}

} // namespace

GooInput& GooInput::get()
{
    static GuiGooInput gui;
    GooInput* installed = installedInput();
    // The choice is made on each call, so installing or clearing a source takes effect on the next
    // get.
    return installed ? *installed : gui;
}

void GooInput::install(GooInput* source)
{
    // get() hands out a reference to this source, so it must stay alive until it is replaced or
    // cleared.
    installedInput() = source;
}

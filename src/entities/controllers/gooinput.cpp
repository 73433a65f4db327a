#include "gooinput.h"

#include "dozeinput.h"
#include "dozemanager.h"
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
    double getMouseSensitivity() const override { return g_options ? g_options->getMouseSensitivity() : 0.5; }
};

GooInput*& installedInput()
{
    static GooInput* installed = nullptr;
    return installed;
}

} // namespace

GooInput& GooInput::get()
{
    static GuiGooInput gui;
    GooInput* installed = installedInput();
    return installed ? *installed : gui;
}

void GooInput::install(GooInput* source)
{
    installedInput() = source;
}

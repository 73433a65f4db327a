// Types untrusted bytes into a text field on the GUI manager's offscreen window, through the
// manager's event entry as the engine delivers them, with the cheats as the game's last
// event hook (they collect typed codes and, in developer mode, Tab and the digit keys).
// The first byte sets the field's filters, the second its character limit; in the rest,
// bytes 1 to 8 are keys (Left, Right, Return, Escape, Backquote, a digit key, Tab held, Tab
// released) and every other byte a typed character. A text that breaks the field's filters
// or its limit, or a cursor outside the text, is a finding.
#include "cheats.h"
#include "dozedevent.h"
#include "dozeframehook.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetextinput.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int FIELD_WIDTH = 240;

// The game's hook, with the Tab key under the input's control.
class CheatsHook : public DOZE::FrameHook {
public:
    void gameEventHook(DOZE::DEvent& e) override { Cheats::instance()->processEvent(e, tabHeld); }
    void pauseGameWindow(DOZE::Window*) override {}
    void updateControllerLast() override {}
    bool tabHeld = false;
};

CheatsHook& setUp()
{
    static CheatsHook hook;
    static const bool done = [] {
        fuzz::quietDebugFile();
        DOZE::Manager::createKWindow();
        DOZE::Manager::instance()->initRun();
        DOZE::Service<DOZE::FrameHook>::install(&hook);
        return true;
    }();
    (void)done;
    return hook;
}

using Filter = void (DOZE::TextInput::*)(bool);
const Filter FILTERS[] = {&DOZE::TextInput::setIntsOnly,
                          &DOZE::TextInput::setFloatsOnly,
                          &DOZE::TextInput::setLettersOnly,
                          &DOZE::TextInput::setLettersOrNumbersOnly,
                          &DOZE::TextInput::setEmailAddressCharactersOnly,
                          &DOZE::TextInput::setFenwrightNameOnly,
                          &DOZE::TextInput::setFenwrightPasswordOnly,
                          &DOZE::TextInput::setPasswordBox};

void send(int type, int key, char character)
{
    DOZE::DEvent e;
    e.type = type;
    e.key = key;
    e.character = character;
    DOZE::managerCallbackFunc(e);
}

void check(const DOZE::TextInput& field, int limit)
{
    const std::string& text = field.getText();
    for (char c : text) {
        if (!field.acceptsCharacter(c))
            std::abort();
    }
    if (limit >= 0 ? static_cast<int>(text.size()) > limit : !field.textFitsBox(text))
        std::abort();
    if (field.getCursorPosition() < 0 || field.getCursorPosition() > static_cast<int>(text.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    CheatsHook& hook = setUp();
    hook.tabHeld = false;
    Cheats::deleteInstance();
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->setConsolePromptOpen(false);

    auto field = std::make_unique<DOZE::TextInput>();
    for (std::size_t i = 0; i < std::size(FILTERS); ++i)
        ((*field).*FILTERS[i])((data[0] >> i & 1) != 0);
    // Values from 200 up mean no count: the box width limits.
    const int limit = data[1] < 200 ? data[1] % 40 : -1;
    field->setCharacterLimit(limit);
    field->setPixAlPos(10, 10);
    field->setPixWidth(FIELD_WIDTH);
    manager->getRoot()->addWindow(field.get());
    field->update();
    field->setActive(true);

    static const int KEYS[] = {DOZE::Input::KEY_LEFT,      DOZE::Input::KEY_RIGHT,
                               DOZE::Input::KEY_RETURN,    DOZE::Input::KEY_ESCAPE,
                               DOZE::Input::KEY_BACKQUOTE, DOZE::Input::KEY_0};
    for (std::size_t i = 2; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b >= 1 && b <= std::size(KEYS)) {
            // The digit key takes the next byte's digit.
            const int key =
                KEYS[b - 1] +
                (KEYS[b - 1] == DOZE::Input::KEY_0 && i + 1 < size ? data[++i] % 10 : 0);
            send(DOZE::DEvent::TYPE_KEY_DOWN, key, 0);
        } else if (b == 7 || b == 8) {
            hook.tabHeld = b == 7;
        } else {
            send(DOZE::DEvent::TYPE_CHAR, DOZE::Input::KEY_UNKNOWN, static_cast<char>(b));
        }
        check(*field, limit);
    }
    field->update();
    manager->getRoot()->removeWindow(field.get());
    manager->setConsolePromptOpen(false);
    return 0;
}

/*
 * Helpers for the editor window tests. The screen size is set through the options, and windows the
 * test owns are registered on the GUI manager, shown and always active. Clicks, typed characters
 * and key presses go through the manager's event callback and are followed by frames so the GUI
 * settles.
 */
#include "dialogkit_testsupport.h"

#include "dozedevent.h"
#include "dozemanager.h"
#include "dozetextinput.h"
#include "options.h"

#include <filesystem>

namespace dialogkittest {

void EditorWindowTest::prepareOptions()
{
    Options::instance()->setWidth(SCREEN_WIDTH);
    Options::instance()->setHeight(SCREEN_HEIGHT);
}

void EditorWindowTest::TearDown()
{
    // Windows leave the manager newest first, and only while a manager exists; they are removed
    // before clear() destroys them.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (DOZE::Manager::instanceExists())
            DOZE::Manager::instance()->removeWindow(it->get());
    owned.clear();
    ProgramTest::TearDown();
}

void EditorWindowTest::adopt(std::unique_ptr<DOZE::Window> window)
{
    DOZE::Manager::instance()->addWindow(window.get());
    window->setVisible(true);
    window->setAlwaysActive(true);
    owned.push_back(std::move(window));
    frames(2);
}

void typeCharacters(DOZE::TextInput& field, const std::string& text)
{
    DOZE::DEvent e;
    e.type = DOZE::DEvent::TYPE_CHAR;
    const std::size_t old = field.getText().size();
    // The loop sends one backspace more than the text's length, six for five characters, before
    // any character is typed.
    for (std::size_t i = 0; i <= old; ++i) {
        e.character = DOZE::TextInput::BACKSPACE;
        DOZE::managerCallbackFunc(e);
    }
    for (char c : text) {
        e.character = c;
        DOZE::managerCallbackFunc(e);
    }
}

void EditorWindowTest::typeInto(DOZE::TextInput& field, const std::string& text)
{
    // The click, two pixels inside the right edge at mid height, makes the field the active one
    // that typeCharacters needs.
    click(field.getRight() - 2, (field.getTop() + field.getBottom()) / 2);
    typeCharacters(field, text);
    frames(1);
}

void EditorWindowTest::key(int keyId, bool control, bool shift)
{
    DOZE::DEvent e;
    e.key = keyId;
    e.control = control;
    e.shift = shift;
    e.type = DOZE::DEvent::TYPE_KEY_DOWN;
    DOZE::managerCallbackFunc(e);
    e.type = DOZE::DEvent::TYPE_KEY_UP;
    DOZE::managerCallbackFunc(e);
    frames(1);
}

std::string EditorWindowTest::freshFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

} // namespace dialogkittest

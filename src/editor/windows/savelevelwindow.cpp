#include "savelevelwindow.h"

#include "dozetextbutton.h"
#include "leveleditor.h"

namespace {

const LevelFileWindow::Layout LAYOUT = {"Save Level As", "savelevel", 150, 40, false, "Save"};

} // namespace

SaveLevelWindow::SaveLevelWindow() : SaveLevelWindow(LAYOUT, Files::LEVELS) {}

SaveLevelWindow::SaveLevelWindow(const Layout& layout, Files files) : LevelFileWindow(layout, files)
{
}

SaveLevelWindow::~SaveLevelWindow() = default;

void SaveLevelWindow::buttonReleased(DOZE::Button* button)
{
    if (button == cancelButton) {
        setVisible(false);
        return;
    }
    std::string name;
    if (button != okButton || editor == nullptr || !takeName(name))
        return;
    if (!name.empty()) {
        if (getFiles() == Files::LEVELS)
            editor->saveCurrentLevel(name);
        else
            editor->saveCurrentMultiLevel(name);
    }
    setVisible(false);
}

#include "loadlevelwindow.h"

#include "dozetextbutton.h"
#include "leveleditor.h"

namespace {

const LevelFileWindow::Layout LAYOUT = {"Load Level", "loadlevel", 450, 60, true, "Load"};

} // namespace

LoadLevelWindow::LoadLevelWindow() : LoadLevelWindow(LAYOUT, Files::LEVELS) {}

LoadLevelWindow::LoadLevelWindow(const Layout& layout, Files files) : LevelFileWindow(layout, files)
{
}

LoadLevelWindow::~LoadLevelWindow() = default;

void LoadLevelWindow::setVars(LevelEditor* owner)
{
    LevelFileWindow::setVars(owner);
    fillList(editor->getLevelsFolder());
}

void LoadLevelWindow::messageActivate()
{
    if (editor != nullptr)
        fillList(editor->getLevelsFolder());
    LevelFileWindow::messageActivate();
}

void LoadLevelWindow::buttonReleased(DOZE::Button* button)
{
    if (button == cancelButton) {
        setVisible(false);
        return;
    }
    std::string name;
    if (button != okButton || editor == nullptr || !takeName(name))
        return;
    if (!name.empty()) {
        editor->replaceDocument(getFiles() == Files::LEVELS ? LevelEditor::LOAD_LEVEL_NAMED
                                                            : LevelEditor::LOAD_MULTILEVEL_NAMED,
                                name);
    }
    setVisible(false);
}

#include "levelfilewindow.h"

#include "dozefilenames.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozepathnames.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editordocument.h"
#include "leveleditor.h"

#include <vector>

namespace {

constexpr int WIDTH = 300;
constexpr int LEFT = 20;
constexpr int INPUT_BELOW_LABEL = 20;
constexpr int NAME_WIDTH = 200;
constexpr int LIST_TOP = 120;
constexpr int LIST_SIZE = 250;
// The refusal line, above the buttons.
constexpr int MESSAGE_ABOVE_BOTTOM = 75;
const char* const REFUSAL = "Only a plain name: no \"/\", \"\\\" or \"..\"";

} // namespace

LevelFileWindow::LevelFileWindow(const Layout& layout, Files shownFiles)
    : EditorDialog(layout.title, layout.name, WIDTH, layout.height), files(shownFiles)
{
    setAlwaysOnTop(true);
    addOkCancel(layout.firstButton, DOZE::TextButton::SMALL);
    addLabel("Filename", LEFT, layout.labelTop);
    nameInput = addInput(LEFT, layout.labelTop + INPUT_BELOW_LABEL, NAME_WIDTH, Numbers::ANY);
    if (layout.hasList)
        fileList = addList(LEFT, LIST_TOP, LIST_SIZE, LIST_SIZE);
    messageLabel = addLabel("", LEFT, layout.height - MESSAGE_ABOVE_BOTTOM);
}

LevelFileWindow::~LevelFileWindow() = default;

void LevelFileWindow::setVars(LevelEditor* owner)
{
    editor = owner;
    setNameText(files == Files::LEVELS ? editor->getCurrentFilename() : editor->getCurrentMultiLevelFilename());
}

std::string LevelFileWindow::folderIn(const std::string& levelsFolder) const
{
    return files == Files::MULTILEVELS ? levelsFolder + "multilevels/" : levelsFolder;
}

void LevelFileWindow::fillList(const std::string& levelsFolder)
{
    std::vector<std::string> names;
    DOZE::Pathnames::getAllFilesInFolder(folderIn(levelsFolder), names);
    fileList->clear();
    for (const std::string& name : names) {
        if (DOZE::fileHasExtension(name, ".xml"))
            fileList->addItem(DOZE::stripExtension(name));
    }
    fileList->setSelected(nameInput->getText());
}

void LevelFileWindow::itemSelected(DOZE::Window* window, int index)
{
    if (window == fileList && index >= 0)
        setNameText(fileList->getString(index));
}

bool LevelFileWindow::takeName(std::string& name)
{
    name = nameInput->getText();
    if (!name.empty() && !EditorDocument::isPlainName(name)) {
        messageLabel->setText(REFUSAL);
        return false;
    }
    messageLabel->setText("");
    return true;
}

void LevelFileWindow::setNameText(const std::string& name)
{
    nameInput->setText(name);
    messageLabel->setText("");
}

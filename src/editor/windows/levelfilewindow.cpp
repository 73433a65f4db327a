/*
 * Drives five file dialogs from one table row per Kind. Each row gives the title, name, height,
 * field position, whether a list exists, the first button's text, which folder is used, and who
 * hides the dialog. The constructor copies the row into members and derives the name's byte limit,
 * which is shorter for names that get written. answerRefusal checks the field; acceptAnswer passes
 * the name to useName and hides the dialog unless its owner polls.
 */
#include "levelfilewindow.h"

#include "dozefilecommit.h"
#include "dozefilenames.h"
#include "dozelistbox.h"
#include "dozepathnames.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "editordocument.h"
#include "levelfilehost.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 300;
constexpr int LEFT = 20;
constexpr int INPUT_BELOW_LABEL = 20;
constexpr int NAME_WIDTH = 200;
constexpr int LIST_TOP = 120;
constexpr int LIST_SIZE = 250;
constexpr int LIST_COLUMN_RIGHT = 1000;
const char* const REFUSAL = "Only a plain name: no \"/\", \"\\\" or \"..\"";
const char* const EMPTY_REFUSAL = "Type a file name";
const char* const BLANK_REFUSAL = "Type a file name, not only spaces";
// The longest file name the file systems take, in bytes. A document's files end in ".xml"
// (and ".bin"); a save writes them beside under a suffix of the commit's.
constexpr std::size_t FILE_NAME_BYTES = 255;
constexpr std::size_t EXTENSION_BYTES = 4;
// A name that is only read must leave room for ".xml": 255 - 4 = 251 bytes.
constexpr std::size_t LONGEST_READ_NAME = FILE_NAME_BYTES - EXTENSION_BYTES;
// A name that is saved also needs room for the commit's temporary or backup suffix, so the longer
// of the two is subtracted as well.
const std::size_t LONGEST_WRITTEN_NAME =
    LONGEST_READ_NAME - std::max(std::strlen(DOZE::FileCommit::TEMPORARY_SUFFIX),
                                 std::strlen(DOZE::FileCommit::BACKUP_SUFFIX));

// LAYOUTS is indexed by Kind, so its rows must stay in the enum's order.
struct Layout {
    const char* title;
    const char* name;
    int height;
    // The "Filename" label; the field lies 20 pixels below it.
    int labelTop;
    bool hasList;
    const char* firstButton;
    LevelFileWindow::Files files;
    // The owner polls the answers and hides the dialog.
    bool reports;
    // The name chosen is saved under (the add dialog's stage with its multilevel); else it
    // is only read.
    bool written;
};
using Files = LevelFileWindow::Files;
// clang-format off
const Layout LAYOUTS[LevelFileWindow::NUM_KINDS] = {
    {"Save Level As",       "savelevel",      150, 40, false, "Save", Files::LEVELS,      false, true},
    {"Save Multi Level As", "savemultilevel", 150, 40, false, "Save", Files::MULTILEVELS, false, true},
    {"Load Level",          "loadlevel",      450, 60, true,  "Load", Files::LEVELS,      false, false},
    {"Load Multi Level",    "loadmultilevel", 450, 60, true,  "Load", Files::MULTILEVELS, false, false},
    {"Add Level",           "addlevel",       450, 60, true,  "Add",  Files::LEVELS,      true,  true},
};
// clang-format on

AnswerDialog::Answers fileAnswers(const Layout& layout)
{
    AnswerDialog::Answers answers = AnswerDialog::acting();
    answers.okText = layout.firstButton;
    // The add dialog's Cancel does not hide it; the owner, which polls the answers, does.
    answers.cancelHides = !layout.reports;
    return answers;
}

} // namespace

LevelFileWindow::LevelFileWindow(Kind kind)
    : AnswerDialog(LAYOUTS[kind].title, LAYOUTS[kind].name, WIDTH, LAYOUTS[kind].height,
                   fileAnswers(LAYOUTS[kind])),
      files(LAYOUTS[kind].files), reports(LAYOUTS[kind].reports), written(LAYOUTS[kind].written),
      longestName(LAYOUTS[kind].written ? LONGEST_WRITTEN_NAME : LONGEST_READ_NAME)
{
    const Layout& layout = LAYOUTS[kind];
    setAlwaysOnTop(true);
    const int down = moveBelowTitle(layout.labelTop);
    kit.label("Filename", LEFT, layout.labelTop + down);
    nameInput = kit.field(WidgetKit::ANY_TEXT, LEFT, layout.labelTop + down + INPUT_BELOW_LABEL,
                          NAME_WIDTH);
    if (layout.hasList)
        fileList = kit.list(LEFT, LIST_TOP + down, LIST_SIZE, LIST_SIZE, LIST_COLUMN_RIGHT);
}

LevelFileWindow::~LevelFileWindow() = default;

void LevelFileWindow::setVars(LevelFileHost* owner)
{
    editor = owner;
    setNameText(files == Files::LEVELS ? editor->getCurrentFilename()
                                       : editor->getCurrentMultiLevelFilename());
}

std::string LevelFileWindow::folderIn(const std::string& levelsFolder) const
{
    // For example, "levels/" gives "levels/multilevels/"; this relies on the folder ending in a
    // slash.
    return files == Files::MULTILEVELS ? levelsFolder + "multilevels/" : levelsFolder;
}

void LevelFileWindow::fillList(const std::string& levelsFolder)
{
    std::vector<std::string> names;
    DOZE::Pathnames::getAllFilesInFolder(folderIn(levelsFolder), names);
    fileList->clear();
    for (const std::string& name : names) {
        // Only ".xml" files are listed, without the extension: "a.xml" lists as "a", and "a.bin"
        // does not appear.
        if (DOZE::fileHasExtension(name, ".xml"))
            fileList->addItem(DOZE::stripExtension(name));
    }
    // Selecting by the field's text after refilling highlights the current name whenever such a
    // file exists.
    fileList->setSelected(nameInput->getText());
}

void LevelFileWindow::itemSelected(DOZE::Window* window, int index)
{
    // A negative index means no item, and leaves the field unchanged.
    if (window == fileList && index >= 0)
        setNameText(fileList->getString(index));
}

std::string LevelFileWindow::getFileName() const
{
    return written ? DOZE::trimBlanks(nameInput->getText()) : nameInput->getText();
}

std::string LevelFileWindow::answerRefusal() const
{
    // The raw text is tested first, so an untouched field and a blank one get different messages.
    // In a save dialog, "" gives EMPTY_REFUSAL and "  " trims to "" for BLANK_REFUSAL. In a load
    // dialog, "  " is not trimmed and goes on to the plain-name check.
    if (nameInput->getText().empty())
        return EMPTY_REFUSAL;
    const std::string name = getFileName();
    if (name.empty())
        return BLANK_REFUSAL;
    if (!EditorDocument::isPlainName(name))
        return REFUSAL;
    // size() counts bytes, so a name made of multi-byte characters reaches the limit with fewer
    // characters than the figure shows.
    if (name.size() > longestName)
        return "Too long for a file name: at most " + std::to_string(longestName) + " characters";
    return std::string();
}

bool LevelFileWindow::acceptAnswer()
{
    // useName is called only once a host is set. A false result leaves the dialog open and shown.
    if (editor == nullptr || !useName(getFileName()))
        return false;
    if (!reports)
        setVisible(false);
    return true;
}

void LevelFileWindow::setNameText(const std::string& name) { nameInput->setWholeText(name); }

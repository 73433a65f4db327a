// The level editor's file windows driven with the mouse: their lists, the names they take
// and the closing question's message and answers.
#include "leveleditortest.h"

#include "addlevelwindow.h"
#include "closinglevelsavewindow.h"
#include "commandhistory.h"
#include "confirmwindow.h"
#include "dozecheckbox.h"
#include "dozefont.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemenubutton.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextfit.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "editornoticewindow.h"
#include "elementengine.h"
#include "gridpropertieswindow.h"
#include "layer.h"
#include "layerpropertieswindow.h"
#include "level.h"
#include "leveleditor.h"
#include "levelfilehost.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "multilevelpropertieswindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "widgetkit.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

// The level most tests open first. Its .xml and .bin are read, copied and compared directly in the
// test's levels folder.
const std::string DEMO_LEVEL = "bone1_stage1";
// A second level that has files. It is the target of loads that replace the demo level and the
// source of copies made under new names.
const std::string OTHER_LEVEL = "bone1_stage2";

// Builds on LevelEditorTest's editor, levels folder, frames and clicks. Its helpers put the editor
// into a known state and reach the file windows' lists as a user would, by scrolling and clicking.
class LevelEditorFileWindows : public LevelEditorTest {
protected:
    // A fresh folder of levels: a.xml, a.bin, b.xml, notes.txt.
    void useSmallFolder()
    {
        // create_directories also makes the small folder itself. The empty multilevels subfolder
        // gives that folder the same layout the other tests read multilevels from.
        const std::string small = levels + "small/";
        std::filesystem::create_directories(small + "multilevels");
        // Written out of order, with two files sharing the stem "a" and one of another extension.
        // The Load list's expected {"a", "b"} then shows it sorts, lists a stem once and leaves
        // notes.txt out.
        for (const char* name : {"b.xml", "a.bin", "notes.txt", "a.xml"})
            std::ofstream(small + name) << "x";
        // Only the editor's folder moves. The fixture's levels member still names the demo copies.
        editor->setLevelsFolder(small);
    }
    // Opens the demo level and makes one change through Add Layer. A later load or new document
    // must then ask the closing question, and the ASSERT stops any test whose setup did not reach
    // that state.
    void loadWithAChange()
    {
        editor->loadLevel(DEMO_LEVEL);
        frames(1);
        clickMenuItem(LevelEditor::ADD_LAYER);
        ASSERT_TRUE(editor->needClosingSaveWindow());
    }
    // Copies the list's strings in row order, so a whole list can be compared with one vector.
    std::vector<std::string> listed(const DOZE::ListBox& list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list.getNumItems(); ++i)
            items.push_back(list.getString(i));
        return items;
    }
    // Scrolls the list to the row and clicks it.
    void clickRow(DOZE::ListBox& list, int row)
    {
        // Each row is taken as one font height. The list is scrolled so the row's top is at the
        // scroll position, and one frame passes before the click is placed.
        const int rowHeight = list.getFont()->getHeightPix();
        list.setContentY(row * rowHeight);
        frames(1);
        // The content position is turned into a screen position by subtracting the scroll read
        // after the frame. A scroll clamped near the list's end still yields the row's middle. For
        // example, row 5 with 20-pixel rows and a scroll of 100 gives a click at top + 10.
        click(list.getLeft() + list.getViewWidth() / 2,
              list.getTop() + row * rowHeight - list.getContentY() + rowHeight / 2);
    }
};

// When Load opens, its field holds the edited level's name and no row is selected. Selecting row 1
// writes that row's name into the field without loading, and Cancel leaves the current level as it
// was.
TEST_F(LevelEditorFileWindows, LoadListsEachLevelOnceAndTheListFillsTheName)
{
    editor->loadLevel(DEMO_LEVEL);
    // Switched after the load, so the demo level stays current while the list shows the small
    // folder.
    useSmallFolder();
    frames(1);
    clickMenuItem(LevelEditor::LOAD_LEVEL);
    LoadLevelWindow* load = editor->getLoadLevelDialog();
    ASSERT_TRUE(load->isVisible());
    EXPECT_EQ(listed(*load->getFileList()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(load->getNameInput()->getText(), DEMO_LEVEL) << "the edited level's name";
    EXPECT_EQ(load->getFileList()->getSelected(), -1);
    // setSelected alone, without a click, is enough to fill the name field.
    load->getFileList()->setSelected(1);
    EXPECT_EQ(load->getNameInput()->getText(), "b");
    clickCentre(*load->getCancelButton());
    EXPECT_FALSE(load->isVisible());
    EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL);
}

TEST_F(LevelEditorFileWindows, LoadMultiLevelListsTheMultiLevelsFolder)
{
    // Nothing is loaded before this. The dialog's list comes from the levels folder's multilevels
    // subfolder, which holds bone1.
    clickMenuItem(LevelEditor::LOAD_MULTILEVEL);
    LoadMultiLevelWindow* load = editor->getLoadMultiLevelDialog();
    ASSERT_TRUE(load->isVisible());
    const std::vector<std::string> names = listed(*load->getFileList());
    EXPECT_NE(std::find(names.begin(), names.end(), "bone1"), names.end());
    load->getNameInput()->setText("bone1");
    clickCentre(*load->getFirstButton());
    ASSERT_NE(editor->getMultiLevel(), nullptr);
    // Loading a multilevel makes its first stage the edited level and leaves nothing to save.
    EXPECT_EQ(editor->getCurrentLevelIndex(), 0);
    EXPECT_EQ(editor->getLevel(), editor->getMultiLevel()->getLevel(0));
    EXPECT_FALSE(editor->needClosingSaveWindow());
}

// What the closing question does with each answer when Load finds unsaved changes.
TEST_F(LevelEditorFileWindows, ClosingQuestionAnswers)
{
    // answer is the button's label. loaded says whether the other level replaces the demo.
    // savedFirst says whether the demo's .xml changes on disk.
    struct Case {
        const char* answer;
        bool loaded;
        bool savedFirst;
    };
    const Case cases[] = {
        {"Don't Save", true, false}, {"Save", true, true}, {"Cancel", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case reloads the demo level and changes it again, so the answer of one case does
        // not decide the state of the next.
        loadWithAChange();
        // The contents before the answer are kept. The check below compares bytes, not times, so
        // only a Save that wrote the added layer counts.
        const std::string before = readFile(levels + DEMO_LEVEL + ".xml");
        clickMenuItem(LevelEditor::LOAD_LEVEL);
        editor->getLoadLevelDialog()->getNameInput()->setText(OTHER_LEVEL);
        clickCentre(*editor->getLoadLevelDialog()->getFirstButton());
        ClosingLevelSaveWindow* closing = editor->getClosingLevelSaveWindow();
        ASSERT_TRUE(closing->isVisible());
        // The load waits on the answer: the document is unchanged while the question is shown.
        EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL) << "nothing loaded before the answer";
        EXPECT_EQ(closing->getMessageText()->getText(),
                  "If you don't save \"" + DEMO_LEVEL + "\" then changes will be lost.");
        // Maps the label to its button. The cast to DOZE::Button* gives the nested conditional one
        // type for the three getters' results.
        DOZE::Button* answer = std::string(c.answer) == "Save"
                                   ? static_cast<DOZE::Button*>(closing->getSaveButton())
                               : std::string(c.answer) == "Cancel" ? closing->getCancelButton()
                                                                   : closing->getDontSaveButton();
        clickCentre(*answer);
        EXPECT_FALSE(closing->isVisible());
        EXPECT_EQ(editor->getCurrentFilename(), c.loaded ? OTHER_LEVEL : DEMO_LEVEL);
        EXPECT_EQ(readFile(levels + DEMO_LEVEL + ".xml") != before, c.savedFirst);
    }
}

// A level that was never named has nowhere to be saved. Save on the question raised by New
// MultiLevel writes nothing and leaves the question open, and only Don't Save carries out the
// waiting command.
TEST_F(LevelEditorFileWindows, ANewLevelWithoutANameIsNotDroppedBySave)
{
    editor->newLevel();
    frames(1);
    clickMenuItem(LevelEditor::ADD_LAYER);
    clickMenuItem(LevelEditor::NEW_MULTILEVEL);
    ClosingLevelSaveWindow* closing = editor->getClosingLevelSaveWindow();
    ASSERT_TRUE(closing->isVisible());
    // The question keeps the command that waits on its answer.
    EXPECT_EQ(closing->getCommand(), LevelEditor::MAKE_NEW_MULTILEVEL);
    clickCentre(*closing->getSaveButton());
    EXPECT_TRUE(closing->isVisible()) << "nothing was saved: the question stays";
    EXPECT_EQ(editor->getMultiLevel(), nullptr);
    clickCentre(*closing->getDontSaveButton());
    EXPECT_NE(editor->getMultiLevel(), nullptr);
}

// The closing question names what would be lost: a level or multilevel by its file name, one
// that has no file name yet as new.
TEST_F(LevelEditorFileWindows, TheClosingQuestionNamesTheDocument)
{
    // document is only the trace label. multiLevel together with an empty or set name chooses
    // which of four ways opens the document.
    const struct {
        const char* document;
        bool multiLevel;
        const char* name;
        const char* message;
    } cases[] = {
        {"a new level", false, "", "If you don't save this new level then changes will be lost."},
        {"a new multilevel", true, "",
         "If you don't save this new multilevel then changes will be lost."},
        {"a level", false, "bone1_stage1",
         "If you don't save \"bone1_stage1\" then changes will be lost."},
        {"a multilevel", true, "bone1",
         "If you don't save MultiLevel \"bone1\" then changes will be lost."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const std::string name = c.name;
        // An empty name stands for a document never saved, so it is made new rather than loaded.
        if (c.multiLevel && name.empty())
            editor->newMultiLevel();
        else if (c.multiLevel)
            editor->loadMultiLevel(name);
        else if (name.empty())
            editor->newLevel();
        else
            editor->loadLevel(name);
        frames(1);
        // A multilevel is marked changed directly. A level gets a real change through Add Layer.
        if (c.multiLevel)
            editor->setMultiLevelChanged(true);
        else
            clickMenuItem(LevelEditor::ADD_LAYER);
        // New Level only raises the question. The expected message depends on the open document,
        // not on the command.
        clickMenuItem(LevelEditor::NEW_LEVEL);
        ClosingLevelSaveWindow* closing = editor->getClosingLevelSaveWindow();
        ASSERT_TRUE(closing->isVisible());
        EXPECT_EQ(closing->getMessageText()->getText(), c.message);
        // Cancel keeps the document. Its changes and the multilevel flag are then dropped, so the
        // next case's open is not met by the question.
        clickCentre(*closing->getCancelButton());
        editor->discardChanges();
        editor->setMultiLevelChanged(false);
    }
}

// A level saved under the longest name the Filename field takes is listed in Load Level
// within the list (shortened with the ellipsis in its middle), and a click on its row chooses and
// loads it by its whole name.
TEST_F(LevelEditorFileWindows, ALevelOfTheLongestNameIsListedWithinTheListAndChosenWhole)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
    SaveLevelWindow* save = editor->getSaveLevelDialog();
    // The field cuts the 1000 characters to its limit. The test reads the field back rather than
    // assuming a length, and that cut name is what is saved.
    save->getNameInput()->setText(std::string(1000, 'W'));
    const std::string longest = save->getNameInput()->getText();
    clickCentre(*save->getFirstButton());
    ASSERT_EQ(editor->getCurrentFilename(), longest);
    // Back to the demo level, because Load's field starts with the edited level's name and the row
    // click must be what fills it.
    editor->loadLevel(DEMO_LEVEL);
    frames(1);

    clickMenuItem(LevelEditor::LOAD_LEVEL);
    LoadLevelWindow* load = editor->getLoadLevelDialog();
    ASSERT_TRUE(load->isVisible());
    DOZE::ListBox& list = *load->getFileList();
    // The row is found by the whole name: the list keeps the full string even though it draws a
    // shortened one.
    const int row = list.getItem(longest);
    ASSERT_GE(row, 0);
    // Column 0's text as drawn. It must fit the view width and carry the ellipsis, while the
    // selected string and the field stay whole.
    const std::string shown = list.getShownString(row, 0);
    EXPECT_LE(list.getFont()->getStringWidth(shown), list.getViewWidth()) << shown;
    EXPECT_NE(shown.find(DOZE::TextFit::ELLIPSIS), std::string::npos) << shown;
    clickRow(list, row);
    EXPECT_EQ(list.getSelectedString(), longest);
    EXPECT_EQ(load->getNameInput()->getText(), longest);
    clickCentre(*load->getFirstButton());
    EXPECT_EQ(editor->getCurrentFilename(), longest);
}

// Files put in the folder by hand may have longer names than the Filename field lets anyone
// type. Beside a level and a multilevel of such a name lie others named by its first
// FIELD_LIMIT bytes: choosing the long name's row in Load Level, Load Multi Level or Add Level
// puts the whole name in the field and opens (or adds) that file, and saving then writes its
// files and leaves the others as they were.
TEST_F(LevelEditorFileWindows, AListedNameLongerThanTypingTakesOpensThatFile)
{
    // Here longName is 220 characters. cutName, its first FIELD_LIMIT bytes, names decoy files
    // lying beside it.
    const std::string longName = std::string(199, 'a') + "1" + std::string(20, 'b');
    const std::string cutName = longName.substr(0, WidgetKit::FIELD_LIMIT);
    const std::string multiLevels = levels + "multilevels/";
    for (const char* extension : {".xml", ".bin"}) {
        // The decoys under the cut name copy the demo level and the long name copies the other
        // level, so the two can be told apart by their contents.
        std::filesystem::copy_file(levels + DEMO_LEVEL + extension, levels + cutName + extension);
        std::filesystem::copy_file(levels + OTHER_LEVEL + extension, levels + longName + extension);
    }
    // Likewise for multilevels: the long name holds bone2, whose first stage is checked below.
    std::filesystem::copy_file(multiLevels + "bone1.xml", multiLevels + cutName + ".xml");
    std::filesystem::copy_file(multiLevels + "bone2.xml", multiLevels + longName + ".xml");
    // Every file made an hour old, so that a write shows.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto makeOld = [&] {
        for (const auto& file : std::filesystem::recursive_directory_iterator(levels))
            if (file.is_regular_file())
                std::filesystem::last_write_time(file.path(), old);
    };
    const auto written = [&](const std::string& path) {
        return std::filesystem::last_write_time(path) != old;
    };

    // Says which dialog is used. STAGE adds the long-named level to bone2 rather than opening it.
    enum Opened { LEVEL, MULTILEVEL, STAGE };
    const struct {
        Opened opened;
        const char* dialog;
    } cases[] = {{LEVEL, "Load Level"}, {MULTILEVEL, "Load Multi Level"}, {STAGE, "Add Level"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The times are reset for every case, because the previous case's save changed some of
        // them.
        makeOld();
        LevelFileWindow* dialog = nullptr;
        if (c.opened == LEVEL) {
            clickMenuItem(LevelEditor::LOAD_LEVEL);
            dialog = editor->getLoadLevelDialog();
        } else if (c.opened == MULTILEVEL) {
            clickMenuItem(LevelEditor::LOAD_MULTILEVEL);
            dialog = editor->getLoadMultiLevelDialog();
        } else {
            // Add Level is reached through the stages window of an open multilevel, so bone2 is
            // loaded first.
            editor->loadMultiLevel("bone2");
            frames(1);
            clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
            clickCentre(*editor->getStagesDialog()->getButton(MultiLevelLevelsWindow::ADD));
            frames(1);
            dialog = editor->getStagesDialog()->getAddLevelWindow();
        }
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_EQ(dialog->getTitle(), c.dialog);
        DOZE::ListBox& list = *dialog->getFileList();
        const int row = list.getItem(longName);
        ASSERT_GE(row, 0);
        // Only a row click can put the whole name in the field, since typed text is cut to
        // FIELD_LIMIT.
        clickRow(list, row);
        EXPECT_EQ(dialog->getNameInput()->getText(), longName);
        clickCentre(*dialog->getFirstButton());
        frames(1);
        if (c.opened == STAGE) {
            editor->getStagesDialog()->setVisible(false);
            const MultiLevel* multiLevel = editor->getMultiLevel();
            ASSERT_NE(multiLevel, nullptr);
            // The added stage is expected last in the multilevel, under the long name.
            EXPECT_EQ(multiLevel->getLevel(multiLevel->getNumLevels() - 1)->getFilename(),
                      longName);
        } else if (c.opened == MULTILEVEL) {
            EXPECT_EQ(editor->getCurrentMultiLevelFilename(), longName);
            ASSERT_NE(editor->getMultiLevel(), nullptr);
            // bone2's first stage shows that the long name's copy was opened, not bone1's copy
            // under the cut name.
            EXPECT_EQ(editor->getMultiLevel()->getLevel(0)->getFilename(), "bone2_stage1");
        } else {
            EXPECT_EQ(editor->getCurrentFilename(), longName);
        }
        // A change, so that Save is offered.
        if (c.opened == LEVEL)
            clickMenuItem(LevelEditor::ADD_LAYER);
        else
            editor->setMultiLevelChanged(true);
        // A level is saved with Save Level. The multilevel and stage cases save the multilevel,
        // and for STAGE the level's .xml under the long name is expected to be written.
        clickMenuItem(c.opened == LEVEL ? LevelEditor::SAVE_LEVEL : LevelEditor::SAVE_MULTILEVEL);
        frames(1);
        EXPECT_TRUE(written(c.opened == MULTILEVEL ? multiLevels + longName + ".xml"
                                                   : levels + longName + ".xml"));
        // No file under the cut name, and neither file of the demo level the decoys copy, may have
        // a new write time.
        for (const std::string& path :
             {levels + cutName + ".xml", levels + cutName + ".bin", multiLevels + cutName + ".xml",
              levels + DEMO_LEVEL + ".xml", levels + DEMO_LEVEL + ".bin"})
            EXPECT_FALSE(written(path)) << path;
        // Changes and the flag are dropped, so the next case's menu click is not met by the
        // closing question.
        editor->discardChanges();
        editor->setMultiLevelChanged(false);
    }
}

// A name too long for a file, put whole in a field, is refused: longer than a file name
// holds with its extension, or, for a name saved under, with the save's temporary suffix too.
TEST_F(LevelEditorFileWindows, ANameTooLongForAFileIsRefused)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    const struct {
        LevelEditor::MenuItem item;
        std::size_t longest;
    } cases[] = {{LevelEditor::SAVE_LEVEL_AS, 247}, {LevelEditor::LOAD_LEVEL, 251}};
    for (const auto& c : cases) {
        clickMenuItem(c.item);
        LevelFileWindow* dialog = c.item == LevelEditor::LOAD_LEVEL
                                      ? static_cast<LevelFileWindow*>(editor->getLoadLevelDialog())
                                      : editor->getSaveLevelDialog();
        SCOPED_TRACE(dialog->getTitle());
        ASSERT_TRUE(dialog->isVisible());
        // setWholeText is used so the whole name reaches the dialog, past what typing into the
        // field would keep.
        dialog->getNameInput()->setWholeText(std::string(c.longest + 1, 'n'));
        clickCentre(*dialog->getFirstButton());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getRefusal(),
                  "Too long for a file name: at most " + std::to_string(c.longest) + " characters");
        dialog->getNameInput()->setWholeText(std::string(c.longest, 'n'));
        clickCentre(*dialog->getFirstButton());
        EXPECT_FALSE(dialog->isVisible());
    }
    // Only the Save As case writes a file, and its 247-character name is on disk.
    EXPECT_TRUE(std::filesystem::exists(levels + std::string(247, 'n') + ".xml"));
}

TEST_F(LevelEditorFileWindows, FileNamesArePlainNames)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
    SaveLevelWindow* save = editor->getSaveLevelDialog();
    ASSERT_TRUE(save->isVisible());
    // Each name holds a separator or a parent step, which would name a path outside the levels
    // folder. Each is refused and the dialog stays open.
    for (const char* name : {"../escaped", "sub/name", "back\\slash", ".."}) {
        SCOPED_TRACE(name);
        save->getNameInput()->setText(name);
        clickCentre(*save->getFirstButton());
        EXPECT_TRUE(save->isVisible());
        EXPECT_FALSE(save->getRefusal().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(levels + "../escaped.xml"));
    // A 120-character name is kept whole by the field, as checked next, and is saved under exactly
    // that name.
    const std::string longName(120, 'n');
    save->getNameInput()->setText(longName);
    EXPECT_EQ(save->getNameInput()->getText(), longName) << "a long name is kept whole";
    clickCentre(*save->getFirstButton());
    EXPECT_FALSE(save->isVisible());
    EXPECT_TRUE(std::filesystem::exists(levels + longName + ".xml"));
    EXPECT_EQ(editor->getCurrentFilename(), longName);
}

// A name given to a document (Save Level As, Save MultiLevel As, Add Level) loses the blanks at
// its ends, and one of blanks alone is refused; a stage the multilevel holds is refused in Add
// Level, trimmed or not. A name to load is taken as it stands, so a file named with blanks by
// hand still opens.
TEST_F(LevelEditorFileWindows, NamesGivenAreTrimmedAndTheStagesOfTheMultiLevelRefused)
{
    const std::string spaces = "Type a file name, not only spaces";
    const std::string held = "The multilevel already holds the stage \"bone1_stage1\"";
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
    SaveLevelWindow* save = editor->getSaveLevelDialog();
    // Blanks include tabs. Each all-blank name gets the same refusal text.
    for (const char* typed : {" ", "    ", " \t "}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        save->getNameInput()->setText(typed);
        clickCentre(*save->getFirstButton());
        EXPECT_TRUE(save->isVisible());
        EXPECT_EQ(save->getRefusal(), spaces);
    }
    // Blanks at the ends are dropped before the name is used, so the file written is trimmed.xml.
    save->getNameInput()->setText("  trimmed ");
    clickCentre(*save->getFirstButton());
    EXPECT_FALSE(save->isVisible());
    EXPECT_EQ(editor->getCurrentFilename(), "trimmed");
    EXPECT_TRUE(std::filesystem::exists(levels + "trimmed.xml"));
    EXPECT_FALSE(std::filesystem::exists(levels + "  trimmed .xml"));

    // A level whose name has blanks is made by copying, as a file made by hand would be.
    for (const char* extension : {".xml", ".bin"})
        std::filesystem::copy_file(levels + OTHER_LEVEL + extension,
                                   levels + " padded " + extension);
    clickMenuItem(LevelEditor::LOAD_LEVEL);
    // Load takes the name untrimmed, so the padded file is found and becomes current under that
    // name.
    editor->getLoadLevelDialog()->getNameInput()->setText(" padded ");
    clickCentre(*editor->getLoadLevelDialog()->getFirstButton());
    frames(1);
    EXPECT_EQ(editor->getCurrentFilename(), " padded ") << "a listed file opens as it is named";

    editor->loadMultiLevel("bone1");
    frames(1);
    // bone1 must hold the demo level for the duplicate refusal to be tested.
    ASSERT_GE(editor->getMultiLevel()->getLevelIndexWithName(DEMO_LEVEL), 0);
    const int stages = editor->getMultiLevel()->getNumLevels();
    clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
    clickCentre(*editor->getStagesDialog()->getButton(MultiLevelLevelsWindow::ADD));
    frames(1);
    AddLevelWindow* add = editor->getStagesDialog()->getAddLevelWindow();
    ASSERT_TRUE(add->isVisible());
    const struct {
        const char* typed;
        const std::string& refusal;
    } refused[] = {{"   ", spaces}, {"bone1_stage1", held}, {" bone1_stage1  ", held}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        add->getNameInput()->setText(c.typed);
        clickCentre(*add->getFirstButton());
        frames(1);
        EXPECT_TRUE(add->isVisible());
        EXPECT_FALSE(add->getOkPressed());
        EXPECT_EQ(add->getRefusal(), c.refusal);
        EXPECT_EQ(editor->getMultiLevel()->getNumLevels(), stages);
    }
    // A name no stage holds, padded. The new stage is stored trimmed, and no files exist for it.
    add->getNameInput()->setText(" " + OTHER_LEVEL + "x ");
    clickCentre(*add->getFirstButton());
    frames(1);
    EXPECT_FALSE(add->isVisible());
    ASSERT_EQ(editor->getMultiLevel()->getNumLevels(), stages + 1);
    EXPECT_EQ(editor->getMultiLevel()->getLevel(stages)->getFilename(), OTHER_LEVEL + "x");
    editor->getStagesDialog()->setVisible(false);
    editor->discardChanges();
}

// A name without files, typed into Load Level or Load Multi Level (with changes made or not):
// no closing question, the notice names it, and the open document stays as it was.
TEST_F(LevelEditorFileWindows, ALoadOfANameWithoutFilesIsToldAndKeepsTheOpenDocument)
{
    // Each typo is tried with and without unsaved changes. Neither raises the closing question,
    // because nothing is replaced.
    const struct {
        LevelEditor::MenuItem item;
        const char* typo;
        const char* told;
    } cases[] = {
        {LevelEditor::LOAD_LEVEL, "bone1_stage9", "Level \"bone1_stage9\" not loaded"},
        {LevelEditor::LOAD_MULTILEVEL, "bonee1", "MultiLevel \"bonee1\" not loaded"},
    };
    for (const auto& c : cases) {
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.typo) + (changed ? " with a change" : ""));
            if (changed) {
                loadWithAChange();
            } else {
                editor->loadLevel(DEMO_LEVEL);
                frames(1);
            }
            // The Level object and its layer count are captured, to show afterwards that the same
            // document remains.
            const Level* open = editor->getLevel();
            const int layers = editor->getElementEngine()->getNumLayers();
            clickMenuItem(c.item);
            LoadLevelWindow* load = c.item == LevelEditor::LOAD_LEVEL
                                        ? editor->getLoadLevelDialog()
                                        : editor->getLoadMultiLevelDialog();
            load->getNameInput()->setText(c.typo);
            clickCentre(*load->getFirstButton());
            frames(1);
            EXPECT_FALSE(editor->getClosingLevelSaveWindow()->isVisible());
            EditorNoticeWindow* notice = editor->getNoticeDialog();
            ASSERT_TRUE(notice->isVisible());
            EXPECT_NE(notice->getMessage().find(c.told), std::string::npos) << notice->getMessage();
            EXPECT_EQ(editor->getLevel(), open);
            // A failed Load Multi Level leaves no multilevel behind.
            EXPECT_EQ(editor->getMultiLevel(), nullptr);
            EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL);
            EXPECT_EQ(editor->getElementEngine()->getNumLayers(), layers);
            EXPECT_EQ(editor->needClosingSaveWindow(), changed) << "its changes are kept";
            clickCentre(*notice->getCancelButton());
            if (changed)
                editor->discardChanges();
        }
    }
}

// Names the file system cannot look up, as the dialogs pass them on: Load Level and Load
// Multi Level of a name longer than a file name may be, or in a folder that cannot be searched
// (a loop of links, which holds for root too); the notice says why and the open level stays.
// A multilevel whose stage has such a name opens, the stage told as damaged, and Save keeps
// the stage's name in the multilevel's file and writes the other stage.
TEST_F(LevelEditorFileWindows, ANameTheFileSystemCannotLookUpIsToldAndLosesNothing)
{
    const std::string longName(300, 'W');
    const std::string loop = levels + "loop";
    // The link points to itself, so any lookup through levels/loop fails with too many levels of
    // links.
    std::filesystem::create_symlink("loop", loop);
    const struct {
        std::string folder;
        LevelFileHost::FollowUp followUp;
        std::string name, told;
    } cases[] = {
        {levels, LevelFileHost::LOAD_LEVEL_NAMED, longName,
         "Level \"" + longName +
             "\" not loaded: its files cannot be looked up (File name too long)"},
        {levels, LevelFileHost::LOAD_MULTILEVEL_NAMED, longName,
         "MultiLevel \"" + longName +
             "\" not loaded: its files cannot be looked up (File name too long)"},
        {loop + "/", LevelFileHost::LOAD_LEVEL_NAMED, DEMO_LEVEL,
         "its files cannot be looked up (Too many levels of symbolic links)"},
    };
    for (const auto& c : cases) {
        // The trace uses the message's last 40 characters, which tell the cases apart.
        SCOPED_TRACE(c.told.substr(c.told.size() - 40));
        // Each case opens the demo from the real folder, then points the editor at the case's
        // folder just before the load.
        editor->setLevelsFolder(levels);
        editor->loadLevel(DEMO_LEVEL);
        frames(1);
        const Level* open = editor->getLevel();
        editor->setLevelsFolder(c.folder);
        // replaceDocument is called with a name as the dialogs pass it on, without the dialog's
        // field. It must report the failure, not throw.
        EXPECT_NO_THROW(editor->replaceDocument(c.followUp, c.name));
        frames(1);
        EditorNoticeWindow* notice = editor->getNoticeDialog();
        ASSERT_TRUE(notice->isVisible());
        EXPECT_NE(notice->getMessage().find(c.told), std::string::npos) << notice->getMessage();
        EXPECT_EQ(editor->getLevel(), open);
        EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL);
        clickCentre(*notice->getCancelButton());
    }
    editor->setLevelsFolder(levels);
    std::filesystem::remove(loop);

    // A multilevel whose second stage has the 300-character name.
    std::ofstream(levels + "multilevels/longstage.xml") << "<multilevel><level name=\"" +
                                                               OTHER_LEVEL + "\"/><level name=\"" +
                                                               longName + "\"/></multilevel>";
    clickMenuItem(LevelEditor::LOAD_MULTILEVEL);
    LoadLevelWindow* load = editor->getLoadMultiLevelDialog();
    load->getNameInput()->setText("longstage");
    EXPECT_NO_THROW(clickCentre(*load->getFirstButton()));
    frames(1);
    ASSERT_NE(editor->getMultiLevel(), nullptr);
    EXPECT_EQ(editor->getCurrentMultiLevelFilename(), "longstage");
    ASSERT_EQ(editor->getMultiLevel()->getNumLevels(), 2);
    EditorNoticeWindow* notice = editor->getNoticeDialog();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_NE(notice->getMessage().find("cannot be looked up (File name too long)"),
              std::string::npos)
        << notice->getMessage();
    clickCentre(*notice->getCancelButton());
    // The other stage's .bin is removed, so the check below passes only if Save wrote it again.
    std::filesystem::remove(levels + OTHER_LEVEL + ".bin");
    // Save returns false because one stage is not written. The multilevel file is still written
    // and keeps both names, as the reads below check.
    EXPECT_FALSE(editor->saveCurrentMultiLevel("longstage")) << "the long stage is not written";
    EXPECT_NE(notice->getMessage().find("saved, but not its stages \"" + longName + "\""),
              std::string::npos)
        << notice->getMessage();
    clickCentre(*notice->getCancelButton());
    const std::string written = readFile(levels + "multilevels/longstage.xml");
    EXPECT_NE(written.find("name=\"" + longName + "\""), std::string::npos) << written;
    EXPECT_NE(written.find("name=\"" + OTHER_LEVEL + "\""), std::string::npos) << written;
    EXPECT_FALSE(readFile(levels + OTHER_LEVEL + ".bin").empty()) << "the other stage is written";
    editor->discardChanges();
}

// A name each file window refuses is said as every editor dialog says a refusal (the
// refusal's text, not a label of the dialog's own), and goes once the name is mended, before
// another click.
TEST_F(LevelEditorFileWindows, ARefusedNameIsToldAsEveryDialogRefusesAndGoesOnceMended)
{
    // Add Level is opened once through the stages window, then both windows are hidden so the loop
    // can show each dialog by itself.
    editor->loadMultiLevel("bone1");
    frames(1);
    clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
    ASSERT_TRUE(editor->getStagesDialog()->isVisible());
    clickCentre(*editor->getStagesDialog()->getButton(MultiLevelLevelsWindow::ADD));
    frames(1);
    editor->getStagesDialog()->setVisible(false);
    LevelFileWindow* add = editor->getStagesDialog()->getAddLevelWindow();
    ASSERT_TRUE(add->isVisible());
    add->setVisible(false);
    const struct {
        LevelEditor::MenuItem item;
        LevelFileWindow* dialog;
    } cases[] = {
        {LevelEditor::SAVE_MULTILEVEL_AS, editor->getSaveMultiLevelDialog()},
        {LevelEditor::LOAD_MULTILEVEL, editor->getLoadMultiLevelDialog()},
        {LevelEditor::LOAD_LEVEL, editor->getLoadLevelDialog()},
        {LevelEditor::NUM_MENU_ITEMS, add},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog->getTitle());
        if (c.item == LevelEditor::NUM_MENU_ITEMS)
            c.dialog->setVisible(true);
        else
            clickMenuItem(c.item);
        ASSERT_TRUE(c.dialog->isVisible());
        // Two refusals per dialog, a path and an empty name. After each, typing a plain name
        // clears the refusal within one frame, with no click.
        for (const auto& [typed, refusal] :
             {std::make_pair("../up", "Only a plain name: no \"/\", \"\\\" or \"..\""),
              std::make_pair("", "Type a file name")}) {
            c.dialog->getNameInput()->setText(typed);
            clickCentre(*c.dialog->getFirstButton());
            frames(1);
            EXPECT_TRUE(c.dialog->isVisible());
            EXPECT_FALSE(c.dialog->getOkPressed());
            ASSERT_NE(c.dialog->getRefusalText(), nullptr);
            EXPECT_TRUE(c.dialog->getRefusalText()->isVisible());
            EXPECT_EQ(c.dialog->getRefusalText()->getText(), refusal);
            c.dialog->getNameInput()->setText("mended");
            frames(1);
            EXPECT_EQ(c.dialog->getRefusal(), "");
            EXPECT_FALSE(c.dialog->getRefusalText()->isVisible());
        }
        clickCentre(*c.dialog->getCancelButton());
        c.dialog->setVisible(false);
    }
    // No dialog's button loaded anything, so bone1 is still the document.
    EXPECT_EQ(editor->getCurrentMultiLevelFilename(), "bone1") << "nothing was loaded";
}

} // namespace

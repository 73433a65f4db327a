// What the level editor does when saving goes wrong, on the started program with real files
// in a levels folder of the test's own: a save that fails at any step leaves both files as
// they were and says so on screen; a level or multilevel that loaded only in part is told of
// and not written over, and saved under another name with its defaults; the window manager's close
// asks the closing question; Save As over another level asks; Don't Save drops the edits; dialogs
// refuse what no level can hold.
#include "leveleditortest.h"

#include "closinglevelsavewindow.h"
#include "commandhistory.h"
#include "confirmwindow.h"
#include "dozefilecommit.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editornoticewindow.h"
#include "elementengine.h"
#include "KWindow.h"
#include "layer.h"
#include "layerpropertieswindow.h"
#include "level.h"
#include "leveldamage.h"
#include "leveleditor.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "mainmenu.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Level names without extension; the helpers add ".xml" or ".bin" and read the files in the test's
// own levels folder, so each comparison is against that folder's bytes.
const std::string DEMO_LEVEL = "bone1_stage1";
// An existing level that Save As is pointed at, to bring up the replace question.
const std::string OTHER_LEVEL = "bone1_stage2";

// Each test drives the running editor through menu clicks, keys and dialogs, then checks the files
// on disk and the notice window; the helpers below wrap those steps.
class LevelEditorSaving : public LevelEditorTest {
protected:
    // The step hook is set through a static call, so it outlives a test; clearing it before the
    // base teardown keeps a test that stopped midway from refusing commit steps in the teardown or
    // in the next test.
    void TearDown() override
    {
        DOZE::FileCommit::setStepHook(nullptr);
        LevelEditorTest::TearDown();
    }
    // Leaves the named level open with one unsaved edit, a layer added through the menu, so that a
    // save or a close has something to write; the assert stops the test if the edit did not
    // register.
    void loadWithAChange(const std::string& name = DEMO_LEVEL)
    {
        editor->loadLevel(name);
        frames(1);
        clickMenuItem(LevelEditor::ADD_LAYER);
        ASSERT_TRUE(editor->needClosingSaveWindow());
    }
    // Whole contents of a file in the levels folder; tests compare these strings byte for byte to
    // tell whether a save touched a file.
    std::string bytes(const std::string& name) const { return readFile(levels + name); }
    // Only level, multilevel and other data files: nothing a save leaves behind.
    void expectNoLeftovers()
    {
        // The walk is recursive, so a leftover in a subfolder fails too; find matches anywhere in
        // the name, so "x.bin.tmp" and "x.tmp.xml" are both caught.
        for (const auto& entry : fs::recursive_directory_iterator(levels)) {
            const std::string name = entry.path().filename().string();
            for (const char* leftover : {".tmp", ".bak", "levelsave.journal"})
                EXPECT_EQ(name.find(leftover), std::string::npos) << name;
        }
    }
    EditorNoticeWindow& notice() const { return *editor->getNoticeDialog(); }
    // Fails the test if no notice shows, so callers that only expect a notice guard the call with
    // isVisible; Cancel is the button that dismisses it.
    void closeNotice()
    {
        ASSERT_TRUE(notice().isVisible());
        clickCentre(*notice().getCancelButton());
        ASSERT_FALSE(notice().isVisible());
    }
    int numLayers() const { return editor->getElementEngine()->getNumLayers(); }
    // Opens the level as a user does, through the Load Level window.
    void openWithLoadDialog(const std::string& name)
    {
        clickMenuItem(LevelEditor::LOAD_LEVEL);
        editor->getLoadLevelDialog()->getNameInput()->setText(name);
        clickCentre(*editor->getLoadLevelDialog()->getFirstButton());
        frames(1);
        // Stops the test if the dialog left the previous level open, since every later check would
        // then look at the wrong files.
        ASSERT_EQ(editor->getCurrentFilename(), name);
    }
    // Writes the text as the multilevel "damaged" and opens it through the Load MultiLevel
    // window.
    void openDamagedMultiLevel(const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the load dialog reads it; binary and trunc make the file hold exactly the given
        // text.
        std::ofstream(levels + MultiLevel::multiLevelFileName("damaged"),
                      std::ios::binary | std::ios::trunc)
            << text;
        clickMenuItem(LevelEditor::LOAD_MULTILEVEL);
        editor->getLoadMultiLevelDialog()->getNameInput()->setText("damaged");
        clickCentre(*editor->getLoadMultiLevelDialog()->getFirstButton());
        frames(1);
        ASSERT_EQ(editor->getCurrentMultiLevelFilename(), "damaged");
    }
    // Leaves the document unsaved for the next one.
    void dropDocument()
    {
        clickMenuItem(LevelEditor::NEW_MULTILEVEL);
        // The closing question shows only while there are unsaved changes, so Don't Save is
        // clicked just then; either way the next case starts from a new multilevel with nothing
        // pending.
        if (editor->getClosingLevelSaveWindow()->isVisible())
            clickCentre(*editor->getClosingLevelSaveWindow()->getDontSaveButton());
    }
    // The demo multilevel "bone1" as it is on disk, the base each damaged copy is made from.
    std::string demoMultiLevel() const { return bytes(MultiLevel::multiLevelFileName("bone1")); }
};

// A multilevel file value for each kind of damage: what is written there, and how the notice
// names it.
struct MultiLevelDamage {
    // Attribute and text are handed to leveldamage::withAttribute; told is a piece of text the
    // notice must contain, for example "scales not above 1e-19" for the values 0 and -2.5, which
    // read as numbers but are refused as scales.
    const char* attribute;
    const char* text;
    const char* told;
};
// clang-format off
const MultiLevelDamage MULTILEVEL_DAMAGE[] = {
    {"meterperpix",    "nan",         "level meterperpix=\"nan\""},
    {"posx",           "1e999",       "level posx=\"1e999\""},
    {"posy",           "abc",         "level posy=\"abc\""},
    {"meterperpix",    "0",           "scales not above 1e-19 (level meterperpix=\"0\")"},
    {"meterperpix",    "-2.5",        "scales not above 1e-19 (level meterperpix=\"-2.5\")"},
    {"triggerarea",    "99999999999", "level triggerarea=\"99999999999\""},
    {"triggerspecial", "2x",          "level triggerspecial=\"2x\""},
    {"gootostart",     "yes",         "level gootostart=\"yes\""},
    {"timelimit",      "-inf",        "multilevel timelimit=\"-inf\""},
};
// clang-format on

TEST_F(LevelEditorSaving, ASaveThatFailsAtAnyStepLeavesBothFilesAndSaysSo)
{
    // The originals, read before any save is tried; each case must leave both files equal to
    // these.
    const std::string xml = bytes(DEMO_LEVEL + ".xml");
    const std::string bin = bytes(DEMO_LEVEL + ".bin");
    // Read-only files, then each step of the commit refused up to the one that makes it stand.
    struct Case {
        std::string what;
        std::string readOnly;
        int refusedStep;
        std::string reason;
    };
    // In the read-only cases refusedStep is 0 and the hook refuses only the step equal to it, so
    // with steps numbered from 1 the hook refuses nothing and the failure comes from the file
    // permission alone.
    std::vector<Case> cases = {
        {"read-only .bin", DEMO_LEVEL + ".bin", 0, "\"" + DEMO_LEVEL + ".bin\" is read-only"},
        {"read-only .xml", DEMO_LEVEL + ".xml", 0, "\"" + DEMO_LEVEL + ".xml\" is read-only"},
    };
    // One case per commit step: for step 4 the hook returns false at step 4 and true at every
    // other, and the notice must contain "refused".
    for (int step = 1; step <= 9; ++step)
        cases.push_back({"step " + std::to_string(step) + " refused", "", step, "refused"});
    // One edit serves all cases: a failed save leaves the changes flag set, which the loop checks,
    // so each case retries the same unsaved edit.
    loadWithAChange();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.readOnly.empty())
            fs::permissions(levels + c.readOnly, fs::perms::owner_read);
        DOZE::FileCommit::setStepHook(
            [&c](int step, const std::string&) { return step != c.refusedStep; });
        ctrlKey(SDL_SCANCODE_S);
        DOZE::FileCommit::setStepHook(nullptr);
        if (!c.readOnly.empty())
            fs::permissions(levels + c.readOnly, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(bytes(DEMO_LEVEL + ".xml"), xml);
        EXPECT_EQ(bytes(DEMO_LEVEL + ".bin"), bin);
        expectNoLeftovers();
        EXPECT_TRUE(editor->getCommandHistory()->getChangesMade()) << "the edits are not saved";
        // The notice must name the level and hold this case's reason, and the text widget on
        // screen must show the same string getMessage returns.
        ASSERT_TRUE(notice().isVisible());
        EXPECT_NE(notice().getMessage().find("Level \"" + DEMO_LEVEL + "\" not saved"),
                  std::string::npos)
            << notice().getMessage();
        EXPECT_NE(notice().getMessage().find(c.reason), std::string::npos) << notice().getMessage();
        EXPECT_EQ(notice().getText()->getText(), notice().getMessage());
        closeNotice();
    }
    // With the hook cleared and the write bits restored nothing refuses the save, so it goes
    // through: the .xml now differs by the added layer, the changes flag clears and no temporary
    // or journal file is left.
    ctrlKey(SDL_SCANCODE_S);
    EXPECT_FALSE(notice().isVisible());
    EXPECT_NE(bytes(DEMO_LEVEL + ".xml"), xml) << "saved once nothing fails";
    EXPECT_FALSE(editor->getCommandHistory()->getChangesMade());
    expectNoLeftovers();
}

TEST_F(LevelEditorSaving, ALevelReadOnlyInPartOpensWithAWarningAndSaveDoesNotWriteOverIt)
{
    const std::string bin = bytes(DEMO_LEVEL + ".bin");
    // Keeps the first half of the .bin, e.g. 600 of 1200 bytes, so the level loads only in part.
    const std::string cut = bin.substr(0, bin.size() / 2);
    std::ofstream(levels + DEMO_LEVEL + ".bin", std::ios::binary | std::ios::trunc) << cut;
    openWithLoadDialog(DEMO_LEVEL);
    ASSERT_TRUE(notice().isVisible()) << "the damage is told when the level opens";
    EXPECT_NE(notice().getMessage().find("\"" + DEMO_LEVEL + ".bin\" was read only in part"),
              std::string::npos)
        << notice().getMessage();
    closeNotice();

    // A change gives Ctrl+S something to write; the save is refused and the notice points to Save
    // Level As instead.
    clickMenuItem(LevelEditor::ADD_LAYER);
    ctrlKey(SDL_SCANCODE_S);
    EXPECT_EQ(bytes(DEMO_LEVEL + ".bin"), cut) << "what was read is not written over the file";
    ASSERT_TRUE(notice().isVisible());
    EXPECT_NE(notice().getMessage().find("Save Level As"), std::string::npos);
    closeNotice();

    // Saving under a new name is allowed: the editor switches to "mended" and writes its files
    // without a notice, while the cut file stays as it was.
    clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
    editor->getSaveLevelDialog()->getNameInput()->setText("mended");
    clickCentre(*editor->getSaveLevelDialog()->getFirstButton());
    EXPECT_FALSE(notice().isVisible());
    EXPECT_TRUE(fs::exists(levels + "mended.bin"));
    EXPECT_EQ(editor->getCurrentFilename(), "mended");
    EXPECT_EQ(bytes(DEMO_LEVEL + ".bin"), cut);
}

// Copies of a demo level damaged in ways a load used to pass over: each is told when it opens,
// and a change saved with Ctrl+S does not write over either file.
TEST_F(LevelEditorSaving, EveryDamagedCopyOfADemoLevelIsToldOnOpeningAndNotSavedOver)
{
    // "bone1a" is only read; each case writes its own damaged pair under the name "damaged", so
    // the demo files are not changed here.
    const std::string demo = "bone1a";
    const std::string xml = bytes(demo + ".xml");
    const std::string bin = bytes(demo + ".bin");
    struct Case {
        const char* what;
        std::string xml;
        std::string bin;
        std::string told;
    };
    // Three kinds of damage: a .xml whose layers element is gone, a .bin with 14 '*' bytes more
    // than its layers read, and an edge attribute that does not parse as a number.
    const Case cases[] = {
        {"its layer element removed", leveldamage::withoutLayers(xml), bin,
         "bytes more than the layers of the .xml file read"},
        {"14 bytes appended to its .bin", xml, bin + std::string(14, '*'),
         "\"damaged.bin\" holds 14 bytes more"},
        {"an edge that is not a number", leveldamage::withAttribute(xml, "edgeleft", "abc"), bin,
         "level edgeleft=\"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that leaves both files equal to the demo would test nothing, so it stops the
        // test.
        ASSERT_TRUE(c.xml != xml || c.bin != bin) << "the case damages nothing";
        // Both files are written in each case so the previous case's damage does not carry over.
        std::ofstream(levels + "damaged.xml", std::ios::binary | std::ios::trunc) << c.xml;
        std::ofstream(levels + "damaged.bin", std::ios::binary | std::ios::trunc) << c.bin;
        openWithLoadDialog("damaged");
        EXPECT_TRUE(notice().isVisible()) << "the damage is told when the level opens";
        EXPECT_NE(notice().getMessage().find(c.told), std::string::npos) << notice().getMessage();
        // Visibility is only expected above, so the close is guarded to keep one failed case from
        // failing every later step.
        if (notice().isVisible())
            closeNotice();

        clickMenuItem(LevelEditor::ADD_LAYER);
        ctrlKey(SDL_SCANCODE_S);
        // After Ctrl+S both files must still hold exactly the damaged bytes the case wrote.
        EXPECT_TRUE(bytes("damaged.xml") == c.xml) << "the .xml was written over";
        EXPECT_TRUE(bytes("damaged.bin") == c.bin) << "the .bin was written over";
        EXPECT_NE(notice().getMessage().find("Save Level As"), std::string::npos);
        if (notice().isVisible())
            closeNotice();
        // The next case's level replaces this one unsaved.
        clickMenuItem(LevelEditor::NEW_LEVEL);
        // The question shows only while the added layer is unsaved, so Don't Save is clicked only
        // if it is visible.
        if (editor->getClosingLevelSaveWindow()->isVisible())
            clickCentre(*editor->getClosingLevelSaveWindow()->getDontSaveButton());
    }
}

// A copy of a demo level holding a number that is not finite is told on opening like any
// damage; Save Level As writes the level's default in its place, so the new level opens
// whole and saves under its own name.
TEST_F(LevelEditorSaving, SaveAsOfACopyHoldingANumberThatIsNotFiniteWritesTheDefault)
{
    const std::string demo = "bone1a";
    const std::string xml = bytes(demo + ".xml");
    const std::string bin = bytes(demo + ".bin");
    struct Case {
        const char* attribute;
        const char* text;
        const char* written;
    };
    // Each case puts a number that is not finite in one attribute; written is the text Save As
    // must put there instead, e.g. a growthrate of "nan" becomes "0.100000".
    const Case cases[] = {
        {"edgeright", "1e999", "2000.000000"},
        {"growthrate", "nan", "0.100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const std::string damaged = leveldamage::withAttribute(xml, c.attribute, c.text);
        ASSERT_NE(damaged, xml);
        std::ofstream(levels + "damaged.xml", std::ios::binary | std::ios::trunc) << damaged;
        std::ofstream(levels + "damaged.bin", std::ios::binary | std::ios::trunc) << bin;
        // The Save As target is removed first: Save As to an existing name asks a replace
        // question, as another test shows, and the case would stop at it.
        for (const char* extension : {".xml", ".bin"})
            fs::remove(levels + "dmgefix" + extension);
        openWithLoadDialog("damaged");
        // The notice quotes the attribute and its text as read, e.g. level edgeright="1e999".
        EXPECT_NE(
            notice().getMessage().find(std::string("level ") + c.attribute + "=\"" + c.text + "\""),
            std::string::npos)
            << notice().getMessage();
        if (notice().isVisible())
            closeNotice();

        clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
        editor->getSaveLevelDialog()->getNameInput()->setText("dmgefix");
        clickCentre(*editor->getSaveLevelDialog()->getFirstButton());
        EXPECT_FALSE(notice().isVisible()) << notice().getMessage();
        EXPECT_EQ(editor->getCurrentFilename(), "dmgefix");
        // The saved .xml differs from the demo only in that attribute, which holds c.written; the
        // .bin is written unchanged.
        EXPECT_EQ(bytes("dmgefix.xml"), leveldamage::withAttribute(xml, c.attribute, c.written));
        EXPECT_TRUE(bytes("dmgefix.bin") == bin);

        // Reopening the copy must raise no notice, which shows the written default reads back
        // whole.
        openWithLoadDialog("dmgefix");
        EXPECT_FALSE(notice().isVisible()) << "the copy is whole: " << notice().getMessage();
        if (notice().isVisible())
            closeNotice();
        // An edit and Ctrl+S now save under "dmgefix" without a notice, clear the changes flag and
        // change the .xml, which the damaged level did not allow.
        clickMenuItem(LevelEditor::ADD_LAYER);
        ctrlKey(SDL_SCANCODE_S);
        EXPECT_FALSE(notice().isVisible()) << notice().getMessage();
        if (notice().isVisible())
            closeNotice();
        EXPECT_FALSE(editor->getCommandHistory()->getChangesMade()) << "saved under its name";
        EXPECT_NE(bytes("dmgefix.xml"), leveldamage::withAttribute(xml, c.attribute, c.written));
    }
}

// Copies of the demo multilevel with a value that does not read whole, or a scale no stage
// can hold: each is told when it opens, and neither Ctrl+S after a change nor Save MultiLevel
// writes over the file.
TEST_F(LevelEditorSaving, EveryDamagedCopyOfAMultiLevelIsToldOnOpeningAndNotSavedOver)
{
    const std::string whole = demoMultiLevel();
    // Each entry of MULTILEVEL_DAMAGE gives one damaged copy named "damaged", written and opened
    // by openDamagedMultiLevel.
    for (const MultiLevelDamage& c : MULTILEVEL_DAMAGE) {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.text);
        const std::string damaged = leveldamage::withAttribute(whole, c.attribute, c.text);
        ASSERT_NE(damaged, whole) << "the case damages nothing";
        openDamagedMultiLevel(damaged);
        EXPECT_TRUE(notice().isVisible()) << "the damage is told when the multilevel opens";
        // Each notice opens with the same header, and c.told names what did not read, e.g.
        // multilevel timelimit="-inf".
        EXPECT_NE(notice().getMessage().find("MultiLevel \"damaged\" did not load whole"),
                  std::string::npos)
            << notice().getMessage();
        EXPECT_NE(notice().getMessage().find(c.told), std::string::npos) << notice().getMessage();
        if (notice().isVisible())
            closeNotice();

        // The added layer is an unsaved change; the assert makes sure the two refused saves below
        // have an edit to refuse.
        clickMenuItem(LevelEditor::ADD_LAYER);
        frames(1);
        ASSERT_TRUE(editor->needClosingSaveWindow());
        ctrlKey(SDL_SCANCODE_S);
        EXPECT_TRUE(bytes(MultiLevel::multiLevelFileName("damaged")) == damaged)
            << "Ctrl+S wrote over the file";
        EXPECT_NE(notice().getMessage().find("Save MultiLevel As"), std::string::npos)
            << notice().getMessage();
        if (notice().isVisible())
            closeNotice();
        // Save MultiLevel from the menu is refused like Ctrl+S, with a notice of its own, and the
        // file stays as written.
        clickMenuItem(LevelEditor::SAVE_MULTILEVEL);
        EXPECT_TRUE(bytes(MultiLevel::multiLevelFileName("damaged")) == damaged)
            << "Save MultiLevel wrote over the file";
        EXPECT_TRUE(notice().isVisible());
        if (notice().isVisible())
            closeNotice();
        // The change is still unsaved after both refusals, so dropDocument answers Don't Save and
        // the next case starts clean.
        EXPECT_TRUE(editor->needClosingSaveWindow()) << "the change is not saved";
        dropDocument();
    }
}

// Save MultiLevel As of a damaged copy refuses the copy's own name; under another it writes
// finite defaults in place of what did not read, and the new multilevel opens whole and saves
// under its own name.
TEST_F(LevelEditorSaving, SaveMultiLevelAsOfADamagedCopyWritesValuesThatReadBackWhole)
{
    const std::string whole = demoMultiLevel();
    const std::string copy = MultiLevel::multiLevelFileName("dmgefix");
    struct Case {
        const char* attribute;
        const char* text;
        const char* written;
    };
    // Damaged text and what Save As must write in its place; the two meterperpix cases expect
    // different values, "100.000000" for nan and "1.000000" for 0.
    const Case cases[] = {
        {"meterperpix", "nan", "100.000000"}, {"posx", "1e999", "0.000000"},
        {"posy", "abc", "0.000000"},          {"meterperpix", "0", "1.000000"},
        {"triggerspecial", "2x", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.text);
        // The copy from the previous case is removed so the Save As below meets no existing file
        // and no replace question.
        fs::remove(levels + copy);
        const std::string damaged = leveldamage::withAttribute(whole, c.attribute, c.text);
        openDamagedMultiLevel(damaged);
        if (notice().isVisible())
            closeNotice();

        // Not under its own name.
        clickMenuItem(LevelEditor::SAVE_MULTILEVEL_AS);
        // Typing the copy's own name must be refused with a notice and leave the file as read.
        editor->getSaveMultiLevelDialog()->getNameInput()->setText("damaged");
        clickCentre(*editor->getSaveMultiLevelDialog()->getFirstButton());
        frames(1);
        EXPECT_TRUE(bytes(MultiLevel::multiLevelFileName("damaged")) == damaged)
            << "Save MultiLevel As wrote over the file under its own name";
        EXPECT_TRUE(notice().isVisible());
        if (notice().isVisible())
            closeNotice();
        // If the dialog is still open after the refusal it is cancelled, so the next Save As
        // starts it afresh.
        if (editor->getSaveMultiLevelDialog()->isVisible())
            clickCentre(*editor->getSaveMultiLevelDialog()->getCancelButton());

        clickMenuItem(LevelEditor::SAVE_MULTILEVEL_AS);
        editor->getSaveMultiLevelDialog()->getNameInput()->setText("dmgefix");
        clickCentre(*editor->getSaveMultiLevelDialog()->getFirstButton());
        frames(1);
        EXPECT_FALSE(notice().isVisible()) << notice().getMessage();
        EXPECT_EQ(editor->getCurrentMultiLevelFilename(), "dmgefix");
        // The new file is the demo multilevel with only the damaged attribute replaced by
        // c.written.
        EXPECT_EQ(bytes(copy), leveldamage::withAttribute(whole, c.attribute, c.written));

        // Loading it through the dialog with no notice shows the written values read back whole.
        clickMenuItem(LevelEditor::LOAD_MULTILEVEL);
        editor->getLoadMultiLevelDialog()->getNameInput()->setText("dmgefix");
        clickCentre(*editor->getLoadMultiLevelDialog()->getFirstButton());
        frames(1);
        ASSERT_EQ(editor->getCurrentMultiLevelFilename(), "dmgefix");
        EXPECT_FALSE(notice().isVisible()) << "the copy is whole: " << notice().getMessage();
        if (notice().isVisible())
            closeNotice();
        // Bytes before a save with nothing changed; the save must raise no notice and leave them
        // equal.
        const std::string written = bytes(copy);
        ctrlKey(SDL_SCANCODE_S);
        EXPECT_FALSE(notice().isVisible()) << notice().getMessage();
        if (notice().isVisible())
            closeNotice();
        EXPECT_EQ(bytes(copy), written) << "a save with no change rewrites the file as it was";
        dropDocument();
    }
}

TEST_F(LevelEditorSaving, TheWindowManagersCloseAsksTheClosingQuestion)
{
    // The window's quit flag shows whether the program would end.
    KWindow* window = DOZE::Manager::instance()->getWindow();
    loadWithAChange();
    // A close from the window manager with an unsaved edit opens the closing question for
    // QUIT_PROGRAM and holds the quit until it is answered.
    closeThroughWindowManager();
    ClosingLevelSaveWindow* closing = editor->getClosingLevelSaveWindow();
    ASSERT_TRUE(closing->isVisible());
    EXPECT_EQ(closing->getCommand(), LevelEditor::QUIT_PROGRAM);
    EXPECT_FALSE(window->isQuit()) << "the program waits for the answer";
    // Cancel closes the question and keeps the program running.
    clickCentre(*closing->getCancelButton());
    EXPECT_FALSE(window->isQuit());

    closeThroughWindowManager();
    ASSERT_TRUE(closing->isVisible());
    // Save writes the level, then carries out the quit the question held.
    clickCentre(*closing->getSaveButton());
    EXPECT_TRUE(window->isQuit()) << "saved, then quits";
    EXPECT_FALSE(editor->getCommandHistory()->getChangesMade());
    // The flag is cleared by hand so the test can go on with the program running.
    window->setQuit(false);

    // Without changes the close is not held up.
    closeThroughWindowManager();
    EXPECT_FALSE(closing->isVisible());
    EXPECT_TRUE(window->isQuit());
    // Cleared again, leaving the window as the test found it.
    window->setQuit(false);
}

TEST_F(LevelEditorSaving, SaveAsOverAnotherLevelAsksFirst)
{
    // The other level's .xml as it is before anything is saved.
    const std::string otherXml = bytes(OTHER_LEVEL + ".xml");
    loadWithAChange();
    // Save As with an existing level's name asks before any file is written.
    clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
    SaveLevelWindow* save = editor->getSaveLevelDialog();
    save->getNameInput()->setText(OTHER_LEVEL);
    clickCentre(*save->getFirstButton());
    frames(1);
    ConfirmWindow* question = save->getReplaceQuestion();
    ASSERT_TRUE(question->isVisible());
    EXPECT_EQ(question->getLabelText(), "\"" + OTHER_LEVEL + "\" exists. Replace it?");
    EXPECT_EQ(bytes(OTHER_LEVEL + ".xml"), otherXml);
    // No closes only the question: the save dialog stays open for another name, and the other
    // level's files and the editor's current name are unchanged.
    clickCentre(*question->getNoButton());
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(save->isVisible()) << "another name can be typed";
    EXPECT_EQ(bytes(OTHER_LEVEL + ".xml"), otherXml) << "No keeps the old files";
    EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL);

    // The name is still typed, so the same button asks again; Yes writes over the other level and
    // makes it the current one.
    clickCentre(*save->getFirstButton());
    frames(1);
    ASSERT_TRUE(question->isVisible());
    clickCentre(*question->getYesButton());
    EXPECT_FALSE(save->isVisible());
    EXPECT_NE(bytes(OTHER_LEVEL + ".xml"), otherXml);
    EXPECT_EQ(editor->getCurrentFilename(), OTHER_LEVEL);

    // Its own name and a new name are saved without a question.
    for (const char* name : {OTHER_LEVEL.c_str(), "brandnew"}) {
        clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
        save->getNameInput()->setText(name);
        clickCentre(*save->getFirstButton());
        frames(1);
        EXPECT_FALSE(question->isVisible()) << name;
        EXPECT_FALSE(save->isVisible()) << name;
    }
    EXPECT_TRUE(fs::exists(levels + "brandnew.xml"));
}

TEST_F(LevelEditorSaving, DontSaveDropsTheEditsSoThatTheEditorShowsTheFiles)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    // Layer count as loaded, before the edit.
    const int onDisk = numLayers();
    clickMenuItem(LevelEditor::ADD_LAYER);
    ASSERT_EQ(numLayers(), onDisk + 1);
    // Exit with an unsaved edit opens the closing question; Don't Save closes the editor without
    // writing.
    clickMenuItem(LevelEditor::EXIT);
    ClosingLevelSaveWindow* closing = editor->getClosingLevelSaveWindow();
    ASSERT_TRUE(closing->isVisible());
    clickCentre(*closing->getDontSaveButton());
    ASSERT_FALSE(editor->isVisible());

    // The main menu is found by name among the manager's children; dynamic_cast gives null if that
    // child is not a MainMenu.
    auto* mainMenu = dynamic_cast<MainMenu*>(DOZE::Manager::instance()->getChild(MainMenu::NAME));
    ASSERT_NE(mainMenu, nullptr);
    frames(2);
    // Reopening the editor from the menu shows the same level with the layer count as loaded and
    // no pending change.
    clickCentre(*mainMenu->getEditorButton(0));
    settle(*editor);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL);
    EXPECT_EQ(numLayers(), onDisk) << "the dropped layer is not there";
    EXPECT_FALSE(editor->needClosingSaveWindow());
    // Saved, then read from the files into a fresh Level with its own ElementEngine: the count on
    // disk must equal the count before the dropped edit.
    clickMenuItem(LevelEditor::SAVE_LEVEL);
    Level saved;
    saved.setElementEngine(std::make_unique<ElementEngine>(nullptr));
    saved.loadFromFolder(levels, DEMO_LEVEL, true);
    EXPECT_EQ(saved.getElementEngine()->getNumLayers(), onDisk);
}

// Names and numbers no level can hold are refused in the editor's dialogs, each saying why.
TEST_F(LevelEditorSaving, TheDialogsRefuseWhatNoLevelCanHoldAndSayWhy)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    editor->setSelectedLayer(0);
    // An empty layer name is refused: Ok keeps the dialog open and shows a refusal line.
    clickMenuItem(LevelEditor::LAYER_PROPERTIES);
    LayerPropertiesWindow* layerDialog = editor->getLayerDialog();
    layerDialog->getNameInput()->setText("");
    clickCentre(*layerDialog->getOkButton());
    EXPECT_TRUE(layerDialog->isVisible());
    ASSERT_NE(layerDialog->getRefusalText(), nullptr);
    EXPECT_EQ(layerDialog->getRefusalText()->getText(), "The layer needs a name");
    clickCentre(*layerDialog->getCancelButton());

    // An empty file name on Save As is refused with text rather than closing the dialog.
    clickMenuItem(LevelEditor::SAVE_LEVEL_AS);
    SaveLevelWindow* save = editor->getSaveLevelDialog();
    save->getNameInput()->setText("");
    clickCentre(*save->getFirstButton());
    EXPECT_TRUE(save->isVisible()) << "an empty name is not taken as Cancel";
    EXPECT_EQ(save->getRefusal(), "Type a file name");
    clickCentre(*save->getCancelButton());

    clickMenuItem(LevelEditor::LEVEL_PROPERTIES);
    LevelPropertiesWindow* levelDialog = editor->getLevelDialog();
    // Growth rate as loaded; each refused value must leave it as it was.
    const double growth = editor->getLevel()->getGrowthRate();
    // Zero, a negative and an out-of-range number are each refused: the dialog stays open with a
    // refusal and the level's rate does not change.
    for (const char* typed : {"0", "-0.5", "1e999"}) {
        SCOPED_TRACE(typed);
        levelDialog->getGrowthRateInput()->setText(typed);
        clickCentre(*levelDialog->getOkButton());
        EXPECT_TRUE(levelDialog->isVisible());
        EXPECT_NE(levelDialog->getRefusal(), "");
        EXPECT_EQ(editor->getLevel()->getGrowthRate(), growth);
    }
    clickCentre(*levelDialog->getCancelButton());
    // Cancel still closes the dialog after the refusals.
    EXPECT_FALSE(levelDialog->isVisible()) << "the refusal does not hide the buttons";

    editor->loadMultiLevel("bone1");
    frames(1);
    clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
    MultiLevelLevelsWindow* stages = editor->getStagesDialog();
    ASSERT_TRUE(stages->isVisible());
    // First stage of "bone1", named "bone1_stage1" in the refusals; its scale and trigger area
    // must stay as loaded through each refused Ok.
    Level* first = editor->getMultiLevel()->getLevel(0);
    const double scale = first->getMeterPerPix();
    const double trigger = first->getTriggerArea();
    // clang-format off
    const struct { MultiLevelLevelsWindow::Column column; const char* typed; const char* refusal; } cases[] = {
        {MultiLevelLevelsWindow::METRES_PER_PIXEL, "0",   "MeterPerPix of \"bone1_stage1\" must be above 1e-19"},
        {MultiLevelLevelsWindow::METRES_PER_PIXEL, "-1",  "MeterPerPix of \"bone1_stage1\" must be above 1e-19"},
        {MultiLevelLevelsWindow::METRES_PER_PIXEL, "x",   "MeterPerPix of \"bone1_stage1\" must be a number"},
        {MultiLevelLevelsWindow::TRIGGER_AREA,     "-5",  "trigArea of \"bone1_stage1\" must be above 0"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The input's text is kept and put back after each case, so only one bad value is in the
        // window at a time and each refusal is for the value just typed.
        const std::string shown = stages->getInput(0, c.column)->getText();
        stages->getInput(0, c.column)->setText(c.typed);
        clickCentre(*stages->getButton(MultiLevelLevelsWindow::OK));
        EXPECT_TRUE(stages->isVisible()) << "Ok keeps the window open";
        EXPECT_EQ(stages->getRefusal(), c.refusal);
        EXPECT_EQ(first->getMeterPerPix(), scale);
        EXPECT_EQ(first->getTriggerArea(), trigger);
        stages->getInput(0, c.column)->setText(shown);
    }
    // A positive scale in exponent form is taken: Ok closes the window and the stage holds 0.0025.
    stages->getInput(0, MultiLevelLevelsWindow::METRES_PER_PIXEL)->setText("2.5e-3");
    clickCentre(*stages->getButton(MultiLevelLevelsWindow::OK));
    EXPECT_FALSE(stages->isVisible());
    EXPECT_DOUBLE_EQ(first->getMeterPerPix(), 2.5e-3);
}

} // namespace

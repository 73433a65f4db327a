// The level editor's documents as the user changes them: actions without a current level,
// the tools told of every new level, stage switching, what each save writes, and Exit.
#include "leveleditortest.h"

#include "closinglevelsavewindow.h"
#include "commandhistory.h"
#include "editordocument.h"
#include "dozecheckbox.h"
#include "dozedevent.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "dozetimer.h"
#include "dozetogglebuttongroup.h"
#include "elementengine.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "mainmenu.h"
#include "multilevel.h"
#include "spritecamera.h"
#include "tool.h"

#include <filesystem>
#include <fstream>

namespace {

// DEMO_LEVEL and OTHER_LEVEL are base names of level files in the fixture's levels folder; the
// save test below builds their paths as levels + name + ".xml".
const std::string DEMO_LEVEL = "bone1_stage1";
const std::string OTHER_LEVEL = "bone1_stage2";

using LevelEditorDocuments = LevelEditorTest;

// A tool that counts what the editor tells it.
class CountingTool : public Tool {
public:
    // Each overridden hook only bumps a public counter, so a test can read off how often the
    // editor called it.
    explicit CountingTool(ToolHost* host) : Tool(host) {}
    // The base activate runs first so the tool still activates as a normal tool would; only then
    // is the call counted.
    void activate() override
    {
        Tool::activate();
        ++activations;
    }
    void newLevelLoaded() override { ++levelsLoaded; }
    void dragReleased() override { ++releases; }
    void dragReleasedOut() override { ++releasesOut; }
    // The tool adds nothing to the list, so it hides no elements from drawing.
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>&) override {}
    int activations = 0;
    int levelsLoaded = 0;
    int releases = 0;
    int releasesOut = 0;
};

// Reads the layer count from the editor's element engine; the Save As test compares a reloaded
// level's count against it.
int numLayers(const LevelEditor& editor) { return editor.getElementEngine()->getNumLayers(); }

TEST_F(LevelEditorDocuments, WithoutACurrentLevelTheLayerAndLevelActionsDoNothing)
{
    clickMenuItem(LevelEditor::NEW_MULTILEVEL);
    ASSERT_NE(editor->getMultiLevel(), nullptr);
    EXPECT_EQ(editor->getLevel(), nullptr);
    EXPECT_EQ(editor->getCurrentLevelIndex(), -1);
    EXPECT_EQ(editor->getNumLayers(), 0);
    // For each action the editor must open no subwindow and record nothing to undo; SCOPED_TRACE
    // labels any failure with the item that caused it.
    for (auto item :
         {LevelEditor::ADD_LAYER, LevelEditor::REMOVE_LAYER, LevelEditor::LAYER_UP,
          LevelEditor::LAYER_DOWN, LevelEditor::LAYER_PROPERTIES, LevelEditor::LEVEL_PROPERTIES}) {
        SCOPED_TRACE(item);
        clickMenuItem(item);
        EXPECT_FALSE(editor->anySubwindowsOpen());
        EXPECT_FALSE(editor->getCommandHistory()->undoAvailable());
    }
}

TEST_F(LevelEditorDocuments, EveryChangeOfTheCurrentLevelTellsEveryTool)
{
    // Raw pointers are kept after ownership passes to the editor through unique_ptr, and they stay
    // valid only while the editor holds these tools.
    auto* paint = new CountingTool(editor);
    auto* select = new CountingTool(editor);
    editor->setTool(LevelEditor::TOOL_PAINT, std::unique_ptr<Tool>(paint));
    editor->setTool(LevelEditor::TOOL_SELECT, std::unique_ptr<Tool>(select));
    // Setting a tool into the shown slot activates it, so the paint tool counts exactly one
    // activation while select counts none.
    EXPECT_EQ(editor->getCurrentTool(), paint) << "the paint tool is the shown slot's";
    EXPECT_EQ(paint->activations, 1);

    editor->loadLevel(DEMO_LEVEL);
    editor->newMultiLevel();
    editor->getMultiLevel()->addLevel(DEMO_LEVEL);
    editor->getMultiLevel()->addLevel(OTHER_LEVEL);
    editor->setCurrentLevelIndex(1);
    editor->newLevel();
    // Loading, a new multilevel, a stage switch and a new level are at least four changes of the
    // current level; GE rather than EQ lets other calls such as addLevel notify too.
    EXPECT_GE(paint->levelsLoaded, 4);
    // Equal counts show that the inactive select tool hears of each new level just as the active
    // paint tool does.
    EXPECT_EQ(select->levelsLoaded, paint->levelsLoaded);

    // Presses over the editing area start gestures; a release over the tool bar ends them
    // outside.
    clickCentre(*editor->getToolBar()->getButton(LevelEditor::TOOL_SELECT));
    EXPECT_EQ(editor->getCurrentTool(), select);
    // Up, down, up at the same point over the editing area is one press and one release, so
    // exactly one dragReleased is expected.
    frame(400, 300, false);
    frame(400, 300, true);
    frame(400, 300, false);
    EXPECT_EQ(select->releases, 1);
    frame(400, 300, true);
    const DOZE::Window* bar = editor->getToolBar();
    // The x is the tool bar's horizontal midpoint and the y sits two pixels from its bottom edge;
    // pressing in the editing area and releasing here counts as a release outside.
    frame((bar->getLeft() + bar->getRight()) / 2, bar->getBottom() - 2, true);
    frame((bar->getLeft() + bar->getRight()) / 2, bar->getBottom() - 2, false);
    EXPECT_EQ(select->releasesOut, 1);
}

TEST_F(LevelEditorDocuments, SwitchingStagesKeepsTheMultiLevelChanged)
{
    editor->newMultiLevel();
    MultiLevel* multiLevel = editor->getMultiLevel();
    multiLevel->addLevel(DEMO_LEVEL);
    multiLevel->addLevel(OTHER_LEVEL);
    editor->setCurrentLevelIndex(0);
    frames(1);
    // A multilevel that has just been set up has nothing unsaved, so no closing save prompt is
    // needed yet.
    EXPECT_FALSE(editor->needClosingSaveWindow());
    clickMenuItem(LevelEditor::ADD_LAYER);
    frames(1);
    editor->setCurrentLevelIndex(1);
    frames(1);
    // After the switch the command history reports no changes, yet the prompt is still needed; the
    // editor must keep the first stage's added layer unsaved by some means other than the history.
    EXPECT_FALSE(editor->getCommandHistory()->getChangesMade());
    EXPECT_TRUE(editor->needClosingSaveWindow()) << "the edit of the first stage is not lost";
    EXPECT_EQ(editor->getLevel(), multiLevel->getLevel(1));
    EXPECT_TRUE(editor->getMenuItem(LevelEditor::SAVE_MULTILEVEL)->isEnabled());
}

TEST_F(LevelEditorDocuments, SavingAMultiLevelWritesItAndEveryStageButNotOverAnUnreadableOne)
{
    // A stage whose files are damaged.
    const std::string broken = levels + "broken";
    // Unclosed XML and a two-byte binary make the "broken" stage fail to load.
    std::ofstream(broken + ".xml") << "<level><not closed";
    std::ofstream(broken + ".bin") << "xx";
    const std::string brokenBytes = readFile(broken + ".xml");

    editor->newMultiLevel();
    editor->getMultiLevel()->addLevel(DEMO_LEVEL);
    editor->getMultiLevel()->addLevel("broken");
    editor->getMultiLevel()->addLevel(OTHER_LEVEL);
    editor->setCurrentLevelIndex(0);
    // OTHER_LEVEL's XML is deleted after the stage is already in memory, so only the save can
    // bring it back.
    std::filesystem::remove(levels + OTHER_LEVEL + ".xml");
    // The save reports failure because of the broken stage, but the multilevel file and the
    // readable stages are still written.
    EXPECT_FALSE(editor->saveCurrentMultiLevel("mymulti"));
    EXPECT_TRUE(std::filesystem::exists(levels + "multilevels/mymulti.xml"));
    EXPECT_TRUE(std::filesystem::exists(levels + OTHER_LEVEL + ".xml"))
        << "a stage never edited is written";
    EXPECT_EQ(readFile(broken + ".xml"), brokenBytes) << "the unreadable stage is not written over";

    // Reloading from disk checks that all three rows were written and kept their order, with
    // OTHER_LEVEL still third.
    MultiLevel reloaded(nullptr);
    reloaded.setLevelsFolder(levels);
    reloaded.load("mymulti");
    ASSERT_EQ(reloaded.getNumLevels(), 3);
    EXPECT_EQ(reloaded.getLevel(2)->getFilename(), OTHER_LEVEL);
}

TEST_F(LevelEditorDocuments, SaveLevelAsWritesTheEditedLevelUnderTheNewName)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    clickMenuItem(LevelEditor::ADD_LAYER);
    ASSERT_TRUE(editor->saveCurrentLevel("copy"));
    EXPECT_EQ(editor->getCurrentFilename(), "copy");
    EXPECT_FALSE(editor->getCommandHistory()->getChangesMade());
    // The saved level is read into a fresh Level with its own element engine, so the comparison
    // does not depend on the editor's in-memory copy.
    Level saved;
    saved.setElementEngine(std::make_unique<ElementEngine>(nullptr));
    saved.loadFromFolder(levels, "copy", true);
    EXPECT_FALSE(saved.getLoadFailed());
    // The count includes the layer added before the save, so it shows that the edit, not the
    // loaded original, was written.
    EXPECT_EQ(saved.getElementEngine()->getNumLayers(), numLayers(*editor));
}

TEST_F(LevelEditorDocuments, ExitAsksAboutUnsavedChangesAndReturnsToTheMainMenu)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    clickMenuItem(LevelEditor::ADD_LAYER);
    clickMenuItem(LevelEditor::EXIT);
    ClosingLevelSaveWindow* closing = editor->getClosingLevelSaveWindow();
    ASSERT_TRUE(closing->isVisible()) << "changes would be lost";
    // The prompt holds the command to run once the user has chosen, here the return to the main
    // menu.
    EXPECT_EQ(closing->getCommand(), LevelEditor::GO_TO_MAIN_MENU);
    EXPECT_TRUE(editor->isVisible());
    // Don't Save runs the pending command without saving: the editor hides, the main menu shows,
    // and the document is not unloaded.
    clickCentre(*closing->getDontSaveButton());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(DOZE::Manager::instance()->getChild(MainMenu::NAME)->isVisible());
    EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL) << "the document stays loaded";
}

// What the editor saves reads back and saves to the same bytes: a demo multilevel and its
// stages, each saved twice through the editor's own load and save.
TEST_F(LevelEditorDocuments, ASecondSaveEqualsTheFirst)
{
    // The first round loads "bone1" and saves it as stable1; the second loads stable1 and saves it
    // as stable2. Equal bytes show that one pass through load and save reaches a fixed point.
    for (const char* saved : {"stable1", "stable2"}) {
        EditorDocument document(nullptr);
        document.setLevelsFolder(levels);
        document.loadMultiLevel(saved == std::string("stable1") ? "bone1" : "stable1");
        // The inner loops and the final comparison assume exactly three stages.
        ASSERT_EQ(document.getMultiLevel()->getNumLevels(), 3);
        EXPECT_TRUE(document.saveMultiLevel(saved));
        for (int i = 0; i < 3; ++i) {
            // Each stage is selected before saveLevel so it is written under its own name, e.g.
            // stable1_stage0.
            document.selectStage(i);
            EXPECT_TRUE(document.saveLevel(std::string(saved) + "_stage" + std::to_string(i)));
        }
    }
    EXPECT_EQ(readFile(levels + "multilevels/stable1.xml"), readFile(levels + "multilevels/stable2.xml"));
    for (int i = 0; i < 3; ++i) {
        // Both the XML and the binary file of each stage must match between the two rounds.
        for (const char* extension : {".xml", ".bin"}) {
            const std::string stage = "_stage" + std::to_string(i) + extension;
            EXPECT_EQ(readFile(levels + "stable1" + stage), readFile(levels + "stable2" + stage)) << stage;
        }
    }
}

} // namespace

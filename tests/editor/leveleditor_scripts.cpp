// The level editor's script globals typed into the program's developer console: each batch edit on
// a mixed selection with its undo, the result saved and read back the same; the conditions; the
// queries; the level-wide edits; the draw order by size; the re-save of every level, which leaves a
// level that does not load alone.
#include "leveleditortest.h"

#include "commandhistory.h"
#include "contvarmovedirection.h"
#include "dozebutton.h"
#include "dozeconsoleprompt.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entitypropertieswindow.h"
#include "gridpropertieswindow.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "scriptmanager.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using ElementPtr = boost::shared_ptr<Element>;
// The console shows numbers with six decimals.
constexpr double SHOWN = 1e-6;

// Unchecked static_cast to the entity class; each caller here passes an element known to be an
// entity.
const ElementEntity& entityOf(const ElementPtr& e) { return static_cast<const ElementEntity&>(*e); }

// Each test starts from a new level with two layers, four elements on layer 0 all selected, the
// select tool chosen and an empty command history, then types Lua into the console and checks the
// elements, the history and the saved bytes.
class LevelEditorScripts : public LevelEditorTest {
protected:
    void SetUp() override
    {
        LevelEditorTest::SetUp();
        // If the base setup failed there is no editor to build on.
        if (HasFatalFailure())
            return;
        editor->newLevel();
        // newLevel may start with fewer than two layers; layer 1 is needed by the tests that add
        // elements on a second layer.
        while (engine().getNumLayers() < 2)
            editor->addLayer();
        editor->setSelectedLayer(0);
        chooseTool(LevelEditor::TOOL_SELECT);
        // The first two entity definitions in the map's order give two different names, so a
        // level-wide edit by name can change one kind and leave the other.
        const auto& defs = ElementEntityDefs::instance()->getDefs();
        ASSERT_GE(defs.size(), 2u);
        firstName = defs.begin()->first;
        secondName = std::next(defs.begin())->first;
        // Each element is added at the front of layer 0; small has area 100 and large area 400
        // under the other name.
        small = add(editortest::makeEntity(firstName, DOZE::Vector2d(0, 0), 100.0));
        large = add(editortest::makeEntity(secondName, DOZE::Vector2d(50, 0), 400.0));
        decoration = add(editortest::makeDecoration(DOZE::Vector2d(0, 80), 70.0));
        wall = add(editortest::makeWall(DOZE::Vector2d(0, -80), 100.0, 20.0));
        // Only large gets a move-direction record, so setMaxSpeedAccelToDefaults has one record to
        // rewrite and the other elements show it passes them by.
        auto& moving = static_cast<ElementEntity&>(*large);
        boost::shared_ptr<ContVarMoveDirection> record(new ContVarMoveDirection());
        record->maxSpeed = 123.0;
        record->accel = 456.0;
        moving.setPart(EntityPart::MOVE_DIRECTION, record);
        // Building the scene leaves commands; clearing them makes the command counts in the tests
        // start at zero.
        editor->getCommandHistory()->clear();
        // Selection order small, large, decoration, wall is the order selected() returns, which
        // the tests index by position: element 3 is the wall.
        for (const ElementPtr& e : {small, large, decoration, wall})
            editor->getSelection().add(e, 0);
    }

    // Clicks the tool's toolbar button and lets a frame pass, then asserts the editor took that
    // tool.
    void chooseTool(int kind)
    {
        clickCentre(*editor->getToolBar()->getButton(kind));
        frames(1);
        ASSERT_EQ(editor->getCurrentTool(),
                  editor->getTool(static_cast<LevelEditor::ToolKind>(kind)));
    }

    // Returns its argument so SetUp can keep the element in a member.
    ElementPtr add(const ElementPtr& e, int layer = 0)
    {
        editortest::addAtFront(engine(), layer, e);
        return e;
    }

    ElementEngine& engine() const { return *editor->getElementEngine(); }
    CommandHistory& history() const { return *editor->getCommandHistory(); }
    std::vector<ElementPtr> selected() const
    {
        return {editor->getSelection().elements.begin(), editor->getSelection().elements.end()};
    }

    // The line typed into the developer console and entered.
    static void run(const std::string& line)
    {
        DOZE::Manager* manager = DOZE::Manager::instance();
        ASSERT_NE(manager->getConsolePrompt(), nullptr);
        // The prompt takes typed text only while open; each character goes through the manager's
        // callback as a character event, Return enters the line, and the prompt is closed again.
        manager->setConsolePromptOpen(true);
        DOZE::DEvent e;
        e.type = DOZE::DEvent::TYPE_CHAR;
        for (char c : line) {
            e.character = c;
            DOZE::managerCallbackFunc(e);
        }
        e.type = DOZE::DEvent::TYPE_KEY_DOWN;
        e.key = DOZE::Input::KEY_RETURN;
        DOZE::managerCallbackFunc(e);
        manager->setConsolePromptOpen(false);
    }
    // The number the expression gives, as the console shows it.
    static double answer(const std::string& expression)
    {
        // The expression is printed with cout and the console's last line parsed; no line gives
        // NaN, which makes any EXPECT_NEAR on it fail.
        run("cout(" + expression + ")");
        const auto& lines = DOZE::Manager::instance()->getConsolePrompt()->getOldLines();
        return lines.empty() ? NAN : std::stod(lines.back());
    }

    LevelFiles bytes() { return editortest::savedBytes(*editor->getLevel()); }

    // The level saved under a name of its own and read back in a fresh editing level saves
    // the same bytes as the edited level.
    void expectSavedAndReadBackEqual()
    {
        // Saved under "scripted" so the demo levels are not written over.
        ASSERT_TRUE(editor->saveCurrentLevel("scripted"));
        std::unique_ptr<Level> reloaded = editortest::makeEditingLevel();
        reloaded->loadFromFolder(levels, "scripted", true);
        ASSERT_FALSE(reloaded->getLoadFailed());
        EXPECT_TRUE(editortest::savedBytes(*reloaded) == bytes());
    }

    std::string firstName;
    std::string secondName;
    ElementPtr small;
    ElementPtr large;
    ElementPtr decoration;
    ElementPtr wall;
};

// What a batch does to one selected element: the element before and its replacement.
using BatchCheck = std::function<void(const ElementPtr& before, const ElementPtr& after)>;

// Reads the colour from an entity or, for any other kind, as a decoration; callers use it only on
// elements that coloured() accepts.
void expectColour(const ElementPtr& e, float r, float g, float b, float a)
{
    const DOZE::Colour c = e->getElementType() == Element::TYPE_ENTITY
                               ? entityOf(e).getColour()
                               : static_cast<const ElementDecoration&>(*e).getColour();
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

DOZE::Colour colourOf(const ElementPtr& e)
{
    return e->getElementType() == Element::TYPE_ENTITY
               ? entityOf(e).getColour()
               : static_cast<const ElementDecoration&>(*e).getColour();
}

bool coloured(const ElementPtr& e)
{
    return e->getElementType() == Element::TYPE_ENTITY ||
           e->getElementType() == Element::TYPE_DECORATION;
}

bool isEntity(const ElementPtr& e) { return e->getElementType() == Element::TYPE_ENTITY; }

// chunk is the Lua line typed into the console; check runs once for each selected element with its
// copy.
struct BatchCase {
    const char* chunk;
    BatchCheck check;
};

// clang-format off
const BatchCase BATCH_CASES[] = {
    {"setSpecial(2.6)", [](const ElementPtr& before, const ElementPtr& after) {
         if (isEntity(before)) {
             // 2.6 must come out as 3, as rounding to the nearest whole number gives; elements
             // that are not entities are not checked.
             EXPECT_EQ(entityOf(after).getSpecial(), 3);
         }
     }},
    {"setTransferLevel(1.4)", [](const ElementPtr& before, const ElementPtr& after) {
         if (isEntity(before)) {
             // 1.4 must come out as 1 under the same rounding.
             EXPECT_EQ(entityOf(after).getTransferLevels(), 1);
         }
     }},
    {"randomizeColour(0.25, 0.25, 0.5, 0.5, 0.75, 0.75)", [](const ElementPtr& before, const ElementPtr& after) {
         // Each range has its two ends equal, so the random colour is fixed: red 0.25, green 0.5,
         // blue 0.75, and the alpha the element had.
         if (coloured(before))
             expectColour(after, 0.25f, 0.5f, 0.75f, colourOf(before).a);
     }},
    {"randomizeOpacity(0.5, 0.5)", [](const ElementPtr& before, const ElementPtr& after) {
         // A range from 0.5 to 0.5 fixes the opacity at 0.5 while red, green and blue stay.
         if (coloured(before)) {
             const DOZE::Colour c = colourOf(before);
             expectColour(after, c.r, c.g, c.b, 0.5f);
         }
     }},
    {"randomizeInitAngVel(40)", [](const ElementPtr& before, const ElementPtr& after) {
         if (isEntity(before)) {
             // An argument of 40 must give a value no further than 20 from zero, a range 40 wide
             // centred on zero.
             EXPECT_LE(std::fabs(entityOf(after).getInitialAngularVel()), 20.0);
         }
     }},
    {"setSelectedArea(250)", [](const ElementPtr& before, const ElementPtr& after) {
         if (isEntity(before)) {
             EXPECT_DOUBLE_EQ(entityOf(after).getActualArea(), 250.0);
         }
     }},
    {"setSelectedWidth(30)", [](const ElementPtr& before, const ElementPtr& after) {
         if (isEntity(before)) {
             EXPECT_DOUBLE_EQ(entityOf(after).getWidth(), 30.0);
         }
     }},
    {"scaleIndividualSizes(2)", [](const ElementPtr& before, const ElementPtr& after) {
         if (isEntity(before)) {
             // Each entity's own width is doubled, not set to one shared width.
             EXPECT_DOUBLE_EQ(after->getWidth(), 2.0 * before->getWidth());
         }
     }},
    {"setMaxSpeedAccelToDefaults()", [](const ElementPtr& before, const ElementPtr& after) {
         // Only large has a move-direction record; the values it must end with are those
         // getExistingMaxSpeedAccel reports for the element before the edit.
         if (!isEntity(before) || !entityOf(before).getPart(EntityPart::MOVE_DIRECTION))
             return;
         double speed = -1.0, accel = -1.0;
         ASSERT_TRUE(EntityPropertiesWindow::getExistingMaxSpeedAccel(before, speed, accel));
         const auto& record = static_cast<const ContVarMoveDirection&>(
             *entityOf(after).getPart(EntityPart::MOVE_DIRECTION));
         EXPECT_DOUBLE_EQ(record.maxSpeed, speed);
         EXPECT_DOUBLE_EQ(record.accel, accel);
     }},
};
// clang-format on

// Each case from the same start: its undo gives the level back.
TEST_F(LevelEditorScripts, BatchEditsChangeTheSelectedKindsInOneUndoStepThatSavesAndReadsBack)
{
    // Selection and bytes before any case; each case's undo must bring both back.
    const std::vector<ElementPtr> before = selected();
    const LevelFiles start = bytes();
    for (const BatchCase& c : BATCH_CASES) {
        SCOPED_TRACE(c.chunk);
        // Clearing the flag makes the check below about this batch alone.
        history().resetChangesMade();
        run(c.chunk);
        // Index 0 means one command sits on the history; the undo at the end of the case steps
        // back, so the next case again lands at 0.
        ASSERT_EQ(history().getCurrent(), 0) << "one step";
        EXPECT_TRUE(history().getChangesMade());
        const std::vector<ElementPtr> after = selected();
        ASSERT_EQ(after.size(), before.size()) << "every selected element has its copy selected";
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The batch replaces each selected element with an edited copy, so before still holds
            // the old values to compare with.
            ASSERT_NE(after[i], before[i]);
            c.check(before[i], after[i]);
        }
        // The wall's copy keeps the width of the wall member, the element from before the batch.
        EXPECT_DOUBLE_EQ(after[3]->getWidth(), wall->getWidth()) << "walls are not changed";
        expectSavedAndReadBackEqual();
        editor->undo();
        EXPECT_TRUE(bytes() == start) << "undo gives the level back";
        // Undo also puts the old elements back in the selection.
        EXPECT_EQ(selected(), before);
    }
}

TEST_F(LevelEditorScripts, AverageWidthIsTakenOverEveryKindAndSetOnEntitiesAndDecorations)
{
    const std::vector<ElementPtr> before = selected();
    // The average is over all four selected widths, the wall's included.
    double sum = 0.0;
    for (const ElementPtr& e : before)
        sum += e->getWidth();
    const double average = sum / static_cast<double>(before.size());
    run("setToAverageWidth()");
    const std::vector<ElementPtr> after = selected();
    // The two entities and the decoration get the average; the wall keeps its own width.
    EXPECT_DOUBLE_EQ(after[0]->getWidth(), average);
    EXPECT_DOUBLE_EQ(after[1]->getWidth(), average);
    EXPECT_DOUBLE_EQ(after[2]->getWidth(), average);
    EXPECT_DOUBLE_EQ(after[3]->getWidth(), before[3]->getWidth());
    expectSavedAndReadBackEqual();
}

// Every edit that needs the select tool, and bad sizes with it.
const char* const GUARDED_EDITS[] = {
    "setTransferLevel(2)",          "setSpecial(2)",
    "setMaxSpeedAccelToDefaults()", "randomizeColour(0, 1, 0, 1, 0, 1)",
    "randomizeOpacity(0, 1)",       "randomizeInitAngVel(10)",
    "setToAverageWidth()",          "setSelectedArea(10)",
    "setSelectedWidth(10)",         "setSelectedPrioritySmallToLarge()",
    "scaleIndividualSizes(3)",
};

TEST_F(LevelEditorScripts, EditsNeedTheSelectToolALayerAndNoDialog)
{
    const LevelFiles start = bytes();
    // With the ruler tool each guarded edit is ignored: no command and no change to the bytes.
    chooseTool(LevelEditor::TOOL_RULER);
    for (const char* chunk : GUARDED_EDITS)
        run(chunk);
    EXPECT_EQ(history().getNumCommands(), 0);
    EXPECT_TRUE(bytes() == start);
    // A dialog open over the editor.
    chooseTool(LevelEditor::TOOL_SELECT);
    // With the select tool back but the grid dialog open, the edits and the level-wide area edit
    // are ignored as well.
    editor->openGridProperties();
    ASSERT_TRUE(editor->anySubwindowsOpen());
    for (const char* chunk : GUARDED_EDITS)
        run(chunk);
    run("setEntityTypeToArea('" + firstName + "', 77)");
    EXPECT_EQ(history().getNumCommands(), 0);
    EXPECT_TRUE(bytes() == start);
    // Hiding the dialog leaves the lack of a layer as the only thing stopping the edits below.
    editor->getGridDialog()->setVisible(false);
    // A level without layers: no layer selected, where an empty selection would otherwise
    // still give a step.
    editor->newLevel();
    ASSERT_EQ(editor->getSelectedLayer(), -1);
    for (const char* chunk : GUARDED_EDITS)
        run(chunk);
    EXPECT_EQ(history().getNumCommands(), 0);
}

TEST_F(LevelEditorScripts, SizesThatAreNotPositiveAndFiniteChangeNothing)
{
    const LevelFiles start = bytes();
    // In Lua 0/0 gives NaN and 1/0 infinity, so each line holds zero, a negative, NaN or an
    // infinity in one argument; none may add a command or change a byte.
    for (const char* chunk : {"setSelectedArea(0)", "setSelectedWidth(-5)",
                              "scaleIndividualSizes(0/0)", "scaleIndividualSizes(1/0)",
                              "setSelectedArea(0/0)", "randomizeColour(0/0, 1, 0, 1, 0, 1)",
                              "randomizeOpacity(0, 1/0)", "randomizeInitAngVel(-1/0)"})
        run(chunk);
    EXPECT_EQ(history().getNumCommands(), 0);
    EXPECT_TRUE(bytes() == start);
}

TEST_F(LevelEditorScripts, QueriesAnswerTheLastSelectedEntityAndTheSelectionSize)
{
    // The queries read the last selected entity, large, since the decoration and wall after it are
    // not entities.
    EXPECT_NEAR(answer("getSelectedWidth()"), large->getWidth(), SHOWN);
    EXPECT_NEAR(answer("getSelectedArea()"), entityOf(large).getActualArea(), SHOWN);
    EXPECT_NEAR(answer("getNumSelected()"), 4.0, SHOWN);
    // Without a multilevel the distance converts to 0.
    EXPECT_NEAR(answer("convertLevelDistance(10, 0, 1)"), 0.0, SHOWN) << "no multilevel";
    chooseTool(LevelEditor::TOOL_RULER);
    // Width needs the select tool; the count does not.
    EXPECT_NEAR(answer("getSelectedWidth()"), 0.0, SHOWN) << "needs the select tool";
    EXPECT_NEAR(answer("getNumSelected()"), 4.0, SHOWN) << "whatever the tool";
    chooseTool(LevelEditor::TOOL_SELECT);
    editor->getSelection().clear();
    editor->getSelection().add(wall, 0);
    // With only the wall selected there is no entity to read, so the area is 0.
    EXPECT_NEAR(answer("getSelectedArea()"), 0.0, SHOWN) << "no entity selected";
    EXPECT_EQ(history().getNumCommands(), 0);
}

TEST_F(LevelEditorScripts, LevelWideEditsChangeEveryEntityOfTheNameInOneUndoStep)
{
    // A third entity of the first name on layer 1, area 900, so the edit must reach past layer 0.
    const ElementPtr other =
        add(editortest::makeEntity(firstName, DOZE::Vector2d(0, 300), 900.0), 1);
    history().resetChangesMade();
    const LevelFiles start = bytes();
    // Each entity named firstName must get area 321; the others, here all of the second name, keep
    // the area large has.
    run("setEntityTypeToArea('" + firstName + "', 321)");
    std::vector<ElementPtr> entities;
    engine().getAllEntities(entities);
    int named = 0;
    for (const ElementPtr& e : entities) {
        if (entityOf(e).getName() == firstName) {
            EXPECT_DOUBLE_EQ(entityOf(e).getActualArea(), 321.0);
            ++named;
        } else {
            EXPECT_DOUBLE_EQ(entityOf(e).getActualArea(), entityOf(large).getActualArea());
        }
    }
    EXPECT_EQ(named, 2) << "on both layers";
    // The old element is in no layer after the edit.
    EXPECT_EQ(engine().findElementLayer(other.get()), -1) << "replaced by its copy";
    EXPECT_TRUE(history().getChangesMade()) << "the level can be saved";
    expectSavedAndReadBackEqual();
    editor->undo();
    EXPECT_TRUE(bytes() == start);

    // The width edit leaves one command on the history.
    run("setEntityTypeToWidth('" + secondName + "', 12)");
    EXPECT_EQ(history().getNumCommands(), 1);
    entities.clear();
    engine().getAllEntities(entities);
    for (const ElementPtr& e : entities) {
        if (entityOf(e).getName() == secondName) {
            EXPECT_DOUBLE_EQ(e->getWidth(), 12.0);
        }
    }
    // A name no definition has changes nothing and adds no command.
    run("setEntityTypeToWidth('no such definition', 12)");
    EXPECT_EQ(history().getNumCommands(), 1) << "nothing named so: no step";
}

TEST_F(LevelEditorScripts, PrioritiesGoFromTheSmallestEntityToTheLargestInOneUndoStep)
{
    // Areas in draw order: 400 (large), 100 (small), then 250, 100 and the decoration.
    editor->getSelection().clear();
    Layer& layer = *engine().getLayer(0);
    const ElementPtr third = add(editortest::makeEntity(firstName, DOZE::Vector2d(9, 9), 250.0));
    const ElementPtr fourth = add(editortest::makeEntity(firstName, DOZE::Vector2d(8, 8), 100.0));
    // Moving large to small's slot puts it ahead of small in draw order.
    layer.moveDrawPriority(large, small->getDrawPriority());
    ASSERT_LT(large->getDrawPriority(), small->getDrawPriority());
    // The selection order differs from draw order, so the result must follow area, not the order
    // of selection.
    for (const ElementPtr& e : {fourth, decoration, third, small, large})
        editor->getSelection().add(e, 0);
    // The four entity slots in draw order; the command hands the same slots out again sorted by
    // area.
    std::vector<int> priorities;
    for (const ElementPtr& e : {large, small, third, fourth})
        priorities.push_back(e->getDrawPriority());
    const int decorationPriority = decoration->getDrawPriority();
    history().clear();
    const LevelFiles start = bytes();

    run("setSelectedPrioritySmallToLarge()");
    ASSERT_EQ(history().getNumCommands(), 1);
    // Smallest first; the two of area 100 keep their order (small before fourth).
    const ElementPtr expected[] = {small, fourth, third, large};
    // Slot by slot: the first goes to small (100), the second to fourth (100), the third to third
    // (250), the last to large (400); the decoration keeps its own slot.
    for (std::size_t i = 0; i < priorities.size(); ++i) {
        EXPECT_EQ(expected[i]->getDrawPriority(), priorities[i]) << i;
        EXPECT_EQ(layer.getElementWithPriority(priorities[i]), expected[i]) << i;
    }
    EXPECT_EQ(decoration->getDrawPriority(), decorationPriority);
    expectSavedAndReadBackEqual();
    editor->undo();
    EXPECT_TRUE(bytes() == start);
    // After undo large is back in the first slot.
    EXPECT_EQ(layer.getElementWithPriority(priorities[0]), large);

    // An entity on layer 1, selected with layer 1, makes the selection span two layers.
    editor->getSelection().add(add(editortest::makeEntity(firstName, DOZE::Vector2d(), 1.0), 1), 1);
    run("setSelectedPrioritySmallToLarge()");
    // After the undo the history index is -1; it stays there because no command is added.
    EXPECT_EQ(history().getCurrent(), -1) << "selected elements on two layers: nothing";
}

TEST_F(LevelEditorScripts, ResavingWritesEveryLevelThatLoadsAndLeavesTheOthers)
{
    // The first pass writes each level as the editor writes it, so the files compared below are in
    // that form.
    run("resaveAllLevels()");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        if (entry.path().extension() == ".xml")
            names.push_back(entry.path().stem().string());
    }
    // directory_iterator gives no set order, so names[0] and names[1] are any two levels; one is
    // kept good and one is broken.
    ASSERT_GE(names.size(), 2u);
    const std::string good = levels + names[0] + ".xml";
    const std::string broken = levels + names[1] + ".bin";
    const std::string canonical = readFile(good);
    // A comment appended by hand makes the good .xml differ from what the editor writes.
    std::ofstream(good, std::ios::app) << "<!-- by hand -->\n";
    // Halving the other .bin makes that level fail to load.
    std::filesystem::resize_file(broken, std::filesystem::file_size(broken) / 2);
    const std::string brokenBytes = readFile(broken);
    const std::string brokenXml = readFile(levels + names[1] + ".xml");
    // The open level's bytes, which resaving must not change.
    const LevelFiles document = bytes();

    // The second pass rewrites the good level back to the editor's form and leaves both files of
    // the broken one as they are, adding no command.
    run("resaveAllLevels()");
    EXPECT_EQ(readFile(good), canonical) << "re-written as the editor writes it";
    EXPECT_EQ(readFile(broken), brokenBytes) << "a level that does not load is not written";
    EXPECT_EQ(readFile(levels + names[1] + ".xml"), brokenXml);
    EXPECT_TRUE(bytes() == document);
    EXPECT_EQ(history().getNumCommands(), 0);
}

TEST_F(LevelEditorScripts, TheGlobalsGoWithTheirEditor)
{
    ASSERT_NEAR(answer("getNumSelected()"), 4.0, SHOWN);
    {
        // A second editor binds the console globals to itself: its empty selection answers 0.
        LevelEditor second;
        second.setEditableAssetsFolder(levels);
        EXPECT_NEAR(answer("getNumSelected()"), 0.0, SHOWN) << "bound to the newest editor";
    }
    // After it is destroyed the global is gone: lua_getglobal pushes nil and returns its type, and
    // the pop leaves the Lua stack as it was.
    lua_State* state = ScriptManager::instance()->getScript();
    EXPECT_EQ(lua_getglobal(state, "getNumSelected"), LUA_TNIL);
    lua_pop(state, 1);
}

} // namespace

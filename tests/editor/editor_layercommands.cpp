/*
 * Tests of the editor's layer, level, multilevel and grid commands, run through the fixture's
 * CommandHistory. Each test starts from three layers named zero, one and two, each holding one
 * entity stored in elements at its layer's index, so a test can track where an element ends up
 * after a layer is added, removed or moved. The tests check what each command changes on execute
 * and what undo restores. They also check the editor's selected layer and layer list, the history
 * names, and that bad indices or a missing level fail without leaving a history entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commandaddlayer.h"
#include "commandcomposite.h"
#include "commandgridproperties.h"
#include "commandhistory.h"
#include "commandmovelayer.h"
#include "commandremovelayer.h"
#include "commandselectelements.h"
#include "commandsetlayerproperties.h"
#include "commandsetlevelproperties.h"
#include "commandsetmultilevelproperties.h"
#include "editorfixture.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "layer.h"
#include "level.h"
#include "multilevel.h"

namespace {

using ElementPtr = boost::shared_ptr<Element>;

class LayerCommandsTest : public editortest::EditorTest {
protected:
    // The base SetUp runs first so that engine and editor exist. The layer list box is rebuilt
    // last, so the editor lists all three layers.
    void SetUp() override
    {
        EditorTest::SetUp();
        for (const char* name : {"zero", "one", "two"}) {
            engine->addLayer()->setName(name);
            elements.push_back(editortest::makeEntity("crumb", {0, 0}, 100));
            // getNumLayers() - 1 is the layer just added, so element i sits on layer i.
            editortest::addAtFront(*engine, engine->getNumLayers() - 1, elements.back());
        }
        editor.repopulateLayerListBox();
    }

    // Layer names from first to last, so the whole order can be compared at once.
    std::vector<std::string> layerNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < engine->getNumLayers(); ++i) {
            names.push_back(engine->getLayer(i)->getName());
        }
        return names;
    }
    // The composite the level editor builds: the layer change, then a refresh of the selection.
    std::unique_ptr<Command> withRefresh(std::unique_ptr<Command> change, const std::string& name)
    {
        auto composite = std::make_unique<CommandComposite>();
        composite->setName(name);
        composite->addCommand(std::move(change));
        // Because the refresh is added second, undo runs it before reverting the layer change.
        composite->addCommand(CommandSelectElements::refresh(&editor, engine));
        return composite;
    }

    std::vector<ElementPtr> elements;
};

using Names = std::vector<std::string>;

// The new layer goes at the end, at index 3, and is set editing and selected. Undo removes it and
// rebuilds the list to three entries, and redo adds an empty layer again.
TEST_F(LayerCommandsTest, AddedLayersAreSelectedAndUndoneFromTheEnd)
{
    ASSERT_TRUE(history.addAndExecute(std::make_unique<CommandAddLayer>(&editor, engine)));
    EXPECT_EQ(history.getUndoName(), "Add Layer");
    EXPECT_EQ(engine->getNumLayers(), 4);
    EXPECT_TRUE(engine->getLayer(3)->getEditing());
    EXPECT_EQ(editor.getSelectedLayer(), 3);
    history.undo();
    EXPECT_EQ(layerNames(), (Names{"zero", "one", "two"}));
    EXPECT_EQ(editor.listedLayers, 3);
    history.redo();
    EXPECT_EQ(engine->getNumLayers(), 4);
    EXPECT_TRUE(engine->getLayer(3)->isEmpty());
}

// Removing layer 0 keeps index 0 selected, which now holds "one". Removing the last layer, 2,
// selects 1, the new last. The removed element is in no layer (-1) until undo puts the layer back
// at its index with its element and selects it.
TEST_F(LayerCommandsTest, RemovedLayersComeBackWithTheirElements)
{
    struct Case {
        int index;
        Names after;
        int selectedAfter;
    };
    // Both cases share one history, so the second add cuts the redo entry left by the first case's
    // undo.
    for (const Case& c : {Case{0, {"one", "two"}, 0}, Case{2, {"zero", "one"}, 1}}) {
        ASSERT_TRUE(
            history.addAndExecute(std::make_unique<CommandRemoveLayer>(&editor, engine, c.index)));
        EXPECT_EQ(layerNames(), c.after);
        EXPECT_EQ(editor.getSelectedLayer(), c.selectedAfter);
        EXPECT_EQ(engine->findElementLayer(elements[static_cast<std::size_t>(c.index)].get()), -1);
        history.undo();
        EXPECT_EQ(layerNames(), (Names{"zero", "one", "two"}));
        EXPECT_EQ(editor.getSelectedLayer(), c.index);
        EXPECT_EQ(engine->findElementLayer(elements[static_cast<std::size_t>(c.index)].get()),
                  c.index);
    }
}

// Each command fails, leaves the layers untouched and adds no entry. Indices must lie in 0..2 with
// three layers, so 3 and -1 fail as sources and a move to 3 fails as well. An empty layer name
// fails, and so does a null level or multilevel.
TEST_F(LayerCommandsTest, LayerIndicesOutOfRangeFailWithoutAHistoryEntry)
{
    struct Case {
        const char* what;
        std::unique_ptr<Command> command;
    };
    CommandSetLayerProperties::Properties named;
    named.name = "named";
    CommandSetLayerProperties::Properties unnamed;
    Case cases[] = {
        {"remove at the count", std::make_unique<CommandRemoveLayer>(&editor, engine, 3)},
        {"remove below zero", std::make_unique<CommandRemoveLayer>(&editor, engine, -1)},
        {"move 2 to 3", std::make_unique<CommandMoveLayer>(&editor, engine, 2, 3)},
        {"move -1 to 0", std::make_unique<CommandMoveLayer>(&editor, engine, -1, 0)},
        {"properties below zero",
         std::make_unique<CommandSetLayerProperties>(&editor, engine, -1, named)},
        {"properties at the count",
         std::make_unique<CommandSetLayerProperties>(&editor, engine, 3, named)},
        {"properties with an empty name",
         std::make_unique<CommandSetLayerProperties>(&editor, engine, 0, unnamed)},
        {"add without a level", std::make_unique<CommandAddLayer>(&editor, nullptr)},
        {"remove without a level", std::make_unique<CommandRemoveLayer>(&editor, nullptr, 0)},
        {"level properties without a level", std::make_unique<CommandSetLevelProperties>(
                                                 nullptr, CommandSetLevelProperties::Properties())},
        {"multilevel properties without one",
         std::make_unique<CommandSetMultiLevelProperties>(
             nullptr, CommandSetMultiLevelProperties::Properties())},
    };
    for (Case& c : cases) {
        // After the move the case's pointer is empty; the history destroys the failed command.
        EXPECT_FALSE(history.addAndExecute(std::move(c.command))) << c.what;
        EXPECT_EQ(layerNames(), (Names{"zero", "one", "two"})) << c.what;
    }
    EXPECT_EQ(history.getNumCommands(), 0);
}

// Moving layer 0 to the top shifts the others down. zero's element goes to layer 2, one's to 0 and
// two's to 1, and the selection's layers, in the order the elements were added, must follow as {2,
// 0, 1}. The selected layer follows the moved layer.
TEST_F(LayerCommandsTest, MovedLayersCarryTheSelectionAlong)
{
    ElementSelection all;
    for (int i = 0; i < 3; ++i) {
        all.add(elements[static_cast<std::size_t>(i)], i);
    }
    // The selection gets its own history entry, so the move's undo reverts only the move.
    ASSERT_TRUE(history.addAndExecute(CommandSelectElements::preset(&editor, engine, all)));
    ASSERT_TRUE(history.addAndExecute(
        withRefresh(std::make_unique<CommandMoveLayer>(&editor, engine, 0, 2), "Move Layer Up")));
    EXPECT_EQ(history.getUndoName(), "Move Layer Up");
    EXPECT_EQ(layerNames(), (Names{"one", "two", "zero"}));
    EXPECT_EQ(editor.getSelectedLayer(), 2);
    EXPECT_EQ(std::vector<int>(editor.selection.layers.begin(), editor.selection.layers.end()),
              (std::vector<int>{2, 0, 1}));
    history.undo();
    EXPECT_EQ(layerNames(), (Names{"zero", "one", "two"}));
    EXPECT_EQ(editor.getSelectedLayer(), 0);
    EXPECT_EQ(std::vector<int>(editor.selection.layers.begin(), editor.selection.layers.end()),
              (std::vector<int>{0, 1, 2}));
}

TEST_F(LayerCommandsTest, LayerPropertiesAreSetAndUndone)
{
    // Each property is first set opposite to its new value, so that both execute and undo show a
    // difference.
    Layer& layer = *engine->getLayer(1);
    layer.setSortedDraw(true);
    layer.setDrawAbove(false);
    layer.setParallax(1.0, 1.0);
    CommandSetLayerProperties::Properties properties;
    properties.name = "sky";
    properties.sortedDraw = false;
    properties.drawAbove = true;
    properties.parallaxX = 0.25;
    properties.parallaxY = 0.5;
    // Counted beforehand, to show the command rebuilds the layer list.
    const int rebuilds = editor.repopulations;
    ASSERT_TRUE(history.addAndExecute(
        std::make_unique<CommandSetLayerProperties>(&editor, engine, 1, properties)));
    EXPECT_EQ(history.getUndoName(), "Set Layer Properties");
    EXPECT_EQ(layer.getName(), "sky");
    EXPECT_FALSE(layer.getSortedDraw());
    EXPECT_TRUE(layer.getDrawAbove());
    EXPECT_EQ(layer.getParallaxX(), 0.25);
    EXPECT_EQ(layer.getParallaxY(), 0.5);
    EXPECT_EQ(editor.getSelectedLayer(), 1);
    EXPECT_GT(editor.repopulations, rebuilds);
    history.undo();
    EXPECT_EQ(layer.getName(), "one");
    EXPECT_TRUE(layer.getSortedDraw());
    EXPECT_FALSE(layer.getDrawAbove());
    EXPECT_EQ(layer.getParallaxX(), 1.0);
    EXPECT_EQ(layer.getParallaxY(), 1.0);
}

// As the getters show, setEdges takes left, right, top, bottom. The old water level of 2.6 comes
// back from undo rounded to 3.
TEST_F(LayerCommandsTest, LevelPropertiesAreSetAndTheOldWaterLevelRounded)
{
    level->setSideView(false);
    level->setWaterLevel(2.6);
    level->setEdges(-100, 100, -50, 50);
    level->setGrowthRate(0.1);
    CommandSetLevelProperties::Properties properties;
    properties.sideScroll = true;
    properties.waterLevel = 7;
    properties.edgeLeft = -10;
    properties.edgeTop = -20;
    properties.edgeRight = 30;
    properties.edgeBottom = 40;
    properties.growthRate = 0.75;
    ASSERT_TRUE(history.addAndExecute(
        std::make_unique<CommandSetLevelProperties>(level.get(), properties)));
    EXPECT_EQ(history.getUndoName(), "Set Level Properties");
    EXPECT_TRUE(level->getSideView());
    EXPECT_EQ(level->getWaterLevel(), 7.0);
    EXPECT_EQ(level->getEdgeLeft(), -10);
    EXPECT_EQ(level->getEdgeTop(), -20);
    EXPECT_EQ(level->getEdgeRight(), 30);
    EXPECT_EQ(level->getEdgeBottom(), 40);
    EXPECT_EQ(level->getGrowthRate(), 0.75);
    history.undo();
    EXPECT_FALSE(level->getSideView());
    EXPECT_EQ(level->getWaterLevel(), 3.0);
    EXPECT_EQ(level->getEdgeLeft(), -100);
    EXPECT_EQ(level->getEdgeTop(), -50);
    EXPECT_EQ(level->getEdgeRight(), 100);
    EXPECT_EQ(level->getEdgeBottom(), 50);
    EXPECT_EQ(level->getGrowthRate(), 0.1);
}

TEST_F(LayerCommandsTest, MultiLevelPropertiesAreSetAndUndone)
{
    // The state is read before the change so that undo can be compared field by field.
    MultiLevel multi(nullptr);
    const CommandSetMultiLevelProperties::Properties before =
        CommandSetMultiLevelProperties::Properties::read(multi);
    // The fields are in the order same compares them: time limit 90, victory type 1, special
    // entities 3, gold, silver and bronze times 30, 45 and 60, then five names. The gold-time and
    // music checks confirm two of them.
    const CommandSetMultiLevelProperties::Properties wanted = {
        90, 1, 3, 30, 45, 60, "failkey", "tip", "comicstart", "comicend", "music"};
    ASSERT_TRUE(
        history.addAndExecute(std::make_unique<CommandSetMultiLevelProperties>(&multi, wanted)));
    EXPECT_EQ(history.getUndoName(), "Set MultiLevel Properties");
    const auto read = [&multi] { return CommandSetMultiLevelProperties::Properties::read(multi); };
    const auto same = [](const CommandSetMultiLevelProperties::Properties& a,
                         const CommandSetMultiLevelProperties::Properties& b) {
        return a.timeLimit == b.timeLimit && a.victoryType == b.victoryType &&
               a.numSpecialEntities == b.numSpecialEntities && a.goldTime == b.goldTime &&
               a.silverTime == b.silverTime && a.bronzeTime == b.bronzeTime &&
               a.smallerFailureStringID == b.smallerFailureStringID &&
               a.tipScriptFunction == b.tipScriptFunction &&
               a.comicStartFunction == b.comicStartFunction &&
               a.comicEndFunction == b.comicEndFunction &&
               a.musicLevelFunction == b.musicLevelFunction;
    };
    EXPECT_TRUE(same(read(), wanted));
    EXPECT_EQ(multi.getGoldTime(), 30);
    EXPECT_EQ(multi.getMusicLevelFunction(), "music");
    history.undo();
    EXPECT_TRUE(same(read(), before));
}

// The properties are normalised as EditorGrid normalises them, giving 32, 16, 8 and 7. Toggling
// show twice leaves it off, undo turns it back on, and it stays on after snap is toggled. Undoing
// every entry restores the editor's starting grid of all zeros, with show and snap off.
TEST_F(LayerCommandsTest, GridCommandsNormaliseAndToggle)
{
    CommandGridProperties::Properties properties;
    properties.sizeX = -32;
    properties.sizeY = 16;
    properties.offsetX = 40;
    properties.offsetY = -9;
    ASSERT_TRUE(
        history.addAndExecute(std::make_unique<CommandGridProperties>(&editor, properties)));
    EXPECT_EQ(history.getUndoName(), "Grid Properties");
    int sizeX = 0, sizeY = 0, offsetX = 0, offsetY = 0;
    editor.getGridProperties(sizeX, sizeY, offsetX, offsetY);
    EXPECT_EQ((std::vector<int>{sizeX, sizeY, offsetX, offsetY}), (std::vector<int>{32, 16, 8, 7}));

    ASSERT_TRUE(history.addAndExecute(CommandGridProperties::toggleShow(&editor)));
    EXPECT_TRUE(editor.getShowGrid());
    ASSERT_TRUE(history.addAndExecute(CommandGridProperties::toggleShow(&editor)));
    EXPECT_FALSE(editor.getShowGrid());
    history.undo();
    EXPECT_TRUE(editor.getShowGrid());
    ASSERT_TRUE(history.addAndExecute(CommandGridProperties::toggleSnap(&editor)));
    EXPECT_TRUE(editor.getSnapGrid());
    EXPECT_TRUE(editor.getShowGrid());
    // Undo back to the start: the grid of the editor before the first command.
    while (history.undoAvailable()) {
        history.undo();
    }
    editor.getGridProperties(sizeX, sizeY, offsetX, offsetY);
    EXPECT_EQ((std::vector<int>{sizeX, sizeY, offsetX, offsetY}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(editor.getShowGrid());
    EXPECT_FALSE(editor.getSnapGrid());
}

// changesLevel is read without executing, so every command here, including one built with a null
// multilevel, would set the history's changed flag.
TEST_F(LayerCommandsTest, EveryLayerPropertyAndGridCommandChangesTheLevel)
{
    CommandSetLayerProperties::Properties named;
    named.name = "x";
    const std::unique_ptr<Command> commands[] = {
        std::make_unique<CommandAddLayer>(&editor, engine),
        std::make_unique<CommandRemoveLayer>(&editor, engine, 0),
        std::make_unique<CommandMoveLayer>(&editor, engine, 0, 1),
        std::make_unique<CommandSetLayerProperties>(&editor, engine, 0, named),
        std::make_unique<CommandSetLevelProperties>(level.get(),
                                                    CommandSetLevelProperties::Properties()),
        std::make_unique<CommandSetMultiLevelProperties>(
            nullptr, CommandSetMultiLevelProperties::Properties()),
        CommandGridProperties::toggleShow(&editor),
    };
    // Each command is named by its own getName in the failure message.
    for (const std::unique_ptr<Command>& command : commands) {
        EXPECT_TRUE(command->changesLevel()) << command->getName();
    }
}

} // namespace

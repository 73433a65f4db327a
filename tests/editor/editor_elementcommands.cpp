/*
 * Drives the editor's element commands through a command history and checks the editor's
 * selection, the layers' priority slots and the saved level. It covers selection by click and
 * rectangle with add, remove and filters, draw-priority changes, creating, removing and changing
 * elements, and pasting. The fixture adds layers to the engine first, then places crumb entities
 * at the front of a layer, and sets a starting selection with a preset command that also goes
 * through the history. Each test executes a command with addAndExecute, whose result says whether
 * the command was accepted, then undoes or redoes it and compares again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "commandchangeelements.h"
#include "commandchangepriority.h"
#include "commandcomposite.h"
#include "commandcreateelements.h"
#include "commandhistory.h"
#include "commandpaste.h"
#include "commandremoveelements.h"
#include "commandremovelayer.h"
#include "commandselectelements.h"
#include "editorfixture.h"
#include "editortestsupport.h"
#include "element.h"
#include "elementengine.h"
#include "elementposition.h"
#include "layer.h"
#include "level.h"

namespace {

using editortest::addAtFront;
using editortest::makeDecoration;
using editortest::makeEntity;
using editortest::makeWall;
using ElementPtr = boost::shared_ptr<Element>;
using Request = CommandSelectElements::Request;

class ElementCommandsTest : public editortest::EditorTest {
protected:
    // The layer list box is repopulated once, after all layers are added, so the editor sees the
    // new count.
    void addLayers(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine->addLayer();
        }
        editor.repopulateLayerListBox();
    }
    // Returns the same pointer it placed, so a test can add and keep the element in one
    // expression.
    ElementPtr put(int layer, const ElementPtr& e)
    {
        addAtFront(*engine, layer, e);
        return e;
    }
    ElementPtr crumb(int layer, double x, double y)
    {
        return put(layer, makeEntity("crumb", {x, y}, 100));
    }

    // Every kind, every layer, over the rectangle.
    Request request(CommandSelectElements::Mode mode, int x1, int y1, int x2, int y2) const
    {
        // The layer filter gets one true per layer existing at call time, so a request must be
        // built after addLayers.
        Request r;
        r.mode = mode;
        r.entities = r.decorations = r.gooStarts = r.walls = r.paths = true;
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.layerFilter.assign(static_cast<std::size_t>(engine->getNumLayers()), true);
        return r;
    }
    bool select(const Request& r)
    {
        return history.addAndExecute(std::make_unique<CommandSelectElements>(&editor, engine, r));
    }
    bool click(int x, int y, bool add = false, bool remove = false)
    {
        // A click is a one-pixel rectangle from (x, y) to (x + 1, y + 1) in click mode.
        Request r = request(CommandSelectElements::MODE_CLICK, x, y, x + 1, y + 1);
        r.add = add;
        r.remove = remove;
        return select(r);
    }
    void preset(const std::vector<ElementPtr>& elements)
    {
        // Each element is paired with the layer it lies on now, so preset must come after the
        // elements are placed.
        ElementSelection selection;
        for (const ElementPtr& e : elements) {
            selection.add(e, engine->findElementLayer(e.get()));
        }
        ASSERT_TRUE(
            history.addAndExecute(CommandSelectElements::preset(&editor, engine, selection)));
    }
    std::vector<ElementPtr> selected() const
    {
        return std::vector<ElementPtr>(editor.selection.elements.begin(),
                                       editor.selection.elements.end());
    }
    std::vector<int> selectedLayers() const
    {
        return std::vector<int>(editor.selection.layers.begin(), editor.selection.layers.end());
    }
    // The elements of a layer by priority slot, empty slots as null, up to the highest.
    std::vector<ElementPtr> slots(int layer) const
    {
        const Layer& l = *engine->getLayer(layer);
        std::vector<ElementPtr> out;
        // The loop includes the highest priority, so four elements at 0..3 give four entries.
        for (int p = 0; p <= l.getHighestUsedPriority(); ++p) {
            out.push_back(l.getElementWithPriority(p));
        }
        return out;
    }
    std::unique_ptr<CommandChangePriority> priority(int change,
                                                    const std::vector<ElementPtr>& elements)
    {
        // The command is built but not executed; the tests pass it to the history.
        auto command = std::make_unique<CommandChangePriority>(engine);
        command->setPriorityChange(change);
        for (const ElementPtr& e : elements) {
            command->addChangePriority(e);
        }
        return command;
    }
};

// Selection.

TEST_F(ElementCommandsTest, ClicksCycleThroughAStack)
{
    // The three crumbs share the origin, so each click moves on to the next one and wraps from c
    // back to a, selecting one at a time.
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0), c = crumb(0, 0, 0);
    for (const ElementPtr& want : {a, b, c, a}) {
        ASSERT_TRUE(click(0, 0));
        EXPECT_EQ(selected(), std::vector<ElementPtr>{want});
        EXPECT_EQ(selectedLayers(), std::vector<int>{0});
    }
}

TEST_F(ElementCommandsTest, ClickWithAddTakesTheNextThenNothing)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0), c = crumb(0, 0, 0);
    preset({a, b});
    // With a and b selected, add takes c, the next hit; once all three are selected, a further
    // add-click changes nothing.
    ASSERT_TRUE(click(0, 0, true));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{a, b, c}));
    ASSERT_TRUE(click(0, 0, true));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{a, b, c}));
    // Without add, all selected: the last one alone.
    ASSERT_TRUE(click(0, 0));
    EXPECT_EQ(selected(), std::vector<ElementPtr>{c});
}

TEST_F(ElementCommandsTest, ClickOnEmptySpaceEmptiesTheSelectionUnlessAdding)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0);
    // The point (5000, 5000) hits nothing: with add, the selection of a stays; without it, the
    // selection empties.
    for (const bool add : {true, false}) {
        preset({a});
        ASSERT_TRUE(click(5000, 5000, add));
        EXPECT_EQ(selected().size(), add ? 1u : 0u) << "add " << add;
    }
}

TEST_F(ElementCommandsTest, ClickWithRemoveTakesOutTheFirstSelectedHit)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0), c = crumb(0, 0, 0);
    preset({c, b});
    // The hits come in the order a, b, c; a is not selected, so b, the first selected hit, is
    // taken out and c stays.
    ASSERT_TRUE(click(0, 0, false, true));
    EXPECT_EQ(selected(), std::vector<ElementPtr>{c});
}

TEST_F(ElementCommandsTest, RectangleWithRemoveOnlyTakesOut)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 50, 0), far = crumb(0, 900, 900);
    preset({far, a});
    // The rectangle covers a at (0, 0) and b at (50, 0) but not far; remove takes a out and does
    // not add the unselected b.
    Request r = request(CommandSelectElements::MODE_RECTANGLE, -20, -20, 70, 20);
    r.remove = true;
    ASSERT_TRUE(select(r));
    EXPECT_EQ(selected(), std::vector<ElementPtr>{far});
}

TEST_F(ElementCommandsTest, RectanglesReplaceOrAddInEngineOrder)
{
    addLayers(2);
    const ElementPtr a = crumb(1, 0, 0), b = crumb(0, 50, 0), outside = crumb(0, 900, 900);
    preset({outside});
    // The corners in any order; layers by index.
    ASSERT_TRUE(select(request(CommandSelectElements::MODE_RECTANGLE, 70, 20, -20, -20)));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{b, a}));
    EXPECT_EQ(selectedLayers(), (std::vector<int>{0, 1}));
    preset({outside});
    Request add = request(CommandSelectElements::MODE_RECTANGLE, -20, -20, 70, 20);
    add.add = true;
    // With add, the earlier selection of outside stays in front and the hits follow in engine
    // order.
    ASSERT_TRUE(select(add));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{outside, b, a}));
}

TEST_F(ElementCommandsTest, FiltersKeepKindsAndLayersOut)
{
    addLayers(2);
    const ElementPtr wall = put(0, makeWall({0, 0}, 40, 40));
    const ElementPtr decoration = put(0, makeDecoration({10, 0}, 20));
    const ElementPtr hidden = crumb(1, 0, 0);
    Request r = request(CommandSelectElements::MODE_RECTANGLE, -50, -50, 50, 50);
    // Walls are off and layer 1 is filtered out, so neither the wall nor hidden is taken; only the
    // decoration remains.
    r.walls = false;
    r.layerFilter = {true, false};
    ASSERT_TRUE(select(r));
    EXPECT_EQ(selected(), std::vector<ElementPtr>{decoration});
    // A short filter leaves the later layers out.
    r.layerFilter = {true};
    r.walls = true;
    ASSERT_TRUE(select(r));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{wall, decoration}));

    const CommandSelectElements everything(
        &editor, engine, request(CommandSelectElements::MODE_RECTANGLE, 0, 0, 0, 0));
    // On a request with every kind and layer allowed, a default ElementPosition is rejected while
    // the entity hidden on layer 1 is accepted.
    EXPECT_FALSE(everything.validElement(ElementPosition()));
    EXPECT_TRUE(everything.validElement(*hidden));
}

TEST_F(ElementCommandsTest, UndoRestoresTheListsAndRedoTheFirstResult)
{
    addLayers(2);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(1, 30, 0), c = crumb(0, 500, 500);
    preset({c, b, a});
    const std::vector<int> layersBefore = selectedLayers();
    // The rectangle covers a at (0, 0) on layer 0 and b at (30, 0) on layer 1, but not c at (500,
    // 500).
    ASSERT_TRUE(select(request(CommandSelectElements::MODE_RECTANGLE, -20, -20, 50, 20)));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{a, b}));
    EXPECT_EQ(history.getUndoName(), "Select");
    // A selection is not counted as a change to the level.
    EXPECT_FALSE(history.getChangesMade());
    history.undo();
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{c, b, a}));
    EXPECT_EQ(selectedLayers(), layersBefore);
    // a leaves the rectangle; the redo keeps the first result.
    a->setPos(DOZE::Vector2d(3000, 3000));
    history.redo();
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{a, b}));
}

TEST_F(ElementCommandsTest, RefreshFollowsARemovedLayer)
{
    addLayers(3);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(1, 0, 0), c = crumb(2, 0, 0);
    preset({a, b, c});
    auto remove = std::make_unique<CommandComposite>();
    remove->setName("Remove Layer");
    // Removing layer 1 takes b out of the selection, and the refresh shifts c's layer index from 2
    // to 1.
    remove->addCommand(std::make_unique<CommandRemoveLayer>(&editor, engine, 1));
    remove->addCommand(CommandSelectElements::refresh(&editor, engine));
    ASSERT_TRUE(history.addAndExecute(std::move(remove)));
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{a, c}));
    EXPECT_EQ(selectedLayers(), (std::vector<int>{0, 1}));
    // Undo runs the composite back, putting b on layer 1 again and restoring the three-layer
    // selection.
    history.undo();
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{a, b, c}));
    EXPECT_EQ(selectedLayers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine->findElementLayer(b.get()), 1);
}

// Draw priority.

TEST_F(ElementCommandsTest, PriorityShiftsRenumberTheSlotsAndUndoBack)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0), c = crumb(0, 0, 0), d = crumb(0, 0, 0);
    struct Case {
        int change;
        std::vector<ElementPtr> moved;
        std::vector<ElementPtr> want;
    };
    // Starting from slots a, b, c, d: raising b by 1 or lowering c by 1 swaps them, and 10000 or
    // -10000 pushes to the top or the bottom. A group moves together, so a and b raised by 1 both
    // pass c.
    const Case cases[] = {
        {1, {b}, {a, c, b, d}},      {-1, {c}, {a, c, b, d}},   {10000, {b}, {a, c, d, b}},
        {-10000, {c}, {c, a, b, d}}, {1, {a, b}, {c, a, b, d}}, {-2, {c, d}, {c, d, a, b}},
    };
    for (const Case& step : cases) {
        ASSERT_TRUE(history.addAndExecute(priority(step.change, step.moved))) << step.change;
        EXPECT_EQ(slots(0), step.want) << step.change;
        // After every change, the four slots hold priorities 0..3 with no gap.
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(slots(0)[static_cast<std::size_t>(p)]->getDrawPriority(), p);
        }
        // Each case is undone before the next, so each one starts from a, b, c, d.
        history.undo();
        EXPECT_EQ(slots(0), (std::vector<ElementPtr>{a, b, c, d})) << "undo " << step.change;
    }
}

TEST_F(ElementCommandsTest, PriorityChangesThatMoveNothingFail)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0);
    // b is already on top and a on the bottom, so these moves fail; a zero change and an empty
    // list fail too, and none of them reaches the history.
    EXPECT_FALSE(history.addAndExecute(priority(1, {b})));
    EXPECT_FALSE(history.addAndExecute(priority(-5, {a})));
    EXPECT_FALSE(history.addAndExecute(priority(0, {a})));
    EXPECT_FALSE(history.addAndExecute(priority(1, {})));
    EXPECT_EQ(history.getNumCommands(), 0);
    EXPECT_EQ(slots(0), (std::vector<ElementPtr>{a, b}));
}

TEST_F(ElementCommandsTest, AnotherLayersRoomLetsTheCommandSucceedWithoutMoving)
{
    addLayers(2);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0);
    // Layer 1 gets four crumbs, more than layer 0's two.
    for (int i = 0; i < 4; ++i) {
        crumb(1, 0, 0);
    }
    auto command = priority(1, {b});
    CommandChangePriority* const seen = command.get();
    // b cannot rise on layer 0, yet the command is accepted, reports layers 0 and 1 as changed,
    // and leaves layer 0's slots as they were.
    ASSERT_TRUE(history.addAndExecute(std::move(command)));
    EXPECT_EQ(seen->getLayerChanges(), (std::vector<int>{0, 1}));
    EXPECT_EQ(slots(0), (std::vector<ElementPtr>{a, b}));
}

TEST_F(ElementCommandsTest, PriorityUndoRestoresSharedPriorities)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0), c = crumb(0, 0, 0);
    // A pasted copy shares b's priority without its slot.
    const ElementPtr twin = b->clone();
    engine->addElement(twin, 0);
    ASSERT_TRUE(history.addAndExecute(priority(1, {twin})));
    // Undo must give back priority 1 to both elements that share it and leave slot 1 to b.
    history.undo();
    EXPECT_EQ(slots(0), (std::vector<ElementPtr>{a, b, c}));
    EXPECT_EQ(twin->getDrawPriority(), 1);
    EXPECT_EQ(b->getDrawPriority(), 1);
    EXPECT_EQ(c->getDrawPriority(), 2);
}

// Creating, removing and changing.

TEST_F(ElementCommandsTest, CreatedElementsAreAddedAndSelected)
{
    addLayers(2);
    const ElementPtr old = crumb(0, 0, 0);
    preset({old});
    auto create = std::make_unique<CommandCreateElements>(&editor, engine);
    const ElementPtr first = makeEntity("cat", {100, 0}, 300), second = makeWall({0, 100}, 50, 10);
    // first goes on layer 1 and second on layer 0; the selection follows the order they were
    // added, so its layers read 1, 0.
    create->addCreateElement(first, 1);
    create->addCreateElement(second, 0);
    ASSERT_TRUE(history.addAndExecute(std::move(create)));
    // The command was given no name, so the history reports the default one.
    EXPECT_EQ(history.getUndoName(), "No Name");
    EXPECT_TRUE(history.getChangesMade());
    EXPECT_EQ(engine->findElementLayer(first.get()), 1);
    EXPECT_EQ(engine->findElementLayer(second.get()), 0);
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{first, second}));
    EXPECT_EQ(selectedLayers(), (std::vector<int>{1, 0}));
    history.undo();
    // findElementLayer gives -1 for an element on no layer.
    EXPECT_EQ(engine->findElementLayer(first.get()), -1);
    EXPECT_EQ(engine->findElementLayer(second.get()), -1);
    EXPECT_EQ(selected(), std::vector<ElementPtr>{old});
    history.redo();
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{first, second}));
}

TEST_F(ElementCommandsTest, BadElementCommandsChangeNothing)
{
    addLayers(1);
    const ElementPtr placed = crumb(0, 0, 0);
    const ElementPtr other = crumb(0, 40, 0);
    const ElementPtr loose = makeEntity("crumb", {0, 0}, 100);
    preset({placed});
    // Each case below must be refused with no change to the elements, the selection or the
    // history's length.
    const int before = history.getNumCommands();
    struct Case {
        const char* what;
        std::unique_ptr<Command> command;
    };
    std::vector<Case> cases;
    auto missingLayer = std::make_unique<CommandCreateElements>(&editor, engine);
    // Only layer 0 exists, so layer 1 is missing.
    missingLayer->addCreateElement(makeEntity("crumb", {0, 0}, 100), 1);
    cases.push_back({"create on a missing layer", std::move(missingLayer)});
    auto twice = std::make_unique<CommandCreateElements>(&editor, engine);
    twice->addCreateElement(placed, 0);
    cases.push_back({"create what is placed", std::move(twice)});
    auto noEngine = std::make_unique<CommandCreateElements>(&editor, nullptr);
    noEngine->addCreateElement(loose, 0);
    cases.push_back({"create without a level", std::move(noEngine)});
    auto changeLoose = std::make_unique<CommandChangeElements>(&editor, engine);
    changeLoose->addChangeElement(loose, loose->clone());
    cases.push_back({"change an element on no layer", std::move(changeLoose)});
    auto changePlaced = std::make_unique<CommandChangeElements>(&editor, engine);
    changePlaced->addChangeElement(placed, placed);
    cases.push_back({"change into itself", std::move(changePlaced)});
    auto changeIntoOther = std::make_unique<CommandChangeElements>(&editor, engine);
    changeIntoOther->addChangeElement(placed, other);
    cases.push_back({"change into another placed element", std::move(changeIntoOther)});
    auto changeTwice = std::make_unique<CommandChangeElements>(&editor, engine);
    changeTwice->addChangeElement(placed, placed->clone());
    changeTwice->addChangeElement(placed, placed->clone());
    cases.push_back({"change an element twice", std::move(changeTwice)});
    auto changeIntoNothing = std::make_unique<CommandChangeElements>(&editor, engine);
    changeIntoNothing->addChangeElement(placed, ElementPtr());
    cases.push_back({"change into nothing", std::move(changeIntoNothing)});
    auto priorityLoose = std::make_unique<CommandChangePriority>(engine);
    priorityLoose->setPriorityChange(1);
    priorityLoose->addChangePriority(loose);
    cases.push_back({"priority of an element on no layer", std::move(priorityLoose)});
    cases.push_back({"remove without a level", std::make_unique<CommandRemoveElements>(
                                                   nullptr, std::vector<ElementPtr>{placed})});
    // Layer 3 does not exist when there is only one layer.
    cases.push_back({"paste onto a missing layer",
                     std::make_unique<CommandPaste>(
                         &editor, engine, std::vector<ElementPtr>{placed}, std::vector<int>{0}, 3,
                         false, true, DOZE::Vector2d(10, 0))});
    cases.push_back(
        {"select under a rectangle without a level",
         std::make_unique<CommandSelectElements>(
             &editor, nullptr, request(CommandSelectElements::MODE_RECTANGLE, 0, 0, 9, 9))});
    for (Case& c : cases) {
        EXPECT_FALSE(history.addAndExecute(std::move(c.command))) << c.what;
        EXPECT_EQ(engine->getNumElements(), 2) << c.what;
        EXPECT_EQ(selected(), std::vector<ElementPtr>{placed}) << c.what;
    }
    EXPECT_EQ(history.getNumCommands(), before);
    // The refusals left no trace on the elements they looked at: the element changes now.
    auto change = std::make_unique<CommandChangeElements>(&editor, engine);
    const ElementPtr copy = placed->clone();
    change->addChangeElement(placed, copy);
    EXPECT_TRUE(history.addAndExecute(std::move(change)));
    // copy takes placed's layer, and other on the same layer is untouched.
    EXPECT_EQ(engine->findElementLayer(copy.get()), 0);
    EXPECT_EQ(engine->findElementLayer(other.get()), 0);
}

TEST_F(ElementCommandsTest, RefusedChangesLeaveNoMarks)
{
    // Refused at each place of the check: an old element met twice, a copy met twice, an old
    // element on no layer. Whatever the check had marked before stopping is cleared.
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0);
    const ElementPtr b = crumb(0, 40, 0);
    const ElementPtr loose = makeEntity("crumb", {0, 0}, 100);
    const ElementPtr copy = a->clone();
    // Each pair lists the old elements and, at the same index, their replacements.
    const std::vector<std::pair<std::vector<ElementPtr>, std::vector<ElementPtr>>> changes = {
        {{a, b, a}, {a->clone(), b->clone(), copy}},
        {{a, b}, {copy, copy}},
        {{a, loose}, {copy, loose->clone()}},
    };
    for (const auto& [olds, news] : changes) {
        auto change = std::make_unique<CommandChangeElements>(&editor, engine);
        for (std::size_t i = 0; i < olds.size(); ++i) {
            change->addChangeElement(olds[i], news[i]);
        }
        EXPECT_FALSE(history.addAndExecute(std::move(change)));
        for (const ElementPtr& e : olds) {
            EXPECT_FALSE(e->getListMark());
        }
        for (const ElementPtr& e : news) {
            EXPECT_FALSE(e->getListMark());
        }
    }
    // Nothing was replaced: the level still holds just a and b.
    EXPECT_EQ(engine->getNumElements(), 2);
}

TEST_F(ElementCommandsTest, RemovedElementsReturnWhereTheyLay)
{
    const std::string folder = editortest::freshFolder("removed");
    addLayers(2);
    std::vector<ElementPtr> all;
    // Six crumbs alternate between layers 0 and 1, 10 apart on x.
    for (int i = 0; i < 6; ++i) {
        all.push_back(crumb(i % 2, 10.0 * i, 0));
    }
    const LevelFiles before = editortest::savedBytes(*level);
    const ElementPtr loose = makeEntity("crumb", {0, 0}, 100);
    // loose lies on no layer; it does not make the command fail, and only the three placed
    // elements are removed, leaving three.
    ASSERT_TRUE(history.addAndExecute(std::make_unique<CommandRemoveElements>(
        engine, std::vector<ElementPtr>{all[2], loose, all[1], all[4]})));
    EXPECT_EQ(engine->getNumElements(), 3);
    history.undo();
    EXPECT_EQ(engine->getNumElements(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(engine->findElementLayer(all[static_cast<std::size_t>(i)].get()), i % 2);
    }
    EXPECT_EQ(engine->findElementLayer(loose.get()), -1);
    // Equal saved bytes show the level saves exactly as it did before the removal.
    EXPECT_TRUE(editortest::savedBytes(*level) == before);
}

TEST_F(ElementCommandsTest, ChangedElementsSwapWithTheirCopies)
{
    const std::string folder = editortest::freshFolder("changed");
    addLayers(2);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(1, 10, 0), c = crumb(0, 20, 0);
    preset({c});
    const LevelFiles before = editortest::savedBytes(*level);
    auto change = std::make_unique<CommandChangeElements>(&editor, engine);
    const ElementPtr movedA = a->clone(), movedB = b->clone();
    // The copies are moved before the change, so the replacement brings new positions into the
    // level.
    movedA->setPos(DOZE::Vector2d(400, 0));
    movedB->setPos(DOZE::Vector2d(400, 50));
    change->addChangeElement(a, movedA);
    change->addChangeElement(b, movedB);
    ASSERT_TRUE(history.addAndExecute(std::move(change)));
    // The check's marks are gone once the elements are replaced.
    for (const ElementPtr& e : {a, b, movedA, movedB}) {
        EXPECT_FALSE(e->getListMark());
    }
    EXPECT_EQ(engine->findElementLayer(a.get()), -1);
    EXPECT_EQ(engine->findElementLayer(movedA.get()), 0);
    EXPECT_EQ(engine->findElementLayer(movedB.get()), 1);
    // movedA takes over a's priority slot 0, and the selection becomes the copies in place of c.
    EXPECT_EQ(engine->getLayer(0)->getElementWithPriority(0), movedA);
    EXPECT_EQ(selected(), (std::vector<ElementPtr>{movedA, movedB}));
    history.undo();
    EXPECT_EQ(selected(), std::vector<ElementPtr>{c});
    EXPECT_EQ(engine->getLayer(0)->getElementWithPriority(0), a);
    // After undo, the level saves exactly as it did before the change.
    EXPECT_TRUE(editortest::savedBytes(*level) == before);
}

// Pasting.

TEST_F(ElementCommandsTest, PastedCopiesGoToTheirLayersOrTheTarget)
{
    addLayers(3);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(1, 10, 0);
    struct Case {
        const char* what;
        std::vector<ElementPtr> clipboard;
        std::vector<int> layers;
        bool onTarget;
        std::vector<int> want;
    };
    // A one-layer clipboard goes to the target layer 2 when onTarget is set and to its own layer
    // otherwise; a two-layer clipboard keeps its layers either way.
    const Case cases[] = {
        {"one layer onto the target", {a}, {0}, true, {2}},
        {"one layer, own layers", {a}, {0}, false, {0}},
        {"two layers keep theirs", {a, b}, {0, 1}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        auto paste = std::make_unique<CommandPaste>(&editor, engine, c.clipboard, c.layers, 2,
                                                    false, c.onTarget, DOZE::Vector2d(100.5, -3));
        // The copies exist before execution, so they can be compared with the selection
        // afterwards.
        const std::vector<ElementPtr> copies = paste->getCopies();
        ASSERT_TRUE(history.addAndExecute(std::move(paste))) << c.what;
        EXPECT_EQ(history.getUndoName(), "Paste");
        EXPECT_EQ(selected(), copies) << c.what;
        EXPECT_EQ(selectedLayers(), c.want) << c.what;
        // With the sixth argument false, the offset is applied exactly: x 0 becomes 100.5 and y 0
        // becomes -3.
        EXPECT_EQ(copies.front()->getPos().x, c.clipboard.front()->getPos().x + 100.5) << c.what;
        EXPECT_EQ(copies.front()->getPos().y, c.clipboard.front()->getPos().y - 3) << c.what;
        history.undo();
        // Undo leaves only a and b.
        EXPECT_EQ(engine->getNumElements(), 2) << c.what;
    }
}

TEST_F(ElementCommandsTest, SnapAndReplacePutsTheReplacedBackOnUndo)
{
    const std::string folder = editortest::freshFolder("replaced");
    addLayers(1);
    editor.setGridProperties(10, 10, 0, 0);
    // Two elements within 0.5 of each other where the copy lands, and one further off.
    const ElementPtr under1 = crumb(0, 100, 100), under2 = crumb(0, 100.3, 100),
                     near = crumb(0, 103, 100);
    const ElementPtr source = put(0, makeWall({0, 0}, 20, 20));
    const LevelFiles before = editortest::savedBytes(*level);
    // The source's box (-10 .. 10) shifted by (103, 100) snaps 3 back onto the grid.
    auto paste = std::make_unique<CommandPaste>(&editor, engine, std::vector<ElementPtr>{source},
                                                std::vector<int>{0}, 0, true, false,
                                                DOZE::Vector2d(103, 100));
    // The copy's position is fixed when the command is built: the left edge -10 + 103 = 93 snaps
    // to 90, putting the copy at (100, 100).
    const ElementPtr copy = paste->getCopies().front();
    EXPECT_EQ(copy->getPos().x, 100);
    EXPECT_EQ(copy->getPos().y, 100);
    ASSERT_TRUE(history.addAndExecute(std::move(paste)));
    // under1 at 100 and under2 at 100.3 are replaced by the copy, while near at 103 stays.
    EXPECT_EQ(engine->findElementLayer(under1.get()), -1);
    EXPECT_EQ(engine->findElementLayer(under2.get()), -1);
    EXPECT_EQ(engine->findElementLayer(near.get()), 0);
    EXPECT_EQ(selected(), std::vector<ElementPtr>{copy});
    history.undo();
    // Undo returns the two replaced crumbs, giving four elements that save as before.
    EXPECT_EQ(engine->getNumElements(), 4);
    EXPECT_TRUE(editortest::savedBytes(*level) == before);
    history.redo();
    // Redo replaces them again, leaving source, near and the copy.
    EXPECT_EQ(engine->getNumElements(), 3);
}

TEST_F(ElementCommandsTest, ACopyReplacedByALaterCopyIsNotSelected)
{
    addLayers(1);
    const ElementPtr a = crumb(0, 0, 0), b = crumb(0, 0, 0);
    // a and b share the origin, so both copies land on (200, 0).
    auto paste = std::make_unique<CommandPaste>(&editor, engine, std::vector<ElementPtr>{a, b},
                                                std::vector<int>{0, 0}, 0, true, true,
                                                DOZE::Vector2d(200, 0));
    const std::vector<ElementPtr> copies = paste->getCopies();
    ASSERT_TRUE(history.addAndExecute(std::move(paste)));
    // The second copy replaces the first, so only one element is added to the two.
    EXPECT_EQ(engine->getNumElements(), 3);
    EXPECT_EQ(selected(), std::vector<ElementPtr>{copies[1]});
    history.undo();
    EXPECT_EQ(engine->getNumElements(), 2);
    // Undo leaves the replaced first copy off every layer as well.
    EXPECT_EQ(engine->findElementLayer(copies[0].get()), -1);
}

} // namespace

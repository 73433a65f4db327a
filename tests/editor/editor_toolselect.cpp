// The select tool driven as the user drives it, by mouse and keys in the program's level
// editor: clicks and their cycling, rectangles with the kind and layer filters, nudging,
// moving, rotating and scaling with and without snapping, copy, cut, paste and delete, each
// with its undo, an edited level saved and read back, and the property windows that
// Properties (Ctrl+I or the Edit menu) opens for a single selected element.
#include "tooltest.h"

#include "commandhistory.h"
#include "decorationwindow.h"
#include "dialogkit_testsupport.h"
#include "dozecheckbox.h"
#include "dozelistbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "element.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entitypropertieswindow.h"
#include "goostartwindow.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "pathpropertieswindow.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "toolselect.h"
#include "wallpropertieswindow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using ElementPtr = boost::shared_ptr<Element>;

// A ToolTest fixture for the select tool on a level with three layers. Layer 0 is selected and the
// history is cleared after setup.
class ToolSelectTest : public ToolTest {
protected:
    // This is both the number of layers set up here and the length of the layer mask used in
    // `elementCount`.
    static constexpr int LAYERS = 3;

    void SetUp() override
    {
        ToolTest::SetUp();
        if (HasFatalFailure())
            return;
        // Layers are added only until three exist, so layers that are already there are kept.
        while (engine().getNumLayers() < LAYERS)
            editor->addLayer();
        // The history is cleared so that adding layers does not count among the commands the tests
        // check.
        editor->getCommandHistory()->clear();
        editor->setSelectedLayer(0);
        chooseTool(LevelEditor::TOOL_SELECT);
        if (HasFatalFailure())
            return;
        tool = dynamic_cast<ToolSelect*>(editor->getCurrentTool());
    }

    ElementSelection& selection() const { return editor->getSelection(); }

    // The decoration is placed at the given centre on the given layer. By default it is 40 wide
    // and goes on layer 0.
    ElementPtr addDecoration(double x, double y, double width = 40.0, int layer = 0)
    {
        ElementPtr e = editortest::makeDecoration(DOZE::Vector2d(x, y), width);
        editortest::addAtFront(engine(), layer, e);
        return e;
    }

    // A gesture with a modifier key held from before the press until after the release.
    template <class Gesture>
    void holding(SDL_Scancode held, Gesture gesture)
    {
        key(held, SDL_KEYDOWN);
        gesture();
        key(held, SDL_KEYUP);
    }
    void tap(SDL_Scancode scancode)
    {
        key(scancode, SDL_KEYDOWN);
        key(scancode, SDL_KEYUP);
    }

    // Sorting by pointer lets two selections be compared as sets, whatever order the tool lists
    // them in.
    static std::vector<Element*> sorted(std::vector<Element*> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<Element*> selected() const
    {
        std::vector<Element*> out;
        for (const auto& e : selection().elements)
            out.push_back(e.get());
        return out;
    }
    // The selected element's position (exactly one selected).
    DOZE::Vector2d selectedPos() const
    {
        EXPECT_EQ(selection().elements.size(), 1u);
        return selection().elements.empty() ? DOZE::Vector2d(NAN, NAN)
                                            : selection().elements.front()->getPos();
    }
    // Only the given layer is set in the mask. The ±100000 rectangle covers every element these
    // tests place, so the result is that layer's element count.
    int elementCount(int layer) const
    {
        std::list<ElementPtr> all;
        std::list<int> layers;
        std::vector<bool> mask(LAYERS, false);
        mask[static_cast<std::size_t>(layer)] = true;
        engine().getVisualIntersecting(-100000, -100000, 100000, 100000, all, layers, mask);
        return static_cast<int>(all.size());
    }
    void expectPos(const DOZE::Vector2d& actual, double x, double y)
    {
        EXPECT_NEAR(actual.x, x, 1e-9);
        EXPECT_NEAR(actual.y, y, 1e-9);
    }

    // Replaces the field's text as the user does: a click at its right end, then typing.
    void typeInto(DOZE::TextInput& field, const std::string& text)
    {
        // The field is clicked first so that it has the focus before the characters are typed into
        // it. One frame then lets it take the text.
        click(field.getRight() - 2, (field.getTop() + field.getBottom()) / 2);
        dialogkittest::typeCharacters(field, text);
        frames(1);
    }
    // The element alone on a fresh level, selected by a rectangle that takes every kind.
    void selectAlone(const ElementPtr& e)
    {
        editor->newLevel();
        editor->addLayer();
        editor->setSelectedLayer(0);
        editortest::addAtFront(engine(), 0, e);
        for (ToolSelect::Filter kind :
             {ToolSelect::DECORATIONS, ToolSelect::ENTITIES, ToolSelect::GOO_STARTS,
              ToolSelect::WALLS, ToolSelect::PATHS})
            tool->getFilterBox(kind)->setSelected(true);
        dragFromTo({-150, -120}, {150, 120});
        ASSERT_EQ(selected(), std::vector<Element*>{e.get()});
    }
    // The visible property window, if exactly one is.
    ElementPropertiesWindow* openWindow() const
    {
        ElementPropertiesWindow* open = nullptr;
        int count = 0;
        for (int type = 0; type < ToolSelect::NUM_ELEMENT_TYPES; ++type) {
            ElementPropertiesWindow* window = tool->getPropertyWindow(type);
            if (window != nullptr && window->isVisible()) {
                open = window;
                ++count;
            }
        }
        return count == 1 ? open : nullptr;
    }
    // This needs at least one entity definition to be loaded. It uses the first key of the
    // definition map.
    static std::string firstDefinition()
    {
        return ElementEntityDefs::instance()->getDefs().begin()->first;
    }

    ToolSelect* tool = nullptr;
};

TEST_F(ToolSelectTest, ClicksCycleThroughOverlappingElementsAndUndoRestoresTheLists)
{
    ElementPtr a = addDecoration(0, 0);
    ElementPtr b = addDecoration(10, 0);
    ElementPtr c = addDecoration(20, 0);
    // The three decorations overlap at (10, 0), so each click there takes the next one. The fourth
    // click wraps around to the first.
    const std::vector<Element*> cycle = {a.get(), b.get(), c.get(), a.get()};
    for (Element* expected : cycle) {
        clickAt({10, 0});
        EXPECT_EQ(selected(), std::vector<Element*>{expected});
    }
    EXPECT_EQ(history().getUndoName(), "Select");

    // Holding 1 adds the next overlapping element to the selection.
    holding(SDL_SCANCODE_1, [&] { clickAt({10, 0}); });
    EXPECT_EQ(selected(), (std::vector<Element*>{a.get(), b.get()})) << "1 adds the next one";
    // Holding 2 drops an element from the selection instead of adding one.
    holding(SDL_SCANCODE_2, [&] { clickAt({10, 0}); });
    EXPECT_EQ(selected(), std::vector<Element*>{b.get()}) << "2 removes the first selected";

    // Undo goes back one step, to the two-element selection from before holding 2.
    history().undo();
    EXPECT_EQ(selected(), (std::vector<Element*>{a.get(), b.get()}));
    clickAt({200, 200});
    EXPECT_TRUE(selected().empty()) << "a click on empty space empties the selection";
}

TEST_F(ToolSelectTest, RectanglesFollowTheKindAndLayerFilters)
{
    ElementPtr decoration = addDecoration(0, 0);
    ElementPtr wall = editortest::makeWall(DOZE::Vector2d(60, 0), 30, 30);
    editortest::addAtFront(engine(), 0, wall);
    ElementPtr otherLayer = addDecoration(30, 40, 40.0, 1);

    struct Case {
        const char* what;
        bool walls;
        bool activeLayerOnly;
        std::vector<Element*> expected;
    };
    // Each case resets both filters and drags a fresh rectangle. The last case leaves walls off
    // and every visible layer on for the holding-2 check below.
    const Case cases[] = {
        {"walls off, active layer only", false, true, {decoration.get()}},
        {"walls on", true, true, {decoration.get(), wall.get()}},
        {"every visible layer", false, false, {decoration.get(), otherLayer.get()}},
    };
    for (const Case& c : cases) {
        tool->getFilterBox(ToolSelect::WALLS)->setSelected(c.walls);
        tool->getFilterBox(ToolSelect::ACTIVE_LAYER_ONLY)->setSelected(c.activeLayerOnly);
        dragFromTo({-100, -100}, {100, 100});
        EXPECT_EQ(sorted(selected()), sorted(c.expected)) << c.what;
    }

    // The smaller rectangle covers only the decoration at the origin. Holding 2 removes it from
    // the selection, leaving the one on layer 1.
    holding(SDL_SCANCODE_2, [&] { dragFromTo({-100, -100}, {2, 2}); });
    EXPECT_EQ(selected(), std::vector<Element*>{otherLayer.get()})
        << "a rectangle with 2 takes only its hits out";
}

TEST_F(ToolSelectTest, NudgeKeysMoveOneUnitAndSnapKeepsAGroupOnTheGrid)
{
    addDecoration(100, 50);
    clickAt({100, 50});
    struct Case {
        SDL_Scancode key;
        double x, y;
    };
    // D and A move along x, and S and W move along y. Each tap moves by one unit, so after four
    // taps the decoration is back at (100, 50).
    const Case cases[] = {{SDL_SCANCODE_D, 101, 50},
                          {SDL_SCANCODE_S, 101, 51},
                          {SDL_SCANCODE_A, 100, 51},
                          {SDL_SCANCODE_W, 100, 50}};
    const int before = history().getNumCommands();
    for (const Case& c : cases) {
        tap(c.key);
        expectPos(selectedPos(), c.x, c.y);
    }
    EXPECT_EQ(history().getNumCommands(), before + 4) << "one step per nudge";

    // A group whose left and top edges lie on lines: one unit left snaps back onto them.
    ElementPtr onGrid = addDecoration(32, 32, 64.0);
    editor->setGridProperties(64, 64, static_cast<int>(onGrid->getExtentX1()),
                              static_cast<int>(onGrid->getExtentY1()));
    editor->setSnapGrid(true);
    clickAt({32, 32});
    // A one-unit step left would take the left edge off its line. Snapping pulls it back, so the
    // position stays at 32.
    tap(SDL_SCANCODE_A);
    expectPos(selectedPos(), 32, 32);
    EXPECT_EQ(history().getUndoName(), "No Name") << "the step is recorded all the same";
}

TEST_F(ToolSelectTest, DraggingASelectedElementMovesItByTheDragWithOrWithoutSnapping)
{
    for (bool snap : {false, true}) {
        SCOPED_TRACE(snap ? "snapping" : "free");
        editor->setGridProperties(16, 16, 0, 0);
        editor->setSnapGrid(snap);
        ElementPtr e = addDecoration(-150, -100, 32.0);
        clickAt({-150, -100});
        // Start and end are taken as the editor converts these pixels. The expected move then
        // matches the tool's own arithmetic, even where a pixel does not map back to a whole unit.
        const DOZE::Vector2d start(editor->screenToSpriteCurrentLayerX(pixelX(-150)),
                                   editor->screenToSpriteCurrentLayerY(pixelY(-100)));
        const DOZE::Vector2d end(editor->screenToSpriteCurrentLayerX(pixelX(-87)),
                                 editor->screenToSpriteCurrentLayerY(pixelY(-59)));
        dragFromTo({-150, -100}, {-87, -59});
        const DOZE::Vector2d free = e->getPos() + (end - start);
        const DOZE::Vector2d moved = selectedPos();
        if (snap) {
            // An edge on a line on each axis, less than a cell from the free position.
            const Element& m = *selection().elements.front();
            // An edge counts as on a grid line if its value, truncated to an int, is a multiple of
            // 16.
            auto onLine = [](double edge) { return static_cast<int>(edge) % 16 == 0; };
            EXPECT_TRUE(onLine(m.getExtentX1()) || onLine(m.getExtentX2()));
            EXPECT_TRUE(onLine(m.getExtentY1()) || onLine(m.getExtentY2()));
            EXPECT_LT(std::abs(moved.x - free.x), 16.0);
            EXPECT_LT(std::abs(moved.y - free.y), 16.0);
            // The drag spans (63, 41) units, and neither is a multiple of 16. The snapped position
            // must therefore differ from the free one.
            EXPECT_NE(moved.x - free.x, 0.0) << "the drag ends off the grid on purpose";
        } else {
            expectPos(moved, free.x, free.y);
        }
        EXPECT_EQ(elementCount(0), snap ? 2 : 1) << "the copy took the element's place";
        // One undo restores both the position and the selection.
        history().undo();
        expectPos(e->getPos(), -150, -100);
        EXPECT_EQ(selected(), std::vector<Element*>{e.get()});
    }
}

TEST_F(ToolSelectTest, RAndTRotateAndScaleAroundTheSelectionCentre)
{
    ElementPtr left = addDecoration(-50, 0);
    ElementPtr right = addDecoration(50, 0);
    dragFromTo({-100, -30}, {100, 30});
    ASSERT_EQ(selection().elements.size(), 2u);

    // From right of the centre to above it: +90 degrees.
    holding(SDL_SCANCODE_R, [&] { dragFromTo({100, 0}, {0, -100}); });
    EXPECT_NEAR(tool->getRotatingAngle(), 90.0, 1e-9);
    std::vector<DOZE::Vector2d> turned;
    for (const auto& e : selection().elements)
        turned.push_back(e->getPos());
    ASSERT_EQ(turned.size(), 2u);
    // Both decorations sit 50 from the selection centre at the origin, and the turn keeps that
    // distance.
    EXPECT_NEAR(std::hypot(turned[0].x, turned[0].y), 50.0, 1e-9);
    EXPECT_NEAR(turned[0].x, 0.0, 1e-9) << "the pair stands upright";
    EXPECT_NEAR(turned[0].y, -turned[1].y, 1e-9);
    EXPECT_NEAR(std::abs(selection().elements.front()->getAngle() - left->getAngle()), 90.0, 1e-9);

    history().undo();
    // The drag goes from 25 to 50 from the centre, a factor of 2. The decorations at ±50 move to
    // ±100, and the width of 40 becomes 80.
    holding(SDL_SCANCODE_T, [&] { dragFromTo({25, 0}, {50, 0}); });
    ASSERT_EQ(selection().elements.size(), 2u);
    expectPos(selection().elements.front()->getPos(), -100, 0);
    expectPos(selection().elements.back()->getPos(), 100, 0);
    EXPECT_NEAR(selection().elements.front()->getWidth(), 80.0, 1e-9);
    // Undo after the scale brings back the original position and width.
    history().undo();
    expectPos(left->getPos(), -50, 0);
    EXPECT_NEAR(left->getWidth(), 40.0, 1e-9);
}

TEST_F(ToolSelectTest, CopyPasteCentresOnThePointerInFrontOnTheSelectedLayer)
{
    ElementPtr a = addDecoration(0, 0);
    ElementPtr b = addDecoration(40, 20);
    dragFromTo({-50, -50}, {100, 100});
    ctrlKey(SDL_SCANCODE_C);
    ASSERT_EQ(tool->getClipboard().size(), 2u);

    editor->setSelectedLayer(1);
    // The frame moves the pointer without a press, so the paste below centres on this spot.
    frame(pixelX(200), pixelY(100), false);
    ctrlKey(SDL_SCANCODE_V);
    ASSERT_EQ(selection().elements.size(), 2u);
    // These are the pointer's sprite coordinates as the tool last saw them.
    const double pointerX = tool->getMouseX(), pointerY = tool->getMouseY();
    const DOZE::Vector2d centre = ToolSelect::getCenterOfElements(selection().elements);
    EXPECT_NEAR(centre.x, pointerX, 1e-9);
    EXPECT_NEAR(centre.y, pointerY, 1e-9);
    EXPECT_EQ(selection().layers, (std::vector<int>{1, 1})) << "one source layer: the selected one";
    EXPECT_LT(selection().elements.front()->getDrawPriority(),
              selection().elements.back()->getDrawPriority())
        << "the relative draw order is kept";
    // Undoing the paste leaves layer 1 empty again.
    history().undo();
    EXPECT_EQ(elementCount(1), 0);
}

TEST_F(ToolSelectTest, ClipboardLayersAreKeptAndAMissingLayerTakesTheSelectedOne)
{
    addDecoration(0, 0, 40.0, 0);
    addDecoration(40, 0, 40.0, 2);
    // Active-layer-only is switched off so that the rectangle reaches the decoration on layer 2.
    tool->getFilterBox(ToolSelect::ACTIVE_LAYER_ONLY)->setSelected(false);
    dragFromTo({-50, -50}, {100, 50});
    tool->copy();
    editor->setSelectedLayer(1);
    tool->paste();
    EXPECT_EQ(selection().layers, (std::vector<int>{0, 2})) << "each copy to its own layer";

    // A level with one layer lacks layer 2.
    editor->newLevel();
    editor->addLayer();
    editor->setSelectedLayer(0);
    ASSERT_EQ(engine().getNumLayers(), 1);
    tool->paste();
    EXPECT_EQ(selection().layers, (std::vector<int>{0, 0}));
    EXPECT_EQ(elementCount(0), 2);
}

TEST_F(ToolSelectTest, CutAndDeleteRemoveInOneStepThatUndoRestores)
{
    struct Case {
        const char* name;
        bool cut;
    };
    // Each case runs on the level left by the one before. Each case ends by deleting its element,
    // so layer 0 starts empty each time.
    for (const Case c : {Case{"Cut Elements", true}, Case{"Delete Elements", false}}) {
        SCOPED_TRACE(c.name);
        ElementPtr e = addDecoration(0, 0);
        clickAt({0, 0});
        if (c.cut) {
            ctrlKey(SDL_SCANCODE_X);
        } else {
            key(SDL_SCANCODE_DELETE, SDL_KEYDOWN);
            // While Delete is held down, the element is still in the level.
            EXPECT_EQ(elementCount(0), 1) << "delete acts on the release";
            key(SDL_SCANCODE_DELETE, SDL_KEYUP);
        }
        EXPECT_EQ(history().getUndoName(), c.name);
        EXPECT_EQ(elementCount(0), 0);
        EXPECT_TRUE(selection().empty());
        history().undo();
        EXPECT_EQ(elementCount(0), 1);
        EXPECT_EQ(selected(), std::vector<Element*>{e.get()});
        EXPECT_EQ(tool->getClipboard().size(), 1u) << "the cut filled it, delete leaves it";
        // This is called directly rather than through a key, so the layer is empty again for the
        // next case.
        tool->deleteSelection();
    }
}

TEST_F(ToolSelectTest, DrawOrderKeysMoveTheSelectionAndFailWhenAlreadyInFront)
{
    ElementPtr back = addDecoration(0, 0);
    ElementPtr front = addDecoration(200, 0);
    clickAt({0, 0});
    const int before = history().getNumCommands();
    // O moves the selection in front of the other decoration.
    tap(SDL_SCANCODE_O);
    EXPECT_GT(back->getDrawPriority(), front->getDrawPriority());
    // The selection is already in front, so this O records no step.
    tap(SDL_SCANCODE_O);
    EXPECT_EQ(history().getNumCommands(), before + 1) << "nothing further to move: no step";
    // L moves the selection back behind the other decoration.
    tap(SDL_SCANCODE_L);
    EXPECT_LT(back->getDrawPriority(), front->getDrawPriority());
}

TEST_F(ToolSelectTest, AMovedElementIsSavedAndReadBackWhereItWasPut)
{
    addDecoration(0, 0);
    clickAt({0, 0});
    // Three nudges of one unit each take the decoration from x = 0 to x = 3.
    for (int i = 0; i < 3; ++i)
        tap(SDL_SCANCODE_D);
    const DOZE::Vector2d moved = selectedPos();
    // The level is saved and loaded back. The loaded level is then searched on all of its layers.
    ASSERT_TRUE(editor->saveCurrentLevel("selectmoved"));
    editor->loadLevel("selectmoved");
    std::list<ElementPtr> all;
    std::list<int> layers;
    engine().getVisualIntersecting(-1000, -1000, 1000, 1000, all, layers,
                                   std::vector<bool>(engine().getNumLayers(), true));
    ASSERT_EQ(all.size(), 1u);
    expectPos(all.front()->getPos(), moved.x, moved.y);
    EXPECT_NEAR(moved.x, 3.0, 1e-9);
}

TEST_F(ToolSelectTest, CtrlIOpensTheElementsWindowWhoseOkIsOneUndoableChange)
{
    struct Case {
        const char* what;
        int type;
        std::function<ElementPtr()> make;
        // Types or chooses the new value in the kind's window.
        std::function<void(ElementPropertiesWindow&)> edit;
        // Whether the element carries the new value.
        std::function<bool(const Element&)> carries;
    };
    // Each case makes one element of a kind, sets one value through that kind's window and checks
    // the value afterwards. In each case the element starts without that value.
    const Case cases[] = {
        {"wall", Element::TYPE_WALL,
         [] { return editortest::makeWall(DOZE::Vector2d(0, 0), 100, 50); },
         [](ElementPropertiesWindow& w) {
             static_cast<WallPropertiesWindow&>(w).getTypeList()->setSelected("edge");
         },
         [](const Element& e) {
             return static_cast<const ElementWall&>(e).getWallType() == ElementWall::EDGE;
         }},
        {"path", Element::TYPE_PATH,
         [] { return editortest::makePath("river", DOZE::Vector2d(0, 0)); },
         [this](ElementPropertiesWindow& w) {
             typeInto(*static_cast<PathPropertiesWindow&>(w).getNameField(), "stream");
         },
         [](const Element& e) { return static_cast<const ElementPath&>(e).getName() == "stream"; }},
        {"goo start", Element::TYPE_GOO_START,
         [] { return editortest::makeGooStart(DOZE::Vector2d(0, 0)); },
         [this](ElementPropertiesWindow& w) {
             typeInto(*static_cast<GooStartWindow&>(w).getAreaField(), "250.5");
         },
         [](const Element& e) {
             return static_cast<const ElementGooStart&>(e).getArea() == 250.5;
         }},
        {"decoration", Element::TYPE_DECORATION,
         [] { return editortest::makeDecoration(DOZE::Vector2d(0, 0), 40.0); },
         [this](ElementPropertiesWindow& w) {
             clickCentre(*static_cast<DecorationWindow&>(w).getFlipXBox());
         },
         [](const Element& e) { return static_cast<const ElementDecoration&>(e).getFlipX(); }},
        {"entity", Element::TYPE_ENTITY,
         [] { return editortest::makeEntity(firstDefinition(), DOZE::Vector2d(0, 0), 400.0); },
         [this](ElementPropertiesWindow& w) {
             typeInto(
                 *static_cast<EntityPropertiesWindow&>(w).getField(EntityPropertiesWindow::SPECIAL),
                 "7");
         },
         [](const Element& e) { return static_cast<const ElementEntity&>(e).getSpecial() == 7; }},
    };
    // `selectAlone` starts a fresh level for each case, so the cases do not affect each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ElementPtr e = c.make();
        selectAlone(e);
        ctrlKey(SDL_SCANCODE_I);
        ElementPropertiesWindow* window = openWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window, tool->getPropertyWindow(c.type));
        EXPECT_EQ(window->getElement(), e);
        EXPECT_TRUE(editor->anySubwindowsOpen());
        std::list<ElementPtr> undrawn;
        // This collects the elements that the tool asks the editor not to draw. The open window's
        // preview is drawn in place of the element.
        tool->addDontDrawElements(undrawn);
        EXPECT_EQ(std::count(undrawn.begin(), undrawn.end(), e), 1)
            << "the preview stands in the element's place";

        const int before = history().getNumCommands();
        c.edit(*window);
        clickCentre(*window->getOkButton());
        EXPECT_FALSE(window->isVisible());
        // Pressing OK records exactly one step in the history.
        EXPECT_EQ(history().getNumCommands(), before + 1);
        ASSERT_EQ(selection().elements.size(), 1u);
        // The selection now holds a new element carrying the value. The original element stays
        // unchanged and is taken out of the level, which the layer -1 below shows.
        EXPECT_TRUE(c.carries(*selection().elements.front()));
        EXPECT_FALSE(c.carries(*e)) << "the element itself is never written";
        EXPECT_EQ(engine().findElementLayer(e.get()), -1);

        // Undo puts the original element back on layer 0, as the only element there.
        ctrlKey(SDL_SCANCODE_Z);
        EXPECT_EQ(engine().findElementLayer(e.get()), 0) << "undo puts the element back";
        EXPECT_EQ(elementCount(0), 1);
    }
}

TEST_F(ToolSelectTest, PropertiesFromTheMenuThenCancelChangesNothing)
{
    const ElementPtr start = editortest::makeGooStart(DOZE::Vector2d(0, 0));
    selectAlone(start);
    const double area = static_cast<ElementGooStart&>(*start).getArea();
    const int before = history().getNumCommands();
    clickMenuItem(LevelEditor::PROPERTIES);
    auto* window = dynamic_cast<GooStartWindow*>(openWindow());
    ASSERT_NE(window, nullptr);
    typeInto(*window->getAreaField(), "5");
    ctrlKey(SDL_SCANCODE_I);
    EXPECT_EQ(openWindow(), window) << "keys go to the window while it is open";
    // Cancel discards the typed area. No step is recorded, and the element stays on its layer with
    // its old area.
    clickCentre(*window->getCancelButton());
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_FALSE(editor->anySubwindowsOpen());
    EXPECT_EQ(history().getNumCommands(), before);
    EXPECT_EQ(static_cast<ElementGooStart&>(*start).getArea(), area);
    EXPECT_EQ(engine().findElementLayer(start.get()), 0);
}

TEST_F(ToolSelectTest, PropertiesWantsExactlyOneSelectedElement)
{
    addDecoration(0, 0);
    addDecoration(30, 0);
    ctrlKey(SDL_SCANCODE_I);
    EXPECT_EQ(openWindow(), nullptr) << "nothing selected";
    dragFromTo({-50, -50}, {80, 50});
    ASSERT_EQ(selection().elements.size(), 2u);
    ctrlKey(SDL_SCANCODE_I);
    EXPECT_EQ(openWindow(), nullptr) << "two selected";
}

} // namespace

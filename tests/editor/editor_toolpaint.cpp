// The paint tool driven as the user drives it, by mouse and keys in the program's level
// editor: grids of decorations from slow drags (count, positions, draw order, one undo step),
// single elements from clicks, quick or short drags and each of the five modes, snapping,
// nothing placed without a choice, an element size that rounds to 0, a painted level saved
// and read back, and the wheel over the picker and the entity list.
#include "tooltest.h"

#include "celloranimationwindow.h"
#include "cheats.h"
#include "commandhistory.h"
#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "element.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "gridsnapping.h"
#include "layer.h"
#include "leveleditor.h"
#include "screentest.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "toolpaint.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using ElementPtr = boost::shared_ptr<Element>;

// The picker's cell pair that counts as no choice; findCell skips it.
const char* const NULL_CELL_PAIR = "0null";

// A painted element as the level file keeps it.
struct Placed {
    int type;
    double x, y, width;
    int priority;
    // Exact comparison: the values read back from a saved level must match the painted ones
    // exactly.
    bool operator==(const Placed& o) const
    {
        return type == o.type && x == o.x && y == o.y && width == o.width && priority == o.priority;
    }
};

class ToolPaintTest : public ToolTest {
protected:
    // Sizes that keep a grid of a few copies inside the window.
    static constexpr double MIN_SIZE = 10.0;
    static constexpr double MAX_SIZE = 60.0;

    void SetUp() override
    {
        ToolTest::SetUp();
        if (HasFatalFailure())
            return;
        chooseTool(LevelEditor::TOOL_PAINT);
        if (HasFatalFailure())
            return;
        tool = dynamic_cast<ToolPaint*>(editor->getCurrentTool());
        ASSERT_NE(tool, nullptr) << "the tool bar chose the paint tool";
        // Finding no image pair of a usable size fails the whole test.
        ASSERT_TRUE(findCell(cell, cellWidth, cellHeight)) << "no cell pair of a usable size";
        CellOrAnimation choice;
        choice.setCellPairName(cell);
        // Decoration mode starts with this pair chosen, so a click places it.
        tool->getPicker()->setVars(choice);
    }

    // A named cell pair whose decoration has a whole-unit size in [MIN_SIZE, MAX_SIZE].
    static bool findCell(std::string& name, double& width, double& height)
    {
        for (const std::string& pair : DOZE::ImageMaps::instance()->getPairNames()) {
            if (pair == NULL_CELL_PAIR)
                continue;
            ElementDecoration d;
            CellOrAnimation choice;
            choice.setCellPairName(pair);
            d.setCellOrAnimation(choice);
            // The size is measured the same way for each pair, and the first pair whose width and
            // height both pass usable is taken.
            d.setNaturalWidth();
            d.calcOtherVars();
            if (usable(d.getWidth()) && usable(d.getHeight())) {
                name = pair;
                width = d.getWidth();
                height = d.getHeight();
                return true;
            }
        }
        return false;
    }
    static bool usable(double size)
    {
        // Whole units keep grid positions such as 2 * cellWidth exact; 32 passes, while 32.5 or 8
        // does not.
        return size >= MIN_SIZE && size <= MAX_SIZE && size == std::round(size);
    }

    // The layer's elements by draw priority.
    std::vector<ElementPtr> elements(int layer = 0) const
    {
        std::vector<ElementPtr> out;
        // A box of ±100000 holds everything these tests place.
        engine().getLayer(layer)->getSortedElements(-100000, -100000, 100000, 100000, out);
        return out;
    }
    std::vector<Placed> placed() const
    {
        std::vector<Placed> out;
        for (int layer = 0; layer < engine().getNumLayers(); ++layer)
            for (const ElementPtr& e : elements(layer))
                out.push_back({e->getElementType(), e->getPos().x, e->getPos().y, e->getWidth(),
                               e->getDrawPriority()});
        return out;
    }

    // A drag whose button is held past the editor's copy threshold before it moves.
    void slowDrag(double x1, double y1, double x2, double y2)
    {
        // A hover frame and then a press frame, both at the start point.
        frame(pixelX(x1), pixelY(y1), false);
        frame(pixelX(x1), pixelY(y1), true);
        // Frames run every 10 ms, up to 500 times, until the hold time is 0.05 s past the
        // threshold; the ASSERT fails if that never happens.
        for (int i = 0; i < 500 && editor->getPressHoldTime() <= GRID_DRAG_MIN_HELD_SECONDS + 0.05;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frames(1);
        }
        ASSERT_GT(editor->getPressHoldTime(), GRID_DRAG_MIN_HELD_SECONDS);
        constexpr int STEPS = 4;
        for (int i = 1; i <= STEPS; ++i)
            frame(pixelX(x1 + (x2 - x1) * i / STEPS), pixelY(y1 + (y2 - y1) * i / STEPS), true);
        // The release, then one more frame for the editor to handle it.
        frame(pixelX(x2), pixelY(y2), false);
        frames(1);
    }
    void chooseMode(int mode) { clickCentre(*tool->getModeButton(mode)); }
    // A registered definition whose entities have a size.
    static std::string sizedDefinition()
    {
        for (const auto& entry : ElementEntityDefs::instance()->getDefs())
            if (entry.second && entry.second->getNaturalWidth() > 0 &&
                entry.second->getNaturalHeight() > 0)
                return entry.first;
        // An empty name means no definition has a size; callers assert against it.
        return "";
    }

    ToolPaint* tool = nullptr;
    std::string cell;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
};

TEST_F(ToolPaintTest, ASlowDragPaintsAGridInFrontOfEachOtherAsOneUndoStep)
{
    struct Case {
        const char* what;
        int columns, rows; // signed: a negative count runs left or up
    };
    // The drags span 3 × 2 = 6, 2 × 3 = 6 and 1 × 4 = 4 elements, since each count includes the
    // one at the press.
    const Case cases[] = {{"right and down", 2, 1}, {"left and up", -1, -2}, {"one column", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last Ctrl+Z of each case leaves the layer empty for the next one.
        history().clear();
        slowDrag(0, 0, c.columns * cellWidth, c.rows * cellHeight);
        const std::vector<ElementPtr> grid = elements();
        const int columns = std::abs(c.columns) + 1, rows = std::abs(c.rows) + 1;
        ASSERT_EQ(static_cast<int>(grid.size()), columns * rows);
        EXPECT_EQ(history().getNumCommands(), 1) << "one step for the grid";
        // Row by row from the press, each element in front of the previous one.
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                // Draw order runs row by row; in the first case grid[4] is i = 1, j = 1, at (w,
                // h).
                const ElementPtr& e = grid[static_cast<std::size_t>(j * columns + i)];
                EXPECT_EQ(e->getElementType(), Element::TYPE_DECORATION);
                // A negative count places columns to the left or rows above the press.
                EXPECT_EQ(e->getPos().x, (c.columns < 0 ? -i : i) * cellWidth);
                EXPECT_EQ(e->getPos().y, (c.rows < 0 ? -j : j) * cellHeight);
                auto* d = dynamic_cast<ElementDecoration*>(e.get());
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->getCellOrAnimation().getCellPairName(), cell);
            }
        ctrlKey(SDL_SCANCODE_Z);
        EXPECT_TRUE(elements().empty()) << "one undo removes the whole grid";
        ctrlKey(SDL_SCANCODE_Y);
        EXPECT_EQ(static_cast<int>(elements().size()), columns * rows);
        ctrlKey(SDL_SCANCODE_Z);
    }
}

TEST_F(ToolPaintTest, AClickAQuickDragOrAShortDragPlacesOneAtThePress)
{
    // clickAt works in sprite units, and the element lands exactly at the click.
    clickAt({30, 20});
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->getPos().x, 30);
    EXPECT_EQ(elements()[0]->getPos().y, 20);

    // No hold before moving, so only the element at the press at (100, -100) appears.
    drag(pixelX(100), pixelY(-100), pixelX(300), pixelY(100));
    ASSERT_EQ(elements().size(), 2u) << "a quick drag makes no copies";
    EXPECT_EQ(elements()[1]->getPos().x, 100);

    // Exactly the threshold distance on both axes still places just the one element.
    slowDrag(100, -100, 100 + GRID_DRAG_MIN_DISTANCE, -100 + GRID_DRAG_MIN_DISTANCE);
    ASSERT_EQ(elements().size(), 3u) << "a drag of the threshold's length makes no copies";
    EXPECT_EQ(elements()[2]->getPos().y, -100);
    // Three placements give three commands.
    EXPECT_EQ(history().getNumCommands(), 3);
}

TEST_F(ToolPaintTest, WithSnapAClickPutsAnEdgeOnTheGrid)
{
    constexpr int GRID = 32;
    // Grid lines every 32 units on both axes, with no offset.
    editor->setGridProperties(GRID, GRID, 0, 0);
    editor->setSnapGrid(true);
    clickAt({45, 71});
    ASSERT_EQ(elements().size(), 1u);
    const DOZE::Vector2d p = elements()[0]->getPos();
    // Snapping moves the element by at most half a grid step.
    EXPECT_LE(std::fabs(p.x - 45), GRID / 2);
    EXPECT_LE(std::fabs(p.y - 71), GRID / 2);
    auto onLine = [&](double v) { return static_cast<int>(std::trunc(v)) % GRID == 0; };
    // Either the left edge or the right edge is on a line; with a width of 20, x = 42 puts the
    // left edge at 32.
    EXPECT_TRUE(onLine(p.x - 0.5 * cellWidth) || onLine(p.x + 0.5 * (cellWidth + 1)))
        << p.x << " with width " << cellWidth;
    EXPECT_TRUE(onLine(p.y - 0.5 * cellHeight) || onLine(p.y + 0.5 * (cellHeight + 1)))
        << p.y << " with height " << cellHeight;
}

TEST_F(ToolPaintTest, EachModePlacesItsElementAtThePointer)
{
    const std::string definition = sizedDefinition();
    ASSERT_FALSE(definition.empty());
    struct Case {
        int mode;
        int type;
        double width;
    };
    const Case cases[] = {
        {ToolPaint::DECORATION, Element::TYPE_DECORATION, cellWidth},
        {ToolPaint::ENTITY, Element::TYPE_ENTITY,
         static_cast<double>(ElementEntityDefs::instance()->getDef(definition)->getNaturalWidth())},
        {ToolPaint::GOO_START, Element::TYPE_GOO_START, ElementGooStart::DEFAULT_WIDTH},
        {ToolPaint::WALL, Element::TYPE_WALL, ToolPaint::NEW_RECT_WIDTH},
        {ToolPaint::PATH, Element::TYPE_PATH, ToolPaint::NEW_RECT_WIDTH},
    };
    // Turned off first, so the check after the loop shows that path mode turned it on.
    Cheats::instance()->setShowPaths(false);
    double x = 50; // right of the picker
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        chooseMode(c.mode);
        EXPECT_EQ(tool->getMode(), c.mode);
        EXPECT_EQ(tool->getPicker()->isVisible(), c.mode == ToolPaint::DECORATION);
        EXPECT_EQ(tool->getEntityList()->isVisible(), c.mode == ToolPaint::ENTITY);
        if (c.mode == ToolPaint::DECORATION) {
            CellOrAnimation choice;
            choice.setCellPairName(cell);
            tool->getPicker()->setVars(choice);
        }
        if (c.mode == ToolPaint::ENTITY)
            tool->getEntityList()->setSelected(definition);
        // The modes without copies place one element where even a long drag ends.
        const bool copies = c.mode <= ToolPaint::ENTITY;
        // The other modes get a slow drag from (x, 40), and their element is expected where the
        // drag ends.
        const DOZE::Vector2d at = copies ? DOZE::Vector2d(x, 40) : DOZE::Vector2d(x + 40, 90);
        if (copies)
            clickAt(at);
        else
            slowDrag(x, 40, at.x, at.y);
        const std::vector<ElementPtr> all = elements();
        // One element is added per case, so the count c.mode + 1 requires the modes to be numbered
        // 0 to 4 in the order of the cases.
        ASSERT_EQ(all.size(), static_cast<std::size_t>(c.mode + 1));
        const ElementPtr& e = all.back();
        EXPECT_EQ(e->getElementType(), c.type);
        EXPECT_EQ(e->getWidth(), c.width);
        EXPECT_EQ(e->getPos().x, at.x);
        EXPECT_EQ(e->getPos().y, at.y);
        // 60 units apart keeps each new element clear of the previous ones.
        x += 60;
    }
    EXPECT_TRUE(Cheats::instance()->getShowPaths()) << "path mode shows the paths";
}

TEST_F(ToolPaintTest, NothingIsPlacedWithoutAChoice)
{
    CellOrAnimation nullPair;
    nullPair.setCellPairName(NULL_CELL_PAIR);
    tool->getPicker()->setVars(nullPair);
    ASSERT_EQ(tool->getPicker()->getCellOrAnimation().getCellPairName(), NULL_CELL_PAIR);
    // The null pair is chosen, so this click must place nothing.
    clickAt({0, 0});
    // A cell pair the filter hides leaves no choice ("0null" is always listed).
    tool->getPicker()->getFilterField()->setText("no such picture");
    CellOrAnimation hidden;
    hidden.setCellPairName(cell);
    // While the filter hides the pair, choosing it leaves the picker with no choice.
    tool->getPicker()->setVars(hidden);
    EXPECT_EQ(tool->getPicker()->getCellOrAnimation().getType(), CellOrAnimation::NONE);
    const int listed = tool->getPicker()->getCellList()->getNumItems();
    chooseMode(ToolPaint::DECORATION);
    EXPECT_EQ(tool->getPicker()->getCellList()->getSelected(), -1)
        << "choosing the current mode again does not refill the picker";
    EXPECT_EQ(tool->getPicker()->getCellList()->getNumItems(), listed);
    clickAt({0, 0});
    chooseMode(ToolPaint::ENTITY);
    ASSERT_GT(tool->getEntityList()->getNumItems(), 0);
    // -1 clears the entity list's selection, so this third click must also place nothing.
    tool->getEntityList()->setSelected(-1);
    clickAt({0, 0});
    EXPECT_TRUE(elements().empty());
    EXPECT_EQ(history().getNumCommands(), 0);
    // None of the three clicks left a preview behind.
    EXPECT_FALSE(tool->getPreview()) << "no preview either";
}

// A definition whose natural width is 0 makes entities of size 0: a long, slow drag then
// places the one entity at the press instead of dividing by the size.
TEST_F(ToolPaintTest, ASizeThatRoundsToZeroPlacesOneElement)
{
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    const boost::shared_ptr<ElementEntity> base = defs->getDef(sizedDefinition());
    ASSERT_TRUE(base);
    // A copy of a sized definition under a new name, changed only in its natural width.
    boost::shared_ptr<ElementEntity> zero = base->cloneEntity();
    const std::string name = "paint test zero size";
    zero->setName(name, false);
    zero->setNaturalWidth(0);
    defs->addDef(zero);
    chooseMode(ToolPaint::ENTITY);
    tool->getEntityList()->setSelected(name);
    ASSERT_EQ(tool->getEntityList()->getSelectedString(), name);
    // A drag long and slow enough that a sized entity would make a grid.
    slowDrag(0, 0, 200, 100);
    // The definition is removed before the ASSERTs below, so a failure cannot leave it registered.
    defs->removeDef(name);
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->getPos().x, 0);
    EXPECT_EQ(elements()[0]->getPos().y, 0);
}

TEST_F(ToolPaintTest, APaintedLevelIsSavedAndReadBackEqual)
{
    // A 3 × 2 grid puts six decorations on layer 0.
    slowDrag(0, 0, 2 * cellWidth, cellHeight);
    editor->addLayer();
    editor->setSelectedLayer(1);
    for (int mode : {ToolPaint::GOO_START, ToolPaint::WALL, ToolPaint::PATH}) {
        chooseMode(mode);
        // The goo start, wall and path go on layer 1, each 120 units further right.
        clickAt({-200.0 + 120 * mode, -150});
    }
    const std::vector<Placed> painted = placed();
    ASSERT_EQ(painted.size(), 6u + 3u);
    ASSERT_TRUE(editor->saveCurrentLevel("painted"));
    editor->loadLevel("painted");
    // placed() lists all layers in draw order, so order must survive the save as well as the
    // values.
    EXPECT_EQ(placed(), painted);
}

TEST_F(ToolPaintTest, TheWheelZoomsOnlyAwayFromThePicker)
{
    const CellOrAnimationWindow& picker = *tool->getPicker();
    frame((picker.getLeft() + picker.getRight()) / 2, (picker.getTop() + picker.getBottom()) / 2,
          false);
    // Over the picker, both the wheel zoom and the key panning are refused.
    EXPECT_FALSE(tool->allowScrollZoom());
    EXPECT_FALSE(tool->allowKeyPan());
    frame(pixelX(100), pixelY(0), false);
    EXPECT_TRUE(tool->allowScrollZoom());
    // Wall mode hides the picker, so the same spot no longer blocks the zoom.
    chooseMode(ToolPaint::WALL);
    frame((picker.getLeft() + picker.getRight()) / 2, (picker.getTop() + picker.getBottom()) / 2,
          false);
    EXPECT_TRUE(tool->allowScrollZoom()) << "the picker is hidden in the other modes";
}

// The wheel over the entity list scrolls the list and leaves the level's zoom; elsewhere it
// zooms and leaves the list.
TEST_F(ToolPaintTest, TheWheelOverTheEntityListScrollsItAndZoomsOnlyElsewhere)
{
    chooseMode(ToolPaint::ENTITY);
    const DOZE::ListBox& list = *tool->getEntityList();
    ASSERT_TRUE(list.isVisible());
    // The list's content must be taller than the list itself for the wheel to have something to
    // scroll.
    ASSERT_GT(list.getContentHeight(), list.getPixHeight()) << "the list has nothing to scroll";
    const SpriteCamera& camera = *editor->getSpriteCamera();
    KWindow* window = DOZE::Manager::instance()->getWindow();
    // The zoom before any wheel movement, to compare against.
    const double zoom = camera.getDesiredZoom();

    frame((list.getLeft() + list.getRight()) / 2, (list.getTop() + list.getBottom()) / 2, false);
    EXPECT_FALSE(tool->allowScrollZoom());
    screentest::pushWheel(window, -1);
    // Two frames for the wheel event to reach the list or the camera.
    frames(2);
    EXPECT_GT(list.getContentY(), 0) << "the wheel did not scroll the list";
    EXPECT_EQ(camera.getDesiredZoom(), zoom) << "the wheel over the list zoomed the level";

    // The scroll position is remembered so that the wheel away from the list can be shown to leave
    // it unchanged.
    const int scrolled = list.getContentY();
    frame(pixelX(100), pixelY(0), false);
    EXPECT_TRUE(tool->allowScrollZoom());
    screentest::pushWheel(window, -1);
    frames(2);
    EXPECT_GT(camera.getDesiredZoom(), zoom) << "the wheel away from the list did not zoom";
    EXPECT_EQ(list.getContentY(), scrolled);
}

} // namespace

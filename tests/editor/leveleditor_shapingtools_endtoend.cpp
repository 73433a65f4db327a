// The path and intersection tools as a level builder meets them, on a real display: in a new
// level of the program's level editor a path and a wall lie ready; the path is chosen with the
// select tool, the Path tool adds two points and fits the element around them, the wall is
// chosen, the Intersection panel adds a circle and fits the wall; the level is saved and the
// program quit. The saved files hold the shaped path and wall.
#include "editorprogramsteps.h"
#include "programrun.h"

#include "KWindow.h"

#include "dozecheckbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepath.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "elementpath.h"
#include "elementwall.h"
#include "intersectioneditor.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "mainmenu.h"
#include "savelevelwindow.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "toolintersection.h"
#include "toolpath.h"
#include "toolselect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace {

using namespace editorsteps;

const std::string SAVED_LEVEL = "e2e_shaped";
// Sprite points: the path's and the wall's positions, and the two points added.
const DOZE::Vector2d PATH_AT(0.0, 0.0);
const DOZE::Vector2d WALL_AT(-200.0, 0.0);
const DOZE::Vector2d ADDED[] = {{-60.0, -80.0}, {90.0, 40.0}};

template <class T>
boost::shared_ptr<T> onlyOf(ElementEngine& engine, int type)
{
    std::list<boost::shared_ptr<Element>> all;
    std::list<int> layers;
    engine.getVisualIntersecting(-100000, -100000, 100000, 100000, all, layers,
                                 std::vector<bool>(engine.getNumLayers(), true));
    boost::shared_ptr<T> found;
    for (const auto& e : all)
        if (e->getElementType() == type)
            found = boost::static_pointer_cast<T>(e);
    return found;
}

TEST(ShapingToolsEndToEnd, APathAndAWallShapedInTheEditorAreSaved)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const std::string levels = editortest::copyOfDemoLevels("shapingtools_levels");

    const int built = programrun::runInChild([&] {
        ProgramSteps steps;
        openLevelEditor(steps, levels);
        clickMenuItem(steps, LevelEditor::NEW_LEVEL);
        clickMenuItem(steps, LevelEditor::ADD_LAYER);
        steps.waitUntil([](KWindow*) {
            return editor()->getElementEngine() != nullptr &&
                   editor()->getElementEngine()->getNumLayers() == 1;
        });
        // What the paint tool would have placed: an empty path and a wall with one circle.
        steps.add(ARRIVE, [](KWindow*) {
            editor()->getSpriteCamera()->setPos(DOZE::Vector2d(0.0, 0.0));
            editor()->getSpriteCamera()->setZoom(1.0);
            editor()->getSpriteCamera()->setDesiredZoom(1.0);
            ElementEngine& engine = *editor()->getElementEngine();
            boost::shared_ptr<ElementPath> path(new ElementPath());
            path->init();
            path->setName("e2e_route");
            path->setPosLeavePathUnchanged(PATH_AT);
            editortest::addAtFront(engine, 0, path);
            boost::shared_ptr<ElementWall> wall(new ElementWall());
            wall->init();
            wall->setPos(WALL_AT);
            wall->setWidth(100.0);
            wall->setHeight(100.0);
            boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
            circle->setRadius(0.5);
            wall->getShapes()->addShape(circle);
            editortest::addAtFront(engine, 0, wall);
        });

        selectAt(steps, ToolSelect::PATHS, PATH_AT);
        chooseTool(steps, LevelEditor::TOOL_PATH);
        for (const DOZE::Vector2d& p : ADDED)
            steps.click([p] { return pixelOf(p); });
        steps.click([] {
            auto* tool = dynamic_cast<ToolPath*>(editor()->getTool(LevelEditor::TOOL_PATH));
            return ProgramSteps::centre(*tool->getSizeButton());
        });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(editor()->getMenuItem(LevelEditor::UNDO)->getText(), "Undo Set Entity Size");
        });

        selectAt(steps, ToolSelect::WALLS, WALL_AT);
        chooseTool(steps, LevelEditor::TOOL_INTERSECTION);
        steps.click([] {
            auto* tool =
                dynamic_cast<ToolIntersection*>(editor()->getTool(LevelEditor::TOOL_INTERSECTION));
            return ProgramSteps::centre(*tool->getPanel()->getButton("Add Circle"));
        });
        steps.click([] {
            auto* tool =
                dynamic_cast<ToolIntersection*>(editor()->getTool(LevelEditor::TOOL_INTERSECTION));
            return ProgramSteps::centre(*tool->getSizeButton());
        });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(editor()->getMenuItem(LevelEditor::UNDO)->getText(), "Undo Set Entity Size");
        });

        clickMenuItem(steps, LevelEditor::SAVE_LEVEL_AS);
        answerFileWindow(
            steps, +[] { return editor()->getSaveLevelDialog(); }, SAVED_LEVEL);
        steps.waitUntil(
            [&](KWindow*) { return std::filesystem::exists(levels + SAVED_LEVEL + ".bin"); });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_FALSE(editor()->needClosingSaveWindow());
            programrun::requestWindowClose(window);
        });
        const programrun::Result result = steps.run(GIVE_UP, "-editors");
        EXPECT_EQ(result.exitCode, 0);
    });
    ScreenInfo::install(nullptr);
    ASSERT_EQ(built, 0) << "shaping failed (its messages are above)";

    std::unique_ptr<Level> saved = editortest::makeEditingLevel();
    saved->loadFromFolder(levels, SAVED_LEVEL, true);
    ElementEngine& engine = *saved->getElementEngine();
    const auto path = onlyOf<ElementPath>(engine, Element::TYPE_PATH);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->getPath().getNumSplinePoints(), 2);
    // The pixels clicked lie on the points up to the view's rounding.
    EXPECT_NEAR(path->getWidth(), ADDED[1].x - ADDED[0].x, 1e-6) << "fitted around the points";
    EXPECT_NEAR(path->getHeight(), ADDED[1].y - ADDED[0].y, 1e-6);
    const auto wall = onlyOf<ElementWall>(engine, Element::TYPE_WALL);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->getShapes()->getShapes().size(), 2u) << "the added circle";
    EXPECT_EQ(wall->getWidth(), 100.0) << "two circles of the wall's width: the same size";
    std::filesystem::remove_all(levels);
}

} // namespace

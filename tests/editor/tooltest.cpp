/*
 * Helpers for the level-editor tool tests, built on LevelEditorTest. SetUp leaves a new level with
 * one added layer, an empty command history, layer 0 selected and the sprite camera at the origin
 * with zoom and desired zoom both 1. Sprite points become window pixels through a SpriteToScreen
 * set to the selected layer, and clickAt and dragFromTo send the fixture's clicks at those rounded
 * pixels. addAndSelect and saveAndReload chain these steps; every helper expects SetUp to have run
 * first.
 */
#include "tooltest.h"

#include <cmath>
#include <list>
#include <vector>

#include "commandhistory.h"
#include "dozecheckbox.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "element.h"
#include "elementengine.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "toolselect.h"

void ToolTest::SetUp()
{
    LevelEditorTest::SetUp();
    // If the base setup failed fatally, the editor calls below are skipped.
    if (HasFatalFailure())
        return;
    editor->newLevel();
    editor->addLayer();
    // The history is cleared after newLevel and addLayer, so it holds only the commands of the
    // test's own steps.
    editor->getCommandHistory()->clear();
    editor->setSelectedLayer(0);
    editor->getSpriteCamera()->setPos(DOZE::Vector2d(0.0, 0.0));
    editor->getSpriteCamera()->setZoom(1.0);
    editor->getSpriteCamera()->setDesiredZoom(1.0);
    // Two updates run with the new camera before any test step.
    frames(2);
}

ElementEngine& ToolTest::engine() const { return *editor->getElementEngine(); }

CommandHistory& ToolTest::history() const { return *editor->getCommandHistory(); }

// ASSERT_EQ inside a void helper ends only this function on failure. A caller that must stop has
// to check HasFatalFailure itself.
void ToolTest::chooseTool(LevelEditor::ToolKind kind)
{
    clickCentre(*editor->getToolBar()->getButton(kind));
    frames(1);
    ASSERT_EQ(editor->getCurrentTool(), editor->getTool(kind)) << "the tool bar chose the tool";
}

DOZE::Vector2d ToolTest::sprite(int x, int y) const
{
    return DOZE::Vector2d(editor->screenToSpriteCurrentLayerX(x),
                          editor->screenToSpriteCurrentLayerY(y));
}

// A fresh SpriteToScreen is set to the selected layer on every call, so the conversion follows the
// current camera and layer. std::lround rounds halves away from zero, for example 10.5 gives pixel
// 11.
int ToolTest::pixelX(double x) const
{
    SpriteToScreen view;
    view.setIsLevelEditor(true);
    editor->setViewToSelectedLayer(view);
    return static_cast<int>(std::lround(view.spriteToScreenX(x)));
}

int ToolTest::pixelY(double y) const
{
    SpriteToScreen view;
    view.setIsLevelEditor(true);
    editor->setViewToSelectedLayer(view);
    return static_cast<int>(std::lround(view.spriteToScreenY(y)));
}

void ToolTest::clickAt(const DOZE::Vector2d& p) { click(pixelX(p.x), pixelY(p.y)); }

void ToolTest::dragFromTo(const DOZE::Vector2d& from, const DOZE::Vector2d& to)
{
    drag(pixelX(from.x), pixelY(from.y), pixelX(to.x), pixelY(to.y));
}

// The filter box is clicked only when it is unchecked, since a click on a checked box would clear
// it. The element is then selected by a click at its own position, which relies on it being in
// front on layer 0.
void ToolTest::addAndSelect(const boost::shared_ptr<Element>& e, int filter)
{
    editortest::addAtFront(engine(), 0, e);
    chooseTool(LevelEditor::TOOL_SELECT);
    auto* select = dynamic_cast<ToolSelect*>(editor->getCurrentTool());
    ASSERT_NE(select, nullptr);
    DOZE::CheckBox* box = select->getFilterBox(static_cast<ToolSelect::Filter>(filter));
    if (!box->getSelected())
        clickCentre(*box);
    clickAt(e->getPos());
    ASSERT_EQ(editor->getSelection().elements.size(), 1u);
    ASSERT_EQ(editor->getSelection().elements.front(), e) << "the click selected the element";
}

// After the reload, every visual element in a ±100000 square is collected with all layers visible,
// and the ones of the given type are kept. If none is found the result is empty; if there are
// several, the check fails and the last one is returned.
boost::shared_ptr<Element> ToolTest::saveAndReload(const char* name, int type)
{
    EXPECT_TRUE(editor->saveCurrentLevel(name));
    editor->loadLevel(name);
    std::list<boost::shared_ptr<Element>> all;
    std::list<int> layers;
    engine().getVisualIntersecting(-100000, -100000, 100000, 100000, all, layers,
                                   std::vector<bool>(engine().getNumLayers(), true));
    boost::shared_ptr<Element> found;
    for (const auto& e : all) {
        if (e->getElementType() == type) {
            EXPECT_FALSE(found) << "one element of the type was saved";
            found = e;
        }
    }
    return found;
}

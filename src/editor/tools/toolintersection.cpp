/*
 * Holds one wall and a draft copy of it, and the IntersectionEditor panel edits the draft's
 * shapes. Mouse messages are converted into the wall's shape coordinates and passed on to the
 * panel. commitDraft writes the draft back as one history step whenever the panel's revision
 * differs from committedRevision. takeWall and dropWall reset the draft and that revision
 * together. update commits edits made by the panel's buttons and follows the selection, and
 * setEntitySize refits the committed wall around its shapes.
 */
#include "toolintersection.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "dozetextbutton.h"
#include "editorbutton.h"
#include "elementedit.h"
#include "elementwall.h"
#include "intersectioneditor.h"
#include "leveltoolhost.h"
#include "options.h"
#include "shapedefs.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

namespace {

constexpr int SIZE_BUTTON_X = 20;
constexpr int SIZE_BUTTON_Y = 20;
constexpr int SIZE_BUTTON_WIDTH = 160;
constexpr int SIZE_BUTTON_HEIGHT = 30;
constexpr int PANEL_BELOW_BUTTON = 10;

// Maps the camera over the whole screen, taken from the Options width and height, without regard
// to the selected layer. Because of this, toIntersectionPoint and draw share the same mapping.
void setToCamera(SpriteToScreen& view, SpriteCamera* camera)
{
    const Options* options = Options::instance();
    view.setToCamera(camera, 1.0, 1.0, 0, 0, options->getWidth(), options->getHeight());
}

// A shape without points (an empty polygon) has no extent to fit.
bool hasExtent(const ShapeDef& shape)
{
    // The outline points are gathered only to test whether there are any. The extent getters of a
    // shape with no points are never read.
    std::vector<DOZE::Vector2d> points;
    shape.appendOutlinePoints(points);
    return !points.empty();
}

} // namespace

ToolIntersection::ToolIntersection(LevelToolHost* editor)
    : Tool(editor), editor(editor),
      sizeButton(std::make_unique<EditorButton>(SIZE_BUTTON_WIDTH, SIZE_BUTTON_HEIGHT)),
      panel(std::make_unique<IntersectionEditor>())
{
    sizeButton->setText("Set Entity Size");
    sizeButton->setUseVirtCoordPos(false, false);
    sizeButton->setUseVirtCoordDim(false, false);
    sizeButton->setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    sizeButton->setPixAlPos(SIZE_BUTTON_X, SIZE_BUTTON_Y);
    sizeButton->setListener(this);
    // Below the button, on the side away from the layer list, which grows with the layers.
    panel->setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    panel->setPixAlPos(SIZE_BUTTON_X, SIZE_BUTTON_Y + SIZE_BUTTON_HEIGHT + PANEL_BELOW_BUTTON);
    // The widgets stay in the host window for the tool's whole life. The destructor removes them
    // before the unique_ptrs free them.
    editor->getHostWindow()->addWindow(sizeButton.get());
    editor->getHostWindow()->addWindow(panel.get());
    // The tool starts hidden. With no wall and no draft yet, the commitDraft call inside
    // deactivate returns at once.
    deactivate();
}

ToolIntersection::~ToolIntersection()
{
    editor->getHostWindow()->removeWindow(panel.get());
    editor->getHostWindow()->removeWindow(sizeButton.get());
}

void ToolIntersection::takeWall(const boost::shared_ptr<ElementWall>& taken)
{
    wall = taken;
    // The draft is a separate copy that lies in no level, so the panel's edits leave the held wall
    // untouched until commitDraft runs.
    draft.reset(new ElementWall(*taken));
    panel->setShapeDefs(draft->getShapes());
    // The revision is read after loading, so any change that loading makes to it is not taken as
    // an edit to commit.
    committedRevision = panel->getRevision();
}

void ToolIntersection::dropWall()
{
    wall.reset();
    draft.reset();
    panel->setShapeDefs({});
    // The revision is read again after the panel is emptied, so that clearing it does not count as
    // an edit to commit.
    committedRevision = panel->getRevision();
}

void ToolIntersection::activate()
{
    Tool::activate();
    const boost::shared_ptr<Element> selected =
        elementedit::singleSelected(*editor, Element::TYPE_WALL);
    if (selected) {
        takeWall(boost::static_pointer_cast<ElementWall>(selected));
    } else {
        // A wall held from before stays, but without shapes in the panel nothing edits it.
        draft.reset();
        panel->setShapeDefs({});
        committedRevision = panel->getRevision();
    }
    // Visibility is set only here and in deactivate. A wall taken later through followSelection
    // therefore does not change whether the panel is shown.
    panel->setVisible(static_cast<bool>(selected));
    sizeButton->setVisible(static_cast<bool>(selected));
}

void ToolIntersection::deactivate()
{
    Tool::deactivate();
    // Commits before hiding, so an edit made by a panel button since the last update is not lost
    // when the user switches tools.
    commitDraft();
    panel->setVisible(false);
    sizeButton->setVisible(false);
}

void ToolIntersection::newLevelLoaded()
{
    // The held wall belongs to the level that went.
    dropWall();
}

void ToolIntersection::update()
{
    Tool::update();
    // A running gesture is committed at its release rather than during the drag, so one drag makes
    // one history step. Outside a gesture, this call picks up edits made by the panel's buttons.
    if (!isDragging())
        commitDraft();
    // Runs after the commit, so any pending edit lands on the old wall before another wall is
    // taken.
    followSelection();
}

void ToolIntersection::followSelection()
{
    const boost::shared_ptr<Element> selected =
        elementedit::singleSelected(*editor, Element::TYPE_WALL);
    // Compares pointers. replace selects the copy that commitDraft installs, and that copy is
    // already the held wall, so it is not taken again.
    if (selected && selected != wall)
        takeWall(boost::static_pointer_cast<ElementWall>(selected));
}

void ToolIntersection::commitDraft()
{
    // Nothing is written without a draft or a wall, or while the panel's revision still equals the
    // last one committed.
    if (!draft || !wall || panel->getRevision() == committedRevision)
        return;
    // The wall as it is, with copies of the draft's shapes (a copied wall copies its shapes).
    const boost::shared_ptr<ElementWall> edited(new ElementWall(*wall));
    // The temporary copy of the draft gives edited its own shapes, apart from the draft's shapes,
    // which the panel keeps editing.
    edited->setShapes(ElementWall(*draft).getShapes());
    if (!elementedit::replace(*editor, wall, edited, "Edit Wall Shapes")) {
        // The wall has left the level, so the wall and the draft are dropped instead of the same
        // failing commit being tried again at every update.
        dropWall();
        return;
    }
    // The edited copy now stands in the level, and holding it lets the next commit replace it in
    // turn. The draft stays as it is and still matches.
    wall = edited;
    committedRevision = panel->getRevision();
}

bool ToolIntersection::toIntersectionPoint(const DOZE::Vector2d& pointer, DOZE::Vector2d& out) const
{
    // The width is used as a divisor below. Written as !(w > 0), the test also turns away a NaN
    // width.
    if (!wall || !(wall->getWidth() > 0.0))
        return false;
    SpriteToScreen view;
    setToCamera(view, editor->getSpriteCamera());
    // pointer is given relative to the host window. Adding the window's left and top turns it into
    // screen pixels for the view.
    const double x = view.screenToSpriteX(pointer.x + editor->getHostWindow()->getLeft());
    const double y = view.screenToSpriteY(pointer.y + editor->getHostWindow()->getTop());
    // For example, a pointer at sprite (150, 80) over a wall at (100, 60) with width 50 gives the
    // shape point (1, 0.4).
    out = (DOZE::Vector2d(x, y) - wall->getPos()) / wall->getWidth();
    return true;
}

void ToolIntersection::messageMousePressed(int x, int y, int button)
{
    // The base call runs first so that the gesture fields are current. The panel hears the press
    // only while a wall is held.
    Tool::messageMousePressed(x, y, button);
    DOZE::Vector2d p;
    if (toIntersectionPoint(DOZE::Vector2d(x, y), p))
        panel->messageMousePressedIntersect(p.x, p.y);
}

void ToolIntersection::messageMouseDrag(int x, int y, int button, bool moved)
{
    Tool::messageMouseDrag(x, y, button, moved);
    DOZE::Vector2d p;
    if (toIntersectionPoint(DOZE::Vector2d(x, y), p))
        panel->messageMouseDragIntersect(p.x, p.y);
}

void ToolIntersection::messageMouseReleased(int x, int y, int button)
{
    Tool::messageMouseReleased(x, y, button);
    DOZE::Vector2d p;
    if (toIntersectionPoint(DOZE::Vector2d(x, y), p))
        panel->messageMouseReleasedIntersect(p.x, p.y);
    // Every release commits at once, so each gesture becomes exactly one history step.
    commitDraft();
}

void ToolIntersection::messageMouseReleasedOut(int x, int y, int button)
{
    Tool::messageMouseReleasedOut(x, y, button);
    DOZE::Vector2d p;
    if (toIntersectionPoint(DOZE::Vector2d(x, y), p))
        panel->messageMouseReleasedOutIntersect(p.x, p.y);
    commitDraft();
}

void ToolIntersection::buttonReleased(DOZE::Button* button)
{
    if (button == sizeButton.get())
        setEntitySize();
}

void ToolIntersection::setEntitySize()
{
    // Pending edits to the draft are committed first, so the refit measures the shapes as they now
    // stand in the level.
    commitDraft();
    if (!wall || !wall->getShapes())
        return;
    const double width = wall->getWidth();
    // The bounds start inverted, the minimum at the largest double and the maximum at its
    // negative. The first shape with an extent sets them, and if no shape has one, x1 stays
    // greater than x2.
    double x1 = std::numeric_limits<double>::max();
    double y1 = x1;
    double x2 = -x1;
    double y2 = -x1;
    for (const auto& shape : wall->getShapes()->getShapes()) {
        if (!hasExtent(*shape))
            continue;
        x1 = std::min(x1, shape->getExtentX1());
        y1 = std::min(y1, shape->getExtentY1());
        x2 = std::max(x2, shape->getExtentX2());
        y2 = std::max(y2, shape->getExtentY2());
    }
    // Without extent there is nothing to fit; at width 0 the shapes would collapse.
    if (x1 > x2 || !(width > 0.0))
        return;
    // For example, with width 20 and shapes spanning x from -1 to 3 and y from -0.5 to 1.5, the
    // centre is (1, 0.5). The new width becomes 80 and the height 40, the position moves by (20,
    // 10), and the shapes get rescale(-1, -0.5, 0.25).
    const DOZE::Vector2d centre((x1 + x2) / 2.0, (y1 + y2) / 2.0);
    // Shape coordinates are measured in wall widths, so multiplying by the width turns the box
    // into level units before it is clamped.
    const double newWidth = elementedit::clampSize((x2 - x1) * width);
    const boost::shared_ptr<ElementWall> edited(new ElementWall(*wall));
    edited->setWidth(newWidth);
    edited->setHeight(elementedit::clampSize((y2 - y1) * width));
    edited->setPos(wall->getPos() + centre * width);
    for (const auto& shape : edited->getShapes()->getShapes())
        shape->rescale(-centre.x, -centre.y, width / newWidth);
    // takeWall reloads the panel from the new wall and records a fresh revision, because the old
    // draft's shapes no longer match.
    if (elementedit::replace(*editor, wall, edited, "Set Entity Size"))
        takeWall(edited);
}

void ToolIntersection::draw(SpriteCamera* camera)
{
    Tool::draw(camera);
    if (!wall)
        return;
    SpriteToScreen view;
    setToCamera(view, camera);
    // The panel's shapes are drawn at the wall's position and scaled by its width, which is the
    // inverse of toIntersectionPoint.
    panel->drawShapes(&view, wall->getPos(), wall->getWidth());
}

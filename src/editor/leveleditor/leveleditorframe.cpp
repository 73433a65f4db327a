// The level editor's frame: the update of its tool, menus and camera, and the drawing of
// the edited level, the other stages, the tool's overlays, the grid and the widgets.
#include "leveleditor.h"

#include "commandhistory.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozemenubutton.h"
#include "dozemousecursor.h"
#include "dozeshapes.h"
#include "dozetimer.h"
#include "editorgrid.h"
#include "elementengine.h"
#include "gridsnapping.h"
#include "level.h"
#include "multilevel.h"
#include "options.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "tool.h"
#include "toolruler.h"
#include "worlddebugflags.h"

#include <list>

namespace {

constexpr float CURSOR_OPACITY = 0.75f;
// The camera's zoom scales the view, and panning speed grows with it, so a factor below 1 zooms
// in. For example, zoom 1 with dt 0.016 gives 1 × 0.8 × 1.016 = 0.8128.
constexpr double WHEEL_ZOOM_IN = 0.8;
constexpr double WHEEL_ZOOM_OUT = 1.2;
// The grid colour is red, green, blue and opacity: a half-transparent light blue.
const double GRID_COLOUR[4] = {0.5, 0.5, 1.0, 0.5};

// This table covers only the solid colours. Rainbow is handled separately in setBackgroundColour.
struct BackgroundRow {
    LevelEditor::MenuItem item;
    float red, green, blue;
};
// clang-format off
const BackgroundRow BACKGROUNDS[] = {
    {LevelEditor::BACKGROUND_WHITE, 1.0f, 1.0f, 1.0f},
    {LevelEditor::BACKGROUND_GREY,  0.5f, 0.5f, 0.5f},
    {LevelEditor::BACKGROUND_BLACK, 0.0f, 0.0f, 0.0f},
    {LevelEditor::BACKGROUND_RED,   1.0f, 0.0f, 0.0f},
    {LevelEditor::BACKGROUND_GREEN, 0.0f, 1.0f, 0.0f},
    {LevelEditor::BACKGROUND_BLUE,  0.0f, 0.0f, 1.0f},
};
// clang-format on

bool drawableZoom(double zoom)
{
    // The bounds are strict, so a zoom of exactly 0.01 or 500 is not drawn.
    return zoom > LevelEditor::MIN_DRAW_ZOOM && zoom < LevelEditor::MAX_DRAW_ZOOM;
}

// Goo starts show their picture while the editor draws (the placed ones and the paint tool's
// preview); in play they stay unseen.
class GooStartsShown {
public:
    // The flag is set for one draw and reset by the destructor, even if drawing leaves early by
    // throwing.
    GooStartsShown() { WorldDebugFlags::setShowGooStarts(true); }
    ~GooStartsShown() { WorldDebugFlags::setShowGooStarts(false); }
    GooStartsShown(const GooStartsShown&) = delete;
    GooStartsShown& operator=(const GooStartsShown&) = delete;
};

} // namespace

void LevelEditor::setBackgroundColour(DOZE::Button* item)
{
    // This loop relies on the Background items being contiguous in MenuItem, from BACKGROUND_WHITE
    // to BACKGROUND_RAINBOW.
    for (int i = BACKGROUND_WHITE; i <= BACKGROUND_RAINBOW; ++i)
        menuItems[static_cast<std::size_t>(i)]->setChecked(false);
    background.rainbow = false;
    if (item == menuItems[BACKGROUND_RAINBOW].get()) {
        background.rainbow = true;
        // A zero countdown makes the next update pick a colour at once instead of waiting a
        // period.
        background.countdown = 0.0;
        menuItems[BACKGROUND_RAINBOW]->setChecked(true);
        return;
    }
    for (const BackgroundRow& row : BACKGROUNDS) {
        if (item == menuItems[row.item].get()) {
            background.red = row.red;
            background.green = row.green;
            background.blue = row.blue;
            menuItems[row.item]->setChecked(true);
        }
    }
}

void LevelEditor::updateSelf()
{
    DOZE::Window::updateSelf();
    // Retired layer boxes are deleted here, at the start of the next update, after the frame that
    // replaced them has finished with them.
    retiredBoxes.clear();
    // Delayed shapes are cleared so that draw's drawDelayDraws shows only shapes queued this
    // frame.
    DOZE::Shapes::instance()->clearDelayDraws();
    // The labels are blanked so that only a tool that sets them this frame leaves text.
    setElementInfo("", "");
    DOZE::Manager* manager = DOZE::Manager::instance();
    if (DOZE::MouseCursor* cursor = manager->getMouseCursor())
        cursor->setOpacity(CURSOR_OPACITY);
    if (background.rainbow) {
        // For example, a countdown of 0.15 with dt 0.05 gives new random colours every third
        // frame.
        background.countdown -= DOZE::Timer::dt;
        if (background.countdown <= 0.0) {
            background.red = DOZE::randomFloat0to1();
            background.green = DOZE::randomFloat0to1();
            background.blue = DOZE::randomFloat0to1();
            background.countdown = RAINBOW_PERIOD;
        }
    }
    manager->setFillBack(background.red, background.green, background.blue);
    // This only raises the mark. Saving or loading is what lowers it.
    if (history->getChangesMade())
        setMultiLevelChanged(true);
    // While a dialog is open, the tool, the menus and key panning all pause. Visual
    // representations are still prepared below.
    if (!anySubwindowsOpen()) {
        if (currentTool != nullptr)
            currentTool->update();
        if (!manager->getConsolePromptOpen()) {
            updateMenuStates();
            panWithKeys();
        }
    }
    initEntityVisualReps();
}

void LevelEditor::updateMenuStates()
{
    auto show = [this](MenuItem item, bool enabled, const std::string& text) {
        menuItems[item]->setDisabled(!enabled);
        menuItems[item]->setText(text);
    };
    show(UNDO, history->undoAvailable(),
         history->undoAvailable() ? "Undo " + history->getUndoName() : std::string("Undo"));
    show(REDO, history->redoAvailable(),
         history->redoAvailable() ? "Redo " + history->getRedoName() : std::string("Redo"));
    menuItems[SAVE_LEVEL]->setDisabled(!history->getChangesMade());
    menuItems[SAVE_MULTILEVEL]->setDisabled(getMultiLevel() == nullptr || !getMultiLevelChanged());
    menuItems[SAVE_MULTILEVEL_AS]->setDisabled(getMultiLevel() == nullptr);
    // Save Level As is disabled whenever a multilevel is open.
    menuItems[SAVE_LEVEL_AS]->setDisabled(getMultiLevel() != nullptr);
}

void LevelEditor::panWithKeys()
{
    const DOZE::Input* input = DOZE::Input::instance();
    // Speed is scaled by zoom, so the screen speed stays at 600 pixels per second. For example,
    // zoom 2 gives 1200 sprite units per second; holding F makes it 12000; with dt 0.02 the step
    // is 24 or 240.
    double speed = camera->getZoom() * KEY_PAN_SPEED;
    // The F key is reached by offsetting from KEY_A, which relies on the letter keys being
    // consecutive.
    if (input->isDown(DOZE::Input::KEY_A + ('F' - 'A')))
        speed *= FAST_PAN_FACTOR;
    const double step = speed * DOZE::Timer::dt;
    struct PanKey {
        int key;
        double dx, dy;
    };
    const PanKey keys[] = {{DOZE::Input::KEY_LEFT, -step, 0.0},
                           {DOZE::Input::KEY_RIGHT, step, 0.0},
                           {DOZE::Input::KEY_UP, 0.0, -step},
                           {DOZE::Input::KEY_DOWN, 0.0, step}};
    for (const PanKey& key : keys) {
        if (input->isDown(key.key) && allowKeyPan())
            camera->moveCameraBy(key.dx, key.dy);
    }
}

void LevelEditor::zoomWithWheel(bool in)
{
    const double zoom =
        camera->getZoom() * (in ? WHEEL_ZOOM_IN : WHEEL_ZOOM_OUT) * (1.0 + DOZE::Timer::dt);
    camera->setZoom(zoom);
    // The zoom and the desired zoom are both set, so the two agree after a wheel step.
    camera->setDesiredZoom(zoom);
}

// Representations are prepared for every stage, then for the current level, which may be one of
// those stages. Each other stage then gets one more call for each of its preview and transfer
// opacities that is above the minimum.
void LevelEditor::initEntityVisualReps()
{
    const MultiLevel* multiLevel = getMultiLevel();
    const int stages = multiLevel != nullptr ? multiLevel->getNumLevels() : 0;
    for (int i = 0; i < stages; ++i)
        multiLevel->getLevel(i)->initEntityVisualReps();
    if (getLevel() != nullptr)
        getLevel()->initEntityVisualReps();
    for (int i = stages - 1; i >= 0; --i) {
        Level* stage = multiLevel->getLevel(i);
        if (stage == getLevel())
            continue;
        for (double opacity : {stage->getPreviewOpacity(), stage->getTransferOpacity()}) {
            if (opacity > MIN_PREVIEW_OPACITY)
                stage->initEntityVisualReps();
        }
    }
}

void LevelEditor::draw()
{
    // Goo starts are shown only for the length of this draw.
    const GooStartsShown gooStarts;
    const Options* options = Options::instance();
    const int width = options->getWidth();
    const int height = options->getHeight();
    std::vector<bool> visible;
    getVisibleLayers(visible);
    std::list<boost::shared_ptr<Element>> toolDrawn;
    if (currentTool != nullptr)
        currentTool->addDontDrawElements(toolDrawn);
    camera->clearDontDrawElements();
    camera->addDontDrawElements(toolDrawn);
    SpriteToScreen view;
    view.setIsLevelEditor(true);
    if (getElementEngine() != nullptr && drawableZoom(camera->getZoom()))
        getElementEngine()->draw(camera.get(), 0, 0, width, height, visible);
    // Previews of other stages are drawn after the edited level, so they lie over it.
    drawStagePreviews(width, height);
    camera->clearDontDrawElements();
    // The view is set before the overlays, grid, water line and level edge, so all of them use the
    // selected layer's parallax.
    setViewToSelectedLayer(view);
    if (currentTool != nullptr)
        currentTool->draw(camera.get());
    // The ruler's marks are drawn even when another tool is current. The cast gives null for an
    // empty slot.
    if (auto* ruler = dynamic_cast<ToolRuler*>(tools[TOOL_RULER].get()))
        ruler->drawFromEditor(camera.get());
    if (grid.getShow())
        drawGridLines(view);
    drawWaterLevel(view, width);
    if (getLevel() != nullptr)
        getLevel()->drawLevelEdge(&view);
    DOZE::Shapes::instance()->drawDelayDraws(&view);
    DOZE::Window::draw();
}

void LevelEditor::drawStagePreviews(int width, int height)
{
    const MultiLevel* multiLevel = getMultiLevel();
    const int current = getCurrentLevelIndex();
    if (multiLevel == nullptr || current == -1)
        return;
    // Stages are drawn from the last index to the first.
    for (int i = multiLevel->getNumLevels() - 1; i >= 0; --i) {
        Level* stage = multiLevel->getLevel(i);
        if (stage == getLevel())
            continue;
        // The camera's position and zoom are converted into the stage's own scale before drawing.
        const double zoom = multiLevel->convertLevelDistance(camera->getZoom(), current, i);
        // Transfers are drawn only for stages before the current one. For example, with current 2
        // and stage 0, drawTransfers gets 2.
        const bool transfers = current - i > 0 && stage->getTransferOpacity() > MIN_PREVIEW_OPACITY;
        if ((stage->getPreviewOpacity() <= MIN_PREVIEW_OPACITY && !transfers) ||
            !drawableZoom(zoom))
            continue;
        SpriteCamera preview;
        preview.setIsLevelEditor(true);
        preview.setPos(multiLevel->convertLevelPoint(camera->getPos(), current, i));
        preview.setZoom(zoom);
        preview.setDesiredZoom(zoom);
        if (stage->getPreviewOpacity() > MIN_PREVIEW_OPACITY) {
            preview.setOpacity(stage->getPreviewOpacity());
            stage->getElementEngine()->draw(&preview, 0, 0, width, height);
        }
        if (transfers) {
            preview.setOpacity(stage->getTransferOpacity());
            stage->getElementEngine()->drawTransfers(current - i, &preview, 0, 0, width, height);
        }
    }
}

void LevelEditor::drawGridLines(const SpriteToScreen& view) const
{
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    const Options* options = Options::instance();
    // Lines too close to tell apart are thinned to every few.
    const int stepX = getGridLineStep(
        grid.getSizeX(), (view.getSpriteRight() - view.getSpriteLeft()) / options->getWidth());
    const int stepY = getGridLineStep(
        grid.getSizeY(), (view.getSpriteBottom() - view.getSpriteTop()) / options->getHeight());
    std::vector<double> lines;
    getGridLines(view.getSpriteLeft(), view.getSpriteRight(), grid.getSizeX(), grid.getOffsetX(),
                 lines, stepX);
    // The ends of each line are rounded to whole sprite units.
    const double top = DOZE::roundToInt(view.getSpriteTop());
    const double bottom = DOZE::roundToInt(view.getSpriteBottom());
    for (double x : lines)
        shapes->drawLine(&view, x, top, x, bottom, GRID_COLOUR[0], GRID_COLOUR[1], GRID_COLOUR[2],
                         GRID_COLOUR[3]);
    lines.clear();
    getGridLines(view.getSpriteTop(), view.getSpriteBottom(), grid.getSizeY(), grid.getOffsetY(),
                 lines, stepY);
    const double left = DOZE::roundToInt(view.getSpriteLeft());
    const double right = DOZE::roundToInt(view.getSpriteRight());
    for (double y : lines)
        shapes->drawLine(&view, left, y, right, y, GRID_COLOUR[0], GRID_COLOUR[1], GRID_COLOUR[2],
                         GRID_COLOUR[3]);
}

void LevelEditor::drawWaterLevel(const SpriteToScreen& view, int width) const
{
    const Level* level = getLevel();
    // The water line appears only with debug drawing on, for a level in side view.
    if (!WorldDebugFlags::getDebugDraw() || level == nullptr || !level->getSideView())
        return;
    const double y = view.spriteToScreenY(level->getWaterLevel());
    // The null view draws in screen coordinates. This gives an opaque blue line across the full
    // width at the water level's screen y.
    DOZE::Shapes::instance()->drawLine(nullptr, 0, y, width, y, 0.0, 0.0, 1.0, 1.0);
}

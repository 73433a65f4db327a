// One slow paint drag of the level editor's paint tool laying out 10,000 decorations (100 by
// 100) as one command in the history, against making the same decorations and adding them
// to the level's engine directly. Both sides are checked to give the same elements. Prints
// the ratio (paint / direct).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "benchsupport.h"
#include "celloranimationwindow.h"
#include "commandhistory.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozetimer.h"
#include "dozetogglebuttongroup.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "gridsnapping.h"
#include "KWindowSDL.h"
#include "layer.h"
#include "leveleditor.h"
#include "options.h"
#include "processsettings.h"
#include "spritecamera.h"
#include "toolpaint.h"

namespace {

constexpr int WIDTH = 800, HEIGHT = 600;
constexpr int SIDE = 100; // decorations per row and per column
constexpr int PRESS_X = 420, PRESS_Y = 60;
// The drag's far corner lies this many pixels from the press at most.
constexpr double DRAG_PIXELS = 300.0;
// Fake clock steps that hold the button past the copy threshold (the windowing step is at
// most 40 ms).
constexpr unsigned long HOLD_STEP_MS = 40;

struct Scene {
    std::unique_ptr<LevelEditor> editor;
    ToolPaint* tool = nullptr;
    CellOrAnimation picture;
    int endX = 0, endY = 0;
    unsigned long clockMs = 0;
    // Where the paint drag puts its decorations, in placing order.
    std::vector<DOZE::Vector2d> positions;
    std::vector<boost::shared_ptr<Element>> direct;
};

Scene* scene = nullptr;

ElementEngine& engine() { return *scene->editor->getElementEngine(); }

// Presses at the start and holds the button in the editor long enough for copies.
void pressAndHold()
{
    scene->editor->messageMousePressed(PRESS_X, PRESS_Y, 0);
    for (double held = 0.0; held <= GRID_DRAG_MIN_HELD_SECONDS;) {
        scene->clockMs += HOLD_STEP_MS;
        DOZE::Timer::instance()->updateTo(scene->clockMs);
        scene->editor->DOZE::Window::updateSelf();
        held = scene->editor->getPressHoldTime();
    }
}

void releaseAtEnd() { scene->editor->messageMouseReleased(scene->endX, scene->endY, 0); }

void undoPainting()
{
    CommandHistory* history = scene->editor->getCommandHistory();
    history->undo();
    history->clear();
}

// The decorations as the paint tool makes them, added to the engine one by one.
void addDirectly()
{
    Layer* layer = engine().getLayer(0);
    for (const DOZE::Vector2d& p : scene->positions) {
        boost::shared_ptr<ElementDecoration> d(new ElementDecoration());
        d->setCellOrAnimation(scene->picture);
        d->setNaturalWidth();
        d->setDrawPriority(layer->createNewFrontPriority());
        d->calcOtherVars();
        d->setPos(p);
        engine().addElement(d, 0);
        scene->direct.push_back(d);
    }
}

void removeDirect()
{
    for (auto e = scene->direct.rbegin(); e != scene->direct.rend(); ++e)
        engine().removeElementKeepPlace(*e);
    scene->direct.clear();
}

// The layer's decorations by draw priority: where they are, their size and their picture.
struct Shown {
    DOZE::Vector2d pos;
    double width, height;
    std::string picture;
};
std::vector<Shown> shown()
{
    std::vector<boost::shared_ptr<Element>> all;
    engine().getLayer(0)->getSortedElements(-1000000, -1000000, 1000000, 1000000, all);
    std::vector<Shown> out;
    for (const boost::shared_ptr<Element>& e : all) {
        auto* d = dynamic_cast<ElementDecoration*>(e.get());
        out.push_back({e->getPos(), e->getWidth(), e->getHeight(),
                       d ? d->getCellOrAnimation().getCellPairName() : ""});
    }
    return out;
}

bool sameElements(const std::vector<Shown>& a, const std::vector<Shown>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].pos - b[i].pos).roughlyEqual(DOZE::Vector2d(), 1e-9) ||
            a[i].width != b[i].width || a[i].height != b[i].height || a[i].picture != b[i].picture)
            return false;
    return true;
}

// The first named cell pair with a picture of some size.
bool choosePicture(double& width, double& height)
{
    for (const std::string& name : DOZE::ImageMaps::instance()->getPairNames()) {
        if (name == "0null")
            continue;
        scene->picture = CellOrAnimation();
        scene->picture.setCellPairName(name);
        ElementDecoration d;
        d.setCellOrAnimation(scene->picture);
        d.setNaturalWidth();
        d.calcOtherVars();
        width = std::round(d.getWidth());
        height = std::round(d.getHeight());
        if (width >= 1.0 && height >= 1.0)
            return true;
    }
    return false;
}

bool setUpScene()
{
    scene = new Scene;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    Options::instance()->setWidth(WIDTH);
    Options::instance()->setHeight(HEIGHT);
    DOZE::Manager::createKWindow();
    DOZE::Manager::instance()->initRun();

    DOZE::Manager* manager = DOZE::Manager::instance();
    scene->editor = std::make_unique<LevelEditor>();
    LevelEditor& editor = *scene->editor;
    editor.setEditableAssetsFolder(std::string(std::getenv("HOME")) + "/");
    editor.newLevel();
    editor.addLayer();
    editor.getCommandHistory()->clear();
    editor.setSelectedLayer(0);
    // Shown, with the paint tool chosen and the widgets laid out.
    manager->addWindow(scene->editor.get());
    editor.setVisible(true);
    editor.setAlwaysActive(true);
    editor.itemSelected(editor.getToolBar(), LevelEditor::TOOL_PAINT);
    for (int i = 0; i < 2; ++i)
        manager->update();
    scene->clockMs = DOZE::Timer::instance()->getLastValue();
    scene->tool = dynamic_cast<ToolPaint*>(editor.getCurrentTool());
    double width = 0.0, height = 0.0;
    if (scene->tool == nullptr || !choosePicture(width, height)) {
        std::fprintf(stderr, "no paint tool (%d) or no picture of %zu cell pairs\n",
                     scene->tool != nullptr, DOZE::ImageMaps::instance()->getPairNames().size());
        return false;
    }
    scene->tool->getPicker()->setVars(scene->picture);

    // A zoom at which the whole grid lies within the window.
    const double zoom = (SIDE - 1) * std::max(width, height) / DRAG_PIXELS;
    editor.getSpriteCamera()->setPos(DOZE::Vector2d(0.0, 0.0));
    editor.getSpriteCamera()->setZoom(zoom);
    editor.getSpriteCamera()->setDesiredZoom(zoom);
    scene->endX = PRESS_X + static_cast<int>(std::lround((SIDE - 1) * width / zoom));
    scene->endY = PRESS_Y + static_cast<int>(std::lround((SIDE - 1) * height / zoom));

    // The check: the drag paints SIDE x SIDE decorations in one step, and the direct way
    // makes the same ones.
    pressAndHold();
    releaseAtEnd();
    const std::vector<Shown> painted = shown();
    const int steps = editor.getCommandHistory()->getNumCommands();
    for (const Shown& s : painted)
        scene->positions.push_back(s.pos);
    undoPainting();
    addDirectly();
    const bool same = sameElements(shown(), painted);
    removeDirect();
    if (painted.size() != static_cast<std::size_t>(SIDE * SIDE) || steps != 1 || !same ||
        !shown().empty()) {
        std::fprintf(stderr, "check failed: %zu painted in %d steps, same %d\n", painted.size(),
                     steps, same);
        return false;
    }
    return true;
}

void paintDrag(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        pressAndHold();
        state.ResumeTiming();
        releaseAtEnd();
        state.PauseTiming();
        undoPainting();
        state.ResumeTiming();
    }
}

void addToEngine(benchmark::State& state)
{
    for (auto _ : state) {
        addDirectly();
        state.PauseTiming();
        removeDirect();
        state.ResumeTiming();
    }
}

const int REPETITIONS = benchsupport::runs(9);
BENCHMARK(paintDrag)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);
BENCHMARK(addToEngine)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // As the program does when it opens the editors.
    processsettings::keepFreedMemoryForEdits();
    // The editor writes its camera records and the level its debug file below the home.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "painting check", "paintDrag", "addToEngine",
        "painting 10,000 decorations in one drag / adding them to the engine directly");
    if (scene != nullptr) {
        if (scene->editor)
            DOZE::Manager::instance()->removeWindow(scene->editor.get());
        delete scene;
        scene = nullptr;
    }
    DOZE::Manager::deleteInstance();
    return result;
}

// One level editor frame (update and draw) of a level of 2,000 elements against raw SDL drawing
// the same picture the fastest way SDL 2 offers (the frame's SDL calls recorded and drawn again,
// FrameRecording), and against one game window frame of the same level, side by side in one
// run: the editor shows the level through its own camera, placed where the game's camera looks,
// so both draw the same view. Prints the ratios (editor / raw, editor / game), and the same with
// the select tool chosen instead of the paint tool, whose picker window the editor shows by default
// and which is most of the difference on the software renderer. Then the editor zoomed out as far
// as it draws the level, with a grid of size 1 shown against the same frame without the grid: the
// grid's lines are thinned to a few pixels apart, so the ratio stays near 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "benchgame.h"
#include "benchsupport.h"
#include "dozemanager.h"
#include "dozetogglebuttongroup.h"
#include "elementengine.h"
#include "framerecording.h"
#include "leveleditor.h"
#include "processsettings.h"
#include "spritecamera.h"

namespace {

constexpr int CREATURES = 1700;
constexpr int DECORATIONS = 300;
constexpr double ARENA = 3200.0;
// The farthest zoom at which the editor still draws the level (sprite units per pixel).
constexpr double FARTHEST_ZOOM = 499.0;
constexpr int FINEST_GRID = 1;
const char* const STAGE = "editorstage";
const char* const LEVEL = "editorlevel";

struct Scene {
    benchgame::GameScene played;
    std::unique_ptr<LevelEditor> editor;
    FrameRecording editorPicture; // the editor's frame with the paint tool
};

Scene* scene = nullptr;

gametest::StageSpec makeStage()
{
    std::mt19937 random(46);
    std::uniform_real_distribution<double> place(-ARENA + 100.0, ARENA - 100.0);
    std::uniform_real_distribution<double> area(300.0, 1500.0);
    gametest::StageSpec stage;
    stage.name = STAGE;
    stage.halfSize = ARENA;
    stage.starts = {{DOZE::Vector2d(0, 0), 4000.0}};
    while (static_cast<int>(stage.creatures.size()) < CREATURES) {
        const DOZE::Vector2d pos(place(random), place(random));
        if (pos.getLength() > 250.0) // room around the goo
            stage.creatures.push_back({"crumb", pos, area(random)});
    }
    for (int i = 0; i < DECORATIONS; ++i)
        stage.decorations.push_back({"rock", DOZE::Vector2d(place(random), place(random)), 60.0});
    return stage;
}

bool recordEditorFrame();

bool setUpScene()
{
    scene = new Scene;
    benchgame::GameScene& played = scene->played;
    if (!benchgame::openGame(played) || !benchgame::writeLevel(played, makeStage(), LEVEL) ||
        !benchgame::playLevel(played, LEVEL))
        return false;
    scene->editor.reset(new LevelEditor());
    scene->editor->setLevelsFolder(played.folder);
    scene->editor->setEditableAssetsFolder(played.folder);
    scene->editor->loadLevel(STAGE);
    scene->editor->setVisible(false);
    DOZE::Manager::instance()->addWindow(scene->editor.get());
    benchgame::loadPictures();
    // Both windows hold the whole level.
    std::vector<boost::shared_ptr<Element>> entities;
    if (scene->editor->getElementEngine() != nullptr)
        scene->editor->getElementEngine()->getAllEntities(entities);
    return static_cast<int>(entities.size()) >= CREATURES && recordEditorFrame();
}

// Shows one of the two windows; the manager then updates and draws only it.
void show(DOZE::Window* shown, DOZE::Window* hidden)
{
    hidden->setVisible(false);
    shown->setVisible(true);
    shown->setAlwaysActive(true);
}

// Shows the editor, its view where the game's camera looks, so that both draw the same part of
// the level.
void showEditorWhereTheGameLooks()
{
    show(scene->editor.get(), scene->played.game.get());
    const SpriteCamera* gameCamera = scene->played.game->getSpriteCamera(0);
    SpriteCamera* camera = scene->editor->getSpriteCamera();
    camera->setPos(gameCamera->getPos());
    camera->setZoom(gameCamera->getZoom());
    camera->setDesiredZoom(gameCamera->getZoom());
}

// Chooses a tool as a click on the editor's tool bar does; nothing when it is chosen already.
void chooseTool(LevelEditor::ToolKind tool)
{
    if (scene->editor->getCurrentTool() == scene->editor->getTool(tool))
        return;
    scene->editor->getToolBar()->setSelectedIndex(tool);
    scene->editor->itemSelected(scene->editor->getToolBar(), tool);
}

// The editor with the given tool chosen, where the game looks; the paint tool, which the editor
// opens with, is chosen again after.
void editorFrameWithTool(benchmark::State& state, LevelEditor::ToolKind tool)
{
    showEditorWhereTheGameLooks();
    chooseTool(tool);
    benchgame::runFrames(state, scene->played.renderer);
    chooseTool(LevelEditor::TOOL_PAINT);
}

void editorFrame(benchmark::State& state) { editorFrameWithTool(state, LevelEditor::TOOL_PAINT); }

// One editor frame as runFrames runs it, and the same picture drawn by raw SDL.
void oneEditorFrame()
{
    DOZE::Manager::instance()->update();
    DOZE::Manager::instance()->draw();
}
void rawEditorPicture() { scene->editorPicture.draw(); }

void rawEditorFrame(benchmark::State& state)
{
    for (auto _ : state) {
        rawEditorPicture();
        SDL_RenderFlush(scene->played.renderer);
    }
}

// Records the editor's frame with the paint tool, its view where the game's camera looks, and
// checks that the recording draws the same picture.
bool recordEditorFrame()
{
    showEditorWhereTheGameLooks();
    oneEditorFrame();
    scene->editorPicture.record(oneEditorFrame);
    std::printf("the editor frame draws %s\n", scene->editorPicture.describe().c_str());
    benchsupport::useRenderer(scene->played.renderer);
    return benchsupport::samePictures(oneEditorFrame, rawEditorPicture);
}
void editorFrameSelectTool(benchmark::State& state)
{
    editorFrameWithTool(state, LevelEditor::TOOL_SELECT);
}

// The editor at the farthest zoom, with or without a grid of the finest size shown.
void farEditorFrame(benchmark::State& state, bool grid)
{
    show(scene->editor.get(), scene->played.game.get());
    SpriteCamera* camera = scene->editor->getSpriteCamera();
    camera->setZoom(FARTHEST_ZOOM);
    camera->setDesiredZoom(FARTHEST_ZOOM);
    scene->editor->setGridProperties(FINEST_GRID, FINEST_GRID, 0, 0);
    scene->editor->setShowGrid(grid);
    benchgame::runFrames(state, scene->played.renderer);
    scene->editor->setShowGrid(false);
}

void farEditorFrameWithGrid(benchmark::State& state) { farEditorFrame(state, true); }
void farEditorFrameWithoutGrid(benchmark::State& state) { farEditorFrame(state, false); }

void gameFrame(benchmark::State& state)
{
    show(scene->played.game.get(), scene->editor.get());
    benchgame::runFrames(state, scene->played.renderer);
}

const int REPETITIONS = benchsupport::runs(5);
const int FRAMES = benchsupport::runs(300, 3);
BENCHMARK(editorFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(rawEditorFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS);
BENCHMARK(editorFrameSelectTool)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS);
BENCHMARK(gameFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->Repetitions(REPETITIONS);
BENCHMARK(farEditorFrameWithGrid)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS);
BENCHMARK(farEditorFrameWithoutGrid)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // As the program does when it opens the editors.
    processsettings::keepFreedMemoryForEdits();
    // The game writes its debug file and preferences below the home folder.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatios(
        argc, argv, setUpScene, "scene",
        {{"editorFrame", "rawEditorFrame",
          "level editor update+draw / raw SDL drawing the same picture (per frame)"},
         {"editorFrame", "gameFrame",
          "level editor update+draw / game window update+draw (2,000 elements, per frame)"},
         {"editorFrameSelectTool", "gameFrame",
          "the same with the select tool, its smaller window instead of the picker (per frame)"},
         {"farEditorFrameWithGrid", "farEditorFrameWithoutGrid",
          "level editor at the farthest zoom, grid of size 1 shown / not shown (per frame)"}});
    if (scene != nullptr) {
        if (scene->editor) {
            // The editor writes its camera records into the scratch home.
            DOZE::Manager::instance()->removeWindow(scene->editor.get());
            scene->editor.reset();
        }
        benchgame::closeGame(scene->played);
        delete scene;
        scene = nullptr;
    }
    DOZE::Manager::deleteInstance();
    return result;
}

// Moves 5,000 selected entities as one command of the level editor, as its select tool does
// (edited clones replacing them through one CommandChangeElements in the history), and undoes
// it; against setting the same positions on the elements directly, and back. Prints the
// ratio. Both sides are checked to leave the elements where the command and its undo leave
// them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "benchsupport.h"
#include "commandchangeelements.h"
#include "commandhistory.h"
#include "editortestsupport.h"
#include "element.h"
#include "elementengine.h"
#include "level.h"
#include "processsettings.h"

namespace {

constexpr int ELEMENTS = 5000;
constexpr int COLUMNS = 100;
constexpr double SPACING = 30.0;
const DOZE::Vector2d STEP(7.0, -3.0);

struct Scene {
    editortest::DefinitionsInstalled definitions;
    std::unique_ptr<Level> level = editortest::makeEditingLevel();
    editortest::FakeEditor editor{level->getElementEngine()};
    CommandHistory history;
    std::vector<boost::shared_ptr<Element>> elements;
    std::vector<DOZE::Vector2d> start;
};

Scene* scene = nullptr;

// The selection's elements moved by the command, kept for the undo.
std::unique_ptr<Command> moveCommand()
{
    auto change =
        std::make_unique<CommandChangeElements>(&scene->editor, scene->level->getElementEngine());
    change->setName("Move Elements");
    for (const boost::shared_ptr<Element>& e : scene->editor.selection.elements) {
        boost::shared_ptr<Element> copy = e->clone();
        copy->setPos(e->getPos() + STEP);
        change->addChangeElement(e, copy);
    }
    return change;
}

void moveDirectly(const DOZE::Vector2d& by)
{
    for (const boost::shared_ptr<Element>& e : scene->elements) {
        e->setPos(e->getPos() + by);
    }
}

// Every element of the engine (in the selection's order) at its start plus offset.
bool placedAt(const DOZE::Vector2d& offset)
{
    if (scene->editor.selection.elements.size() != scene->elements.size()) {
        return false;
    }
    std::size_t i = 0;
    for (const boost::shared_ptr<Element>& e : scene->editor.selection.elements) {
        const DOZE::Vector2d want = scene->start[i++] + offset;
        if (scene->level->getElementEngine()->findElementLayer(e.get()) != 0 ||
            !(e->getPos() - want).roughlyEqual(DOZE::Vector2d(), 1e-9)) {
            return false;
        }
    }
    return true;
}

void moveAsCommand(benchmark::State& state)
{
    for (auto _ : state) {
        scene->history.addAndExecute(moveCommand());
        scene->history.undo();
        state.PauseTiming();
        scene->history.clear();
        state.ResumeTiming();
    }
}

void setPositions(benchmark::State& state)
{
    for (auto _ : state) {
        moveDirectly(STEP);
        moveDirectly(DOZE::Vector2d() - STEP);
    }
}

bool setUpScene()
{
    scene = new Scene();
    ElementEngine& engine = *scene->level->getElementEngine();
    engine.addLayer();
    scene->editor.repopulateLayerListBox();
    for (int i = 0; i < ELEMENTS; ++i) {
        const DOZE::Vector2d at((i % COLUMNS) * SPACING, (i / COLUMNS) * SPACING);
        boost::shared_ptr<Element> e = editortest::makeEntity("crumb", at, 100.0);
        editortest::addAtFront(engine, 0, e);
        scene->elements.push_back(e);
        scene->start.push_back(at);
        scene->editor.selection.add(e, 0);
    }
    // The check: the command moves the selection, its undo and the direct way put it back.
    const bool moved = scene->history.addAndExecute(moveCommand()) && placedAt(STEP);
    scene->history.undo();
    const bool undone = placedAt(DOZE::Vector2d());
    moveDirectly(STEP);
    const bool direct = placedAt(STEP);
    moveDirectly(DOZE::Vector2d() - STEP);
    scene->history.clear();
    if (!moved || !undone || !direct || !placedAt(DOZE::Vector2d())) {
        std::fprintf(stderr, "check failed: moved %d undone %d direct %d\n", moved, undone, direct);
        return false;
    }
    return true;
}

const int REPETITIONS = benchsupport::runs(9);
BENCHMARK(moveAsCommand)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);
BENCHMARK(setPositions)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // As the program does when it opens the editors.
    processsettings::keepFreedMemoryForEdits();
    // The level writes its debug file below the preferences folder.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "moving check", "moveAsCommand", "setPositions",
        "moving 5000 selected elements as one command and its undo / setting the positions");
    delete scene;
    return result;
}

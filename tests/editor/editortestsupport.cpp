/*
 * Test helpers for the editor. FakeEditor keeps a layer list that follows its engine's layers, and
 * DefinitionsInstalled puts the test entity definitions and record factory in place for its
 * lifetime and removes them afterwards. The element makers build each kind of element, and
 * addAtFront puts one at its layer's front. These feed makeDemoLevel, which builds, saves and
 * reloads a level. The folder helpers make fresh temporary folders, read every file's bytes, and
 * compare two such readings path by path.
 */
#include "editortestsupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dozepath.h"
#include "dozepathnames.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "layer.h"
#include "level.h"
#include "options.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"
#include "worldtestelements.h"

namespace editortest {

FakeEditor::FakeEditor(ElementEngine* engine) : engine(engine) {}

// The list follows the engine's layer count, zero without an engine, and the current selection is
// clamped again: a selection of 2 becomes 1 when only two layers remain.
void FakeEditor::repopulateLayerListBox()
{
    ++repopulations;
    listedLayers = engine ? engine->getNumLayers() : 0;
    setSelectedLayer(selectedLayer);
}

void FakeEditor::setSelectedLayer(int index)
{
    // An empty list is handled first, because clamping to the range 0 to -1 is not allowed. With
    // three layers, 5 becomes 2 and -4 becomes 0.
    selectedLayer = listedLayers == 0 ? -1 : std::clamp(index, 0, listedLayers - 1);
}

DefinitionsInstalled::DefinitionsInstalled()
{
    Options::instance();
    // Any definitions instance already present is deleted before the test table is set.
    ElementEntityDefs::deleteInstance();
    ElementEntityDefs::setTables({&gametest::testDefinitionTable});
    EntityRecordFactory::install(&factory);
}

DefinitionsInstalled::~DefinitionsInstalled()
{
    // The factory is uninstalled and the definitions deleted, leaving no instance behind for the
    // next user.
    EntityRecordFactory::install(nullptr);
    ElementEntityDefs::deleteInstance();
}

boost::shared_ptr<Element> makeEntity(const std::string& definition, const DOZE::Vector2d& pos,
                                      double area)
{
    boost::shared_ptr<ElementEntity> entity =
        ElementEntityDefs::instance()->getDef(definition)->cloneEntity();
    entity->setPos(pos);
    // The area given serves as both the actual and the displayed area.
    entity->setActualArea(area);
    entity->setDisplayArea(area);
    return entity;
}

boost::shared_ptr<Element> makeWall(const DOZE::Vector2d& centre, double width, double height)
{
    boost::shared_ptr<ElementWall> wall(new ElementWall());
    boost::shared_ptr<ShapeDefConPoly> box(new ShapeDefConPoly());
    // Shapes are in widths.
    const double halfHeight = 0.5 * height / width;
    for (const DOZE::Vector2d& corner :
         {DOZE::Vector2d(-0.5, -halfHeight), DOZE::Vector2d(0.5, -halfHeight),
          DOZE::Vector2d(0.5, halfHeight), DOZE::Vector2d(-0.5, halfHeight)}) {
        box->addPoint(corner, true);
    }
    wall->getShapes()->addShape(box);
    wall->setPos(centre);
    wall->setWidth(width);
    wall->setHeight(height);
    return wall;
}

boost::shared_ptr<Element> makeDecoration(const DOZE::Vector2d& pos, double width)
{
    boost::shared_ptr<ElementDecoration> decoration(new ElementDecoration());
    decoration->setPos(pos);
    decoration->setWidth(width);
    // Called after the position and width are set, so the values it derives follow them.
    decoration->calcOtherVars();
    return decoration;
}

boost::shared_ptr<Element> makeGooStart(const DOZE::Vector2d& pos)
{
    boost::shared_ptr<ElementGooStart> start(new ElementGooStart());
    start->setPos(pos);
    start->setArea(ElementGooStart::DEFAULT_AREA);
    return start;
}

boost::shared_ptr<Element> makePath(const std::string& name, const DOZE::Vector2d& start)
{
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->setName(name);
    // Three points: start, start + (60, 15) and start + (120, 30), each with handles 20 units to
    // either side along x.
    for (int i = 0; i < 3; ++i) {
        path->getPath().addPoint(DOZE::SplinePoint(start + DOZE::Vector2d(60.0 * i, 15.0 * i),
                                                   DOZE::Vector2d(-20, 0), DOZE::Vector2d(20, 0)));
    }
    // The path is segmented after all points are added. The element is then placed at start
    // without moving those points.
    path->getPath().segmentPath();
    path->setPosLeavePathUnchanged(start);
    return path;
}

void addAtFront(ElementEngine& engine, int layer, const boost::shared_ptr<Element>& e)
{
    // The priority is taken from the layer before the element joins it, so each addition sits in
    // front of the last; the layer must already exist.
    e->setDrawPriority(engine.getLayer(layer)->createNewFrontPriority());
    engine.addElement(e, layer);
}

std::unique_ptr<Level> makeEditingLevel()
{
    std::unique_ptr<Level> level(new Level());
    // The engine is made with no owner pointer, switched to editing, and then handed to the level.
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->setEditing(true);
    level->setElementEngine(std::move(engine));
    return level;
}

std::unique_ptr<Level> makeDemoLevel(const std::string& folder, DemoSize size)
{
    std::unique_ptr<Level> built = makeEditingLevel();
    ElementEngine& engine = *built->getElementEngine();
    const bool full = size == DemoSize::FULL;
    const char* const names[] = {"back", "middle", "front"};
    for (int layer = 0; layer < (full ? 3 : 2); ++layer) {
        engine.addLayer()->setName(names[layer]);
        // Layer 2 is shifted by (80, -60), so its cat sits at (230, 30) instead of (150, 90).
        const DOZE::Vector2d shift(40.0 * layer, -30.0 * layer);
        const auto at = [&shift](double x, double y) { return DOZE::Vector2d(x, y) + shift; };
        addAtFront(engine, layer, makeEntity("crumb", at(-200, -120), 80));
        if (full)
            addAtFront(engine, layer, makeEntity("crumb", at(-180, -110), 120));
        addAtFront(engine, layer, makeEntity("cat", at(150, 90), 400));
        if (full)
            addAtFront(engine, layer, makeEntity("gem", at(20, 200), 60));
        addAtFront(engine, layer, makeWall(at(0, -250), 300, 40));
        if (full)
            addAtFront(engine, layer, makeWall(at(-260, 40), 30, 200));
        addAtFront(engine, layer, makeDecoration(at(100, -60), 50));
        if (full)
            addAtFront(engine, layer, makeDecoration(at(110, -50), 70));
        addAtFront(engine, layer, makePath(std::string("route") + names[layer], at(-100, 150)));
    }
    // Added last, so the goo start is in front of everything on the first layer.
    addAtFront(engine, 0, makeGooStart(DOZE::Vector2d(0, 0)));
    // The level is saved and then read back, so the returned level comes from the saved files
    // rather than from the objects built here.
    built->saveToFolder(folder, "demo");
    std::unique_ptr<Level> loaded = makeEditingLevel();
    loaded->loadFromFolder(folder, "demo", true);
    return loaded;
}

LevelFiles savedBytes(const Level& level)
{
    LevelFiles files;
    // A level that cannot be saved aborts the whole process instead of returning partial bytes.
    if (!level.saveToMemory(files)) {
        std::fprintf(stderr, "savedBytes: the level could not be saved in memory\n");
        std::abort();
    }
    return files;
}

std::string freshFolder(const std::string& name)
{
    const char* const tmp = std::getenv("TMPDIR");
    // With TMPDIR unset and name "x", the result is "/tmp/x/".
    const std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name + "/";
    // Anything left from an earlier run is deleted before the folder and its multilevels subfolder
    // are created again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "multilevels");
    return folder;
}

std::string copyOfDemoLevels(const std::string& name)
{
    const std::string folder = freshFolder(name);
    std::filesystem::copy(DOZE::Pathnames::instance()->getLevels(), folder,
                          std::filesystem::copy_options::recursive);
    return folder;
}

FolderFiles folderFiles(const std::string& folder)
{
    FolderFiles files;
    // Only regular files are kept, so an empty folder leaves no entry. Keys are relative paths
    // with forward slashes, such as "multilevels/a.xml".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        files[entry.path().lexically_relative(folder).generic_string()] = bytes.str();
    }
    return files;
}

std::vector<std::string> changedFiles(const FolderFiles& before, const FolderFiles& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        // Files that are new or have different bytes are taken from after.
        if (old == before.end() || old->second != bytes)
            changed.push_back(path);
    }
    // Only paths missing from after are taken here, so no path appears twice.
    for (const auto& [path, bytes] : before) {
        if (after.count(path) == 0)
            changed.push_back(path);
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

} // namespace editortest

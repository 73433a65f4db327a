// Reads an arbitrary level ".bin" file whose entity records are the game's own entities
// (their record reader is src/entities/elemententityrecord.cpp):
// copies of four registered ElementEntity definitions ("crab", "rock", "shark", "goo"),
// with the readers of the per-placement parts (move direction, path follow, emitter)
// installed. Bit 0 of the first byte chooses the editor's mode or play; in play the world is
// updated twice with a headless game window. The level is then written back. The XML file
// beside it is fixed: two layers.
//
// With GOO_FUZZ_WRITE_SEEDS=<folder> the first input writes seed inputs there instead (a
// level with walls, a path, decorations and entities of every definition, some with parts,
// turned and clipped; once for each mode):
//   GOO_FUZZ_WRITE_SEEDS=<folder> fuzz_world_level_entities -runs=1
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "dozetimer.h"
#include "elementdecoration.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementengine.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entitypart.h"
#include "entitypartmakers.h"
#include "entityrecordfactory.h"
#include "fuzzsupport.h"
#include "headlessgamewindow.h"
#include "layer.h"
#include "level.h"
#include "registryrecordfactory.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "world/worldenginetestsupport.h"

namespace {

const char* const FIXED_XML = "<level><elementengine><layer name=\"ground\"/>"
                              "<layer name=\"sky\" sorteddraw=\"false\"/></elementengine></level>";

struct Definition {
    const char* name;
    double area;
};
const Definition DEFINITIONS[] = {{"crab", 400.0}, {"rock", 2500.0}, {"shark", 9000.0}, {"goo", 900.0}};

void writeFile(const std::string& path, const char* bytes, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
}

const std::string& folder() { return fuzz::scratchFolder(); }

boost::shared_ptr<ShapeDefCircle> unitCircle()
{
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(0.5);
    return circle;
}

HeadlessGameWindow& setUp()
{
    static HeadlessGameWindow window;
    static RegistryRecordFactory entities;
    static bool done = false;
    if (done) {
        return window;
    }
    done = true;
    DOZE::Timer::dt = 0.016;
    DOZE::Timer::fdt = 0.016f;
    worldtest::installTestPictures();
    registerEntityPartMakers();
    ElementEntityDefs::setTables({});
    ElementEntityDefs* const defs = ElementEntityDefs::instance();
    defs->setIntersectionsPaths(folder() + "entityintersections.xml", folder() + "entityintersections.bin");
    for (const Definition& d : DEFINITIONS) {
        boost::shared_ptr<ElementEntity> definition(new ElementEntity());
        definition->setName(d.name, true);
        definition->getShapes()->addShape(unitCircle());
        definition->setActualArea(d.area);
        definition->setDisplayArea(d.area);
        definition->calcOtherVars();
        defs->addDef(definition);
    }
    EntityRecordFactory::install(&entities);
    GameWindowServices::install(&window);
    return window;
}

// A level in the editor's mode with every kind of binary record.
void writeSeedLevel(const std::string& dir)
{
    Level level;
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->setEditing(true);
    engine->addLayer()->setName("ground");
    engine->addLayer()->setName("sky");
    for (int i = 0; i < 3; ++i) {
        boost::shared_ptr<ElementWall> wall(new ElementWall());
        wall->setPos(DOZE::Vector2d(-300.0 + 200.0 * i, 250.0));
        wall->setWidth(80.0 + 20.0 * i);
        wall->setHeight(80.0);
        wall->setWallType(i);
        wall->getShapes()->addShape(unitCircle());
        engine->addElement(wall, 0);
    }
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->setPos(DOZE::Vector2d(0.0, -200.0));
    engine->addElement(path, 0);
    for (int i = 0; i < 4; ++i) {
        boost::shared_ptr<ElementDecoration> decoration(new ElementDecoration());
        decoration->setImageName(i % 2 ? "rock" : "tree"); // "rock" twice: the same cell again
        decoration->setPos(DOZE::Vector2d(40.0 * i, 90.0));
        engine->addElement(decoration, i % 2);
    }
    const EntityPart::Kind PARTS[] = {EntityPart::MOVE_DIRECTION, EntityPart::PATH_FOLLOW, EntityPart::EMITTER};
    int placed = 0;
    for (const Definition& d : DEFINITIONS) {
        for (int copy = 0; copy < 2; ++copy, ++placed) {
            const boost::shared_ptr<ElementEntity> entity = ElementEntityDefs::instance()->getDef(d.name)->cloneEntity();
            entity->setPos(DOZE::Vector2d(-200.0 + 70.0 * placed, 30.0 * copy));
            entity->setAngle(15.0 * placed);
            entity->setDrawPriority(placed * 3);
            entity->setTransferLevels(copy);
            if (copy == 1) {
                entity->setClip(2, 3, 4, 5);
            }
            if (const boost::shared_ptr<EntityPart> part = EntityPart::create(PARTS[placed % 3])) {
                if (placed % 2 == 0) {
                    entity->setPart(PARTS[placed % 3], part);
                }
            }
            engine->addElement(entity, placed % 2);
        }
    }
    level.setElementEngine(std::move(engine));
    level.saveToFolder(dir, "seed");
}

void writeSeeds(const std::string& out)
{
    setUp();
    writeSeedLevel(folder());
    std::ifstream in(folder() + "seed.bin", std::ios::binary);
    const std::string bin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char mode : {'\0', '\1'}) {
        const std::string seed = std::string(1, mode) + bin;
        writeFile(out + (mode ? "/entities_editor.bin" : "/entities_play.bin"), seed.data(), seed.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (fuzz::seedsAskedAndWritten(writeSeeds) || size < 1) {
        return 0;
    }
    HeadlessGameWindow& window = setUp();
    const bool editing = (data[0] & 1) != 0;
    const std::string dir = folder();
    writeFile(dir + "fuzz.xml", FIXED_XML, std::strlen(FIXED_XML));
    writeFile(dir + "fuzz.bin", reinterpret_cast<const char*>(data + 1), size - 1);
    Level level;
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr, &window));
    engine->setEditing(editing);
    level.setElementEngine(std::move(engine));
    window.level = &level;
    level.loadFromFolder(dir, "fuzz", editing);
    if (!editing) {
        level.initEntityVisualReps();
        level.getElementEngine()->update(nullptr, 0);
        level.getElementEngine()->update(nullptr, 0);
    }
    level.saveToFolder(dir, "written");
    window.level = nullptr;
    return 0;
}

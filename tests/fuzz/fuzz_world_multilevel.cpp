// Reads an arbitrary multilevel file whose stages may name the two small levels "a" and
// "b" of the fuzzer's folder, converts between its stages and writes it back. Then the level
// editor's path: the multilevel loaded as the editor loads one, saved with its stages, that
// save loaded and saved again: both multilevel files must be the same bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "dozevector2d.h"
#include "editordocument.h"
#include "elementengine.h"
#include "fuzzsupport.h"
#include "layer.h"
#include "level.h"
#include "multilevel.h"
#include "world/worldenginetestsupport.h"

namespace {

// A stage file of one layer with one entity.
void writeStage(const std::string& dir, const std::string& name, double x)
{
    Level level;
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->setEditing(true);
    engine->addLayer();
    engine->addElement(worldtest::makeEntity("mouse", x, 0, 20), 0);
    level.setElementEngine(std::move(engine));
    level.saveToFolder(dir, name);
}

std::string folder()
{
    static worldtest::TestEntityFactory factory;
    static const std::string path = [] {
        factory.addDefinition("mouse", 20);
        const std::string made = fuzz::scratchFolder() + "world/";
        mkdir(made.c_str(), 0700);
        mkdir((made + "multilevels").c_str(), 0700);
        writeStage(made, "a", 10);
        writeStage(made, "b", -10);
        return made;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string dir = folder();
    {
        std::ofstream out(dir + "multilevels/fuzz.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    MultiLevel multi(nullptr);
    multi.setLevelsFolder(dir);
    multi.load("fuzz");
    const int stages = multi.getNumLevels();
    const DOZE::Vector2d p(12.5, -7.25);
    multi.convertLevelPoint(p, 0, stages - 1);
    multi.convertLevelPoint(p, stages - 1, 0);
    multi.convertLevelArea(100.0, 0, stages - 1);
    multi.next();
    multi.oldToCurrentLevelPoint(p);
    multi.currentToOldLevelDistance(3.0);
    multi.save("written");

    for (const char* saved : {"edited1", "edited2"}) {
        EditorDocument document(nullptr);
        document.setLevelsFolder(dir);
        document.loadMultiLevel(saved == std::string("edited1") ? "fuzz" : "edited1");
        document.saveMultiLevel(saved);
    }
    if (fuzz::readFile(dir + "multilevels/edited1.xml") !=
        fuzz::readFile(dir + "multilevels/edited2.xml")) {
        std::abort();
    }
    return 0;
}

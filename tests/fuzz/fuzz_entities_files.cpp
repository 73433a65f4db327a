// Reads an arbitrary file as the eaten-totals file or as the entity intersections file (the
// first byte chooses; for the intersections the second chooses the XML or the binary form)
// into a registry of three definitions and three tally rows; the intersections are written
// back.
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "fuzzsupport.h"
#include "totalentitieseaten.h"

namespace {

const char* const NAMES[] = {"crab", "goo", "rock"};

std::string folder()
{
    static const std::string path = [] {
        const std::string made = fuzz::scratchFolder() + "entities/";
        mkdir(made.c_str(), 0700);
        return made;
    }();
    return path;
}

void setUp()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    defs->setIntersectionsPaths(folder() + "entityintersections.xml", folder() + "entityintersections.bin");
    for (const char* name : NAMES) {
        boost::shared_ptr<ElementEntity> definition(new ElementEntity());
        definition->setName(name, true);
        defs->addDef(definition);
        EatenEntityDefs::instance()->addAndSetEaten(name, definition);
    }
    EatenEntityDefs::instance()->initDefs();
    TotalEntitiesEaten::instance()->init("", "");
}

void writeInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    setUp();
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    if ((data[0] & 1) == 0) {
        writeInput(folder() + "eaten.xml", data + 1, size - 1);
        TotalEntitiesEaten::instance()->readXML(folder() + "eaten.xml", true);
    } else if ((data[1] & 1) == 0) {
        writeInput(folder() + "entityintersections.xml", data + 2, size - 2);
        defs->readIntersectionsXML();
        defs->writeIntersectionsXML();
    } else {
        writeInput(folder() + "entityintersections.bin", data + 2, size - 2);
        defs->readIntersectionsBinary();
        defs->writeIntersectionsBinary();
    }
    return 0;
}

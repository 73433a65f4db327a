// Reads an arbitrary file as "entityintersections.xml" into a registry of three definitions,
// as the game does at start-up, and saves it as the definition editor does. What was saved
// must read back the same: read, passed through the binary twin and saved again, it gives
// the first save's bytes. Seeds: seeds/fuzz_entities_intersections.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "elemententity.h"
#include "elemententitydefs.h"
#include "fuzzsupport.h"

namespace {

const char* const NAMES[] = {"amoeba1_base", "battery", "cat_base"};

// The registry with fresh definitions of the three names.
ElementEntityDefs& freshRegistry()
{
    static ElementEntityDefs* const defs = [] {
        ElementEntityDefs* made = ElementEntityDefs::instance();
        made->setIntersectionsPaths(fuzz::scratchFolder() + ElementEntityDefs::INTERSECTIONS_XML,
                                    fuzz::scratchFolder() +
                                        ElementEntityDefs::INTERSECTIONS_BINARY);
        return made;
    }();
    for (const char* name : NAMES) {
        boost::shared_ptr<ElementEntity> definition(new ElementEntity());
        definition->setName(name, true);
        defs->addDef(definition);
    }
    return *defs;
}

// The registry saved as XML: the file's bytes.
std::string savedXml(const ElementEntityDefs& defs)
{
    if (!defs.writeIntersectionsXML())
        std::abort();
    return fuzz::readFile(defs.getIntersectionsXmlPath());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ElementEntityDefs& defs = freshRegistry();
    fuzz::writeFile(defs.getIntersectionsXmlPath(), data, size);
    defs.readIntersectionsXML();
    const std::string saved = savedXml(defs);
    // Read back, through the binary twin, and saved again.
    defs.readIntersectionsXML();
    if (!defs.writeIntersectionsBinary())
        std::abort();
    defs.readIntersectionsBinary();
    if (savedXml(defs) != saved)
        std::abort();
    return 0;
}

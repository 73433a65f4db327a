// Runs untrusted text as the entity-definition script ("elemententitydefs.lua") through
// EntityDefinitionLuaBuilder::loadElementEntityDefs, into a registry without compiled tables,
// over a few picture cells and animations; the script's "readIntersections" reads an
// intersections file of the fuzzer's folder. Lua errors are expected. The builder's state
// has no instruction limit, so inputs with a loop or a function are skipped (without the
// base library nothing else runs long).
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "eatenentitydefs.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitydefinitionluabuilder.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

const char* const INTERSECTIONS =
    "<entityintersections><entitydef name=\"mouse_base\" coverage=\"0.6\" natwidth=\"80\" "
    "natheight=\"40\" ar=\"0.5\" natdiam=\"1.25\"><shape type=\"circle\" radius=\"0.375\" "
    "x=\"0\" y=\"0\"/></entitydef></entityintersections>";

void setUp()
{
    static const bool done = [] {
        fuzz::quietDebugFile();
        // Empty registries of pictures: only the cells and animations named here.
        const std::string none = fuzz::scratchFolder() + "none";
        DOZE::ImageMaps::setCataloguePath(none);
        DOZE::AnimationDefs::setDataPaths(none, none);
        DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
        maps->addImageMap(std::make_unique<DOZE::ImageMap>("fixture"));
        maps->addPair("mouse_body", DOZE::ImageMaps::get("fixture"), 0);
        maps->addPair("mouse_small", DOZE::ImageMaps::get("fixture"), 1);
        for (const char* name : {"mouse_walk_body", "mouse_walk_tail"})
            DOZE::AnimationDefs::instance()->addAnimation(name);
        ElementEntityDefs::setTables({});
        fuzz::writeScratch("entityintersections.xml",
                           reinterpret_cast<const std::uint8_t*>(INTERSECTIONS),
                           std::char_traits<char>::length(INTERSECTIONS));
        return true;
    }();
    (void)done;
}

bool mayRunLong(const std::string& script)
{
    for (const char* word : {"while", "repeat", "for", "goto", "function"}) {
        if (script.find(word) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (mayRunLong(script))
        return 0;
    setUp();
    const std::string path =
        fuzz::writeScratch(EntityDefinitionLuaBuilder::SCRIPT_NAME, data, size);
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    defs->setIntersectionsPaths(fuzz::scratchFolder() + "entityintersections.xml",
                                fuzz::scratchFolder() + "entityintersections.bin");
    EntityDefinitionLuaBuilder::loadElementEntityDefs(defs, path);
    EntityDefinitionLuaBuilder::releaseCurrentObjects();
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
    return 0;
}

// Reads untrusted bytes as "imagemaps.xml", the catalogue of image maps and named cells, and
// looks up every map and cell it names.
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    DOZE::ImageMaps::setCataloguePath(fuzz::writeScratch("imagemaps.xml", data, size));
    DOZE::ImageMaps& maps = *DOZE::ImageMaps::instance();
    maps.setAllNeeded(true);
    maps.loadUnloadNeeded();
    maps.getTotalPixelsInMemory();
    for (const char* name : {"gui", "0null", "goo", "button", "a"}) {
        if (DOZE::ImageMap* map = maps[name]) {
            for (int cell = -1; cell < 4; ++cell)
                maps.getPairFromImageAndCell(map, cell);
            maps.getName(map);
        }
        if (maps.pairExists(name))
            maps.getPairName(maps.getPair(name));
    }
    // Gone before the input ends: libFuzzer then checks for leaks only when there are some.
    DOZE::ImageMaps::deleteInstance();
    return 0;
}

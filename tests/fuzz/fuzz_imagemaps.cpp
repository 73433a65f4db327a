// Reads untrusted bytes as "imagemaps.xml", the catalogue of image maps and named cells, and
// looks up every map and cell it names; a map's cells are read at their first use, so each
// found map's cells are asked for, and a named cell's index must be one of them.
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
            map->getCell(map->getNumCells() - 1);
            for (int cell = -1; cell < 4; ++cell)
                maps.getPairFromImageAndCell(map, cell);
            maps.getName(map);
        }
        if (maps.pairExists(name)) {
            const DOZE::ImageMapCellPair* pair = maps.getPair(name);
            maps.getPairName(pair);
            // The index registered with the name is one of the cells the map makes.
            if (pair->imageMap->getCell(pair->cell) == nullptr)
                std::abort();
        }
    }
    // Gone before the input ends: libFuzzer then checks for leaks only when there are some.
    DOZE::ImageMaps::deleteInstance();
    return 0;
}

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "worldtestelements.h"

namespace worldtest {

std::string scratchPath(const std::string& name)
{
    const char* const home = std::getenv("HOME");
    const std::string base = home ? home : "/tmp";
    const std::string folder = base + "/worldtest/";
    // The whole path: on a new build the test's home folder and its parent do not exist yet.
    std::filesystem::create_directories(folder);
    return folder + name;
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    // One read of the whole file: the fuzz targets compare saves after every input.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(in ? bytes.size() : 0);
    return bytes;
}

void installTestPictures()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    DOZE::ImageMaps::setCataloguePath(scratchPath("no-imagemaps.xml"));
    auto map = std::make_unique<DOZE::ImageMap>("worldtestmap");
    map->addCell(0, 0, 64, 32, 0, 0, 64, 32);
    map->addCell(0, 32, 16, 48, 0, 0, 16, 16);
    DOZE::ImageMap* const raw = map.get();
    DOZE::ImageMaps* const maps = DOZE::ImageMaps::instance();
    maps->addImageMap(std::move(map));
    maps->addPair("rock", raw, 0);
    maps->addPair("tree", raw, 1);
    DOZE::AnimationDefs::instance()->addAnimation("worldtest_swirl");
}

} // namespace worldtest

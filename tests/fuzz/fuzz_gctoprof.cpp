// Reads untrusted bytes as "gctoprof.bin", the map from game-service players to profiles,
// then checks that the pairs kept write, read and write again to the same bytes.
#include "dozepathnames.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "gamecenterprofilemapper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    GameCenterProfileMapper::deleteInstance();
    const std::string path = DOZE::Pathnames::instance()->getPreferences() + "gctoprof.bin";
    fuzz::writeFile(path, data, size);
    if (!GameCenterProfileMapper::instance()->writeBinary())
        return 0;
    const std::string written = contents(path);
    GameCenterProfileMapper::deleteInstance();
    if (!GameCenterProfileMapper::instance()->writeBinary() || contents(path) != written)
        std::abort();
    return 0;
}

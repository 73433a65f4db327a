#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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

} // namespace worldtest

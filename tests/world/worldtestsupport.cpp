#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "worldtestelements.h"

namespace worldtest {

std::string scratchPath(const std::string& name)
{
    const char* const home = std::getenv("HOME");
    const std::string base = home ? home : "/tmp";
    const std::string folder = base + "/worldtest/";
    mkdir(base.c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    return folder + name;
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

} // namespace worldtest

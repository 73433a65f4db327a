// Registers untrusted bytes as a resource archive through KResource::addArchive (zip is tried
// first, then tar) next to a folder of plain files, and opens through KResource every name
// the archive lists, with the game folder before it, with backslashes, and names of the
// folder, so that each lookup is routed between the archive and the file system.
#include "fuzzsupport.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int MAX_NAMES = 64;
constexpr int MAX_DEPTH = 6;

struct Listing {
    std::vector<std::pair<std::string, bool>> children;
};

bool collect(const char* name, bool isFolder, void* user)
{
    auto* listing = static_cast<Listing*>(user);
    if (listing->children.size() < MAX_NAMES)
        listing->children.emplace_back(name, isFolder);
    return true;
}

void readThrough(const std::string& path)
{
    KResourceStat stat;
    KResource::stat(path.c_str(), &stat);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (KResource::loadResource(path.c_str(), data, size))
        delete[] data;
    KResource file;
    if (file.open(path.c_str()) != K_RES_OK)
        return;
    unsigned char buffer[256];
    int position = 0;
    file.read(buffer, sizeof buffer);
    file.seek(K_RES_END, -2);
    file.tell(position);
    file.read(buffer, 4);
    file.seek(K_RES_CURRENT, -9);
    file.read(buffer, 3);
}

// Every file the archives list, under the names a caller may give.
void walk(const std::string& folder, int depth)
{
    Listing listing;
    KResource::enumerateFolderInArchives(folder.c_str(), collect, &listing);
    const std::string gameFolder = KMiscTools::getGameFolder() ? KMiscTools::getGameFolder() : "";
    for (const auto& child : listing.children) {
        const std::string path = folder.empty() ? child.first : folder + "/" + child.first;
        if (child.second) {
            if (depth < MAX_DEPTH)
                walk(path, depth + 1);
            continue;
        }
        readThrough(path);
        readThrough(gameFolder + "/" + path);
        std::string backslashed = path;
        for (char& c : backslashed)
            c = c == '/' ? '\\' : c;
        readThrough(backslashed);
    }
}

// Plain files beside the archive, one of them also a name that archives often hold.
const std::string& plainFolder()
{
    static const std::string folder = [] {
        const std::string made = fuzz::scratchFolder();
        const std::uint8_t text[] = "plain file";
        fuzz::writeScratch("plain.txt", text, sizeof text);
        fuzz::writeScratch("strings.xml", text, sizeof text);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = plainFolder();
    const std::string archive = fuzz::writeScratch("archive", data, size);
    KResource::initialize();
    KResource::addArchive(archive.c_str(), K_RES_ARCHIVE_QUIET);
    // The same archive twice: the first registered answers first.
    KResource::addArchive(archive.c_str(), K_RES_ARCHIVE_QUIET);
    walk("", 0);
    for (const char* name : {"plain.txt", "strings.xml", "missing.txt", ""})
        readThrough(folder + name);
    readThrough("strings.xml");
    KResource::cleanup();
    return 0;
}

// Opens untrusted bytes as a tar archive, or as a zip archive with FUZZ_ARCHIVE_ZIP, lists
// every folder and reads every file in three ways (stat, whole load, open with seeks and reads).
#include "fuzzsupport.h"

#ifdef FUZZ_ARCHIVE_ZIP
#include "KResourceZip.h"
using Archive = KResourceArchiveZip;
// The scratch file that the input is written to before the archive opens it.
const char* const ARCHIVE_NAME = "archive.zip";
#else
#include "KResourceTar.h"
using Archive = KResourceArchiveTar;
const char* const ARCHIVE_NAME = "archive.tar";
#endif

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bounds the recursion, so deeply nested folder listings stop after eight levels.
constexpr int MAX_DEPTH = 8;

struct Listing {
    std::vector<std::pair<std::string, bool>> children;
};

bool collect(const char* name, bool isFolder, void* user)
{
    // Entries are only recorded here; the archive is not touched inside the callback.
    static_cast<Listing*>(user)->children.emplace_back(name, isFolder);
    return true;
}

// The results are ignored: stat, a whole load (its buffer freed only on success), and then reads
// at the start, after a seek three bytes before the end, and after a seek to seven bytes before
// the beginning.
void readFile(Archive& archive, const std::string& name)
{
    KResourceStat stat;
    archive.statFile(name.c_str(), &stat);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (archive.loadFile(name.c_str(), data, size))
        delete[] data;
    std::unique_ptr<KResourceFile> file(archive.openFile(name.c_str()));
    if (!file)
        return;
    unsigned char buffer[512];
    int position = 0;
    file->read(buffer, sizeof buffer);
    file->seek(K_RES_END, -3);
    file->read(buffer, sizeof buffer);
    file->seek(K_RES_BEGIN, -7);
    file->tell(position);
    file->read(buffer, 5);
}

void walk(Archive& archive, const std::string& folder, int depth)
{
    Listing listing;
    // The whole listing is gathered before any child is read or entered, so no file access happens
    // during enumeration.
    archive.enumerateFolder(folder.c_str(), collect, &listing);
    for (const auto& child : listing.children) {
        // At the root, names stand alone; deeper paths are joined with "/".
        const std::string path = folder.empty() ? child.first : folder + "/" + child.first;
        if (!child.second)
            readFile(archive, path);
        else if (depth < MAX_DEPTH)
            walk(archive, path, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch(ARCHIVE_NAME, data, size);
    Archive archive;
    if (archive.openArchive(path.c_str(), 0, nullptr) == K_RES_OK) {
        walk(archive, "", 0);
        // Asking for a path that the input most likely lacks also covers the lookup's not-found
        // case.
        readFile(archive, "missing/file.txt");
    }
    return 0;
}

// The start-up every fuzzer shares: the engine's and the framework's log output is dropped,
// so that the fuzzers print only their own findings, and files go to a private folder.
#include "fuzzsupport.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Holds the scratch folder's path for the whole process; it stays empty until LLVMFuzzerInitialize
// fills it, so before that scratchFolder() gives "" and paths built from it are relative to the
// working folder.
std::string& folder()
{
    static std::string path;
    return path;
}

void removeFolder()
{
    std::error_code ignored;
    // Errors go into the ignored code instead of being thrown, so a folder that cannot be removed
    // does not end the run at exit with an uncaught exception.
    std::filesystem::remove_all(folder(), ignored);
}

} // namespace

namespace fuzz {

const std::string& scratchFolder()
{
    return folder();
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = folder() + name;
    writeFile(path, data, size);
    return path;
}

std::string writeMemoryFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    // One memfd per name, kept open for the process's life; the returned /proc/self/fd path opens
    // only while its descriptor stays open, so the map never closes them.
    static std::map<std::string, int> files;
    auto found = files.find(name);
    if (found == files.end()) {
        const int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
        if (fd < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        found = files.emplace(name, fd).first;
    }
    const int fd = found->second;
    // Truncating before the write matters: a shorter input would otherwise leave the tail of a
    // longer earlier input after its end.
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::perror("writeMemoryFile");
        std::abort();
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string reachFrom(const std::string& from, const std::string& path)
{
    return std::filesystem::path(path).lexically_relative(from).string();
}

bool seedsAskedAndWritten(void (*write)(const std::string& folder))
{
    // Read once; clearing it after the first yes makes every later call return false, so the seeds
    // are written by one call only and later inputs run normally.
    static bool asked = std::getenv("GOO_FUZZ_WRITE_SEEDS") != nullptr;
    if (!asked)
        return false;
    asked = false;
    write(std::getenv("GOO_FUZZ_WRITE_SEEDS"));
    return true;
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    // Inside GOO_FUZZ_SCRATCH (scripts/fuzz.sh points it into the build folder), else the
    // working folder.
    const char* parent = std::getenv("GOO_FUZZ_SCRATCH");
    // mkdtemp replaces the six X's in place, so the template is a writable string handed over
    // through data().
    std::string templ =
        std::filesystem::absolute(parent && *parent ? parent : ".").string() + "/goo_fuzz.XXXXXX";
    std::error_code ignored;
    // The parent is made first, so mkdtemp does not fail when GOO_FUZZ_SCRATCH names a folder that
    // does not exist yet.
    std::filesystem::create_directories(std::filesystem::path(templ).parent_path(), ignored);
    if (!mkdtemp(templ.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // The final slash lets callers append file names directly.
    folder() = templ + "/";
    setenv("HOME", templ.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder() + "share").c_str(), 1);
    // A dummy sound driver and an offscreen video driver let SDL start without any sound device or
    // display.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Registered only once the folder exists, so removeFolder never runs on an empty path.
    std::atexit(removeFolder);
    return 0;
}

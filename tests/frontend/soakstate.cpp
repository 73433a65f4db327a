/*
 * Reads what the soak samples: memory and thread count from /proc/self/status and the allocator,
 * then the screen on top, the loaded level, the held music, the texture pixels and the decoded
 * sound bytes. With the address sanitizer built in, the live heap and the heap profile come from
 * its interface, and resident memory is read after purging its allocator. Without it, the live
 * heap comes from glibc's mallinfo2 and no profile is written.
 */
#include "soakstate.h"

#include "KGraphicSDL.h"
#include "KSound.h"

#include "dozemanager.h"
#include "gamewindow.h"
#include "introloop.h"
#include "screenhandover.h"

#include <SDL.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__; either
// one turns on the same switch.
#define GOO_SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GOO_SOAK_SANITIZED 1
#endif
#ifdef GOO_SOAK_SANITIZED
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace soakstate {

namespace {

// A number of /proc/self/status ("VmRSS:", "Threads:"); 0 without it.
long statusField(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A status line reads like "VmRSS:   123456 kB". strtol skips the spaces after the field
        // and stops at the unit, and a field that is never found gives 0.
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
    return 0;
}

} // namespace

long residentKb()
{
#ifdef GOO_SOAK_SANITIZED
    __sanitizer_purge_allocator();
#endif
    return statusField("VmRSS:");
}

int threads() { return static_cast<int>(statusField("Threads:")); }

SoakMemory::Process process(double seconds)
{
    // Braced initialisers are evaluated left to right, so the live heap is read before residentKb
    // purges the sanitizer's allocator.
    return {seconds, liveHeapKb(), residentKb(), threads()};
}

long liveHeapKb()
{
#ifdef GOO_SOAK_SANITIZED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    // This is the bytes in use in the arenas plus those in blocks mapped on their own.
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

// The sanitizer prints the profile to standard error.
bool writeHeapProfile(const std::string& path, int sites)
{
#ifdef GOO_SOAK_SANITIZED
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    // Flushing first keeps earlier error output out of the profile. The saved descriptor puts
    // standard error back afterwards.
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    // 100 asks for the sites behind all of the live heap, at most sites of them.
    __sanitizer_print_memory_profile(100, sites);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    close(file);
    return true;
#else
    (void)path;
    (void)sites;
    return false;
#endif
}

SoakMemory::Sample current()
{
    SoakMemory::Sample sample;
    // The root's screens, topmost first; the overlays that never take the pointer left out.
    const std::vector<DOZE::Window*>& screens = DOZE::Manager::instance()->getRoot()->getChildren();
    // Children come topmost first, so the first visible one that takes the pointer is the screen
    // on top.
    const auto top = std::find_if(screens.begin(), screens.end(), [](const DOZE::Window* screen) {
        return screen->isVisible() && !screen->getNeverContains();
    });
    sample.state.screen = top != screens.end() ? (*top)->getName() : "no screen";
    sample.state.level = "no level";
    auto* game = dynamic_cast<GameWindow*>(ScreenHandOver::find("gamewindow"));
    if (game != nullptr && game->getLevel() != nullptr)
        sample.state.level = game->getMultiLevelFilename() + ", stage " + game->getLevelFilename();
    sample.state.musicHeld = IntroLoop::instance()->holdsSample();
    KGraphicSDL::forEachTexture([&sample](SDL_Texture* texture) {
        int width = 0, height = 0;
        // The product is taken in long long so large totals cannot overflow int. A texture whose
        // query fails adds nothing.
        if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0)
            sample.held.pixels += static_cast<long long>(width) * height;
    });
    sample.held.soundBytes = KSound::decodedSampleBytes();
    return sample;
}

} // namespace soakstate

// Reads untrusted bytes as the profiles file the way the game starts, checks what was kept
// and that the file written back reads whole.
#include "fuzzsettings.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "options.h"
#include "profiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    fuzz::installFixedScreen();
    // The first run reads the missing file, so that the path is known.
    static const std::string path = Profiles::instance()->getPathname();
    Profiles::deleteInstance();
    fuzz::writeFile(path, data, size);
    Profiles& profiles = *Profiles::instance();
    const auto& names = profiles.getProfileNames();
    if (names.size() > static_cast<std::size_t>(Profiles::MAX_PROFILES))
        std::abort();
    if (!names.empty() && !profiles.profileExists(profiles.getActiveProfile()))
        std::abort();
    if (profiles.writeXML())
        fuzz::requireWholeFile(path);
    return 0;
}

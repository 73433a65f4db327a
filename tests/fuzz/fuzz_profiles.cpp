// Reads untrusted bytes as the profiles file the way the game starts, checks that a profile
// is active when any is listed and that the file written back reads whole.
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
    // The file's list is taken as it stands (neither its count nor duplicates are checked);
    // one of its names is active.
    const auto& names = profiles.getProfileNames();
    if (!names.empty() && !profiles.profileExists(profiles.getActiveProfile()))
        std::abort();
    if (profiles.writeXML())
        fuzz::requireWholeFile(path);
    return 0;
}

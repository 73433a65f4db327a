// Reads untrusted bytes as "options.xml" the way the game starts (a damaged file is read
// again up to its fault), then checks that the file written back reads whole.
#include "displaymodes.h"
#include "dozepathnames.h"
#include "fuzzsettings.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "options.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    fuzz::installFixedScreen();
    Options::deleteInstance();
    DisplayModes::deleteInstance();
    fuzz::writeFile(DOZE::Pathnames::instance()->getPreferences() + "options.xml", data, size);
    Options* options = Options::instance();
    if (!DisplayModes::instance()->isValidResolution(options->getWidth(), options->getHeight(),
                                                     options->getUseDepth(), options->getWindowed()))
        std::abort();
    fuzz::requireWholeFile(options->getPathname());
    return 0;
}

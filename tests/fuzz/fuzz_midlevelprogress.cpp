// Reads untrusted bytes as a mid-level progress file (a damaged file is read again up to
// its fault), then checks that what was kept saves as a file that reads whole.
#include "dozepathnames.h"
#include "fuzzsettings.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "midlevelprogress.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    fuzz::installFixedScreen();
    const std::string path = fuzz::writeScratch("midlevel.xml", data, size);
    MidLevelProgress& progress = *MidLevelProgress::instance();
    progress.finish(); // drops the points of the run before
    progress.init("", "");
    progress.readXML(path, true);
    if (progress.writeXML("rewritten.xml"))
        fuzz::requireWholeFile(DOZE::Pathnames::instance()->getPreferences() + "rewritten.xml");
    return 0;
}

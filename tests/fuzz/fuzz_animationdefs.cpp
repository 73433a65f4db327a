// Reads untrusted bytes as animation definitions, "animationdefs.xml" or with
// FUZZ_ANIMATION_BINARY "animationdefs.bin", over the demo registry; writes the registry in
// both forms and reads them back.
#include "dozeanimationdefs.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    DOZE::AnimationDefs::deleteInstance();
    DOZE::AnimationDefs& defs = *DOZE::AnimationDefs::instance();
    const std::string input = fuzz::writeScratch("input", data, size);
    defs.setPaths(input, input);
#ifdef FUZZ_ANIMATION_BINARY
    defs.readBinary();
#else
    defs.readXML();
#endif
    defs.setPaths(fuzz::scratchFolder() + "out.xml", fuzz::scratchFolder() + "out.bin");
    if (defs.writeXML())
        defs.readXML();
    if (defs.writeBinary())
        defs.readBinary();
    return 0;
}

// Reads untrusted bytes as animation definitions, "animationdefs.xml" or with
// FUZZ_ANIMATION_BINARY "animationdefs.bin", into an empty registry over the demo image maps;
// writes the registry in the other form and reads it back.
#include "dozeanimationdefs.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool emptyRegistry = [] {
        fuzz::quietDebugFile();
        const std::string none = fuzz::scratchFolder() + "none";
        DOZE::AnimationDefs::setDataPaths(none, none);
        return true;
    }();
    (void)emptyRegistry;
    DOZE::AnimationDefs& defs = *DOZE::AnimationDefs::instance();
    const std::string input = fuzz::writeScratch("input", data, size);
    defs.setPaths(input, input);
#ifdef FUZZ_ANIMATION_BINARY
    defs.readBinary();
#else
    defs.readXML();
#endif
    // Written in the other form and read back: each writer is fuzzed by one of the two
    // targets, with one file replaced per input.
    defs.setPaths(fuzz::scratchFolder() + "out.xml", fuzz::scratchFolder() + "out.bin");
#ifdef FUZZ_ANIMATION_BINARY
    if (defs.writeXML())
        defs.readXML();
#else
    if (defs.writeBinary())
        defs.readBinary();
#endif
    // Gone before the input ends, so that libFuzzer sees no memory kept and checks for
    // leaks only when there are some.
    DOZE::AnimationDefs::deleteInstance();
    return 0;
}

// Reads untrusted bytes as a binary spline path (the first byte picks the version, the rest
// is the file), then samples the resampled path.
#include "dozebinaryfile.h"
#include "dozepath.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    if (size < 1)
        return 0;
    const std::string path = fuzz::writeScratch("path.bin", data + 1, size - 1);
    DOZE::BinaryFile file;
    if (!file.openReadFile(path))
        return 0;
    DOZE::Path spline;
    spline.readBinary(file, data[0]);
    for (double fraction : {-0.5, 0.0, 0.25, 0.5, 0.999, 1.0, 2.0}) {
        spline.getPos(fraction);
        spline.getPosApprox(fraction);
        spline.getDirectionAtPos(fraction);
    }
    spline.findClosestPosOnPath(DOZE::Vector2d(10.0, -4.0), data[0] & 1);
    spline.getLength();
    return 0;
}

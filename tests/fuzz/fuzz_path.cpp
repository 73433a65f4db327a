// Reads untrusted bytes as a binary spline path (the first byte picks the version, the rest
// is the file), then samples the resampled path. Paths longer than a level's, or of points
// not finite, are skipped: resampling them takes long by design (up to the reader's cap of
// 200000 samples).
#include "dozebinaryfile.h"
#include "dozepath.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Units of path, about 3 per sample: more than a path once round the largest level's edges.
constexpr double MAX_LENGTH = 10000.0;
constexpr std::size_t POINT_BYTES = 6 * sizeof(double);

// An upper bound of the length: from point to point through both control points.
bool tooLong(const std::uint8_t* file, std::size_t size)
{
    double length = 0.0;
    double lastX = 0.0, lastY = 0.0;
    for (std::size_t at = sizeof(std::int32_t); at + POINT_BYTES <= size; at += POINT_BYTES) {
        double v[6];
        std::memcpy(v, file + at, sizeof v);
        if (at > sizeof(std::int32_t))
            length += std::hypot(v[0] - lastX, v[1] - lastY);
        length += std::hypot(v[2], v[3]) + std::hypot(v[4], v[5]);
        lastX = v[0];
        lastY = v[1];
    }
    // Not finite: the resampler runs to its caps, hundreds of milliseconds (the path tests
    // cover those).
    return !std::isfinite(length) || length > MAX_LENGTH;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    if (size < 1 || tooLong(data + 1, size - 1))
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

// The decode of a downloaded picture that holds many scans against an ordinary one of the same
// size, through KImage as the advertisement's picture is decoded: a 2048 x 2048 grey
// progressive JPEG of a first scan and 999 AC refinement scans (27 KB, within the bound on
// scans; each scan a pass over every block) against one of a first scan and 9. Prints the
// ratio of the medians of their processor times (many scans / ten scans). Fails when the
// ten-scan picture does not decode to mid-grey, or when the ratio passes 1: a picture of
// many scans must cost no more than an ordinary one. The smoke run, a test of the suite,
// fails past 3.6: halfway between the decoder without its bound on passes (7.2) and with it
// (0.0006). Argument: the number of runs of each.
#include "KImage.h"

#include "benchsupport.h"
#include "progressivejpeg.h"
#include "threadcpuclock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr unsigned SIDE = 2048;
constexpr int DEFAULT_RUNS = 9;
constexpr double GOAL = 1.0;
constexpr double SMOKE_BOUND = 3.6;
constexpr std::uint32_t MID_GREY = 0xFF808080u;

struct Decode {
    double seconds;
    bool decoded;
    bool midGrey;
};

Decode decode(const std::string& jpeg)
{
    KImage image;
    const auto start = ThreadCpuClock::now();
    const bool decoded =
        image.decodeImage(K_IMAGE_FORMAT_JPEG, reinterpret_cast<const unsigned char*>(jpeg.data()),
                          static_cast<unsigned long>(jpeg.size()));
    const double seconds = std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    const std::uint32_t* pixels = image.getPixels();
    const bool midGrey = decoded && image.getImageWidth() == SIDE &&
                         image.getImageHeight() == SIDE &&
                         std::all_of(pixels, pixels + std::size_t{SIDE} * SIDE,
                                     [](std::uint32_t pixel) { return pixel == MID_GREY; });
    return {seconds, decoded, midGrey};
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : benchsupport::runs(DEFAULT_RUNS);
    const std::string manyScans = progressiveJpeg(SIDE, 999, RepeatedScan::AC_REFINEMENT);
    const std::string tenScans = progressiveJpeg(SIDE, 9, RepeatedScan::AC_REFINEMENT);
    std::vector<double> many;
    std::vector<double> ten;
    bool manyDecoded = false;
    for (int i = 0; i < runs; ++i) {
        const Decode ordinary = decode(tenScans);
        if (!ordinary.midGrey) {
            std::fprintf(stderr, "the ten-scan picture did not decode to mid-grey\n");
            return 1;
        }
        ten.push_back(ordinary.seconds);
        const Decode bomb = decode(manyScans);
        manyDecoded = bomb.decoded;
        many.push_back(bomb.seconds);
    }
    const double ratio = benchsupport::median(many) / benchsupport::median(ten);
    std::printf("1,000 scans / 10 scans, 2048 x 2048 JPEG: %.4f (medians of %d runs: %.6f s, %s, "
                "against %.6f s)\n",
                ratio, runs, benchsupport::median(many), manyDecoded ? "decoded" : "refused",
                benchsupport::median(ten));
    const double bound = benchsupport::smokeRun() ? SMOKE_BOUND : GOAL;
    if (ratio > bound) {
        std::fprintf(stderr,
                     "the picture of many scans costs more than %.1f times the ordinary one\n",
                     bound);
        return 1;
    }
    return 0;
}

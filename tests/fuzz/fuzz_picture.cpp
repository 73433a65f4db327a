// Loads untrusted bytes as the game loads its pictures: KGraphicSDL::loadPicture, or with
// FUZZ_PICTURE_MASK loadPictureWithMask (the first byte splits the rest into picture and
// mask), on an offscreen window. stb_image is compiled into the target (fuzz_stb_image.cpp),
// so the decoder is instrumented too. Pictures over 512 x 512 pixels are skipped: their size
// alone would slow the fuzzer down to a crawl.
//
// With GOO_FUZZ_WRITE_SEEDS=<folder> the first input writes small seeds there instead
// (PNG, JPEG, BMP, TGA and PNM pictures, combined with masks for the mask target):
//   GOO_FUZZ_WRITE_SEEDS=<folder> fuzz_picture -runs=1
#include "fuzzsupport.h"
#include "KFormatChecks.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KWindow.h"

#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long MAX_PIXELS = 512L * 512;
constexpr int SEED_SIDE = 6;

using Bytes = std::vector<std::uint8_t>;

void setUp()
{
    static const bool done = [] {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            std::abort();
        KWindow* window = KPTK::createKWindow(K_SDL);
        if (!window->createGameWindow(64, 64, 32, true, "fuzz"))
            std::abort();
        return true;
    }();
    (void)done;
}

bool smallEnough(const std::uint8_t* data, std::size_t size)
{
    // Reading the size of a JPEG reads its Huffman tables, of a PNM its numbers: files the
    // loader refuses stay out of stb_image here too.
    if (!KFormatChecks::jpegHuffmanTablesDecodable(data, size) || !KFormatChecks::pnmReadable(data, size))
        return true;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels))
        return true;
    return static_cast<long>(width) * height <= MAX_PIXELS;
}

// --- Seeds ---

void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

// A small picture with a gradient, in the format of that extension.
Bytes seedPicture(const std::string& extension, int channels)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < SEED_SIDE * SEED_SIDE * channels; ++i)
        pixels.push_back(static_cast<unsigned char>(i * 37));
    Bytes out;
    if (extension == "png")
        stbi_write_png_to_func(appendBytes, &out, SEED_SIDE, SEED_SIDE, channels, pixels.data(),
                               SEED_SIDE * channels);
    else if (extension == "jpg")
        stbi_write_jpg_to_func(appendBytes, &out, SEED_SIDE, SEED_SIDE, channels, pixels.data(),
                               60);
    else if (extension == "bmp")
        stbi_write_bmp_to_func(appendBytes, &out, SEED_SIDE, SEED_SIDE, channels, pixels.data());
    else if (extension == "tga")
        stbi_write_tga_to_func(appendBytes, &out, SEED_SIDE, SEED_SIDE, channels, pixels.data());
    else {
        const std::string header =
            "P6\n" + std::to_string(SEED_SIDE) + " " + std::to_string(SEED_SIDE) + "\n255\n";
        out.assign(header.begin(), header.end());
        out.insert(out.end(), pixels.begin(), pixels.end());
    }
    return out;
}

void writeSeeds(const std::string& folder)
{
    struct Seed {
        const char* extension;
        int channels;
    };
    const Seed seeds[] = {{"png", 3}, {"png", 4}, {"png", 1}, {"jpg", 3}, {"jpg", 1},
                          {"bmp", 3}, {"bmp", 4}, {"tga", 4}, {"tga", 3}, {"pnm", 3}};
    for (const Seed& seed : seeds) {
        Bytes bytes = seedPicture(seed.extension, seed.channels);
        const std::string name = folder + "/" + seed.extension + std::to_string(seed.channels);
#ifdef FUZZ_PICTURE_MASK
        // Split byte, picture, then a grey or RGBA mask of the same size.
        const Bytes mask =
            seedPicture(seed.channels == 3 ? "png" : "jpg", seed.channels == 3 ? 1 : 3);
        const double split = static_cast<double>(bytes.size()) / (bytes.size() + mask.size());
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>(split * 255.0 + 0.5));
        bytes.insert(bytes.end(), mask.begin(), mask.end());
#endif
        fuzz::writeFile(name, bytes.data(), bytes.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (fuzz::seedsAskedAndWritten(writeSeeds))
        return 0;
    setUp();
    const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
#ifdef FUZZ_PICTURE_MASK
    if (size < 1)
        return 0;
    const std::size_t rest = size - 1;
    const std::size_t split = rest * data[0] / 255;
    const std::uint8_t* pictureBytes = data + 1;
    const std::uint8_t* maskBytes = pictureBytes + split;
    if (!smallEnough(pictureBytes, split) || !smallEnough(maskBytes, rest - split))
        return 0;
    const std::string picturePath = fuzz::writeScratch("picture", pictureBytes, split);
    const std::string maskPath = fuzz::writeScratch("mask", maskBytes, rest - split);
    if (picture->loadPictureWithMask(picturePath.c_str(), maskPath.c_str()))
        picture->getWidth();
#else
    if (!smallEnough(data, size))
        return 0;
    const std::string path = fuzz::writeScratch("picture", data, size);
    if (picture->loadPicture(path.c_str()))
        picture->getWidth();
#endif
    return 0;
}

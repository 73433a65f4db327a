/*
 * Decodes a picture on a worker thread that the constructor starts. run decodes into image,
 * records the decoded size and lets fit scale it down, then sets done with release ordering, so
 * that isDone's acquire load sees the image and sizes. The decoder polls the cancelled flag it was
 * handed; the destructor raises that flag before joining. takeImage joins first and then unhooks
 * the flag from the image, since the flag dies with this object.
 */
#include "picturedecoding.h"

#include "KImage.h"

#include "debugfile.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

PictureDecoding::PictureDecoding(long format, std::unique_ptr<unsigned char[]> bytes,
                                 std::size_t size, std::uint32_t fitWidth, std::uint32_t fitHeight)
    : format(format), bytes(std::move(bytes)), size(size), fitWidth(fitWidth), fitHeight(fitHeight),
      image(std::make_unique<KImage>())
{
    image->setDecodeCancel(&cancelled);
    try {
        thread = std::thread(&PictureDecoding::run, this);
    } catch (const std::system_error& error) {
        DebugFile::instance()->writeFormat("Picture not decoded: no thread (%s)", error.what());
        image.reset();
        done.store(true, std::memory_order_release);
    }
}

PictureDecoding::~PictureDecoding()
{
    cancelled.store(true, std::memory_order_relaxed);
    if (thread.joinable())
        thread.join();
}

void PictureDecoding::run()
{
    if (image->decodeImage(format, bytes.get(), static_cast<unsigned long>(size))) {
        decodedWidth = image->getImageWidth();
        decodedHeight = image->getImageHeight();
        fit();
    } else {
        image.reset();
    }
    done.store(true, std::memory_order_release);
}

void PictureDecoding::fit()
{
    if (fitWidth == 0 || fitHeight == 0 || decodedWidth == 0 || decodedHeight == 0 ||
        !image->getPixels())
        return;
    // The smaller of the two factors keeps the aspect. For example, 1600x900 fitted to 800x600
    // gives factors 0.5 and 0.667, so 0.5 applies and the result is 800x450.
    const double factor = std::min(static_cast<double>(fitWidth) / decodedWidth,
                                   static_cast<double>(fitHeight) / decodedHeight);
    // A picture that already fits is never enlarged.
    if (factor >= 1.0)
        return;
    const auto side = [factor](std::uint32_t length) {
        // The max with 1 keeps a side from rounding to 0: 1000x2 at factor 0.1 gives 100x1, not
        // 100x0.
        return static_cast<std::uint32_t>(std::max(1L, std::lround(length * factor)));
    };
    const std::uint32_t width = side(decodedWidth);
    const std::uint32_t height = side(decodedHeight);
    auto* scaled = new std::uint32_t[static_cast<std::size_t>(width) * height];
    // Bytes R, G, B, A in memory; colour is averaged in linear light, weighted by alpha.
    if (!stbir_resize_uint8_srgb(reinterpret_cast<const unsigned char*>(image->getPixels()),
                                 static_cast<int>(decodedWidth), static_cast<int>(decodedHeight), 0,
                                 reinterpret_cast<unsigned char*>(scaled), static_cast<int>(width),
                                 static_cast<int>(height), 0, 4, 3, 0)) {
        // When the resize fails, the full-size picture is kept as decoded.
        delete[] scaled;
        return;
    }
    image->freeImage();
    image->setPixels(width, height, image->hasAlphaChannel(), scaled);
}

void PictureDecoding::wait()
{
    if (thread.joinable())
        thread.join();
}

std::unique_ptr<KImage> PictureDecoding::takeImage()
{
    wait();
    if (image)
        image->setDecodeCancel(nullptr);
    return std::move(image);
}

#pragma once

#include "KImage.h"

// GIF: decodes the first image onto the logical screen, opaque; encoding fails.
class KImageHandlerGif : public KImageHandler {
public:
    // The canvas (logical screen, enlarged to hold the image) is refused beyond this many
    // pixels, before anything is allocated: a few bytes can declare a screen that takes
    // long to fill, and the game's GIFs are small.
    static constexpr uint64_t kMaxCanvasPixels = uint64_t(1) << 22;
    static constexpr uint32_t kMaxCanvasSide = 4096;
    static bool isAcceptableCanvas(uint64_t width, uint64_t height);

    bool decode(const unsigned char* data, unsigned long size, KImage* image) override;
    bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) override;
};

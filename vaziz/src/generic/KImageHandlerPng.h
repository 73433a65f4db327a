#ifndef KIMAGEHANDLERPNG_H
#define KIMAGEHANDLERPNG_H

#include "KImage.h"

// PNG through libpng: 8-bit RGB or RGBA after expansion (palettes, low depths, grey,
// transparency chunks); encodes RGB, or RGBA when the image has alpha.
class KImageHandlerPng : public KImageHandler {
public:
    bool decode(const unsigned char* data, unsigned long size, KImage* image) override;
    bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) override;
};

#endif

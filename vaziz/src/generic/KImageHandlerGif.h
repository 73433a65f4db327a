#pragma once

#include "KImage.h"

// GIF: decodes the first image onto the logical screen, opaque; encoding fails.
class KImageHandlerGif : public KImageHandler {
public:
    bool decode(const unsigned char* data, unsigned long size, KImage* image) override;
    bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) override;
};

#ifndef KIMAGEHANDLERTGA_H
#define KIMAGEHANDLERTGA_H

#include "KImage.h"

// Truevision TGA: colour-mapped (24-bit map), 15/16/24/32-bit, raw or run-length; encodes
// uncompressed 24 or 32 bits.
class KImageHandlerTga : public KImageHandler {
public:
    bool decode(const unsigned char* data, unsigned long size, KImage* image) override;
    bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) override;
};

#endif

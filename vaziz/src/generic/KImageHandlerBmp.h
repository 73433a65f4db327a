#ifndef KIMAGEHANDLERBMP_H
#define KIMAGEHANDLERBMP_H

#include "KImage.h"

// Windows bitmaps: encoding only (24-bit, or 32-bit with alpha); decoding fails.
class KImageHandlerBmp : public KImageHandler {
public:
    bool decode(const unsigned char* data, unsigned long size, KImage* image) override;
    bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) override;
};

#endif

#ifndef KIMAGEHANDLERJPG_H
#define KIMAGEHANDLERJPG_H

#include "KImage.h"

// JPEG through libjpeg; decodes greyscale and colour, encodes RGB at the given quality.
class KImageHandlerJpg : public KImageHandler {
public:
    bool decode(const unsigned char* data, unsigned long size, KImage* image) override;
    bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) override;
};

#endif

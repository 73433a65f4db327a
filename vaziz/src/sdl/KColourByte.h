#ifndef KCOLOURBYTE_H
#define KCOLOURBYTE_H

#include <cstdint>

// A 0..1 colour component as a byte: 255 at 1 or more, 0 at 0 or less, else × 255.999
// truncated.
inline uint8_t colourByte(float component)
{
    if (component >= 1.0f)
        return 255;
    if (component <= 0.0f)
        return 0;
    return static_cast<uint8_t>(component * 255.999f);
}

#endif

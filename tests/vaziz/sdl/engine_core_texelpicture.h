#ifndef ENGINE_CORE_TEXELPICTURE_H
#define ENGINE_CORE_TEXELPICTURE_H

#include <SDL.h>

#include <algorithm>
#include <vector>

// A picture whose texels carry their own position in their colour: red and green count the
// column and the row (again from 0 every TEXELS_ACROSS columns and TEXELS_DOWN rows), blue
// tells the picture from a black background. Opaque.
constexpr int TEXELS_ACROSS = 40;
constexpr int TEXELS_DOWN = 30;
constexpr int RED_STEP = 6;
constexpr int GREEN_STEP = 8;
constexpr int PICTURE_BLUE = 128;

inline std::vector<unsigned int> positionPicture(int across = TEXELS_ACROSS, int down = TEXELS_DOWN)
{
    std::vector<unsigned int> texels(size_t(across) * down);
    for (int v = 0; v < down; ++v) {
        for (int u = 0; u < across; ++u) {
            texels[size_t(v) * across + u] = 0xff000000u | PICTURE_BLUE << 16 |
                                             unsigned(v % TEXELS_DOWN * GREEN_STEP) << 8 |
                                             unsigned(u % TEXELS_ACROSS * RED_STEP);
        }
    }
    return texels;
}

// Whether some texel of the picture of across x down has the colour of the bytes red, green,
// blue.
inline bool isTexelColour(const Uint8* rgb, int across, int down)
{
    return rgb[2] == PICTURE_BLUE && rgb[0] % RED_STEP == 0 &&
           rgb[0] / RED_STEP < std::min(across, TEXELS_ACROSS) && rgb[1] % GREEN_STEP == 0 &&
           rgb[1] / GREEN_STEP < std::min(down, TEXELS_DOWN);
}

#endif

#ifndef PALETTE_H
#define PALETTE_H

#include "canvas.h"

// The demo data's colours: cool greys for the goo and the frames, one warm accent.
namespace palette {
constexpr Rgba INK{34, 38, 46, 255};
constexpr Rgba SLATE{72, 82, 98, 255};
constexpr Rgba STEEL{128, 140, 156, 255};
constexpr Rgba MIST{196, 204, 214, 255};
constexpr Rgba PAPER{238, 241, 245, 255};
constexpr Rgba GOO{150, 156, 160, 255};
constexpr Rgba ACCENT{240, 150, 60, 255};
constexpr Rgba LEAF{96, 170, 110, 255};
constexpr Rgba SKY{110, 170, 220, 255};
constexpr Rgba BERRY{200, 80, 110, 255};
constexpr Rgba CLEAR{0, 0, 0, 0};
} // namespace palette

#endif

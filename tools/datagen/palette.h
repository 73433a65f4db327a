#pragma once

#include "canvas.h"

// The demo data's colours: cool greys for the goo and the frames, one warm accent.
namespace palette {
constexpr Rgba kInk{34, 38, 46, 255};
constexpr Rgba kSlate{72, 82, 98, 255};
constexpr Rgba kSteel{128, 140, 156, 255};
constexpr Rgba kMist{196, 204, 214, 255};
constexpr Rgba kPaper{238, 241, 245, 255};
constexpr Rgba kGoo{150, 156, 160, 255};
constexpr Rgba kAccent{240, 150, 60, 255};
constexpr Rgba kLeaf{96, 170, 110, 255};
constexpr Rgba kSky{110, 170, 220, 255};
constexpr Rgba kBerry{200, 80, 110, 255};
constexpr Rgba kClear{0, 0, 0, 0};
} // namespace palette

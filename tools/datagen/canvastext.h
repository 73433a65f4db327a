#ifndef CANVASTEXT_H
#define CANVASTEXT_H

#include "canvas.h"

#include <string>

// Plain block letters for the generated pictures: stb's small built-in font, each of its
// pixels drawn as a square of scale x scale pixels. Deterministic, and readable from a
// scale of 1 (about 7 pixels high for capitals).
namespace canvastext {

// Draws text with the top left of its first letter at (x, y).
void draw(Canvas& canvas, int x, int y, const std::string& text, Rgba colour, int scale = 1);
// Draws text centred on (cx, cy), with a shadow one scale unit down and right when shadow
// is not fully transparent.
void drawCentred(Canvas& canvas, int cx, int cy, const std::string& text, Rgba colour, int scale,
                 Rgba shadow = Rgba{0, 0, 0, 0});
int width(const std::string& text, int scale = 1);
int height(const std::string& text, int scale = 1);
// The largest scale, at most maxScale and at least 1, at which text fits within width.
int scaleToFit(const std::string& text, int width, int maxScale);

} // namespace canvastext

#endif

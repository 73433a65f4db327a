/*
 * Draws a text through the caller's drawAt: eight shifted copies in the outline colour when the
 * outline is on, then one unmoved copy.
 */
#include "dozetextoutline.h"

#include "dozefont.h"

namespace DOZE {

namespace {

// The eight neighbouring offsets of a pixel.
constexpr int AROUND[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

} // namespace

void TextOutline::draw(Font& font, const Colour& textColour, double opacity,
                       const std::function<void(int dx, int dy)>& drawAt) const
{
    if (on) {
        font.setColour(colour.r, colour.g, colour.b, colour.a * opacity);
        for (const auto& offset : AROUND)
            drawAt(offset[0], offset[1]);
    }
    // Set last, so the unmoved copy in the text's own colour covers the outline copies.
    font.setColour(textColour.r, textColour.g, textColour.b, textColour.a * opacity);
    drawAt(0, 0);
}

} // namespace DOZE

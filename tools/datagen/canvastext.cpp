/*
 * Renders text with stb_easy_font, which emits axis-aligned quads in font units; draw scales each
 * quad into a filled rectangle on the canvas. width, height and scaleToFit measure with the same
 * font, so drawCentred and other callers can place text before drawing it.
 */
#include "canvastext.h"

#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace canvastext {

namespace {

// Each quad of the font is four vertices of 16 bytes; a letter takes at most this many.
constexpr int VERTEX_BYTES = 16;
constexpr int MAX_QUADS_PER_LETTER = 300;
constexpr int LINE_GAP = 5;

} // namespace

void draw(Canvas& canvas, int x, int y, const std::string& text, Rgba colour, int scale)
{
    // Room for MAX_QUADS_PER_LETTER quads of four vertices for every character of the text.
    std::vector<char> buffer(text.size() * MAX_QUADS_PER_LETTER * VERTEX_BYTES);
    // The font functions take a non-const char*, hence the copies of text here and below.
    std::string copy = text;
    // Only vertex positions are read below, so the colour written into the vertices has no effect.
    unsigned char unused[4] = {0, 0, 0, 255};
    const int quads = stb_easy_font_print(0.0f, 0.0f, copy.data(), unused, buffer.data(),
                                          static_cast<int>(buffer.size()));
    for (int q = 0; q < quads; ++q) {
        // The first and third vertices of a quad are opposite corners, so their difference gives
        // the quad's width and height in font units, which are then multiplied by scale.
        const float* first = reinterpret_cast<const float*>(buffer.data() + q * 4 * VERTEX_BYTES);
        const float* third =
            reinterpret_cast<const float*>(buffer.data() + (q * 4 + 2) * VERTEX_BYTES);
        canvas.fillRect(x + static_cast<int>(first[0]) * scale,
                        y + static_cast<int>(first[1]) * scale,
                        static_cast<int>(third[0] - first[0]) * scale,
                        static_cast<int>(third[1] - first[1]) * scale, colour);
    }
}

void drawCentred(Canvas& canvas, int cx, int cy, const std::string& text, Rgba colour, int scale,
                 Rgba shadow)
{
    const int x = cx - width(text, scale) / 2;
    const int y = cy - height(text, scale) / 2;
    if (shadow.a != 0)
        draw(canvas, x + scale, y + scale, text, shadow, scale);
    draw(canvas, x, y, text, colour, scale);
}

int width(const std::string& text, int scale)
{
    std::string copy = text;
    return stb_easy_font_width(copy.data()) * scale;
}

int height(const std::string& text, int scale)
{
    std::string copy = text;
    // The font counts a line as 12 units, of which capitals fill the first 7.
    return (stb_easy_font_height(copy.data()) - LINE_GAP) * scale;
}

int scaleToFit(const std::string& text, int fitWidth, int maxScale)
{
    int scale = maxScale;
    // Returns 1 even when the text is still wider than fitWidth at that scale.
    while (scale > 1 && width(text, scale) > fitWidth)
        --scale;
    return scale;
}

} // namespace canvastext

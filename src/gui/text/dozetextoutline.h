#ifndef DOZE_TEXTOUTLINE_H
#define DOZE_TEXTOUTLINE_H

#include <functional>

#include "dozecolour.h"

namespace DOZE {

class Font;

// An outline one pixel wide all round a text's glyphs, in a colour of its own, so that the
// text reads on whatever lies under it: the text is drawn in the outline colour at the eight
// neighbouring offsets, then in its own colour over them. Off by default.
class TextOutline {
public:
    TextOutline() = default;
    explicit TextOutline(const Colour& colour) : on(true), colour(colour) {}

    bool isOn() const { return on; }
    const Colour& getColour() const { return colour; }

    // Draws a text through drawAt(dx, dy), which draws it in the font's colour moved by
    // (dx, dy): all round in the outline colour when on, then in textColour; each alpha is
    // multiplied by opacity.
    void draw(Font& font, const Colour& textColour, double opacity,
              const std::function<void(int dx, int dy)>& drawAt) const;

private:
    bool on = false;
    Colour colour{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace DOZE

#endif

#ifndef DOZE_TOOLTIP_H
#define DOZE_TOOLTIP_H

#include <string>

namespace DOZE {

class Font;

// The one boxed hint text near the mouse, owned by the manager. Its show flag lasts one
// frame: update clears it, a hovered window's tooltip sets it during the window update,
// and draw (after the window tree) draws the box. A text wider than the screen is wrapped, its
// words broken where one alone is, so that the box stays on the screen.
class Tooltip {
public:
    static constexpr int SCREEN_MARGIN = 5;
    static constexpr int BELOW_POINTER = 35;
    static constexpr int ABOVE_POINTER = 6;
    static constexpr int TOOLTIP_FONT = 3;

    Tooltip();
    virtual ~Tooltip() = default;
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // Shows the text this frame near (x, y), screen pixels.
    virtual void setShow(int x, int y, std::string newText);
    // Sizes the box for the text and places it below the pointer (above it where the screen
    // ends below), kept on the screen.
    virtual void setDesiredPos(int x, int y);
    virtual void update() { show = false; }
    virtual void draw();

    bool isShowing() const { return show; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const std::string& getText() const { return text; }
    // Whether the text wraps; getLines has line feeds where its words are broken.
    bool isWrapped() const { return wrapped; }
    const std::string& getLines() const { return lines; }

private:
    // The font's multiline alignment code that centres each line.
    static constexpr int CENTRED_LINES = 2;

    bool show = false;
    int x = 0, y = 0;
    std::string text = "None";
    int paddingX = 3, paddingY = 1;
    int width = 0, height = 0;
    std::string lines = text;
    bool wrapped = false;
    int wrapWidth = 0;
    Font* font;
};

} // namespace DOZE

#endif

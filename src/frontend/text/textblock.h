#ifndef TEXTBLOCK_H
#define TEXTBLOCK_H

#include <string>

namespace DOZE {
class Font;
}

// A text word-wrapped to a box of fixed width and aligned in it, drawn by its owner. The
// text is measured with the font's own line height and drawn with 2 pixels more between
// lines; the box does not clip. Set a font and a width before the first draw.
class TextBlock {
public:
    enum HAlign { LEFT = 0, CENTRED = 1, RIGHT = 2, JUSTIFIED = 3 };
    enum VAlign { TOP = 0, MIDDLE = 1, BOTTOM = 2 };
    static constexpr float EXTRA_LINE_SPACING = 2.0f;

    TextBlock() = default;

    void setText(const std::string& newText);
    // Not owned.
    void setFont(DOZE::Font* newFont);
    // Other values draw left-aligned.
    void setHAlign(int align);
    // Other values keep the offset the block has.
    void setVAlign(int align);
    void setColor(float r, float g, float b, float a);
    void setOpacity(float value) { opacity = value; }
    void setWidth(int pixels) { width = pixels; }
    void setHeight(int pixels) { height = pixels; }

    // The wrapped text's height from the last measurement; 0 before the first.
    int getTextHeight() const { return textHeight; }
    int getVerticalOffset() const { return verticalOffset; }
    // Measures the text and works out the vertical offset, when something asked for it.
    void recalc();
    // The box's top-left corner at (x, y), screen pixels.
    void draw(int x, int y);

    static int textBlockHAlignToFontStyle(int align);

private:
    int verticalOffset = 0;
    std::string text;
    DOZE::Font* font = nullptr;
    int hAlign = LEFT;
    int vAlign = TOP;
    float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float opacity = 1.0f;
    int width = -1;
    int height = -1;
    int textHeight = 0;
    bool needsRecalc = true;
};

#endif

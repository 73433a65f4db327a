#ifndef DOZE_TEXTBOX_H
#define DOZE_TEXTBOX_H

#include <array>
#include <string>

#include "dozecolour.h"
#include "dozescrollable.h"

namespace DOZE {

class Font;

// Word-wrapped text inside a scrollable area: the text wraps between the window's left and
// right edges and is drawn from the window's top; its wrapped height is the content
// height, so a text taller than the box gets a scroll bar, wraps beside it and is drawn
// scrolled and cut to the view. Scrolling snaps to whole lines. A
// word wider than the box (a long name) is broken over lines of the box's width, over a
// given number of lines at most, the last shortened.
class TextBox : public Scrollable {
public:
    // Horizontal alignment: 4 centres each line, 1 aligns it right, anything else left.
    // Vertical alignment: 4 centres the block, anything else puts it at the top.
    enum { ALIGN_RIGHT_TEXT = 1, ALIGN_CENTRE_TEXT = 4 };
    // Pixels a dialog fitted to its text keeps from the screen's top and bottom edges.
    static constexpr int SCREEN_MARGIN = 16;

    // The pixels left for a text box in a dialog as tall as the screen less SCREEN_MARGIN
    // above and below, when the rest of the dialog takes around pixels of its height.
    static int screenRoom(int around);

    TextBox(int halign, int valign);
    ~TextBox() override;

    void updateSelf() override;
    void setFont(Font* newFont) override;
    void setFont(int fontNumber) override;
    void draw() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageCallback(DEvent& e) override;
    void setContentX(int x) override;
    // Scrolls to the nearest whole line.
    void setContentY(int y) override;

    void setText(const std::string& newText);
    const std::string& getText() const { return text; }
    bool getTextChanged() const { return textChanged; }
    void setTextAlign(int halign, int valign);
    // Extra pixels between lines.
    void setVerticalSpacing(int pixels);
    void setKerning(float newKerning);
    void setTextColour(float r, float g, float b, float a);
    const Colour& getTextColour() const { return textColour; }
    void setTextShadow(bool on, int x, int y, float r, float g, float b, float a);
    // The line height: the font's pixel height plus the vertical spacing.
    int getFontHeight() const;
    // The lines a word wider than the box takes at most (0, as made: as many as it needs).
    void setMaxLinesOfAWord(int lines) { maxLinesOfAWord = lines; }
    // The content height becomes the wrapped text's height.
    void calcContentHeight();
    // The height of a text wrapped at the box's whole width, as a box tall enough for it
    // wraps it.
    int getWrappedHeight(const std::string& shown) const;
    // The box's height for a text that wants wanted pixels (its lines and any room kept
    // inside the box around them) where room pixels are left for the box: wanted where it
    // fits; else as many whole lines as fit in room less inset (one at least), through which
    // the text scrolls. Shown from the first line. True when the text scrolls.
    bool fitHeight(int wanted, int room, int inset = 0);
    // The screen row where the text's first line is drawn: the box's top, or with the block
    // centred, half the room left over below it; above the top by the scrolled pixels where
    // the text is taller than the box.
    int getTextTop() const;

private:
    // The font's multiline alignment code for the horizontal alignment.
    int alignmentCode() const;
    void drawText(int xOffset, int y, const Colour& colour) const;
    // The width the lines wrap at: the box's, less the scroll bar's for a tall text.
    int lineWidth() const;
    // The text as it wraps at width: its words wider than that broken (DOZE::TextFit).
    const std::string& wrappedText(int width) const;
    std::string brokenWords(const std::string& shown, int width) const;
    int heightOf(const std::string& lines, int width) const;

    std::string text;
    bool textChanged = true;
    int halign;
    int valign;
    int verticalSpacing = 0;
    float kerning = 0.0f;
    Colour textColour;
    bool textShadow = false;
    int shadowX = 1, shadowY = 1;
    Colour shadowColour{0.0f, 0.0f, 0.0f, 1.0f};
    int maxLinesOfAWord = 0;
    bool tall = false;
    // The wrapped text, kept for the text, width, font and lines it was made for: at the
    // box's width and beside the scroll bar.
    struct Wrapped {
        std::string from;
        int width = -1;
        const Font* font = nullptr;
        int maxLines = 0;
        std::string lines;
    };
    mutable std::array<Wrapped, 2> wrapped;
};

} // namespace DOZE

#endif

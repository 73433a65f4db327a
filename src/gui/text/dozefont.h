#ifndef DOZE_FONT_H
#define DOZE_FONT_H

#include <memory>
#include <string>

class KTrueText;

namespace DOZE {

// The GUI's font: one TrueType text of the engine with its file name, a character spacing
// (kerning, whole pixels, passed to every draw and measure) and an optional clip test.
// A font whose file is missing exists all the same and draws nothing.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Rebuilds the TrueType character map from every text of the string table, then loads
    // the file; logs the load to the debug file.
    void loadTrueTypeFont(const std::string& path, float kerning);
    const std::string& getFontName() const { return fontName; }

    // Rounded half up.
    void setKerning(float newKerning);
    float getKerning() const { return static_cast<float>(kerning); }
    void setColour(double r, double g, double b, double a);
    void setHeightPt(int points);
    void setHeightPix(int pixels);
    // 1 for a font that was never loaded.
    int getHeightPix() const;
    // Moves one character's glyph vertically.
    void addToYOffset(unsigned long code, int dy);

    // Pixels, truncated; 1 for a font that was never loaded.
    int getStringWidth(const std::string& text) const;
    // y is the top of the line. With clipping on, a text outside the clip rectangle, or
    // crossing its top or bottom, is not drawn; one crossing only a side is drawn whole.
    void drawStringFromLeft(const std::string& text, int x, int y);
    // The text ends at x.
    void drawStringFromRight(const std::string& text, int x, int y);
    void drawStringCentered(const std::string& text, int x1, int x2, int y);
    // Word-wrapped between x1 and x2; style is an alignment 1 to 5 (else left).
    void drawMultiline(const std::string& text, int x1, int x2, int y, int style, float spacing,
                       float lineHeight);
    int getMultilineHeight(const std::string& text, int x1, int x2, int y, int style, float spacing,
                           float lineHeight) const;
    int getMultilineWidth(const std::string& text, int x1, int x2, int y, int style, float spacing,
                          float lineHeight) const;
    // The engine alignment of a GUI style: 1 to 5 stay, anything else is 0.
    static int dStyleToPtkStyle(int style);

    void setClipping(bool on, int x1, int y1, int x2, int y2);
    // Whether a text of that size at (x, y) passes the clip test (always with clipping off).
    bool clipAccepts(int x, int y, int width, int height) const;
    KTrueText* getKTrueText() const { return trueText.get(); }

private:
    std::unique_ptr<KTrueText> trueText;
    std::string fontName;
    int kerning = 0;
    bool clipping = false;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
};

} // namespace DOZE

#endif

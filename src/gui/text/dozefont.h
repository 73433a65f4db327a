#ifndef DOZE_FONT_H
#define DOZE_FONT_H

#include <memory>
#include <string>

class KText;
class KTextFace;
class KTrueText;
struct KFont;

namespace DOZE {

// The GUI's font: one text object of the engine, TrueType or bitmap (its face; the TrueType
// text when there is one), with its file name, a character spacing (kerning, whole pixels,
// passed to every draw and measure) and an optional clip test. A font whose file is missing
// exists all the same and draws nothing.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Rebuilds the TrueType character map from every text of the string table, then loads
    // the file; logs the load to the debug file.
    void loadTrueTypeFont(const std::string& path, float kerning);
    // A bitmap font: page 0 from the picture at path, glyphs from table (ended by a record
    // of code 0; not copied, it must outlive the font). Logs the load to the debug file.
    void loadBitmapFont(const std::string& path, const KFont* table, float kerning);
    const std::string& getFontName() const { return fontName; }

    // Rounded half up.
    void setKerning(float newKerning);
    float getKerning() const { return static_cast<float>(kerning); }
    void setColour(double r, double g, double b, double a);
    // TrueType only.
    void setHeightPt(int points);
    // A bitmap font keeps the value as its line height.
    void setHeightPix(int pixels);
    // 1 for a font that was never loaded; for a bitmap font the height set by setHeightPix.
    int getHeightPix() const;
    // Moves one character's glyph vertically; TrueType only.
    void addToYOffset(unsigned long code, int dy);

    // Pixels, truncated; 1 for a font that was never loaded.
    int getStringWidth(const std::string& text) const;
    // y is the top of the line. With clipping on, a text outside the clip rectangle, or
    // crossing its top or bottom, is not drawn; one crossing only a side is drawn whole.
    void drawStringFromLeft(const std::string& text, int x, int y);
    // The text ends at x.
    void drawStringFromRight(const std::string& text, int x, int y);
    void drawStringCentered(const std::string& text, int x1, int x2, int y);
    // Word-wrapped between x1 and x2; style is an alignment 1 to 5 (else left). TrueType
    // only: nothing is drawn, and the sizes are 0, for a bitmap or unloaded font.
    void drawMultiline(const std::string& text, int x1, int x2, int y, int style, float spacing,
                       float lineHeight);
    int getMultilineHeight(const std::string& text, int x1, int x2, int y, int style, float spacing,
                           float lineHeight) const;
    // As drawMultiline from y1, the lines moved up by scrolled pixels and cut to the rows y1 to
    // y2 (a line across either edge drawn in part).
    void drawMultilineClipped(const std::string& text, int x1, int y1, int x2, int y2, int style,
                              int scrolled, float spacing, float lineHeight);
    int getMultilineWidth(const std::string& text, int x1, int x2, int y, int style, float spacing,
                          float lineHeight) const;
    // The engine alignment of a GUI style: 1 to 5 stay, anything else is 0.
    static int dStyleToPtkStyle(int style);

    void setClipping(bool on, int x1, int y1, int x2, int y2);
    // Whether a text of that size at (x, y) passes the clip test (always with clipping off).
    bool clipAccepts(int x, int y, int width, int height) const;
    KTrueText* getKTrueText() const { return trueText.get(); }

private:
    // The TrueType text when there is one, else the bitmap text; null for neither.
    KTextFace* face() const;

    std::unique_ptr<KTrueText> trueText;
    std::unique_ptr<KText> bitmapText;
    std::string fontName;
    int kerning = 0;
    bool clipping = false;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
    int bitmapHeight = 0;
};

} // namespace DOZE

#endif

#ifndef KTEXTFACE_H
#define KTEXTFACE_H

#include "KObjectBase.h"

class KGraphic;
class KTextFace;

// Text encodings. Every text ends with a unit of value 0; -1 passed to an operation means the
// font's own encoding.
enum : long {
    K_ENCODING_ANSI = 0,          // one byte per character
    K_ENCODING_UTF8 = 1,
    K_ENCODING_UTF32 = 2,         // 32-bit units; a UTF-16 surrogate pair forms one character
    K_ENCODING_UTF16 = 3,         // machine byte order
    K_ENCODING_UTF16_SWAPPED = 4, // opposite byte order
    K_ENCODING_CODES64 = 5,       // one 64-bit code per character (the layout's line form)
    K_ENCODING_FONT = -1,
};

// Alignments of the multi-line layout. The last line of a paragraph is never justified.
enum : long {
    K_ALIGN_LEFT = 0,
    K_ALIGN_RIGHT = 1,
    K_ALIGN_CENTER = 2,
    K_ALIGN_JUSTIFY = 3,
    K_ALIGN_JUSTIFY_ANYWHERE = 4,   // breaks between any characters
    K_ALIGN_JUSTIFY_KEEP_SPACES = 5, // as 4, spaces at line ends stay part of the line
};

// Modes of blitMultilineText.
enum : long {
    K_LAYOUT_HEIGHT = 0,     // returns the bottom of the last line
    K_LAYOUT_DRAW = 1,
    K_LAYOUT_DRAW_CLIPPED = 2,
    K_LAYOUT_CHAR_COORD = 3, // rectangle of the character at the position
    K_LAYOUT_CHAR_POS = 4,   // position of the character at (x, y)
    K_LAYOUT_WIDTH = 5,      // returns the widest line
};

// Phases of the cursor callback: before the cursor's character is drawn, after it, and once
// the line is finished.
enum : long { K_CURSOR_BEFORE = 0, K_CURSOR_AFTER = 1, K_CURSOR_LINE_DONE = 2 };

typedef void (*KTextFaceCursorCallback)(KTextFace* font, void* user, long phase, float left, float top,
                                        float right, float bottom);

// The engine's abstract font: measuring and drawing text in pixels, y being the top of the
// line. Implemented by the bitmap font KText and the TrueType font KTrueText. Holds the text
// encodings and the multi-line layout shared by both. Main thread only.
class KTextFace : public KObjectBase {
public:
    static constexpr long MAX_LINE_CHARS = 4094; // characters of a paragraph the layout keeps
    static constexpr unsigned long BYTE_ORDER_MARK = 0xFEFF;
    static constexpr long MAX_FONT_PAGES = 8; // page pictures a font draws from

    KTextFace() = default;
    ~KTextFace() override;
    KTextFace(const KTextFace&) = delete;
    KTextFace& operator=(const KTextFace&) = delete;

    virtual long getTextEncoding() = 0;
    virtual long getHeightPix() = 0;
    // Width of the whole text, times scale.
    virtual float getStringWidth(const char* text, float spacing = 0, float scale = 1.0f,
                                 long encoding = K_ENCODING_FONT) = 0;
    // Width of the first count characters (font encoding).
    virtual float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1.0f) = 0;
    // Advance of one character plus spacing; 0 for code 0 or a character without glyph.
    virtual float getCharWidth(unsigned long code, float spacing = 0) = 0;
    virtual float getCharXOffset(unsigned long code) = 0;
    virtual bool doesCharExist(unsigned long code) = 0;

    // setColor and setBlitColor are the same: components 0..1.
    virtual void setColor(float r, float g, float b, float a);
    virtual void setBlitColor(float r, float g, float b, float a);
    virtual void setBlend(float blend);
    virtual void setAlphaMode(long mode);
    virtual float getYSpacing();
    // Extra space between the lines of the multi-line operations.
    virtual void setYSpacing(float spacing);
    // Extra advance after each space in left-to-right drawing; the layout sets it per line.
    virtual void setSpaceAdjustment(float adjustment);

    virtual void drawStringFromLeft(const char* text, long x, long y, float spacing = 0,
                                    long encoding = K_ENCODING_FONT);
    // The text ends at x.
    virtual void drawStringFromRight(const char* text, long x, long y, float spacing = 0);
    virtual void drawStringCentered(const char* text, long x1, long x2, long y, float spacing = 0);
    // Numbers are drawn as their decimal text.
    virtual void drawStringFromLeft(long number, long x, long y, float spacing = 0,
                                    long encoding = K_ENCODING_FONT);
    virtual void drawStringFromRight(long number, long x, long y, float spacing = 0);
    virtual void drawStringCentered(long number, long x1, long x2, long y, float spacing = 0);
    // One line of a text box inside (x1, y1)-(x2, y2), the text moved by the offsets; the
    // callback (if any) is called around the character at cursorPos (the end of the text
    // counts as a character with a space's width).
    virtual void drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long textXOffset,
                                   long textYOffset, float spacing = 0, long cursorPos = -1,
                                   KTextFaceCursorCallback callback = nullptr, void* user = nullptr,
                                   long encoding = K_ENCODING_FONT);
    // Left and right of the character at charIndex; false (both x1) when it has no glyph.
    virtual bool getClippedCharCoord(const char* text, long x1, long x2, long textXOffset, float spacing,
                                     long charIndex, long& left, long& right, long encoding = K_ENCODING_FONT);
    // The character under x; past the end the character count with clamp, -1 without.
    virtual long getClippedCharPos(const char* text, long x1, long x2, long textXOffset, float spacing, long x,
                                   bool clamp, long encoding = K_ENCODING_FONT);

    // Float forms: positions are not rounded (except from the right, which floors). scale
    // multiplies the pen advances.
    virtual void drawStringFromLeftF(const char* text, float x, float y, float spacing = 0, float scale = 1.0f,
                                     long encoding = K_ENCODING_FONT);
    virtual void drawStringFromRightF(const char* text, float x, float y, float spacing = 0);
    virtual void drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing = 0);
    virtual void drawStringFromLeftF(long number, float x, float y, float spacing = 0, float scale = 1.0f,
                                     long encoding = K_ENCODING_FONT);
    virtual void drawStringFromRightF(long number, float x, float y, float spacing = 0);
    virtual void drawStringCenteredF(long number, float x1, float x2, float y, float spacing = 0);
    virtual void drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float textXOffset,
                                    float textYOffset, float spacing = 0, long cursorPos = -1,
                                    KTextFaceCursorCallback callback = nullptr, void* user = nullptr,
                                    long encoding = K_ENCODING_FONT);
    virtual bool getClippedCharCoordF(const char* text, float x1, float x2, float textXOffset, float spacing,
                                      long charIndex, float& left, float& right, long encoding = K_ENCODING_FONT);
    virtual long getClippedCharPosF(const char* text, float x1, float x2, float textXOffset, float spacing,
                                    float x, bool clamp, long encoding = K_ENCODING_FONT);

    // Multi-line text in the font's encoding: paragraphs end with a line feed and are broken
    // into lines of at most x2 - x1 pixels. A negative line height means getHeightPix.
    virtual void drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                               float lineHeight = -1);
    virtual long getMultilineWidth(const char* text, long x1, long x2, long y, long alignment,
                                   float spacing = 0, float lineHeight = -1);
    // Total height: n lines take n × (line height + line spacing) − line spacing.
    virtual long getMultilineHeight(const char* text, long x1, long x2, long y, long alignment,
                                    float spacing = 0, float lineHeight = -1);
    virtual void drawMultilineClipped(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                      long textXOffset, long textYOffset, float spacing, long cursorPos,
                                      KTextFaceCursorCallback callback, void* user, float lineHeight = -1);
    // The rectangle of the character at charPos; top and bottom relative to y1.
    virtual bool getMultilineClippedCharCoord(const char* text, long x1, long y1, long x2, long y2,
                                              long alignment, long textXOffset, long textYOffset, float spacing,
                                              long charPos, long& left, long& top, long& right, long& bottom,
                                              float lineHeight = -1);
    // The character position under (x, y), y relative to y1; -1 when no line holds y.
    virtual long getMultilineClippedCharPos(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                            long textXOffset, long textYOffset, float spacing, long x, long y,
                                            float lineHeight = -1);

    // Encoding from a byte-order mark (the mark itself is not skipped); false for no bytes.
    static bool detectEncoding(const char* bytes, long length, long& encoding);
    // The character at position (in units), moving past it; backwards, the character ending
    // before position, moving to its start (nothing moves before the start of the text).
    static unsigned long decodeChar(long encoding, const char* text, long& position, bool forward);
    // Writes one character at the unit position and advances it ("?" when it does not fit
    // the encoding). The buffer must hold four more units.
    static void encodeChar(long encoding, char* buffer, long& position, unsigned long code);
    static long countChars(long encoding, const char* text);
    // Length in units (0 for encoding 5 and unknown encodings).
    static long getStringLen(long encoding, const char* text);
    // Unit index of a character position, -1 when out of range.
    static long getIndexFromCharPos(long encoding, const char* text, long charPos);
    // In-place edits of encodings 0 to 4; nothing when out of range or when bufferSize bytes
    // cannot hold the result.
    static void insertCharAtPos(long encoding, char* buffer, long charPos, long bufferSize, unsigned long code);
    static void deleteCharAtPos(long encoding, char* buffer, long charPos);

    // The multi-line layout shared by the fonts (mode: K_LAYOUT_*). position is the cursor
    // (modes 2, 3) or the answer (mode 4); f1..f4 the rectangle of mode 3 or the point
    // (f1, f2) of mode 4. Returns the widest line (mode 5) or the bottom of the last line.
    // Leaves the font's space adjustment 0.
    static float blitMultilineText(KTextFace* font, long encoding, const char* text, float x1, float y1, float x2,
                                   float y2, long alignment, long textXOffset, long textYOffset, float spacing,
                                   float lineHeight, float lineSpacing, long mode, long& position,
                                   KTextFaceCursorCallback callback, void* user, float& f1, float& f2, float& f3,
                                   float& f4, bool& found);

protected:
    // Where and how one character is drawn, as the font places it.
    struct Glyph {
        KGraphic* page = nullptr;
        float left = 0, top = 0, right = 0, bottom = 0; // inclusive box on the page
        float advance = 0;  // pen advance before spacing
        float penShift = 0; // pen move before every glyph but the first (and after, from the right)
        float xOffset = 0;  // added to the rounded pen x
        float yOffset = 0;  // added to the line top
    };
    enum class Rounding { None, HalfUp, Floor };

    // The glyph of a character; false when the font has none.
    virtual bool findGlyph(unsigned long code, Glyph& glyph) = 0;
    // True when the font can draw at all (it has a glyph table).
    virtual bool hasGlyphTable() = 0;
    // Page 0 to MAX_FONT_PAGES - 1, or null.
    virtual KGraphic* getPage(long page) = 0;
    // The float form draws glyphs zoomed by its scale (about their top-left corner).
    virtual bool zoomsGlyphs() const { return false; }
    // How far right of its pen a glyph reaches into a clip rectangle.
    virtual float clipReach(const Glyph& glyph) const { return glyph.advance; }

    void drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding, Rounding rounding);
    void drawRight(const char* text, float x, float y, float spacing);
    void drawClipped(const char* text, float x1, float y1, float x2, float y2, float textXOffset,
                     float textYOffset, float spacing, long cursorPos, KTextFaceCursorCallback callback,
                     void* user, long encoding, Rounding rounding);
    bool charCoord(const char* text, float x1, float textXOffset, float spacing, long charIndex, float& left,
                   float& right, long encoding, Rounding rounding);
    long charPos(const char* text, float x1, float textXOffset, float spacing, float x, bool clamp, long encoding);
    long resolveEncoding(long encoding) { return encoding == K_ENCODING_FONT ? getTextEncoding() : encoding; }
    // The next character of a text; false at its end (or for an encoding that cannot move).
    static bool nextChar(long encoding, const char* text, long& position, unsigned long& code);
    // The unit position of the text's terminator.
    static long endPosition(long encoding, const char* text);

    float blendFactor = 1.0f;
    long alphaMode = 1;
    float blitColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float wordSpaceAdjustment = 0;
    float ySpacing = 0;

private:
    void blitGlyph(const Glyph& glyph, float sx1, float sy1, float sx2, float sy2, float x, float y, float zoom);
    float multiline(const char* text, float x1, float y1, float x2, float y2, long alignment, long textXOffset,
                    long textYOffset, float spacing, float lineHeight, long mode, long& position,
                    KTextFaceCursorCallback callback, void* user, float& f1, float& f2, float& f3, float& f4,
                    bool& found);
};

#endif

#ifndef KTRUETEXT_H
#define KTRUETEXT_H

#include "KResource.h"
#include "KTextFace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_StreamRec_;

// The TrueType font: rasterises with FreeType every character of the process-wide character
// map at the current height and packs the glyphs into at most eight square texture pages.
// Rendering is lazy: the first measuring call after a change lays the glyphs out, the first
// drawing call renders the pages. Characters
// without a glyph of their own are drawn with the glyph of U+FFFD; U+FEFF is never drawn.
// Half resolution renders at half the asked size and scales positions and sizes (double
// resolution the other way round).
class KTrueText : public KTextFace {
public:
    static constexpr long MAX_CHARS_IN_MAP = 2048;
    static constexpr unsigned long REPLACEMENT_CHAR = 0xFFFD;

    // The character map: sorted codes for which glyphs are rendered; -1 codes until built.
    static unsigned long g_nCharMap[MAX_CHARS_IN_MAP];
    static long g_nCharsInMap;
    // Encoding of every TrueType font (K_ENCODING_*).
    static long g_nKTrueTextEncoding;
    // Number of distinct 2048-code blocks in the map.
    static long g_nMaxCharPages;

    // A glyph on a page: box in page pixels (right = left + width), advance in whole pixels.
    struct GlyphRecord {
        unsigned long code = 0;
        float left = 0, top = 0, right = 0, bottom = 0;
        float advance = 0;
        long page = 0;
        float xOffset = 0; // FreeType's left bearing
        float yOffset = 0; // ascender minus the bitmap top, plus the extra top
    };

    // fileName may be null (load later with loadFontFile). The first font of the process
    // starts FreeType and, unless initializeAsUnicode ran, sets the default map (U+FFFD and
    // 32 to 255).
    explicit KTrueText(const char* fileName = nullptr);
    ~KTrueText() override;

    // Opens the font through KResource; false leaves the font without a face (it then draws
    // nothing and measures 0).
    bool loadFontFile(const char* fileName);

    // Rebuilds the map from the characters of the strings (U+FFFD and 32 to 127 always
    // included) and sets the encoding. False when characters were dropped because the map
    // was full.
    static bool initializeAsUnicode(long count, const char* const* strings, long encoding);
    static void countMaxCharPages();
    // The map as text: the count, then each code in hexadecimal, one per line.
    static std::string getListOfUnicodeChars();
    // Releases FreeType; no font may be used afterwards.
    static void cleanup();

    void setHalfResolution(bool on);
    void setDoubleResolution(bool on);
    // Sets the size (pixels or points at 96 dpi); lays the glyphs out again at once when
    // getHeightPix changes (the pages follow at the next drawing).
    void setHeightPix(long pixels);
    void setHeightPt(long points);
    virtual long getHeightPixNatural();
    long getAscenderPix();
    long getDescenderPix();
    // Moves every glyph of that code down by dy until the next rendering.
    void addToYOffset(unsigned long code, int dy);

    // Rebuilds pages and glyphs. With a picture name each page is also written in the
    // KImage format given (later pages with the name's number incremented); false when a page
    // could not be written.
    bool render(const char* pictureName = nullptr, long pictureFormat = 3);
    // Renders with the picture name and writes the glyph table as a "%ktext" file.
    bool saveFontTableAndBitmap(const char* tableFileName, const char* pictureName, long pictureFormat);
    // Index of the glyph drawn for a code (the U+FFFD glyph when it has none); -1 for U+FEFF.
    long getCharTableIndex(unsigned long code);
    const std::vector<GlyphRecord>& getGlyphs();
    long getPageCount();
    KGraphic* getKGraphicPtr(long page);

    long getTextEncoding() override;
    long getHeightPix() override;
    float getStringWidth(const char* text, float spacing = 0, float scale = 1.0f,
                         long encoding = K_ENCODING_FONT) override;
    float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1.0f) override;
    float getCharWidth(unsigned long code, float spacing = 0) override;
    float getCharXOffset(unsigned long code) override;
    bool doesCharExist(unsigned long code) override;

    using KTextFace::drawStringFromLeft;
    using KTextFace::drawStringFromRight;
    using KTextFace::drawStringFromLeftF;
    using KTextFace::drawStringFromRightF;
    void drawStringFromLeft(const char* text, long x, long y, float spacing = 0,
                            long encoding = K_ENCODING_FONT) override;
    void drawStringFromRight(const char* text, long x, long y, float spacing = 0) override;
    void drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long textXOffset, long textYOffset,
                           float spacing = 0, long cursorPos = -1, KTextFaceCursorCallback callback = nullptr,
                           void* user = nullptr, long encoding = K_ENCODING_FONT) override;
    bool getClippedCharCoord(const char* text, long x1, long x2, long textXOffset, float spacing, long charIndex,
                             long& left, long& right, long encoding = K_ENCODING_FONT) override;
    long getClippedCharPos(const char* text, long x1, long x2, long textXOffset, float spacing, long x, bool clamp,
                           long encoding = K_ENCODING_FONT) override;
    void drawStringFromLeftF(const char* text, float x, float y, float spacing = 0, float scale = 1.0f,
                             long encoding = K_ENCODING_FONT) override;
    void drawStringFromRightF(const char* text, float x, float y, float spacing = 0) override;
    void drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float textXOffset,
                            float textYOffset, float spacing = 0, long cursorPos = -1,
                            KTextFaceCursorCallback callback = nullptr, void* user = nullptr,
                            long encoding = K_ENCODING_FONT) override;
    bool getClippedCharCoordF(const char* text, float x1, float x2, float textXOffset, float spacing,
                              long charIndex, float& left, float& right, long encoding = K_ENCODING_FONT) override;
    long getClippedCharPosF(const char* text, float x1, float x2, float textXOffset, float spacing, float x,
                            bool clamp, long encoding = K_ENCODING_FONT) override;

protected:
    bool findGlyph(unsigned long code, Glyph& glyph) override;
    bool hasGlyphTable() override;
    KGraphic* getPage(long page) override;

private:
    // Lays the glyphs out when needed; false without a face.
    bool prepare();
    // Also renders the pages when they are not yet made.
    void preparePages();
    // Drops the pages and places the glyphs at the current size; the pages follow.
    void layout();
    void closeFace();
    bool applySize(bool pixels, long size);
    long requestedSize(long size) const;
    // Page pixels per screen pixel: 0.5 at half resolution, 2 at double resolution.
    float pageScale() const;
    long toPage(long value) const;
    float toPage(float value) const { return value * pageScale(); }
    float fromPage(float value) const { return value / pageScale(); }
    // Places every glyph of the map on the pages; returns the page side in pixels.
    long layoutGlyphs();
    // Draws the glyphs into the pages (and saves them when a name is given).
    bool rasterisePages(const char* pictureName, long pictureFormat, long side);
    bool savePage(uint32_t* pixels, long side, long pictureFormat, bool first);
    float sumWidths(const char* text, long count, float spacing, long encoding);

    std::unique_ptr<FT_StreamRec_> stream;
    FT_FaceRec_* face = nullptr;
    KResource resource;
    std::string fontFileName;
    bool halfResolution = false;
    bool doubleResolution = false;
    bool heightSet = false;
    bool needsRendering = true;
    bool pagesPending = false;
    long pageSide = 0;
    long extraTop = 0;
    std::vector<GlyphRecord> glyphs;
    std::unique_ptr<KGraphic> pages[MAX_FONT_PAGES];
    long pageCount = 0;
    long replacementIndex = 0;
};

#endif

#pragma once

#include "KFont.h"
#include "KTextFace.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

// The bitmap font: glyph records (KFont) cutting characters out of up to eight page pictures.
// The table comes from the program or from a "%ktext" file (the form KTrueText writes).
class KText : public KTextFace {
public:
    static constexpr size_t kNameBufferSize = 1024;

    // Encoding of every bitmap font (K_ENCODING_*).
    static long g_nKTextEncoding;
    // With extended character data each record's page and horizontal offset are used.
    static bool g_bExtendedCharData;
    // The picture name being loaded or saved; shared with KTrueText.
    static char g_szGraphicFileNameBuf[kNameBufferSize];

    KText() = default;
    // Uses table (not copied; the caller keeps it alive) and loads page 0 from pictureName.
    KText(const char* pictureName, const KFont* table);
    ~KText() override;

    // Sets the encoding and turns extended character data on for all bitmap fonts.
    static void initializeAsUnicode(long encoding);
    static void cleanup();

    // Adopts a caller's table (null for none) without owning it.
    void setFontTable(const KFont* table);
    // Reads a "%ktext" file through KResource; the font then owns its table.
    bool loadFontTable(const char* fileName, long& pageCount, long& glyphCount);
    // The table, then its pages: page 0 from pictureName, each next one from the name with
    // its number incremented. False at the first page that does not load.
    bool loadFontTableAndBitmap(const char* tableFileName, const char* pictureName);
    // Loads page (0 to 7) as a new owned picture. The picture stays even when loading failed.
    bool loadFontBitmap(const char* pictureName, long page);
    // Uses a caller's picture as the page (not owned).
    void setKGraphic(KGraphic* graphic, long page);
    KGraphic* getKGraphicPtr(long page);
    void setYOffset(long page, long offset);
    void setGlobalKerning(long page, float kerning);
    virtual void setUseYOffset(bool use);
    long getCharTableIndex(unsigned long code);

    // Increments the number before the last "." of name (a 1024-byte buffer): "a.png" gives
    // "a2.png", "a9.png" "a10.png". False, unchanged, when the result would not fit.
    static bool incrementIndexInName(char* name);
    // Parses "%ktext" bytes into records (without the final code-0 record). False when the
    // header is not "%ktext " with version 1. Glyph lines with a value out of range (a code
    // outside 1 to 0x10FFFF, another field but the page outside a short) are skipped and
    // counted in refused.
    static bool readFontTable(const unsigned char* data, unsigned long size, std::vector<KFont>& records,
                              long& pageCount, long& glyphCount, long& refused);
    static bool readFontTable(const unsigned char* data, unsigned long size, std::vector<KFont>& records,
                              long& pageCount, long& glyphCount);

    long getTextEncoding() override;
    long getHeightPix() override;
    float getStringWidth(const char* text, float spacing = 0, float scale = 1.0f,
                         long encoding = K_ENCODING_FONT) override;
    float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1.0f) override;
    float getCharWidth(unsigned long code, float spacing = 0) override;
    float getCharXOffset(unsigned long code) override;
    bool doesCharExist(unsigned long code) override;

protected:
    bool findGlyph(unsigned long code, Glyph& glyph) override;
    bool hasGlyphTable() override;
    KGraphic* getPage(long page) override;
    bool zoomsGlyphs() const override { return true; }
    float clipReach(const Glyph& glyph) const override { return glyph.right - glyph.left + 1; }

private:
    bool isPage(long page) const { return page >= 0 && page < kMaxFontPages; }
    void releasePage(long page);
    void buildLookup();
    void setHeightFromTable();
    // The record of a character and the page it draws from; null when it has none.
    const KFont* recordOf(unsigned long code, long& page);
    // Width of the first count characters (all for count < 0), with or without the spacing
    // and kerning after the last one.
    float sumWidths(const char* text, long count, float spacing, long encoding, bool trimLast);

    std::vector<KFont> _ownedTable;
    const KFont* _table = nullptr;
    std::unordered_map<unsigned long, long> _lookup; // code -> first record index
    KGraphic* _pages[kMaxFontPages] = {};
    bool _ownsPage[kMaxFontPages] = {};
    float _pageYOffset[kMaxFontPages] = {};
    float _pageKerning[kMaxFontPages] = {};
    bool _bUseYOffset = false;
    int _nHeight = 0;
};

/*
 * Builds a glyph atlas from a TrueType font that FreeType reads through the resource layer, and
 * serves measuring and drawing of strings from it. A code map shared by every font lists the
 * characters to lay out. It is kept sorted, so each font's glyph records come out sorted by code
 * and can be binary searched. Work is lazy: loading or resizing marks the layout stale, prepare()
 * lays glyphs out on square power-of-two pages, and preparePages() or render() later draws them
 * into KGraphic pages (render can also save them as image files). Drawing calls convert their
 * coordinates with toPage and then hand off to KTextFace.
 */
#include "KTrueText.h"

#include "KGraphic.h"
#include "KImage.h"
#include "KLog.h"
#include "KPTK.h"
#include "KText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <vector>

// Codes laid out by every font, sorted by countMaxCharPages; fonts laid out earlier keep their
// glyphs until their next layout.
unsigned long KTrueText::g_nCharMap[KTrueText::MAX_CHARS_IN_MAP] = {};
// Below zero means not yet filled: the first constructor then loads the default set.
long KTrueText::g_nCharsInMap = -1;
long KTrueText::g_nKTrueTextEncoding = K_ENCODING_ANSI;
// Number of distinct 2048-code blocks in the map, counted by countMaxCharPages.
long KTrueText::g_nMaxCharPages = 0;

namespace {

constexpr unsigned long MAX_UNICODE = 0x10FFFF;
constexpr unsigned long FIRST_PRINTABLE = 32;
constexpr unsigned long LAST_ASCII = 127;
constexpr unsigned long LAST_DEFAULT_CHAR = 255;
constexpr long BLOCK_SHIFT = 11; // 2048 codes per block
constexpr long DEFAULT_POINTS = 12;
// Point sizes are scaled at this resolution, so the default 12 points become a 16-pixel em (12 *
// 96 / 72).
constexpr FT_UInt DPI = 96;
// Glyphs are measured and drawn with the same hinting, so that each fits the box measured for it.
// Measuring loads the outline only: FreeType sizes the bitmap it would draw without drawing it,
// so that a damaged glyph thousands of pixels large is left out before it costs its pixels.
constexpr FT_Int32 GLYPH_MEASURE = FT_LOAD_TARGET_LIGHT;
constexpr FT_Int32 GLYPH_DRAW = GLYPH_MEASURE | FT_LOAD_RENDER;
// Pages grow to at most 256 pixels a side for short text and 512 from LARGE_PAGE_HEIGHT up.
constexpr long SMALL_PAGE_LIMIT = 256;
constexpr long LARGE_PAGE_LIMIT = 512;
constexpr long LARGE_PAGE_HEIGHT = 20; // getHeightPix from which pages are 512 pixels
constexpr float GLYPH_GAP = 2;
// Added once, when a glyph taller than the current row height starts or grows a row: a 10-pixel
// glyph gives a row of 15, and a later 12-pixel glyph leaves it at 15.
constexpr long ROW_PADDING = 5;
constexpr long MIN_PAGE_SIDE = 4;
constexpr long SAVE_QUALITY = 94;
// The top byte is alpha, where copyBitmap also writes coverage; both values are white.
constexpr uint32_t COVERED_WHITE = 0xFFFFFFFFu;
constexpr uint32_t CLEAR_WHITE = 0x00FFFFFFu;

// Shared by all fonts: started by the first constructor and released by cleanup.
FT_Library g_lpLibrary = nullptr;

// Every live font, so that releasing FreeType first closes their faces. Never destroyed:
// the clean-up may run during exit after other statics are gone.
std::vector<KTrueText*>& liveFonts()
{
    // Allocated once with new and never deleted, so the registry can still be read during exit.
    static std::vector<KTrueText*>* fonts = new std::vector<KTrueText*>();
    return *fonts;
}

// FreeType reads the font file through the resource layer.
unsigned long userRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    // The descriptor holds the font's own resource, set in loadFontFile; the whole count is
    // returned or nothing, and a zero count only seeks.
    KResource* resource = static_cast<KResource*>(stream->descriptor.pointer);
    if (resource->seek(K_RES_BEGIN, static_cast<int>(offset)) != K_RES_OK || count == 0)
        return 0;
    return resource->read(buffer, count) == K_RES_OK ? count : 0;
}

void userClose(FT_Stream stream)
{
    // FreeType calls this when the face is released, which closes the font's resource.
    static_cast<KResource*>(stream->descriptor.pointer)->close();
}

// Copies a rendered glyph bitmap into the page at (left, top) as white with coverage as
// alpha, clipped to the page.
void copyBitmap(const FT_Bitmap& bitmap, long left, long top, uint32_t* page, long side)
{
    // Bitmaps stored bottom-up (negative pitch) or with no pixels leave the box empty.
    if (bitmap.pitch < 0 || !bitmap.buffer)
        return;
    // Mono bitmaps hold one bit per pixel, high bit first: column 10 reads byte 1 with mask 0x80
    // >> 2 = 0x20. Gray bitmaps hold one coverage byte per pixel.
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    // Clipped at the page's right and bottom edges; when the box starts past an edge the count is
    // zero or below and nothing is copied.
    const long rows = std::min<long>(bitmap.rows, side - top);
    const long columns = std::min<long>(bitmap.width, side - left);
    for (long row = 0; row < rows; ++row) {
        const unsigned char* in = bitmap.buffer + row * bitmap.pitch;
        uint32_t* out = page + (top + row) * side + left;
        for (long column = 0; column < columns; ++column) {
            if (mono)
                out[column] = (in[column >> 3] & (0x80 >> (column & 7))) ? COVERED_WHITE : CLEAR_WHITE;
            else
                out[column] = (uint32_t(in[column]) << 24) | CLEAR_WHITE;
        }
    }
}

} // namespace

KTrueText::KTrueText(const char* fileName)
    : stream(std::make_unique<FT_StreamRec_>())
{
    // If FreeType fails to start, the library stays null and every later loadFontFile fails.
    if (!g_lpLibrary && FT_Init_FreeType(&g_lpLibrary) != 0) {
        KLog::logMessage("KTrueText: FreeType could not start");
        g_lpLibrary = nullptr;
    }
    // Default map: the replacement character and codes 32 to 255, 225 entries in all.
    if (g_nCharsInMap < 0) {
        g_nCharsInMap = 0;
        g_nCharMap[g_nCharsInMap++] = REPLACEMENT_CHAR;
        for (unsigned long code = FIRST_PRINTABLE; code <= LAST_DEFAULT_CHAR; ++code)
            g_nCharMap[g_nCharsInMap++] = code;
        countMaxCharPages();
    }
    // Registered so that cleanup can close this face before releasing the library.
    liveFonts().push_back(this);
    if (fileName)
        loadFontFile(fileName);
}

KTrueText::~KTrueText()
{
    std::vector<KTrueText*>& fonts = liveFonts();
    // Removed from the registry before the face is closed, so cleanup never reaches a destroyed
    // font.
    fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
    closeFace();
}

void KTrueText::closeFace()
{
    // Done_Face closes the stream, and with it the resource.
    if (face)
        FT_Done_Face(face);
    face = nullptr;
}

bool KTrueText::loadFontFile(const char* fileName)
{
    // Reloading drops the old face and marks the layout stale; with the height unset, the next
    // layout uses 12 points.
    closeFace();
    resource.close();
    needsRendering = true;
    heightSet = false;
    int size = 0;
    // The file size comes from seeking to the end and reading the position. Any failure leaves the
    // font with no face.
    if (!g_lpLibrary || resource.open(fileName, K_RES_READ) != K_RES_OK
        || resource.seek(K_RES_END, 0) != K_RES_OK || resource.tell(size) != K_RES_OK
        || resource.seek(K_RES_BEGIN, 0) != K_RES_OK) {
        KLog::logMessage("KTrueText: cannot open font file '%s'", fileName);
        resource.close();
        return false;
    }
    *stream = FT_StreamRec_();
    stream->size = static_cast<unsigned long>(size);
    stream->descriptor.pointer = &resource;
    stream->read = userRead;
    stream->close = userClose;
    FT_Open_Args args = {};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream.get();
    if (FT_Open_Face(g_lpLibrary, &args, 0, &face) != 0) {
        KLog::logMessage("KTrueText: '%s' is not a font FreeType can read", fileName);
        face = nullptr;
        return false;
    }
    fontFileName = fileName;
    // Cut so that it fits KText::NAME_BUFFER_SIZE with its terminator.
    if (fontFileName.size() >= KText::NAME_BUFFER_SIZE)
        fontFileName.resize(KText::NAME_BUFFER_SIZE - 1);
    return true;
}

// Replaces the shared map with the replacement character, codes 32 to 127 and every distinct code
// found in the strings. The 0x110000-entry seen table drops duplicates: for "AéA" only é is added,
// because A is already there. Returns false when the map filled up and some codes were left out.
bool KTrueText::initializeAsUnicode(long count, const char* const* strings, long encoding)
{
    std::vector<bool> seen(MAX_UNICODE + 1, false);
    g_nCharsInMap = 0;
    g_nCharMap[g_nCharsInMap++] = REPLACEMENT_CHAR;
    for (unsigned long code = FIRST_PRINTABLE; code <= LAST_ASCII; ++code) {
        g_nCharMap[g_nCharsInMap++] = code;
        seen[code] = true;
    }
    // Stored for getTextEncoding and the width helpers, whatever the outcome.
    g_nKTrueTextEncoding = encoding;
    bool complete = true;
    for (long i = 0; strings && i < count; ++i) {
        if (!strings[i])
            continue;
        long position = 0;
        unsigned long code;
        while (nextChar(encoding, strings[i], position, code)) {
            // Control codes, codes beyond Unicode, the byte order mark and the replacement
            // character (already first) are skipped.
            if (code < FIRST_PRINTABLE || code > MAX_UNICODE || code == BYTE_ORDER_MARK ||
                code == REPLACEMENT_CHAR || seen[code])
                continue;
            seen[code] = true;
            if (g_nCharsInMap < MAX_CHARS_IN_MAP)
                g_nCharMap[g_nCharsInMap++] = code;
            else
                complete = false;
        }
    }
    countMaxCharPages();
    return complete;
}

// Sorts the map, then counts the blocks it touches. The default map gives 2: codes 32 to 255 are
// in block 0, and 0xFFFD >> 11 is 31.
void KTrueText::countMaxCharPages()
{
    const long count = std::max(g_nCharsInMap, 0L);
    std::sort(g_nCharMap, g_nCharMap + count);
    g_nMaxCharPages = 0;
    for (long i = 0; i < count; ++i) {
        if (i == 0 || (g_nCharMap[i] >> BLOCK_SHIFT) != (g_nCharMap[i - 1] >> BLOCK_SHIFT))
            ++g_nMaxCharPages;
    }
}

// The text is the count on one line, then each code in hexadecimal on a line of its own.
std::string KTrueText::getListOfUnicodeChars()
{
    const long count = std::max(g_nCharsInMap, 0L);
    std::string list = std::to_string(count) + "\n";
    char code[24];
    for (long i = 0; i < count; ++i) {
        snprintf(code, sizeof(code), "%lX\n", g_nCharMap[i]);
        list += code;
    }
    return list;
}

// Faces are closed first because releasing the library also frees them; each closed face is null
// afterwards, so destructors skip it. The next constructor starts FreeType again.
void KTrueText::cleanup()
{
    for (KTrueText* font : liveFonts())
        font->closeFace();
    if (g_lpLibrary)
        FT_Done_FreeType(g_lpLibrary);
    g_lpLibrary = nullptr;
}

void KTrueText::setHalfResolution(bool on)
{
    halfResolution = on;
}

void KTrueText::setDoubleResolution(bool on)
{
    doubleResolution = on;
}

// Half resolution asks FreeType for half the size and double resolution for twice; getHeightPix
// undoes this, so setHeightPix(30) at half resolution renders 15-pixel glyphs but reports about
// 30.
long KTrueText::requestedSize(long size) const
{
    if (halfResolution)
        return size / 2;
    return doubleResolution ? size * 2 : size;
}

// Glyphs are laid out again only when the reported height changes; heightSet stops layout from
// replacing the size with the 12-point default.
bool KTrueText::applySize(bool pixels, long size)
{
    if (!face)
        return false;
    const long before = getHeightPix();
    const long requested = requestedSize(size);
    const FT_Error error = pixels ? FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(requested))
                                  : FT_Set_Char_Size(face, 0, requested * 64, DPI, DPI);
    if (error != 0)
        return false;
    heightSet = true;
    if (getHeightPix() != before)
        layout();
    return true;
}

void KTrueText::setHeightPix(long pixels)
{
    applySize(true, pixels);
}

void KTrueText::setHeightPt(long points)
{
    applySize(false, points);
}

long KTrueText::getHeightPixNatural()
{
    // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels; extraTop adds room for
    // glyphs rising above the ascender.
    return face ? (face->size->metrics.height >> 6) + extraTop : 0;
}

long KTrueText::getHeightPix()
{
    const long natural = getHeightPixNatural();
    if (halfResolution)
        return natural * 2;
    return doubleResolution ? natural / 2 : natural;
}

long KTrueText::getAscenderPix()
{
    return face ? face->size->metrics.ascender >> 6 : 0;
}

long KTrueText::getDescenderPix()
{
    return face ? face->size->metrics.descender >> 6 : 0;
}

// Shifts every record of that code; the change is lost at the next layout, which rebuilds the
// records.
void KTrueText::addToYOffset(unsigned long code, int dy)
{
    for (GlyphRecord& glyph : glyphs) {
        if (glyph.code == code)
            glyph.yOffset += static_cast<float>(dy);
    }
}

long KTrueText::getTextEncoding()
{
    return g_nKTrueTextEncoding;
}

// Lays out and draws at once, even when nothing is stale. The name goes into the shared buffer
// that savePage reads; a null or empty name draws the pages without saving them.
bool KTrueText::render(const char* pictureName, long pictureFormat)
{
    if (!face)
        return true;
    layout();
    snprintf(KText::g_szGraphicFileNameBuf, sizeof(KText::g_szGraphicFileNameBuf), "%s",
             pictureName ? pictureName : "");
    pagesPending = false;
    return rasterisePages(pictureName && *pictureName ? pictureName : nullptr, pictureFormat,
                          pageSide);
}

// Drops the old pages and leaves drawing to preparePages or render. Callers reach this only with a
// face.
void KTrueText::layout()
{
    needsRendering = false;
    for (std::unique_ptr<KGraphic>& page : pages)
        page.reset();
    pageCount = 0;
    if (!heightSet)
        FT_Set_Char_Size(face, 0, DEFAULT_POINTS * 64, DPI, DPI);
    pageSide = layoutGlyphs();
    pagesPending = true;
}

// Packs glyph boxes in rows, left to right, and starts a new page when a row would pass the limit.
// Returns the page side that holds every box.
long KTrueText::layoutGlyphs()
{
    const long ascender = face->size->metrics.ascender >> 6;
    extraTop = 0;
    // A font 20 or more pixels high packs into 512-pixel pages, a smaller one into 256.
    const long limit = getHeightPix() >= LARGE_PAGE_HEIGHT ? LARGE_PAGE_LIMIT : SMALL_PAGE_LIMIT;
    glyphs.clear();
    glyphs.reserve(std::max(g_nCharsInMap, 0L));
    float x = GLYPH_GAP;
    float y = GLYPH_GAP;
    long rowHeight = 0;
    long page = 0;
    long widest = 0;
    long extent = 0; // the largest right or bottom edge of any glyph box
    for (long i = 0; i < g_nCharsInMap; ++i) {
        if (FT_Load_Char(face, g_nCharMap[i], GLYPH_MEASURE) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const long width = slot->bitmap.width;
        const long rows = slot->bitmap.rows;
        // A damaged font can draw glyphs of thousands of pixels: pages stay near their limit.
        if (std::max(width, rows) + 2 * GLYPH_GAP > limit) {
            KLog::logMessage("KTrueText: %s: character %lu is larger than a glyph page and left out",
                             fontFileName.c_str(), g_nCharMap[i]);
            continue;
        }
        // Wraps to the next row; widest remembers how far the finished row reached.
        if (x + width + GLYPH_GAP > limit) {
            widest = std::max(widest, static_cast<long>(x));
            y += rowHeight + GLYPH_GAP;
            x = GLYPH_GAP;
        }
        if (y + rowHeight > limit) {
            // Once the last page is full the layout stops, and the remaining codes have no record.
            if (page == MAX_FONT_PAGES - 1) {
                KLog::logMessage("KTrueText: %s: maximum graphics per font reached, some characters will be missing, WARNING.",
                                 fontFileName.c_str());
                break;
            }
            ++page;
            rowHeight = 0;
            x = GLYPH_GAP;
            y = GLYPH_GAP;
        }
        GlyphRecord glyph;
        glyph.code = g_nCharMap[i];
        glyph.page = page;
        glyph.left = x;
        glyph.top = y;
        glyph.right = x + width;
        glyph.bottom = y + rows;
        // The advance is cut to whole pixels. The y offset is the distance from the ascender line
        // down to the top of the bitmap.
        glyph.advance = static_cast<float>(slot->advance.x >> 6);
        glyph.xOffset = static_cast<float>(slot->bitmap_left);
        glyph.yOffset = static_cast<float>(ascender - slot->bitmap_top);
        glyphs.push_back(glyph);
        // One pixel past the right and bottom edges is counted, which is the pixel that is
        // sampled.
        extent = std::max({extent, static_cast<long>(glyph.right) + 1, static_cast<long>(glyph.bottom) + 1});
        if (rows > rowHeight)
            rowHeight = rows + ROW_PADDING;
        x += width + GLYPH_GAP;
        // How far the tallest glyph rises above the ascender; every y offset is shifted by it
        // below, so none is negative.
        extraTop = std::max<long>(extraTop, slot->bitmap_top - ascender);
    }
    for (GlyphRecord& glyph : glyphs)
        glyph.yOffset += extraTop;
    // Records follow the sorted map, so binary search finds the replacement glyph; without it,
    // unknown codes map to record 0.
    const auto replacement = std::lower_bound(
        glyphs.begin(), glyphs.end(), REPLACEMENT_CHAR,
        [](const GlyphRecord& glyph, unsigned long code) { return glyph.code < code; });
    replacementIndex = replacement != glyphs.end() && replacement->code == REPLACEMENT_CHAR
                           ? replacement - glyphs.begin()
                           : 0;
    // Every box (one pixel past its right and bottom edge is sampled) lies inside the page.
    const long needed = std::max({widest, static_cast<long>(y) + rowHeight, extent});
    // Doubles from 4 up to the needed size: 300 pixels gives 512.
    long side = MIN_PAGE_SIDE;
    while (side < needed)
        side *= 2;
    return side;
}

// Draws glyphs into one buffer that is reused for each page. Pages only grow during layout, so
// each page's glyphs are adjacent, and the page is built when its last glyph is drawn. A glyph
// that fails to load leaves its box empty.
bool KTrueText::rasterisePages(const char* pictureName, long pictureFormat, long side)
{
    std::vector<uint32_t> pixels(size_t(side) * side, 0);
    bool saved = true;
    bool firstSave = true;
    const size_t count = glyphs.size();
    for (size_t i = 0; i < count; ++i) {
        const GlyphRecord& glyph = glyphs[i];
        if (FT_Load_Char(face, glyph.code, GLYPH_DRAW) == 0)
            copyBitmap(face->glyph->bitmap, static_cast<long>(glyph.left), static_cast<long>(glyph.top),
                       pixels.data(), side);
        const bool lastOnPage = i + 1 == count || glyphs[i + 1].page != glyph.page;
        if (!lastOnPage)
            continue;
        KGraphic* graphic = KPTK::createKGraphic();
        if (graphic) {
            graphic->makePictureFromArray(pixels.data(), side, side, true, true, false, nullptr);
            graphic->setTextureQuality(true);
            // Each new page takes the font's current blit color and alpha mode.
            graphic->setBlitColor(blitColor[0], blitColor[1], blitColor[2], blitColor[3]);
            graphic->setAlphaMode(alphaMode);
        }
        pages[glyph.page].reset(graphic);
        pageCount = glyph.page + 1;
        // The first page is saved under the name as given and later pages under names with their
        // index incremented; after one failed save, no later page is saved.
        if (pictureName && saved) {
            saved = savePage(pixels.data(), side, pictureFormat, firstSave);
            firstSave = false;
        }
        // Cleared between pages, so glyphs of one page never show on the next.
        if (i + 1 < count)
            std::fill(pixels.begin(), pixels.end(), 0);
    }
    return saved;
}

bool KTrueText::savePage(uint32_t* pixels, long side, long pictureFormat, bool first)
{
    char* name = KText::g_szGraphicFileNameBuf;
    if (!first)
        KText::incrementIndexInName(name);
    KImage image;
    // The image uses the page pixels only while encoding; they are detached again before the image
    // goes out of scope.
    image.setPixels(side, side, true, pixels);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool encoded = image.encodeImage(pictureFormat, bytes, size, SAVE_QUALITY);
    image.setPixels(0, 0, false, nullptr);
    if (!encoded) {
        KLog::logMessage("KTrueText: cannot encode the page '%s'", name);
        return false;
    }
    // The encoded bytes are released by this pointer on every return path.
    const std::unique_ptr<unsigned char[]> data(bytes);
    FILE* file = fopen(name, "wb");
    if (!file) {
        KLog::logMessage("KTrueText: cannot write the page '%s'", name);
        return false;
    }
    const bool written = fwrite(data.get(), 1, size, file) == size;
    const bool closed = fclose(file) == 0;
    if (!written || !closed)
        KLog::logMessage("KTrueText: writing the page '%s' failed", name);
    return written && closed;
}

// Writes a header "%ktext 1 pages glyphs", then one line per glyph: code, left, top, right,
// bottom, advance, height, page, x offset and y offset, all as whole numbers. Nothing is written
// if rendering or saving the pages failed.
bool KTrueText::saveFontTableAndBitmap(const char* tableFileName, const char* pictureName, long pictureFormat)
{
    if (!render(pictureName, pictureFormat))
        return false;
    FILE* file = fopen(tableFileName, "wb");
    if (!file) {
        KLog::logMessage("KTrueText: cannot write the table '%s'", tableFileName);
        return false;
    }
    fprintf(file, "%%ktext 1 %ld %ld\n", pageCount, static_cast<long>(glyphs.size()));
    for (const GlyphRecord& glyph : glyphs) {
        const long top = static_cast<long>(glyph.top);
        const long bottom = static_cast<long>(glyph.bottom);
        fprintf(file, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", static_cast<long>(glyph.code),
                static_cast<long>(glyph.left), top, static_cast<long>(glyph.right), bottom,
                static_cast<long>(glyph.advance), bottom - top, glyph.page, static_cast<long>(glyph.xOffset),
                static_cast<long>(glyph.yOffset));
    }
    const bool written = !ferror(file);
    return fclose(file) == 0 && written;
}

const std::vector<KTrueText::GlyphRecord>& KTrueText::getGlyphs()
{
    prepare();
    return glyphs;
}

// Draws the pages first, since the count is set only while drawing.
long KTrueText::getPageCount()
{
    preparePages();
    return pageCount;
}

KGraphic* KTrueText::getKGraphicPtr(long page)
{
    preparePages();
    return getPage(page);
}

// A code the font lacks returns the replacement glyph's index, so doesCharExist is true for such a
// code; only the byte order mark, and fonts with no glyphs, give -1.
long KTrueText::getCharTableIndex(unsigned long code)
{
    prepare();
    if (code == BYTE_ORDER_MARK || glyphs.empty())
        return -1;
    const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                        [](const GlyphRecord& glyph, unsigned long wanted) { return glyph.code < wanted; });
    return found != glyphs.end() && found->code == code ? found - glyphs.begin() : replacementIndex;
}

bool KTrueText::doesCharExist(unsigned long code)
{
    return getCharTableIndex(code) >= 0;
}

bool KTrueText::prepare()
{
    if (!face)
        return false;
    if (needsRendering)
        layout();
    return true;
}

void KTrueText::preparePages()
{
    if (prepare() && pagesPending) {
        pagesPending = false;
        rasterisePages(nullptr, 0, pageSide);
    }
}

// The page pointer can be null when no KGraphic could be created for that page.
bool KTrueText::findGlyph(unsigned long code, Glyph& glyph)
{
    const long index = getCharTableIndex(code);
    if (index < 0)
        return false;
    preparePages();
    const GlyphRecord& record = glyphs[index];
    glyph.page = pages[record.page].get();
    glyph.left = record.left;
    glyph.top = record.top;
    glyph.right = record.right;
    glyph.bottom = record.bottom;
    glyph.advance = record.advance;
    glyph.penShift = 0;
    glyph.xOffset = record.xOffset;
    glyph.yOffset = record.yOffset;
    return true;
}

bool KTrueText::hasGlyphTable()
{
    return prepare() && !glyphs.empty();
}

KGraphic* KTrueText::getPage(long page)
{
    // Pages outside 0 to MAX_FONT_PAGES - 1 give null.
    return page >= 0 && page < MAX_FONT_PAGES ? pages[page].get() : nullptr;
}

float KTrueText::pageScale() const
{
    if (halfResolution)
        return 0.5f;
    return doubleResolution ? 2.0f : 1.0f;
}

// Converts caller coordinates into page units; integer values truncate at half resolution, so 101
// becomes 50.
long KTrueText::toPage(long value) const
{
    if (halfResolution)
        return value / 2;
    return doubleResolution ? value * 2 : value;
}

// A negative count measures up to the end of the text. Unknown codes add the replacement glyph's
// advance, and the byte order mark adds nothing.
float KTrueText::sumWidths(const char* text, long count, float spacing, long encoding)
{
    if (!prepare())
        return 0;
    float width = 0;
    long position = 0;
    unsigned long code;
    for (long index = 0; (count < 0 || index < count) && nextChar(encoding, text, position, code); ++index) {
        const long glyph = getCharTableIndex(code);
        if (glyph >= 0)
            width += glyphs[glyph].advance + spacing;
    }
    return fromPage(width);
}

float KTrueText::getStringWidth(const char* text, float spacing, float scale, long encoding)
{
    return sumWidths(text, -1, spacing, resolveEncoding(encoding)) * scale;
}

float KTrueText::getNCharWidth(const char* text, long count, float spacing, float scale)
{
    // A negative count becomes zero, which gives a width of zero; the shared text encoding is
    // used.
    return sumWidths(text, std::max(count, 0L), spacing, getTextEncoding()) * scale;
}

float KTrueText::getCharWidth(unsigned long code, float spacing)
{
    // The terminator code 0 has no width.
    if (code == 0 || !prepare())
        return 0;
    const long glyph = getCharTableIndex(code);
    return glyph < 0 ? 0 : fromPage(glyphs[glyph].advance + spacing);
}

float KTrueText::getCharXOffset(unsigned long)
{
    return 0;
}

void KTrueText::drawStringFromLeft(const char* text, long x, long y, float spacing, long encoding)
{
    // Lays glyphs out if they are stale, then draws at the position converted to page units.
    if (prepare())
        KTextFace::drawStringFromLeft(text, toPage(x), toPage(y), spacing, encoding);
}

void KTrueText::drawStringFromRight(const char* text, long x, long y, float spacing)
{
    if (prepare())
        KTextFace::drawStringFromRight(text, toPage(x), toPage(y), spacing);
}

void KTrueText::drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long textXOffset,
                                  long textYOffset, float spacing, long cursorPos, KTextFaceCursorCallback callback,
                                  void* user, long encoding)
{
    // The clip rectangle is converted to page units; the text offsets pass through unchanged.
    if (prepare())
        KTextFace::drawStringClipped(text, toPage(x1), toPage(y1), toPage(x2), toPage(y2), textXOffset, textYOffset,
                                     spacing, cursorPos, callback, user, encoding);
}

bool KTrueText::getClippedCharCoord(const char* text, long x1, long x2, long textXOffset, float spacing,
                                    long charIndex, long& left, long& right, long encoding)
{
    // With no face, the character gets an empty span at x1.
    if (!prepare()) {
        left = right = x1;
        return false;
    }
    return KTextFace::getClippedCharCoord(text, toPage(x1), toPage(x2), textXOffset, spacing, charIndex, left, right,
                                          encoding);
}

long KTrueText::getClippedCharPos(const char* text, long x1, long x2, long textXOffset, float spacing, long x,
                                  bool clamp, long encoding)
{
    // With no face, the result is 0 when clamping, otherwise -1.
    if (!prepare())
        return clamp ? 0 : -1;
    return KTextFace::getClippedCharPos(text, toPage(x1), toPage(x2), textXOffset, spacing, toPage(x), clamp,
                                        encoding);
}

void KTrueText::drawStringFromLeftF(const char* text, float x, float y, float spacing, float scale, long encoding)
{
    if (prepare())
        KTextFace::drawStringFromLeftF(text, toPage(x), toPage(y), spacing, scale, encoding);
}

void KTrueText::drawStringFromRightF(const char* text, float x, float y, float spacing)
{
    if (prepare())
        KTextFace::drawStringFromRightF(text, toPage(x), toPage(y), spacing);
}

void KTrueText::drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float textXOffset,
                                   float textYOffset, float spacing, long cursorPos, KTextFaceCursorCallback callback,
                                   void* user, long encoding)
{
    // As in drawStringClipped, only the clip rectangle is converted.
    if (prepare())
        KTextFace::drawStringClippedF(text, toPage(x1), toPage(y1), toPage(x2), toPage(y2), textXOffset,
                                      textYOffset, spacing, cursorPos, callback, user, encoding);
}

bool KTrueText::getClippedCharCoordF(const char* text, float x1, float x2, float textXOffset, float spacing,
                                     long charIndex, float& left, float& right, long encoding)
{
    if (!prepare()) {
        left = right = x1;
        return false;
    }
    return KTextFace::getClippedCharCoordF(text, toPage(x1), toPage(x2), textXOffset, spacing, charIndex, left,
                                           right, encoding);
}

long KTrueText::getClippedCharPosF(const char* text, float x1, float x2, float textXOffset, float spacing, float x,
                                   bool clamp, long encoding)
{
    if (!prepare())
        return clamp ? 0 : -1;
    return KTextFace::getClippedCharPosF(text, toPage(x1), toPage(x2), textXOffset, spacing, toPage(x), clamp,
                                         encoding);
}

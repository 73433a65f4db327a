/*
 * Holds the bitmap font: a table of glyph records plus up to kMaxFontPages page pictures that the
 * records cut glyphs out of. The table is either a caller's array ending with a code-0 record or
 * one parsed from a "%ktext" file, which the font then owns. Each table change rebuilds the
 * code-to-index map, and usually the height, which lookups, width measuring and the glyphs handed
 * to KTextFace's drawing all go through. Pages are either created here or lent by the caller, and
 * _ownsPage decides which ones the destructor deletes. The static encoding and extended-data
 * switches are shared by every KText.
 */
#include "KText.h"

#include "KGraphic.h"
#include "KLog.h"
#include "KPTK.h"
#include "KResource.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// Starts as ANSI until initializeAsUnicode sets another encoding; getTextEncoding reports this one
// value for every bitmap font.
long KText::g_nKTextEncoding = K_ENCODING_ANSI;
// While off, recordOf sends every glyph to page 0 and the x offset is ignored; record y offsets
// then apply only after setUseYOffset(true).
bool KText::g_bExtendedCharData = false;
// Zero-filled, so it holds an empty name until a load writes one.
char KText::g_szGraphicFileNameBuf[KText::kNameBufferSize] = {};

namespace {

// A table must begin with exactly these bytes, compared with memcmp, so case and the trailing
// blank both matter.
const char kTableMagic[] = "%ktext "; // 7 bytes, the blank included
constexpr size_t kMagicLength = sizeof(kTableMagic) - 1;
// The only version the header's first number may give.
constexpr long kTableVersion = 1;
// Glyph lines longer than this are cut before parsing, so numbers past that point are not read.
constexpr size_t kMaxLineLength = 255;
// Order of the numbers on a glyph line: code, left, top, right, bottom, advance, height, page, x
// offset, y offset.
constexpr int kFieldsPerGlyph = 10;
constexpr long kMaxCharCode = 0x10FFFF;

// Every field but the code and the page is stored as a short; a value outside that range is
// no font's (a box, advance or offset of tens of thousands of pixels).
bool isGlyphLineInRange(const long* values)
{
    // A code of 0 would pass here, but readFontTable has already stopped at it.
    if (values[0] < 0 || values[0] > kMaxCharCode)
        return false;
    for (int field = 1; field < kFieldsPerGlyph; ++field) {
        // Field 7, the page, is not held to the short range; loadFontTable reports pages outside
        // the font's range instead.
        if (field != 7 && (values[field] < SHRT_MIN || values[field] > SHRT_MAX))
            return false;
    }
    return true;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Reads count decimal numbers separated by white space; false when one is missing.
bool readNumbers(const char*& text, long* numbers, int count)
{
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // Base 10, so "010" reads as ten and not as octal; strtol skips leading white space, line
        // ends included, which is why each glyph line is parsed from its own copy.
        numbers[i] = strtol(text, &end, 10);
        // Nothing consumed means the number is missing.
        if (end == text)
            return false;
        text = end;
    }
    return true;
}

// "9" gives "10"; leading zeros of the number do not survive ("009" gives "10").
std::string incrementedNumber(std::string digits)
{
    const size_t firstNonZero = digits.find_first_not_of('0');
    // An all-zero input such as "000" becomes "0" and then "1".
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    // Adds one from the last digit, turning each 9 into 0 and carrying left: "199" gives "200".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    // Every digit was 9 and is now 0, so the carry becomes a new leading 1: "99" gives "100".
    return "1" + digits;
}

} // namespace

KText::KText(const char* pictureName, const KFont* table)
{
    // The table is set before the height is taken from it; the constructor does not report a page
    // that fails to load.
    setFontTable(table);
    setHeightFromTable();
    loadFontBitmap(pictureName, 0);
}

KText::~KText()
{
    // releasePage deletes only pictures this font created; lent pictures stay with their owners.
    for (long page = 0; page < kMaxFontPages; ++page)
        releasePage(page);
}

void KText::initializeAsUnicode(long encoding)
{
    g_nKTextEncoding = encoding;
    g_bExtendedCharData = true;
}

// Does nothing; the static encoding and switches keep their values.
void KText::cleanup()
{
}

void KText::releasePage(long page)
{
    // Both the pointer and the flag are cleared, so releasing the same page again does nothing.
    if (_ownsPage[page])
        delete _pages[page];
    _pages[page] = nullptr;
    _ownsPage[page] = false;
}

void KText::buildLookup()
{
    // Rebuilt from scratch after every table change, since the map holds indexes into the current
    // table.
    _lookup.clear();
    if (!_table)
        return;
    // emplace keeps the first record of a code that appears twice.
    for (long index = 0; _table[index].code != 0; ++index)
        _lookup.emplace(static_cast<unsigned long>(_table[index].code), index);
}

void KText::setHeightFromTable()
{
    // Only records before the code-0 terminator count; without a table the height is 0.
    _nHeight = 0;
    for (long index = 0; _table && _table[index].code != 0; ++index)
        _nHeight = std::max<int>(_nHeight, _table[index].height);
}

void KText::setFontTable(const KFont* table)
{
    _table = table;
    // Any table loaded earlier is freed, so after this call the font depends only on the caller's
    // array.
    _ownedTable.clear();
    buildLookup();
}

bool KText::readFontTable(const unsigned char* data, unsigned long size, std::vector<KFont>& records,
                          long& pageCount, long& glyphCount)
{
    // The same parse, for callers that do not want the count of skipped lines.
    long refused = 0;
    return readFontTable(data, size, records, pageCount, glyphCount, refused);
}

bool KText::readFontTable(const unsigned char* data, unsigned long size, std::vector<KFont>& records,
                          long& pageCount, long& glyphCount, long& refused)
{
    // At least one byte must follow the magic, or there is no header to read.
    if (size <= kMagicLength || memcmp(data, kTableMagic, kMagicLength) != 0)
        return false;
    // The bytes come with a size and need not end with a zero; the string copy gives strtol a
    // terminator to stop at.
    const std::string text(reinterpret_cast<const char*>(data) + kMagicLength, size - kMagicLength);
    const char* cursor = text.c_str();
    long header[3];
    // Header: version, page count and glyph count, read right after the magic.
    if (!readNumbers(cursor, header, 3) || header[0] != kTableVersion)
        return false;
    // Both counts are handed back as the header states them, even when fewer glyph lines follow.
    pageCount = header[1];
    glyphCount = header[2];
    // Anything after the three header numbers on that line is ignored.
    while (*cursor && !isLineEnd(*cursor))
        ++cursor;

    // A missing or unreadable line ends the table there; so does a glyph of code 0. A line
    // with a value out of range is skipped.
    records.clear();
    refused = 0;
    // glyphCount bounds the loop, and a refused line still uses up one slot. Example: a header
    // promising 3 glyphs whose second line is out of range gives 2 records and refused = 1.
    for (long glyph = 0; glyph < glyphCount; ++glyph) {
        // Blank lines between glyph lines are skipped and use up no slot.
        while (isLineEnd(*cursor))
            ++cursor;
        const char* lineEnd = cursor;
        while (*lineEnd && !isLineEnd(*lineEnd))
            ++lineEnd;
        // Parsing a copy of one line keeps a short line from taking numbers from the next one.
        const std::string line(cursor, std::min<size_t>(lineEnd - cursor, kMaxLineLength));
        cursor = lineEnd;
        const char* fields = line.c_str();
        long values[kFieldsPerGlyph];
        if (!readNumbers(fields, values, kFieldsPerGlyph) || values[0] == 0)
            break;
        if (!isGlyphLineInRange(values)) {
            ++refused;
            continue;
        }
        KFont record;
        record.code = values[0];
        record.left = static_cast<short>(values[1]);
        record.top = static_cast<short>(values[2]);
        record.right = static_cast<short>(values[3]);
        record.bottom = static_cast<short>(values[4]);
        record.advance = static_cast<short>(values[5]);
        record.height = static_cast<short>(values[6]);
        // The page and both offsets are stored without narrowing.
        record.page = values[7];
        record.xOffset = values[8];
        record.yOffset = values[9];
        records.push_back(record);
    }
    return true;
}

bool KText::loadFontTable(const char* fileName, long& pageCount, long& glyphCount)
{
    // An owned table is dropped first, so a failed load leaves no table; a caller's table stays in
    // use until a load succeeds.
    if (!_ownedTable.empty())
        setFontTable(nullptr);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    if (!KResource::loadResource(fileName, bytes, size)) {
        KLog::logMessage("KText: cannot load font table '%s'", fileName);
        return false;
    }
    // Frees the loaded bytes on every return below.
    const std::unique_ptr<unsigned char[]> data(bytes);
    std::vector<KFont> records;
    long refused = 0;
    if (!readFontTable(data.get(), size, records, pageCount, glyphCount, refused)) {
        KLog::logMessage("KText: '%s' is not a version 1 %%ktext table", fileName);
        return false;
    }
    if (refused > 0)
        KLog::logMessage("KText: '%s': %ld glyph lines hold values out of range; they are skipped", fileName, refused);
    // These glyphs stay in the table, so doesCharExist still finds them; once extended data is on,
    // recordOf returns null for them and they are neither drawn nor measured.
    const long outsidePages = std::count_if(records.begin(), records.end(),
                                            [this](const KFont& record) { return !isPage(record.page); });
    if (outsidePages > 0)
        KLog::logMessage("KText: '%s': %ld glyphs name a page outside 0 to 7; they are not drawn", fileName,
                         outsidePages);
    // The code-0 terminator that buildLookup and setHeightFromTable stop at.
    records.push_back(KFont{});
    _ownedTable = std::move(records);
    // _table points into _ownedTable's storage, so that vector must not change while the table is
    // in use.
    _table = _ownedTable.data();
    buildLookup();
    setHeightFromTable();
    return true;
}

bool KText::loadFontTableAndBitmap(const char* tableFileName, const char* pictureName)
{
    long pageCount = 0;
    long glyphCount = 0;
    if (!loadFontTable(tableFileName, pageCount, glyphCount))
        return false;
    // The shared buffer holds the current page's name; each further page increments its number:
    // "font.png", "font2.png", "font3.png".
    snprintf(g_szGraphicFileNameBuf, sizeof(g_szGraphicFileNameBuf), "%s", pictureName);
    // A page count of zero or less loads nothing and still succeeds; a page from kMaxFontPages on
    // is refused by loadFontBitmap, ending the loop with false.
    for (long page = 0; page < pageCount; ++page) {
        if (page > 0)
            incrementIndexInName(g_szGraphicFileNameBuf);
        if (!loadFontBitmap(g_szGraphicFileNameBuf, page))
            return false;
    }
    return true;
}

bool KText::loadFontBitmap(const char* pictureName, long page)
{
    // Pages outside the range are refused before anything is released.
    if (!isPage(page))
        return false;
    // The old page is released first, so even a failed load replaces it.
    releasePage(page);
    KGraphic* graphic = KPTK::createKGraphic();
    if (!graphic)
        return false;
    graphic->setTextureQuality(true);
    const bool loaded = graphic->loadPicture(pictureName, true, true, false, 0, nullptr);
    // The new picture gets the colour and alpha mode the font holds, matching pages loaded
    // earlier.
    graphic->setBlitColor(_fColor[0], _fColor[1], _fColor[2], _fColor[3]);
    graphic->setAlphaMode(_nAlphaMode);
    // Stored even when loadPicture failed, so the return value is the only sign of failure.
    _pages[page] = graphic;
    _ownsPage[page] = true;
    return loaded;
}

void KText::setKGraphic(KGraphic* graphic, long page)
{
    if (!isPage(page))
        return;
    // releasePage clears the ownership flag and nothing sets it again, so the destructor never
    // deletes a lent picture; null empties the page.
    releasePage(page);
    _pages[page] = graphic;
    if (graphic) {
        graphic->setBlitColor(_fColor[0], _fColor[1], _fColor[2], _fColor[3]);
        graphic->setAlphaMode(_nAlphaMode);
    }
}

KGraphic* KText::getKGraphicPtr(long page)
{
    return getPage(page);
}

void KText::setYOffset(long page, long offset)
{
    // findGlyph adds this to every glyph of the page, whether or not record y offsets are in use.
    if (isPage(page))
        _pageYOffset[page] = static_cast<float>(offset);
}

void KText::setGlobalKerning(long page, float kerning)
{
    // Added to the advance of every glyph of the page, both when drawing and when measuring.
    if (isPage(page))
        _pageKerning[page] = kerning;
}

void KText::setUseYOffset(bool use)
{
    _bUseYOffset = use;
}

long KText::getCharTableIndex(unsigned long code)
{
    // Codes not in the table give -1.
    const auto found = _lookup.find(code);
    return found == _lookup.end() ? -1 : found->second;
}

bool KText::incrementIndexInName(char* name)
{
    // Works on a copy; the buffer is written only once the whole result is known to fit.
    const std::string original(name);
    const size_t dot = original.rfind('.');
    // With no dot the number is looked for at the end of the name: "font3" gives "font4".
    const size_t numberEnd = dot == std::string::npos ? original.size() : dot;
    size_t numberStart = numberEnd;
    // Steps back over the digits just before the dot.
    while (numberStart > 0 && std::isdigit(static_cast<unsigned char>(original[numberStart - 1])))
        --numberStart;
    // A name without digits gets "2", so the second page of "font.png" is "font2.png".
    const std::string number = numberStart == numberEnd
        ? std::string("2")
        : incrementedNumber(original.substr(numberStart, numberEnd - numberStart));
    const std::string result = original.substr(0, numberStart) + number + original.substr(numberEnd);
    // The result and its terminating zero must fit in kNameBufferSize bytes.
    if (result.size() >= kNameBufferSize)
        return false;
    memcpy(name, result.c_str(), result.size() + 1);
    return true;
}

const KFont* KText::recordOf(unsigned long code, long& page)
{
    const long index = getCharTableIndex(code);
    if (index < 0)
        return nullptr;
    const KFont* record = _table + index;
    // Without extended character data every glyph draws from page 0, whatever its record says.
    page = g_bExtendedCharData ? record->page : 0;
    // A page outside the range makes the glyph count as missing for drawing and measuring alike.
    return isPage(page) ? record : nullptr;
}

bool KText::findGlyph(unsigned long code, Glyph& glyph)
{
    long page = 0;
    const KFont* record = recordOf(code, page);
    if (!record)
        return false;
    // Record y offsets apply when extended data is on or setUseYOffset asked for them.
    const bool useYOffset = g_bExtendedCharData || _bUseYOffset;
    glyph.page = _pages[page];
    glyph.left = record->left;
    glyph.top = record->top;
    glyph.right = record->right;
    glyph.bottom = record->bottom;
    // The advance includes the page's kerning; the drawers add penShift before every glyph but the
    // first.
    glyph.advance = record->advance + _pageKerning[page];
    glyph.penShift = g_bExtendedCharData ? static_cast<float>(record->xOffset) : 0;
    // Bitmap glyphs carry their horizontal offset as penShift, not as a shift of the blit.
    glyph.xOffset = 0;
    glyph.yOffset = (useYOffset ? static_cast<float>(record->yOffset) : 0) + _pageYOffset[page];
    return true;
}

bool KText::hasGlyphTable()
{
    return _table != nullptr;
}

KGraphic* KText::getPage(long page)
{
    return isPage(page) ? _pages[page] : nullptr;
}

long KText::getTextEncoding()
{
    return g_nKTextEncoding;
}

long KText::getHeightPix()
{
    // No table gives height 0, even if _nHeight still holds an older value.
    return _table ? _nHeight : 0;
}

float KText::sumWidths(const char* text, long count, float spacing, long encoding, bool trimLast)
{
    float width = 0;
    float afterLast = 0;
    bool first = true;
    long position = 0;
    unsigned long code;
    // A negative count reads to the end; characters without a usable record are skipped and add no
    // width.
    for (long index = 0; (count < 0 || index < count) && nextChar(encoding, text, position, code); ++index) {
        long page = 0;
        const KFont* record = recordOf(code, page);
        if (!record)
            continue;
        // Matches the drawers: the x offset moves the pen before every glyph but the first.
        if (!first && g_bExtendedCharData)
            width += record->xOffset;
        first = false;
        afterLast = spacing + _pageKerning[page];
        width += record->advance + afterLast;
    }
    // trimLast removes the spacing and kerning after the last glyph. Example: advances 10 and 12,
    // spacing 1, no kerning: 11 + 13 = 24, trimmed to 23.
    return trimLast ? width - afterLast : width;
}

float KText::getStringWidth(const char* text, float spacing, float scale, long encoding)
{
    // Whole strings are measured trimmed, in the encoding resolveEncoding gives for the argument.
    return sumWidths(text, -1, spacing, resolveEncoding(encoding), true) * scale;
}

float KText::getNCharWidth(const char* text, long count, float spacing, float scale)
{
    // A negative count is taken as 0, not as the whole text; the spacing after the last character
    // is kept, and the font's own encoding is used.
    return sumWidths(text, std::max(count, 0L), spacing, getTextEncoding(), false) * scale;
}

float KText::getCharWidth(unsigned long code, float spacing)
{
    long page = 0;
    // Code 0, the text terminator, has no width.
    const KFont* record = code == 0 ? nullptr : recordOf(code, page);
    if (!record)
        return 0;
    // Includes the x offset even for a first character; blitMultilineText subtracts the first one
    // again when fitting lines.
    return record->advance + spacing + _pageKerning[page] + (g_bExtendedCharData ? record->xOffset : 0);
}

float KText::getCharXOffset(unsigned long code)
{
    long page = 0;
    // Without extended character data the offset is 0.
    const KFont* record = g_bExtendedCharData ? recordOf(code, page) : nullptr;
    return record ? static_cast<float>(record->xOffset) : 0;
}

bool KText::doesCharExist(unsigned long code)
{
    // Looks only at the table, so a glyph whose page is out of range still counts as existing.
    return getCharTableIndex(code) >= 0;
}

/*
 * Holds the drawing and layout shared by the fonts. A subclass supplies glyphs, pages and widths
 * through findGlyph, getPage, getStringWidth and the like; the code here decodes text, moves a pen
 * and blits. Texts in ANSI, UTF-8, both UTF-16 byte orders, UTF-32 and 64-bit codes are walked one
 * character at a time with decodeChar, which also serves the helpers that count, insert and delete
 * characters in a buffer. The single-line calls draw from the left, from the right or clipped to a
 * box with cursor callbacks, and map between character indexes and x positions. blitMultilineText
 * wraps and justifies paragraphs and hands each line, as 64-bit codes, back to those calls.
 */
#include "KTextFace.h"

#include "KGraphic.h"
#include "KUtf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned long SPACE = 32;
constexpr unsigned long TAB = 9;
constexpr unsigned long LINE_FEED = 10;
// decodeChar returns this for an encoding it does not know without moving the position, so every
// walking loop stops at once.
constexpr unsigned long UNKNOWN_ENCODING_CHAR = 'z';
// A character in this range lets lines break between any two characters for the rest of its
// paragraph.
constexpr unsigned long BREAK_ANYWHERE_FIRST = 0x1000; // scripts written without spaces
constexpr unsigned long BREAK_ANYWHERE_LAST = 0xFFFF;
// Digits of a number drawn by NumberText; a longer "%ld" result is cut to this many characters.
constexpr int NUMBER_CHARS = 14;

// Layout results stay floats until here; a result past what a long holds (a font with absurd
// metrics) is pinned to the range instead of overflowing.
long toPixel(float value)
{
    constexpr float LIMIT = 1e9f;
    // NaN would come out of std::clamp unchanged, so it is mapped to 0 first.
    if (std::isnan(value))
        return 0;
    return static_cast<long>(std::clamp(value, -LIMIT, LIMIT));
}

bool isHighSurrogate(unsigned long unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned long unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

unsigned long combineSurrogates(unsigned long high, unsigned long low)
{
    // Example: 0xD83D and 0xDE00 give (0x3D << 10 | 0x200) + 0x10000 = 0x1F600.
    return (((high - 0xD800) << 10) | (low - 0xDC00)) + 0x10000;
}

long unitSize(long encoding)
{
    // Bytes per unit; 0 marks an encoding this code cannot read, and decodeChar, getStringLen and
    // the edit helpers all test for it.
    switch (encoding) {
    case K_ENCODING_ANSI:
    case K_ENCODING_UTF8:
        return 1;
    case K_ENCODING_UTF32:
        return 4;
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_SWAPPED:
        return 2;
    case K_ENCODING_CODES64:
        return 8;
    default:
        return 0;
    }
}

// One unit of a text of the given encoding, as an unsigned value (16-bit units of the
// swapped encoding already swapped). Texts need not be aligned.
unsigned long unitAt(long encoding, const char* text, long index)
{
    switch (encoding) {
    case K_ENCODING_UTF32: {
        int32_t unit;
        memcpy(&unit, text + index * 4, 4);
        return static_cast<uint32_t>(unit);
    }
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_SWAPPED: {
        uint16_t unit;
        memcpy(&unit, text + index * 2, 2);
        if (encoding == K_ENCODING_UTF16_SWAPPED)
            unit = static_cast<uint16_t>((unit >> 8) | (unit << 8));
        return unit;
    }
    case K_ENCODING_CODES64: {
        uint64_t unit;
        memcpy(&unit, text + index * 8, 8);
        return static_cast<unsigned long>(unit);
    }
    default:
        // ANSI and UTF-8 are read a byte at a time, made unsigned so values above 127 stay
        // positive.
        return static_cast<unsigned char>(text[index]);
    }
}

void putUnit(long encoding, char* buffer, long& position, unsigned long value)
{
    // position counts units, not bytes; each call writes one unit and advances it by one.
    switch (encoding) {
    case K_ENCODING_UTF32: {
        const int32_t unit = static_cast<int32_t>(value);
        memcpy(buffer + position * 4, &unit, 4);
        break;
    }
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_SWAPPED: {
        uint16_t unit = static_cast<uint16_t>(value);
        if (encoding == K_ENCODING_UTF16_SWAPPED)
            unit = static_cast<uint16_t>((unit >> 8) | (unit << 8));
        memcpy(buffer + position * 2, &unit, 2);
        break;
    }
    case K_ENCODING_CODES64: {
        const uint64_t unit = value;
        memcpy(buffer + position * 8, &unit, 8);
        break;
    }
    default:
        buffer[position] = static_cast<char>(value);
        break;
    }
    ++position;
}

// A zero byte inside a sequence ends the text there: the result is 0, at the zero byte.
unsigned long decodeUtf8Forward(const char* text, long& position)
{
    // Decodes as many bytes as the lead byte announces; position moves by the bytes actually used.
    const std::size_t wanted = KUtf8::sequenceLength(static_cast<unsigned char>(text[position]));
    const KUtf8::Character character = KUtf8::decode(text + position, wanted);
    position += static_cast<long>(character.length);
    return character.length < wanted && text[position] == 0 ? 0 : character.code;
}


float roundedX(float x, bool roundHalfUp, bool floorIt)
{
    // Half-up rounding wins over flooring when both are asked: 2.5 gives 3 and -2.5 gives -2.
    if (roundHalfUp)
        return std::floor(x + 0.5f);
    if (floorIt)
        return std::floor(x);
    return x;
}

// A number as text of the given encoding, in a buffer long enough for any encoding.
struct NumberText {
    NumberText(long number, long encoding)
    {
        char digits[NUMBER_CHARS + 1];
        // snprintf keeps the digits terminated and at most NUMBER_CHARS long.
        snprintf(digits, sizeof(digits), "%ld", number);
        long position = 0;
        // Each digit is encoded on its own, so the text is valid in whichever encoding encodeChar
        // supports.
        for (const char* c = digits; *c; ++c)
            KTextFace::encodeChar(encoding, buffer, position, static_cast<unsigned char>(*c));
    }
    // Zero-filled and sized for NUMBER_CHARS + 1 units of the widest, 8-byte encoding, so the unit
    // after the last digit is a terminator.
    alignas(8) char buffer[(NUMBER_CHARS + 1) * 8] = {};
};

} // namespace

KTextFace::~KTextFace() = default;

bool KTextFace::nextChar(long encoding, const char* text, long& position, unsigned long& code)
{
    const long before = position;
    // Both checks are needed: the terminator gives code 0, while an unknown encoding gives a code
    // without advancing.
    code = decodeChar(encoding, text, position, true);
    return code != 0 && position != before;
}

// The unit index just after the last character; drawRight walks back from there.
long KTextFace::endPosition(long encoding, const char* text)
{
    long position = 0;
    for (;;) {
        long next = position;
        unsigned long code;
        if (!nextChar(encoding, text, next, code))
            return position;
        position = next;
    }
}

// Style: shared by both fonts, applied to the pages at once.

void KTextFace::setColor(float r, float g, float b, float a)
{
    blitColor[0] = r;
    blitColor[1] = g;
    blitColor[2] = b;
    blitColor[3] = a;
    // Pages that getPage reports as null are skipped.
    for (long page = 0; page < MAX_FONT_PAGES; ++page) {
        if (KGraphic* graphic = getPage(page))
            graphic->setBlitColor(r, g, b, a);
    }
}

void KTextFace::setBlitColor(float r, float g, float b, float a)
{
    // Same as setColor.
    setColor(r, g, b, a);
}

// Passed to every blit as its blend factor.
void KTextFace::setBlend(float blend) { blendFactor = blend; }

void KTextFace::setAlphaMode(long mode)
{
    alphaMode = mode;
    for (long page = 0; page < MAX_FONT_PAGES; ++page) {
        if (KGraphic* graphic = getPage(page))
            graphic->setAlphaMode(mode);
    }
}

float KTextFace::getYSpacing() { return ySpacing; }

void KTextFace::setYSpacing(float spacing) { ySpacing = spacing; }

// Extra width added after each space; blitMultilineText sets it per justified line and resets it
// to 0.
void KTextFace::setSpaceAdjustment(float adjustment) { wordSpaceAdjustment = adjustment; }

// Single-line drawing.

void KTextFace::blitGlyph(const Glyph& glyph, float sx1, float sy1, float sx2, float sy2, float x, float y, float zoom)
{
    // A glyph whose page is missing or whose source rectangle is empty draws nothing.
    if (!glyph.page || sx2 <= sx1 || sy2 <= sy1)
        return;
    // A zoomed glyph grows from its top-left corner: the zoom centre is moved there.
    const float centreX = zoom == 1.0f ? 0 : -(sx2 - sx1) * 0.5f;
    const float centreY = zoom == 1.0f ? 0 : -(sy2 - sy1) * 0.5f;
    glyph.page->blitAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, 0, zoom, blendFactor, false, false,
                                 centreX, centreY);
}

void KTextFace::drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding,
                         Rounding rounding)
{
    // K_ENCODING_FONT and the like are turned into a real encoding by resolveEncoding.
    const long textEncoding = resolveEncoding(encoding);
    // Faces that do not zoom glyphs still scale the pen steps, so only the spacing between glyphs
    // grows with scale.
    const float glyphZoom = zoomsGlyphs() ? scale : 1.0f;
    float pen = x;
    bool first = true;
    long position = 0;
    unsigned long code;
    while (nextChar(textEncoding, text, position, code)) {
        Glyph glyph;
        // Characters without a glyph add no width and leave first unchanged.
        if (!findGlyph(code, glyph))
            continue;
        // penShift moves the pen before every glyph but the first.
        if (!first)
            pen += glyph.penShift * scale;
        first = false;
        // Only the destination is rounded; the pen keeps its fraction, so rounding does not build
        // up along the line.
        const float destX = roundedX(pen, rounding == Rounding::HalfUp, rounding == Rounding::Floor) + glyph.xOffset;
        blitGlyph(glyph, glyph.left, glyph.top, glyph.right + 1, glyph.bottom + 1, destX,
                  y + glyph.yOffset * glyphZoom, glyphZoom);
        // Spaces also take the word space adjustment that justification sets.
        pen += (glyph.advance + spacing + (code == SPACE ? wordSpaceAdjustment : 0)) * scale;
    }
}

void KTextFace::drawRight(const char* text, float x, float y, float spacing)
{
    // Always the face's own encoding; this call has no encoding argument.
    const long encoding = getTextEncoding();
    float pen = x;
    long position = endPosition(encoding, text);
    while (position > 0) {
        const long before = position;
        // Backward decoding moves position to the start of the previous character.
        const unsigned long code = decodeChar(encoding, text, position, false);
        // Stops when decoding could not step back, so the loop cannot spin in place.
        if (position >= before)
            break;
        Glyph glyph;
        if (!findGlyph(code, glyph))
            continue;
        // The pen moves left before the glyph is drawn, so x is the right edge of the text; floor
        // puts each glyph on a whole pixel.
        pen -= glyph.advance + spacing;
        blitGlyph(glyph, glyph.left, glyph.top, glyph.right + 1, glyph.bottom + 1, std::floor(pen) + glyph.xOffset,
                  y + glyph.yOffset, 1.0f);
        // penShift is taken off after the glyph, mirroring drawLeft adding it before.
        pen -= glyph.penShift;
    }
}

void KTextFace::drawClipped(const char* text, float x1, float y1, float x2, float y2, float textXOffset,
                            float textYOffset, float spacing, long cursorPos, KTextFaceCursorCallback callback,
                            void* user, long encoding, Rounding rounding)
{
    const long textEncoding = resolveEncoding(encoding);
    // A box given with swapped edges shrinks to zero size instead of turning inside out.
    x2 = std::max(x2, x1);
    y2 = std::max(y2, y1);
    const float lineTop = y1 + textYOffset;
    // The cursor never starts above the box, even when the text is scrolled up.
    const float cursorTop = std::max(y1, lineTop);
    float pen = x1 + textXOffset;
    bool first = true;
    bool cursorShown = false;
    float cursorRect[4] = {};
    long position = 0;
    // index counts every character, with or without a glyph, so cursorPos is a character index
    // into text.
    for (long index = 0;; ++index) {
        const long before = position;
        const unsigned long code = decodeChar(textEncoding, text, position, true);
        // An unknown encoding also ends here, since position does not move.
        const bool atEnd = code == 0 || position == before;
        Glyph glyph;
        // The end of the text takes the place of a space, so that a cursor there shows.
        if (findGlyph(atEnd ? SPACE : code, glyph)) {
            if (!first)
                pen += glyph.penShift;
            first = false;
            // Only half-up rounding applies here; clipped text is never floored.
            const float destX = roundedX(pen, rounding == Rounding::HalfUp, false) + glyph.xOffset;
            // A glyph starting at or right of the box's right edge ends the line, since nothing
            // after it can show.
            if (destX >= x2)
                break;
            const float glyphTop = lineTop + glyph.yOffset;
            const float boxWidth = glyph.right - glyph.left + 1;
            const float boxHeight = glyph.bottom - glyph.top + 1;
            const float glyphBottom = std::min(glyphTop + boxHeight, y2);
            // clipReach lets the subclass say how far right of destX a glyph reaches for this
            // test.
            if (glyphTop < y2 && glyphBottom > y1 && destX + clipReach(glyph) > x1) {
                // The source is cropped by the part left of or above the box. Example: x1 = 100,
                // destX = 95, box width 10: the source starts 5 pixels in and is drawn at 100, up
                // to left + min(10, x2 - 95).
                const float skipLeft = std::max(0.0f, x1 - destX);
                const float skipTop = std::max(0.0f, y1 - glyphTop);
                const float width = std::min(boxWidth, x2 - destX);
                const float height = std::min(boxHeight, y2 - glyphTop);
                const bool isCursor = index == cursorPos && callback;
                if (isCursor) {
                    const float left = std::max(x1, destX);
                    const float advance = std::min(glyph.advance, x2 - destX);
                    cursorRect[0] = left;
                    cursorRect[1] = cursorTop;
                    // The cursor runs from the glyph's unclipped left edge for the larger of its
                    // visible width and its advance.
                    cursorRect[2] = left - skipLeft + std::max(width, advance);
                    // Its height is the font's, cut at the box's bottom.
                    cursorRect[3] = std::min(lineTop + getHeightPix(), y2);
                    // The callback runs before and after the blit, so the cursor can be drawn
                    // under or over the glyph.
                    callback(this, user, K_CURSOR_BEFORE, cursorRect[0], cursorRect[1], cursorRect[2], cursorRect[3]);
                }
                // At the end of the text the space glyph only places the cursor; nothing is drawn.
                if (!atEnd) {
                    blitGlyph(glyph, glyph.left + skipLeft, glyph.top + skipTop, glyph.left + width,
                              glyph.top + height, std::max(x1, destX), std::max(y1, glyphTop), 1.0f);
                }
                if (isCursor) {
                    callback(this, user, K_CURSOR_AFTER, cursorRect[0], cursorRect[1], cursorRect[2], cursorRect[3]);
                    cursorShown = true;
                }
            }
            // The pen moves for every glyph with a record, visible or not, so glyphs scrolled off
            // to the left still take their room.
            pen += glyph.advance + spacing + (code == SPACE ? wordSpaceAdjustment : 0);
        }
        if (atEnd)
            break;
    }
    // One last call after the line, only when a cursor was drawn.
    if (cursorShown)
        callback(this, user, K_CURSOR_LINE_DONE, cursorRect[0], cursorRect[1], cursorRect[2], cursorRect[3]);
}

bool KTextFace::charCoord(const char* text, float x1, float textXOffset, float spacing, long charIndex, float& left,
                          float& right, long encoding, Rounding rounding)
{
    const long textEncoding = resolveEncoding(encoding);
    float pen = x1 + textXOffset;
    bool first = true;
    long position = 0;
    // Walks characters up to charIndex; characters without a glyph do not move the pen.
    for (long index = 0; index <= charIndex; ++index) {
        const long before = position;
        const unsigned long code = decodeChar(textEncoding, text, position, true);
        const bool atEnd = code == 0 || position == before;
        Glyph glyph;
        // At the end of the text the space glyph gives the position just after the last character.
        const bool hasGlyph = findGlyph(atEnd ? SPACE : code, glyph);
        if (hasGlyph && !first)
            pen += glyph.penShift;
        if (index == charIndex && hasGlyph) {
            // left is rounded as drawClipped rounds destinations, so it matches what was drawn;
            // right is left plus the advance.
            left = roundedX(pen, rounding == Rounding::HalfUp, false);
            right = left + glyph.advance;
            return true;
        }
        if (atEnd)
            break;
        if (hasGlyph) {
            first = false;
            pen += glyph.advance + spacing + (code == SPACE ? wordSpaceAdjustment : 0);
        }
    }
    // An index past the end or a character without a glyph gives an empty span at x1 and false.
    left = x1;
    right = x1;
    return false;
}

long KTextFace::charPos(const char* text, float x1, float textXOffset, float spacing, float x, bool clamp,
                        long encoding)
{
    const long textEncoding = resolveEncoding(encoding);
    float pen = x1 + textXOffset;
    // With clamp, a point left of the text maps to character 0.
    if (clamp && pen > x)
        return 0;
    bool first = true;
    long position = 0;
    long index = 0;
    unsigned long code;
    while (nextChar(textEncoding, text, position, code)) {
        Glyph glyph;
        if (findGlyph(code, glyph)) {
            if (!first)
                pen += glyph.penShift;
            first = false;
            if (x < pen)
                return clamp ? countChars(textEncoding, text) : -1;
            const float adjustment = code == SPACE ? wordSpaceAdjustment : 0;
            // Negative spacing or adjustment does not shorten the hit span. Example: advance 10,
            // spacing -2, pen 50: x from 50 to 59 hits this character, though the next starts at
            // 58.
            const float span = glyph.advance + std::max(spacing, 0.0f) + std::max(adjustment, 0.0f);
            if (x < pen + span)
                return index;
            pen += glyph.advance + spacing + adjustment;
        }
        // index counts characters without glyphs too, keeping it a character index.
        ++index;
    }
    Glyph space;
    // A point within one space's width after the last character maps to the end position.
    if (findGlyph(SPACE, space) && x >= pen && x < pen + space.advance)
        return index;
    // Further right: the end position with clamp, otherwise -1.
    return clamp ? index : -1;
}

void KTextFace::drawStringFromLeft(const char* text, long x, long y, float spacing, long encoding)
{
    drawLeft(text, static_cast<float>(x), static_cast<float>(y), spacing, 1.0f, encoding, Rounding::HalfUp);
}

void KTextFace::drawStringFromRight(const char* text, long x, long y, float spacing)
{
    drawRight(text, static_cast<float>(x), static_cast<float>(y), spacing);
}

void KTextFace::drawStringCentered(const char* text, long x1, long x2, long y, float spacing)
{
    // The width is rounded through toPixel and the offset uses integer division. Example: x1 = 0,
    // x2 = 101, width 40 gives x = 30.
    const long width = toPixel(getStringWidth(text, spacing, 1.0f, K_ENCODING_FONT));
    drawStringFromLeft(text, x1 + (x2 - x1 - width) / 2, y, spacing, K_ENCODING_FONT);
}

void KTextFace::drawStringFromLeft(long number, long x, long y, float spacing, long encoding)
{
    const long textEncoding = resolveEncoding(encoding);
    // The digits are encoded in the resolved encoding and drawn with it, so both agree.
    drawStringFromLeft(NumberText(number, textEncoding).buffer, x, y, spacing, textEncoding);
}

void KTextFace::drawStringFromRight(long number, long x, long y, float spacing)
{
    // Right-aligned numbers use the face's own encoding, as drawStringFromRight does.
    drawStringFromRight(NumberText(number, getTextEncoding()).buffer, x, y, spacing);
}

void KTextFace::drawStringCentered(long number, long x1, long x2, long y, float spacing)
{
    drawStringCentered(NumberText(number, getTextEncoding()).buffer, x1, x2, y, spacing);
}

void KTextFace::drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long textXOffset,
                                  long textYOffset, float spacing, long cursorPos, KTextFaceCursorCallback callback,
                                  void* user, long encoding)
{
    drawClipped(text, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                static_cast<float>(textXOffset), static_cast<float>(textYOffset), spacing, cursorPos, callback, user,
                encoding, Rounding::HalfUp);
}

// The unnamed y argument is not used; only x positions are computed.
bool KTextFace::getClippedCharCoord(const char* text, long x1, long, long textXOffset, float spacing, long charIndex,
                                    long& left, long& right, long encoding)
{
    float leftF = 0;
    float rightF = 0;
    const bool found = charCoord(text, static_cast<float>(x1), static_cast<float>(textXOffset), spacing, charIndex,
                                 leftF, rightF, encoding, Rounding::HalfUp);
    left = toPixel(leftF);
    right = toPixel(rightF);
    return found;
}

long KTextFace::getClippedCharPos(const char* text, long x1, long, long textXOffset, float spacing, long x, bool clamp,
                                  long encoding)
{
    return charPos(text, static_cast<float>(x1), static_cast<float>(textXOffset), spacing, static_cast<float>(x),
                   clamp, encoding);
}

void KTextFace::drawStringFromLeftF(const char* text, float x, float y, float spacing, float scale, long encoding)
{
    drawLeft(text, x, y, spacing, scale, encoding, Rounding::None);
}

void KTextFace::drawStringFromRightF(const char* text, float x, float y, float spacing)
{
    drawRight(text, x, y, spacing);
}

void KTextFace::drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing)
{
    const float width = getStringWidth(text, spacing, 1.0f, K_ENCODING_FONT);
    // Unlike the integer form, the centring keeps its fraction.
    drawStringFromLeftF(text, x1 + (x2 - x1 - width) * 0.5f, y, spacing, 1.0f, K_ENCODING_FONT);
}

void KTextFace::drawStringFromLeftF(long number, float x, float y, float spacing, float scale, long encoding)
{
    const long textEncoding = resolveEncoding(encoding);
    drawStringFromLeftF(NumberText(number, textEncoding).buffer, x, y, spacing, scale, textEncoding);
}

void KTextFace::drawStringFromRightF(long number, float x, float y, float spacing)
{
    drawStringFromRightF(NumberText(number, getTextEncoding()).buffer, x, y, spacing);
}

void KTextFace::drawStringCenteredF(long number, float x1, float x2, float y, float spacing)
{
    drawStringCenteredF(NumberText(number, getTextEncoding()).buffer, x1, x2, y, spacing);
}

void KTextFace::drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float textXOffset,
                                   float textYOffset, float spacing, long cursorPos, KTextFaceCursorCallback callback,
                                   void* user, long encoding)
{
    drawClipped(text, x1, y1, x2, y2, textXOffset, textYOffset, spacing, cursorPos, callback, user, encoding,
                Rounding::None);
}

bool KTextFace::getClippedCharCoordF(const char* text, float x1, float, float textXOffset, float spacing,
                                     long charIndex, float& left, float& right, long encoding)
{
    return charCoord(text, x1, textXOffset, spacing, charIndex, left, right, encoding, Rounding::None);
}

long KTextFace::getClippedCharPosF(const char* text, float x1, float, float textXOffset, float spacing, float x,
                                   bool clamp, long encoding)
{
    return charPos(text, x1, textXOffset, spacing, x, clamp, encoding);
}

// Multi-line operations: thin calls of the layout in the font's encoding.

float KTextFace::multiline(const char* text, float x1, float y1, float x2, float y2, long alignment, long textXOffset,
                           long textYOffset, float spacing, float lineHeight, long mode, long& position,
                           KTextFaceCursorCallback callback, void* user, float& f1, float& f2, float& f3, float& f4,
                           bool& found)
{
    // A negative line height means the font's own height.
    const float height = lineHeight < 0 ? static_cast<float>(getHeightPix()) : lineHeight;
    // Layout always reads text in the face's encoding; getYSpacing adds room between lines.
    return blitMultilineText(this, getTextEncoding(), text, x1, y1, x2, y2, alignment, textXOffset, textYOffset,
                             spacing, height, getYSpacing(), mode, position, callback, user, f1, f2, f3, f4, found);
}

void KTextFace::drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing,
                              float lineHeight)
{
    if (!hasGlyphTable())
        return;
    // No cursor: -1 matches no character index.
    long position = -1;
    float f[4] = {};
    bool found = false;
    // y2 is 0, since K_LAYOUT_DRAW does not clip vertically.
    multiline(text, static_cast<float>(x1), static_cast<float>(y), static_cast<float>(x2), 0, alignment, 0, 0,
              spacing, lineHeight, K_LAYOUT_DRAW, position, nullptr, nullptr, f[0], f[1], f[2], f[3], found);
}

long KTextFace::getMultilineWidth(const char* text, long x1, long x2, long y, long alignment, float spacing,
                                  float lineHeight)
{
    if (!hasGlyphTable())
        return 0;
    long position = -1;
    float f[4] = {};
    bool found = false;
    // The widest line's width, in whole pixels.
    return toPixel(multiline(text, static_cast<float>(x1), static_cast<float>(y), static_cast<float>(x2), 0, alignment,
                             0, 0, spacing, lineHeight, K_LAYOUT_WIDTH, position, nullptr, nullptr, f[0], f[1], f[2],
                             f[3], found));
}

long KTextFace::getMultilineHeight(const char* text, long x1, long x2, long y, long alignment, float spacing,
                                   float lineHeight)
{
    if (!hasGlyphTable())
        return 0;
    long position = -1;
    float f[4] = {};
    bool found = false;
    // The layout returns the bottom of the last line, so subtracting y gives the height. Example:
    // 3 lines, line height 20, y spacing 4: 3 * 24 - 4 = 68.
    return toPixel(multiline(text, static_cast<float>(x1), static_cast<float>(y), static_cast<float>(x2), 0, alignment,
                             0, 0, spacing, lineHeight, K_LAYOUT_HEIGHT, position, nullptr, nullptr, f[0], f[1], f[2],
                             f[3], found))
        - y;
}

void KTextFace::drawMultilineClipped(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                     long textXOffset, long textYOffset, float spacing, long cursorPos,
                                     KTextFaceCursorCallback callback, void* user, float lineHeight)
{
    if (!hasGlyphTable())
        return;
    float f[4] = {};
    bool found = false;
    // cursorPos goes in as the position, so the line holding that character receives the cursor
    // callbacks.
    multiline(text, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
              alignment, textXOffset, textYOffset, spacing, lineHeight, K_LAYOUT_DRAW_CLIPPED, cursorPos, callback,
              user, f[0], f[1], f[2], f[3], found);
}

bool KTextFace::getMultilineClippedCharCoord(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                             long textXOffset, long textYOffset, float spacing, long charPos,
                                             long& left, long& top, long& right, long& bottom, float lineHeight)
{
    if (!hasGlyphTable())
        return false;
    float f[4] = {};
    bool found = false;
    multiline(text, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
              alignment, textXOffset, textYOffset, spacing, lineHeight, K_LAYOUT_CHAR_COORD, charPos, nullptr,
              nullptr, f[0], f[1], f[2], f[3], found);
    // f1 and f3 come back as left and right, f2 and f4 as top and bottom measured from y1.
    if (!found)
        return false;
    left = toPixel(f[0]);
    top = toPixel(f[1]);
    right = toPixel(f[2]);
    bottom = toPixel(f[3]);
    return true;
}

long KTextFace::getMultilineClippedCharPos(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                           long textXOffset, long textYOffset, float spacing, long x, long y,
                                           float lineHeight)
{
    if (!hasGlyphTable())
        return -1;
    long position = -1;
    // The point goes in through f1 and f2; the answer comes back in position, still -1 when no
    // line holds y.
    float f[4] = {static_cast<float>(x), static_cast<float>(y), 0, 0};
    bool found = false;
    multiline(text, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
              alignment, textXOffset, textYOffset, spacing, lineHeight, K_LAYOUT_CHAR_POS, position, nullptr, nullptr,
              f[0], f[1], f[2], f[3], found);
    return position;
}

// Encodings.

bool KTextFace::detectEncoding(const char* bytes, long length, long& encoding)
{
    // Null or empty input is refused and leaves encoding untouched.
    if (!bytes || length <= 0)
        return false;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    encoding = K_ENCODING_ANSI;
    // Texts shorter than 3 bytes are taken as ANSI without looking for a mark.
    if (length < 3)
        return true;
    // Reads a byte-order mark; the mark stays in the text, and blitMultilineText drops
    // BYTE_ORDER_MARK characters.
    if (b[0] == 0xFF && b[1] == 0xFE)
        encoding = K_ENCODING_UTF16;
    else if (b[0] == 0xFE && b[1] == 0xFF)
        encoding = K_ENCODING_UTF16_SWAPPED;
    else if (length >= 4 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        encoding = K_ENCODING_UTF8;
    return true;
}

unsigned long KTextFace::decodeChar(long encoding, const char* text, long& position, bool forward)
{
    // Unknown encodings give a fixed character and leave position where it was.
    if (unitSize(encoding) == 0)
        return UNKNOWN_ENCODING_CHAR;
    if (!forward) {
        // Nothing lies before the start of the text.
        if (position <= 0)
            return 0;
        if (encoding == K_ENCODING_UTF8) {
            // Steps back over continuation bytes to the lead byte, then decodes forward from
            // there; position ends on the lead byte. Example: bytes C3 A9 with position after A9
            // go back to C3.
            long lead = position - 1;
            while (lead > 0 && KUtf8::isContinuation(static_cast<unsigned char>(text[lead])))
                --lead;
            long decode = lead;
            position = lead;
            return decodeUtf8Forward(text, decode);
        }
        // Other encodings step back one unit, joining a low surrogate with a high one just before
        // it into one character.
        const unsigned long unit = unitAt(encoding, text, --position);
        if ((encoding == K_ENCODING_UTF16 || encoding == K_ENCODING_UTF16_SWAPPED) && isLowSurrogate(unit)
            && position > 0) {
            const unsigned long high = unitAt(encoding, text, position - 1);
            if (isHighSurrogate(high)) {
                --position;
                return combineSurrogates(high, unit);
            }
        }
        return unit;
    }
    switch (encoding) {
    case K_ENCODING_UTF8:
        return decodeUtf8Forward(text, position);
    case K_ENCODING_UTF32:
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_SWAPPED: {
        // A high surrogate followed by a low one becomes one character and moves position by two;
        // an unpaired surrogate comes back as it is. 32-bit units are paired the same way.
        const unsigned long unit = unitAt(encoding, text, position++);
        if (isHighSurrogate(unit)) {
            const unsigned long low = unitAt(encoding, text, position);
            if (isLowSurrogate(low)) {
                ++position;
                return combineSurrogates(unit, low);
            }
        }
        return unit;
    }
    default:
        // ANSI and 64-bit codes: one unit is one character.
        return unitAt(encoding, text, position++);
    }
}

void KTextFace::encodeChar(long encoding, char* buffer, long& position, unsigned long code)
{
    switch (encoding) {
    case K_ENCODING_ANSI:
        // ANSI holds codes up to 255; anything else becomes '?'.
        putUnit(encoding, buffer, position, code <= 255 ? code : '?');
        break;
    case K_ENCODING_UTF8:
        // UTF-8 form chosen by size. Example: 0xE9 gives C3 A9, since 0xE9 >> 6 is 3 and 0xE9 &
        // 0x3F is 0x29.
        if (code <= 0x7F) {
            putUnit(encoding, buffer, position, code);
        } else if (code <= 0x7FF) {
            putUnit(encoding, buffer, position, 0xC0 | (code >> 6));
            putUnit(encoding, buffer, position, 0x80 | (code & 0x3F));
        } else if (code <= 0xFFFF) {
            putUnit(encoding, buffer, position, 0xE0 | (code >> 12));
            putUnit(encoding, buffer, position, 0x80 | ((code >> 6) & 0x3F));
            putUnit(encoding, buffer, position, 0x80 | (code & 0x3F));
        } else if (code <= KUtf8::MAX_CODE_POINT) {
            putUnit(encoding, buffer, position, 0xF0 | (code >> 18));
            putUnit(encoding, buffer, position, 0x80 | ((code >> 12) & 0x3F));
            putUnit(encoding, buffer, position, 0x80 | ((code >> 6) & 0x3F));
            putUnit(encoding, buffer, position, 0x80 | (code & 0x3F));
        } else {
            // Codes beyond KUtf8::MAX_CODE_POINT become '?'.
            putUnit(encoding, buffer, position, '?');
        }
        break;
    case K_ENCODING_UTF32:
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_SWAPPED:
        if (code <= 0xFFFF) {
            putUnit(encoding, buffer, position, code);
        } else if (code <= KUtf8::MAX_CODE_POINT) {
            // Above 0xFFFF a surrogate pair is written: 0x1F600 gives 0xD83D, then 0xDE00. 32-bit
            // units take the same pair.
            putUnit(encoding, buffer, position, 0xD800 + ((code - 0x10000) >> 10));
            putUnit(encoding, buffer, position, 0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            putUnit(encoding, buffer, position, '?');
        }
        break;
    case K_ENCODING_CODES64:
        putUnit(encoding, buffer, position, code);
        break;
    // Unknown encodings write nothing and leave position unchanged.
    default:
        break;
    }
}

long KTextFace::countChars(long encoding, const char* text)
{
    long count = 0;
    switch (encoding) {
    case K_ENCODING_ANSI:
        // ANSI counts bytes up to the terminator.
        return static_cast<long>(strlen(text));
    case K_ENCODING_UTF8:
        // UTF-8 counts lead bytes only, so each multi-byte character counts once.
        for (const char* c = text; *c; ++c) {
            if (!KUtf8::isContinuation(static_cast<unsigned char>(*c)))
                ++count;
        }
        return count;
    case K_ENCODING_UTF32:
    case K_ENCODING_UTF16:
    case K_ENCODING_UTF16_SWAPPED:
    case K_ENCODING_CODES64:
        for (long i = 0; unitAt(encoding, text, i) != 0; ++i) {
            // High surrogates are not counted, so a pair counts once, as decodeChar reads it;
            // 64-bit codes count every unit.
            if (encoding == K_ENCODING_CODES64 || !isHighSurrogate(unitAt(encoding, text, i)))
                ++count;
        }
        return count;
    default:
        return 0;
    }
}

long KTextFace::getStringLen(long encoding, const char* text)
{
    // The length in units, not characters; 64-bit code texts and unknown encodings report 0.
    if (encoding == K_ENCODING_CODES64 || unitSize(encoding) == 0)
        return 0;
    long length = 0;
    while (unitAt(encoding, text, length) != 0)
        ++length;
    return length;
}

long KTextFace::getIndexFromCharPos(long encoding, const char* text, long charPos)
{
    // Otherwise the unit index where character charPos starts, found by decoding that many
    // characters from the start.
    if (charPos < 0)
        return -1;
    long position = 0;
    for (long i = 0; i < charPos; ++i) {
        if (decodeChar(encoding, text, position, true) == 0)
            return i == charPos - 1 ? position : -1;
    }
    return position;
}

void KTextFace::insertCharAtPos(long encoding, char* buffer, long charPos, long bufferSize, unsigned long code)
{
    const long unit = unitSize(encoding);
    // Refused for unknown and 64-bit encodings and for positions past the end; charPos equal to
    // the count appends.
    if (unit == 0 || encoding == K_ENCODING_CODES64 || charPos < 0 || charPos > countChars(encoding, buffer))
        return;
    const long index = getIndexFromCharPos(encoding, buffer, charPos);
    if (index < 0)
        return;
    // Room for one character's longest form: 4 UTF-8 bytes or 2 units of 4 bytes.
    alignas(8) char encoded[16];
    long encodedUnits = 0;
    encodeChar(encoding, encoded, encodedUnits, code);
    const long encodedBytes = encodedUnits * unit;
    // Bytes of the text, terminator included.
    const long textBytes = (getStringLen(encoding, buffer) + 1) * unit;
    // The grown text must stay strictly below bufferSize. Example: ANSI "ab" in a 4-byte buffer: 3
    // + 1 >= 4, so nothing is inserted.
    if (textBytes + encodedBytes >= bufferSize)
        return;
    const long offset = index * unit;
    // Shifts the tail and its terminator to open a gap; memmove because the ranges overlap.
    memmove(buffer + offset + encodedBytes, buffer + offset, textBytes - offset);
    memcpy(buffer + offset, encoded, encodedBytes);
}

void KTextFace::deleteCharAtPos(long encoding, char* buffer, long charPos)
{
    const long unit = unitSize(encoding);
    // Only an existing character can be deleted, so charPos must be below the count.
    if (unit == 0 || encoding == K_ENCODING_CODES64 || charPos < 0 || charPos >= countChars(encoding, buffer))
        return;
    const long index = getIndexFromCharPos(encoding, buffer, charPos);
    if (index < 0)
        return;
    long next = index;
    // Decoding one character finds where the next starts, so a surrogate pair or UTF-8 sequence
    // goes whole.
    decodeChar(encoding, buffer, next, true);
    const long textBytes = (getStringLen(encoding, buffer) + 1) * unit;
    // Moves the tail and its terminator over the deleted units.
    memmove(buffer + index * unit, buffer + next * unit, textBytes - next * unit);
}

// The multi-line layout.

namespace {

// Blanks are where lines break and what gets trimmed at line edges.
bool isBlank(unsigned long code) { return code == SPACE || code == TAB; }

// A line as the fonts draw it: 64-bit codes ending with 0.
std::vector<uint64_t> lineText(const std::vector<unsigned long>& paragraph, long start, long end)
{
    // 64-bit codes let each line be drawn and measured with K_ENCODING_CODES64, whatever the
    // text's encoding.
    std::vector<uint64_t> line(paragraph.begin() + start, paragraph.begin() + end);
    // The zero unit the single-line calls stop at.
    line.push_back(0);
    return line;
}

const char* asText(const std::vector<uint64_t>& line)
{
    // The vector must outlive every use of this pointer.
    return reinterpret_cast<const char*>(line.data());
}

} // namespace

float KTextFace::blitMultilineText(KTextFace* font, long encoding, const char* text, float x1, float y1, float x2,
                                   float y2, long alignment, long textXOffset, long textYOffset, float spacing,
                                   float lineHeight, float lineSpacing, long mode, long& position,
                                   KTextFaceCursorCallback callback, void* user, float& f1, float& f2, float& f3,
                                   float& f4, bool& found)
{
    const float boxWidth = x2 - x1;
    // Vertical step per line: the line height plus the face's y spacing.
    const float lineAdvance = lineHeight + lineSpacing;
    // These alignments allow breaking anywhere from the paragraph's start; the others only after a
    // character in the break-anywhere range.
    const bool breakAnywhereAtStart = alignment == K_ALIGN_JUSTIFY_ANYWHERE || alignment == K_ALIGN_JUSTIFY_KEEP_SPACES;
    // The values from K_ALIGN_JUSTIFY to K_ALIGN_JUSTIFY_KEEP_SPACES are all treated as
    // justifying.
    const bool justifies = alignment >= K_ALIGN_JUSTIFY && alignment <= K_ALIGN_JUSTIFY_KEEP_SPACES;
    float penY = y1;
    float widest = 0;
    found = false;
    // count numbers every character read, line feeds, dropped controls and the terminator
    // included, so positions the layout takes and returns are character indexes into text.
    long count = 0;
    long textPosition = 0;
    bool textEnded = false;
    std::vector<unsigned long> paragraph;
    // Characters past MAX_LINE_CHARS in one paragraph are counted but not laid out.
    paragraph.reserve(MAX_LINE_CHARS);

    while (!textEnded) {
        // Read one paragraph, up to and including its line feed.
        paragraph.clear();
        const long paragraphStart = count;
        for (;;) {
            const long before = textPosition;
            const unsigned long code = decodeChar(encoding, text, textPosition, true);
            ++count;
            // A text ending right after a line feed still gets one more, empty paragraph, so "a\n"
            // lays out two lines.
            if (code == 0 || textPosition == before) {
                textEnded = true;
                break;
            }
            if (code == LINE_FEED)
                break;
            // Control characters and byte-order marks are dropped but still counted.
            if (code < SPACE || code == BYTE_ORDER_MARK)
                continue;
            if (static_cast<long>(paragraph.size()) < MAX_LINE_CHARS)
                paragraph.push_back(code);
        }

        const long length = static_cast<long>(paragraph.size());
        // Reset per paragraph; once on, it stays on for the paragraph's remaining lines.
        bool breakAnywhere = breakAnywhereAtStart;
        long start = 0;
        do {
            // Measure how much of the rest fits, remembering the last place to break.
            long lastBreak = -1;
            // With nothing left to measure, the empty line fits any box of non-negative width.
            bool fits = boxWidth >= 0;
            if (start < length) {
                // getCharWidth includes each character's x offset, but drawing skips the first
                // character's, so measuring starts by taking it back.
                float width = -font->getCharXOffset(paragraph[start]);
                fits = width <= boxWidth;
                for (long i = start; fits && i < length; ++i) {
                    const unsigned long code = paragraph[i];
                    // A break point is the index before which the line may end; a blank there is
                    // trimmed later.
                    if (isBlank(code) || breakAnywhere)
                        lastBreak = i;
                    // The break-anywhere character itself was checked above, so breaks start from
                    // the next character on.
                    if (code >= BREAK_ANYWHERE_FIRST && code <= BREAK_ANYWHERE_LAST &&
                        code != BYTE_ORDER_MARK)
                        breakAnywhere = true;
                    width += font->getCharWidth(code, spacing);
                    fits = width <= boxWidth;
                }
            }
            // When the rest does not fit, the line ends at the last break seen before the
            // overflow.
            long end = fits || lastBreak < 0 ? length : lastBreak;
            // A break at the line's first character would give an empty line, so one character is
            // always taken to keep the loop moving.
            if (end <= start && start < length)
                end = start + 1;
            long next = end;
            // Except with K_ALIGN_JUSTIFY_KEEP_SPACES, blanks ending a line are dropped and blanks
            // starting the next are skipped.
            if (alignment != K_ALIGN_JUSTIFY_KEEP_SPACES) {
                while (end > start && isBlank(paragraph[end - 1]))
                    --end;
                while (next < length && isBlank(paragraph[next]))
                    ++next;
            }
            // Only a paragraph's last line escapes justification.
            const bool lastLine = next >= length;
            const std::vector<uint64_t> line = lineText(paragraph, start, end);

            float extraSpacing = 0;
            float spaceAdjustment = 0;
            if (justifies && !lastLine) {
                // slack is the room the line leaves in the box at normal spacing.
                const float slack = boxWidth - font->getStringWidth(asText(line), spacing, 1.0f, K_ENCODING_CODES64);
                if (!breakAnywhere) {
                    const long spaces =
                        static_cast<long>(std::count(line.begin(), line.end() - 1, SPACE));
                    if (spaces > 0)
                        spaceAdjustment = slack / spaces;
                } else if (end > start) {
                    // Text broken anywhere spreads the slack over every character instead.
                    extraSpacing = slack / (end - start);
                }
            }

            // K_LAYOUT_HEIGHT needs only the line count, so it skips all measuring and drawing.
            if (mode != K_LAYOUT_HEIGHT) {
                // Set per line and read by the single-line calls below.
                font->setSpaceAdjustment(spaceAdjustment);
                const float lineSpacingTotal = spacing + extraSpacing;
                float lineWidth = 0;
                // Left-aligned and justified lines are measured only when widths are asked for.
                if (alignment == K_ALIGN_RIGHT || alignment == K_ALIGN_CENTER || mode == K_LAYOUT_WIDTH) {
                    lineWidth = font->getStringWidth(asText(line), lineSpacingTotal, 1.0f, K_ENCODING_CODES64);
                    widest = std::max(widest, lineWidth);
                }
                float x = x1;
                if (alignment == K_ALIGN_CENTER)
                    x = (boxWidth - lineWidth) * 0.5f + x1;
                else if (alignment == K_ALIGN_RIGHT)
                    x = x2 - lineWidth;
                // Lines start on whole pixels, rounding half up.
                x = std::floor(x + 0.5f);
                const float lineTop = penY + textYOffset;
                // Index in text of the line's first character.
                const long lineFirst = paragraphStart + start;

                if (mode == K_LAYOUT_DRAW) {
                    font->drawStringFromLeft(asText(line), toPixel(x), toPixel(penY),
                                             lineSpacingTotal, K_ENCODING_CODES64);
                } else if (mode == K_LAYOUT_DRAW_CLIPPED || mode == K_LAYOUT_CHAR_COORD) {
                    // On a paragraph's last line the range reaches one past its last character, so
                    // a cursor on the line feed or end shows here. Example: a 5-character
                    // paragraph starting at 10 covers 10 to 15.
                    const long lineLast = paragraphStart + end + (lastLine ? 1 : 0);
                    // The cursor index within the line, or -1 when it lies on another line.
                    const long cursor = position >= lineFirst && position < lineLast ? position - lineFirst : -1;
                    if (mode == K_LAYOUT_DRAW_CLIPPED) {
                        // Lines wholly above or below the box are not drawn but still advance
                        // penY.
                        if (lineTop + lineHeight >= y1 && lineTop < y2) {
                            // The whole box is passed; the line's place goes in as offsets from
                            // its corner.
                            font->drawStringClipped(asText(line), toPixel(x1), toPixel(y1),
                                                    toPixel(x2), toPixel(y2),
                                                    toPixel(x + textXOffset - x1),
                                                    toPixel(lineTop - y1), lineSpacingTotal, cursor,
                                                    callback, user, K_ENCODING_CODES64);
                        }
                    } else if (cursor != -1
                               && font->getClippedCharCoordF(asText(line), std::floor(x1), std::floor(x2),
                                                             x + textXOffset - x1, lineSpacingTotal, cursor, f1, f3,
                                                             K_ENCODING_CODES64)) {
                        // Top and bottom are measured from y1.
                        f2 = lineTop - y1;
                        f4 = f2 + lineHeight;
                        found = true;
                    }
                } else if (mode == K_LAYOUT_CHAR_POS) {
                    const float top = lineTop - y1;
                    // The line holds the point when y falls within its full step, line spacing
                    // included.
                    if (f2 >= top && f2 < top + lineAdvance) {
                        const long index = font->getClippedCharPosF(asText(line), std::floor(x1), std::floor(x2),
                                                                    x + textXOffset - x1, lineSpacingTotal, f1, true,
                                                                    K_ENCODING_CODES64);
                        // The index within the line becomes an index into text.
                        position = index == -1 ? -1 : lineFirst + index;
                        // Returns at once, resetting the adjustment as the normal end does.
                        font->setSpaceAdjustment(0);
                        return 0;
                    }
                }
            }
            penY += lineAdvance;
            start = next;
        } while (start < length);
    }
    font->setSpaceAdjustment(0);
    // Width mode gives the widest line; the others give the bottom of the last line, without the
    // spacing after it.
    return mode == K_LAYOUT_WIDTH ? widest : penY - lineSpacing;
}

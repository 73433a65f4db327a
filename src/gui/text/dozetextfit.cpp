#include "dozetextfit.h"

#include "dozefont.h"

#include <cstddef>

namespace DOZE {

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The cut at or before end that splits no UTF-8 character.
std::size_t characterStart(const std::string& text, std::size_t end)
{
    while (end > 0 && end < text.size() && continuesCharacter(text[end]))
        --end;
    return end;
}

// Where the character after the one at begins.
std::size_t nextCharacter(const std::string& text, std::size_t at)
{
    ++at;
    while (at < text.size() && continuesCharacter(text[at]))
        ++at;
    return at;
}

// The end of the longest part of text from begin to before end that is at most width wide
// with tail after it; begin when no character fits. Widths grow with the length, so the
// search halves.
std::size_t longestFitting(const Font& font, const std::string& text, std::size_t begin,
                           std::size_t end, const std::string& tail, int width)
{
    std::size_t fits = begin;
    std::size_t tooLong = end + 1;
    while (tooLong - fits > 1) {
        const std::size_t middle = characterStart(text, fits + (tooLong - fits) / 2);
        if (middle <= fits)
            break;
        if (font.getStringWidth(text.substr(begin, middle - begin) + tail) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    // The halving may stop inside a character's bytes: step on over whole ones that fit.
    for (std::size_t next = fits + 1; next <= end; ++next) {
        const std::size_t cut = characterStart(text, next);
        if (cut <= fits)
            continue;
        if (font.getStringWidth(text.substr(begin, cut - begin) + tail) > width)
            break;
        fits = cut;
    }
    return fits;
}

// The start of the longest end of text at most width wide; text.size() when no character
// fits. Widths shrink as the start moves on, so the search halves.
std::size_t earliestFittingStart(const Font& font, const std::string& text, int width)
{
    if (font.getStringWidth(text) <= width)
        return 0;
    std::size_t fits = text.size();
    std::size_t tooLong = 0;
    for (;;) {
        std::size_t middle = characterStart(text, tooLong + (fits - tooLong) / 2);
        if (middle <= tooLong)
            middle = nextCharacter(text, tooLong);
        if (middle >= fits)
            return fits;
        if (font.getStringWidth(text.substr(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
}

bool isBreak(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

std::string TextFit::shortened(const Font& font, const std::string& text, int width)
{
    if (font.getStringWidth(text) <= width)
        return text;
    // The end takes half the room beside the ellipsis, the beginning what the end leaves.
    const int room = width - font.getStringWidth(ELLIPSIS);
    const std::size_t endStart = earliestFittingStart(font, text, room / 2);
    const std::string tail = ELLIPSIS + text.substr(endStart);
    const std::size_t beginningEnd = longestFitting(font, text, 0, endStart, tail, width);
    return text.substr(0, beginningEnd) + tail;
}

std::string TextFit::withLongWordsBroken(const Font& font, const std::string& text, int width,
                                         int maxLines)
{
    std::string broken;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isBreak(text[at])) {
            broken += text[at++];
            continue;
        }
        std::size_t wordEnd = at;
        while (wordEnd < text.size() && !isBreak(text[wordEnd]))
            ++wordEnd;
        for (int line = 1; font.getStringWidth(text.substr(at, wordEnd - at)) > width; ++line) {
            if (line == maxLines) {
                broken += shortened(font, text.substr(at, wordEnd - at), width);
                at = wordEnd;
                break;
            }
            std::size_t cut = longestFitting(font, text, at, wordEnd, std::string(), width);
            // At least one character a line, however narrow the width.
            if (cut == at)
                cut = nextCharacter(text, at);
            if (cut >= wordEnd)
                break;
            // After the word's last joining mark that fits, where there is one.
            const std::size_t mark = text.find_last_of("_-", cut - 1);
            if (mark != std::string::npos && mark > at && mark + 1 < cut)
                cut = mark + 1;
            broken += text.substr(at, cut - at) + "\n";
            at = cut;
        }
        broken += text.substr(at, wordEnd - at);
        at = wordEnd;
    }
    return broken;
}

} // namespace DOZE

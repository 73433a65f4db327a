/*
 * Decodes one UTF-8 character at a time. isContinuation and sequenceLength classify single bytes,
 * and decode uses them to take a lead byte plus its continuation bytes. Malformed, overlong,
 * surrogate or out-of-range sequences come back as U+FFFD.
 */
#include "KUtf8.h"

namespace {

// The smallest code point of a sequence of each length; below it the form is overlong.
constexpr unsigned long SMALLEST_CODE[] = {0, 0, 0x80, 0x800, 0x10000};
constexpr unsigned long FIRST_SURROGATE = 0xD800;
constexpr unsigned long LAST_SURROGATE = 0xDFFF;

} // namespace

namespace KUtf8 {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t sequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

Character decode(const char* text, std::size_t available)
{
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1, true};
    const std::size_t length = sequenceLength(lead);
    // The lead byte keeps its low 7 minus length bits: for E2 (length 3) the mask 0x0F leaves 2. A
    // stray continuation byte has length 1, so it is masked with 0x3F and then rejected below.
    unsigned long code = lead & (0x7Fu >> length);
    std::size_t taken = 1;
    // Stops at the first byte that is not a continuation byte, so a zero terminator ends the loop
    // and taken counts only the bytes actually consumed.
    while (taken < length && taken < available &&
           isContinuation(static_cast<unsigned char>(text[taken]))) {
        code = code << 6 | (static_cast<unsigned char>(text[taken]) & 0x3Fu);
        ++taken;
    }
    // length > 1 rejects stray continuation bytes and F8 to FF. For C0 AF the code is 0x2F, below
    // SMALLEST_CODE[2] = 0x80, so it is overlong.
    const bool wellFormed = length > 1 && taken == length && code >= SMALLEST_CODE[length] &&
                            code <= MAX_CODE_POINT &&
                            (code < FIRST_SURROGATE || code > LAST_SURROGATE);
    return {wellFormed ? code : REPLACEMENT_CHARACTER, taken, wellFormed};
}

} // namespace KUtf8

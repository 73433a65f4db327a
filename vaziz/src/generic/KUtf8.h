#ifndef KUTF8_H
#define KUTF8_H

#include <cstddef>

// Reading UTF-8, the one decoder of the engine's texts and of what the program checks.
namespace KUtf8 {

constexpr unsigned long REPLACEMENT_CHARACTER = 0xFFFD;
constexpr unsigned long MAX_CODE_POINT = 0x10FFFF;

// One character read from a text.
struct Character {
    unsigned long code;
    std::size_t length; // bytes taken
    bool wellFormed;
};

// A byte inside a sequence, not at its start (10xxxxxx).
bool isContinuation(unsigned char byte);

// How many bytes the sequence that this lead byte begins has: 2 to 4 for 110xxxxx, 1110xxxx
// and 11110xxx, else 1.
std::size_t sequenceLength(unsigned char lead);

// The character at text, of at most `available` bytes (at least 1): a well-formed sequence
// gives its code point. Anything else is U+FFFD, not well-formed: a stray continuation byte,
// a lead byte F8 to FF, a sequence cut short by a byte that is no continuation byte (a zero
// byte too, so nothing past the end of a text is read), an overlong form (C0 AF for "/"), a
// surrogate (ED A0 to ED BF) or a code point past U+10FFFF (F4 90 and above, F5 to F7). It
// takes the lead byte and the continuation bytes that follow it, up to the sequence's length.
Character decode(const char* text, std::size_t available);

} // namespace KUtf8

#endif

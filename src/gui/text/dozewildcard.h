#ifndef DOZE_WILDCARD_H
#define DOZE_WILDCARD_H

#include <string>

// Matching names against the editors' filter patterns, byte by byte and case-sensitively:
// "?" is any one character, "*" any run (also none), "[...]" one character of a set
// ("!" first negates, "x-y" is a range when x < y, a "]" right after "[" or "[!" is a
// member). There is no escape character; an unterminated set matches nothing.
namespace DOZE {

// True without looking at the pattern for an empty text, a text of digits only and the
// null image map's name "0null"; otherwise wildcardFit1.
bool wildcardMatch(const std::string& pattern, const std::string& text);
// 1 when the whole text matches the whole pattern, else 0.
int wildcardFit1(const char* pattern, const char* text);
// A simpler matcher of stars only ("?" and "[" are plain characters) that never backtracks:
// the text after a star is cut after the first occurrence of the next literal run.
bool wildcardFit2(const std::string& pattern, const std::string& text);

} // namespace DOZE

#endif

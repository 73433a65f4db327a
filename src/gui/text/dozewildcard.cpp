#include "dozewildcard.h"

#include <algorithm>
#include <cstring>

#include "dozetext.h"

namespace DOZE {

namespace {

// Matches c against the set that starts after a '['. On return end is the index just
// past the set's ']' (or npos when the set is not closed, which matches nothing).
bool matchSet(const char* pattern, std::size_t start, unsigned char c, std::size_t& end)
{
    std::size_t at = start;
    const bool negated = pattern[at] == '!';
    if (negated) {
        ++at;
    }
    const std::size_t firstMember = at;
    bool found = false;
    for (; pattern[at] != '\0'; ++at) {
        const unsigned char member = static_cast<unsigned char>(pattern[at]);
        if (member == ']' && at != firstMember) {
            end = at + 1;
            return found != negated;
        }
        const unsigned char next = static_cast<unsigned char>(pattern[at + 1]);
        const unsigned char previous = static_cast<unsigned char>(pattern[at - 1]);
        if (member == '-' && at != firstMember && next != ']' && next != '\0' && previous < next) {
            found = found || (c >= previous && c <= next);
            ++at;
        } else {
            found = found || member == c;
        }
    }
    end = std::string::npos;
    return false;
}

} // namespace

int wildcardFit1(const char* pattern, const char* text)
{
    const std::size_t textLength = std::strlen(text);
    std::size_t p = 0;
    std::size_t t = 0;
    // The last star seen and the text position it currently swallows up to; on a mismatch
    // the star takes one more character and matching resumes after it.
    std::size_t starPattern = std::string::npos;
    std::size_t starText = 0;
    while (t < textLength) {
        const char wanted = pattern[p];
        if (wanted == '*') {
            starPattern = p++;
            starText = t;
            continue;
        }
        std::size_t next = p + 1;
        bool matched = false;
        if (wanted == '?') {
            matched = true;
        } else if (wanted == '[') {
            matched = matchSet(pattern, p + 1, static_cast<unsigned char>(text[t]), next);
        } else if (wanted != '\0') {
            matched = wanted == text[t];
        }
        if (matched) {
            p = next;
            ++t;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            t = ++starText;
        } else {
            return 0;
        }
    }
    while (pattern[p] == '*') {
        ++p;
    }
    return pattern[p] == '\0' ? 1 : 0;
}

bool wildcardFit2(const std::string& pattern, const std::string& text)
{
    std::size_t p = 0;
    std::size_t rest = 0; // start of the text still to match
    bool afterStar = false;
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            afterStar = true;
            ++p;
            continue;
        }
        const std::size_t tokenEnd = std::min(pattern.find('*', p), pattern.size());
        const std::string token = pattern.substr(p, tokenEnd - p);
        p = tokenEnd;
        if (afterStar) {
            const std::size_t found = text.find(token, rest);
            if (found == std::string::npos) {
                return false;
            }
            rest = found + token.size();
        } else {
            if (text.compare(rest, token.size(), token) != 0) {
                return false;
            }
            rest += token.size();
        }
        afterStar = false;
    }
    return rest == text.size() || afterStar;
}

bool wildcardMatch(const std::string& pattern, const std::string& text)
{
    if (text.empty() || isStringInt(text) || text == "0null") {
        return true;
    }
    return wildcardFit1(pattern.c_str(), text.c_str()) != 0;
}

} // namespace DOZE

#include <gtest/gtest.h>

#include <string>

#include "dozehash.h"
#include "dozewildcard.h"

namespace {

// Worked out by hand from h = 5381, h = h·33 + byte.
TEST(HashTest, DigitStringsAreStable)
{
    const struct {
        const char* text;
        int digits;
        const char* expected;
    } cases[] = {
        {"", 7, "0005381"},
        {"a", 7, "0177670"},
        {"ab", 5, "63208"},    // 177670·33 + 98 = 5863208
        {"a", 3, "670"},
        {"", 1, "1"},
        {"\xFF", 6, "177572"}, // a negative byte: 5381·33 - 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DOZE::stringHashDigits(c.text, c.digits), c.expected) << c.text << " " << c.digits;
    }
    EXPECT_EQ(DOZE::stringHashMaxSize("a", 99), 70);
    EXPECT_EQ(DOZE::stringHashMaxSize("ab", 1000), 5863208 % 1001);

    // A long text wraps the 32-bit arithmetic; the result still has exactly its digits
    // and is the same each time.
    const std::string longName(200, 'z');
    const std::string digits = DOZE::stringHashDigits(longName, 9);
    EXPECT_EQ(digits.size(), 9u);
    EXPECT_EQ(digits, DOZE::stringHashDigits(longName, 9));
}

struct WildcardCase {
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(WildcardTest, MatchesPatterns)
{
    const WildcardCase cases[] = {
        {"*.png", "tree.png", true},
        {"*.png", "tree.jpg", false},
        {"*", "123", true},              // digits only
        {"xyz", "0null", true},          // the null map
        {"xyz", "", true},
        {"[!a-c]x", "bx", false},
        {"[!a-c]x", "dx", true},
        {"[]]", "]", true},
        {"[a-]", "-", true},
        {"[abc", "a", false},            // unterminated set
        {"t?ee", "tree", true},
        {"t?ee", "tee", false},
        {"*?", "a", true},
        {"a*??", "ab", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"**", "anything", true},
        {"Tree*", "tree1", false},
        {"*x*x*x*x*x*x*x*x*x*y", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DOZE::wildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    }
    EXPECT_EQ(DOZE::wildcardFit1("*", ""), 1);
    EXPECT_EQ(DOZE::wildcardFit1("?", ""), 0);
}

// Stars only, and a run after a star is taken at its first occurrence, never later.
TEST(WildcardTest, SimpleMatcherDoesNotBacktrack)
{
    const WildcardCase cases[] = {
        {"*.png", "tree.png", true},
        {"*.png", "tree.jpg", false},
        {"*.png", "a.png.png", false}, // cut after the first ".png"
        {"a*c", "abcbc", false},
        {"a*c", "abbc", true},
        {"tree*", "tree123", true},
        {"tree", "trees", false},
        {"a*b", "xab", false},         // a run before any star stands at the start
        {"**b", "ab", true},
        {"*", "", true},
        {"", "", true},
        {"", "x", false},
        {"t?ee", "tree", false},       // '?' is a plain character here
        {"t?ee", "t?ee", true},
        {"a*b*", "axxbyy", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DOZE::wildcardFit2(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    }
    // The full matcher backtracks where this one does not.
    EXPECT_EQ(DOZE::wildcardFit1("*.png", "a.png.png"), 1);
}

} // namespace

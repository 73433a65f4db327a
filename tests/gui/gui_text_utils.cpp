/*
 * Checks the free text helpers, one table of cases at a time: number to text and back, search and
 * replace, prefix and blank trimming, time formats and file names, plus creating and deleting a
 * temporary file. Each row pairs an input with the exact expected text, and the input is streamed
 * into the failing check so that a failure names its row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "dozefilenames.h"
#include "dozetext.h"
#include "dozetime.h"

namespace {

TEST(TextUtilsTest, NumberTexts)
{
    // One argument gives six decimals as with %f; 2.5 at zero decimals gives 2, the tie going to
    // the even digit.
    const struct {
        std::string actual;
        const char* expected;
    } cases[] = {
        {DOZE::intToString(-42), "-42"},
        {DOZE::longToString(-9000000000L), "-9000000000"},
        {DOZE::doubleToString(0.5), "0.500000"},
        {DOZE::floatToString(2.0), "2.000000"},
        {DOZE::doubleToString(3.14159, 2), "3.14"},
        {DOZE::doubleToString(2.5, 0), "2"},
        {DOZE::doubleToStringSci(1234.5), "1.234500e+03"},
        {DOZE::doubleToStringScientific(0.000123), "1.2e-04"},
        {DOZE::doubleToStringRemoveZeros(3.5), "3.5"},
        {DOZE::doubleToStringRemoveZeros(3.0), "3"},
        {DOZE::doubleToStringRemoveZeros(100.0), "100"},
        {DOZE::doubleToStringRemoveZeros(-0.0), "-0"},
        {DOZE::doubleToStringExact(4e-7), "0.0000004"},
        {DOZE::boolToString(5), "true"},
        {DOZE::boolToString(0), "false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    // minDigits pads with leading zeros in place and never shortens: 7 to three digits is 007, and
    // asking for two leaves it alone.
    std::string padded = "7";
    DOZE::minDigits(padded, 3);
    EXPECT_EQ(padded, "007");
    DOZE::minDigits(padded, 2);
    EXPECT_EQ(padded, "007");
}

TEST(TextUtilsTest, Conversions)
{
    const struct {
        const char* text;
        int asInt;
        double asDouble;
        bool isInt;
    } cases[] = {
        {"42", 42, 42.0, true},
        {"  -17xyz", -17, -17.0, false},
        {"3.75", 3, 3.75, false},
        {"abc", 0, 0.0, false},
        {"", 0, 0.0, true},
        {"+5", 5, 5.0, false},
        {"99999999999", 2147483647, 99999999999.0, true},
    };
    // Parsing skips leading blanks and stops at the first non-digit, so "  -17xyz" is -17 and
    // "3.75" is 3 as an int; 99999999999 saturates at 2147483647 as an int while the double keeps
    // it. isStringInt accepts the empty text and the oversized number but not "+5".
    for (const auto& c : cases) {
        EXPECT_EQ(DOZE::stringToInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(DOZE::stringToDouble(c.text), c.asDouble) << c.text;
        EXPECT_EQ(DOZE::stringToFloat(c.text), static_cast<float>(c.asDouble)) << c.text;
        EXPECT_EQ(DOZE::isStringInt(c.text), c.isInt) << c.text;
    }
    // Only ASCII letters change case; the byte above 127 is left as it is.
    EXPECT_EQ(DOZE::stringToUpper("abc-XyZ\xE9"), "ABC-XYZ\xE9");
    EXPECT_EQ(DOZE::stringToLower("ABC-xYz"), "abc-xyz");
}

TEST(TextUtilsTest, SearchAndReplace)
{
    const struct {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"one<br>two<br>three", "<br>", "\n", "one\ntwo\nthree"},
        {"aab", "ab", "b", "b"},          // searches restart at the start
        {"a.b.c", ".", "..", "a..b..c"},  // the replacement holds the searched text
        {"xx", "x", "xx", "xxxx"},
        {"abc", "", "z", "abc"},
        {"abc", "d", "z", "abc"},
    };
    // An empty search text changes nothing, as does one that never occurs; in "xx" each x is
    // doubled exactly once.
    for (const auto& c : cases) {
        std::string text = c.text;
        DOZE::searchAndReplace(text, c.find, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }

    const struct {
        const char* text;
        const char* expected;
    } prefixes[] = {
        {"12.tree", "tree"}, {"12tree", "12tree"}, {".tree", ".tree"}, {"12.", "12."}, {"123", "123"},
        {"1.2.3", "2.3"},
    };
    // A leading run of digits and its dot go only when both are present and text follows; only the
    // first prefix goes, so 1.2.3 keeps 2.3.
    for (const auto& c : prefixes) {
        EXPECT_EQ(DOZE::removeNumPrefix(c.text), c.expected) << c.text;
    }

    const struct {
        const char* text;
        const char* expected;
    } trims[] = {
        {"", ""},         {"   ", ""},        {"\t \r\n", ""},    {"Al", "Al"},
        {"  Al  ", "Al"}, {"\tAl\n", "Al"},   {"A l", "A l"},    {" A  l ", "A  l"},
    };
    // Spaces, tabs, carriage returns and newlines go from both ends; inner blanks stay as they
    // are.
    for (const auto& c : trims) {
        EXPECT_EQ(DOZE::trimBlanks(c.text), c.expected) << '"' << c.text << '"';
    }

    // What a placeholder given nothing leaves: a blank at an end, or two in a row.
    const struct {
        const char* text;
        const char* expected;
    } spacings[] = {
        {"", ""},
        {"   ", ""},
        {"Laboratory 2 ", "Laboratory 2"},
        {" Laboratory 2", "Laboratory 2"},
        {"Laboratory  2", "Laboratory 2"},
        {"Continue Lab 2  where", "Continue Lab 2 where"},
        {"A\tb", "A\tb"},
        {"two\n lines", "two\n lines"},
    };
    // Only the space character counts: spaces at either end go and a doubled space becomes one,
    // while a tab and a newline followed by a space stay.
    for (const auto& c : spacings) {
        EXPECT_EQ(DOZE::singleSpaced(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextUtilsTest, TimeTexts)
{
    const struct {
        int seconds;
        const char* text;
    } seconds[] = {{75, "1:15"}, {65, "1:05"}, {60, "1:00"}, {600, "10:00"}, {-30, "0:00"}, {-90, "-1:00"}, {9, "0:09"}};
    // Minutes and zero-padded seconds; a negative input keeps only its whole minutes toward zero,
    // so -30 shows 0:00 and -90 shows -1:00.
    for (const auto& c : seconds) {
        EXPECT_EQ(DOZE::timeSecondsToSecondDisplay(c.seconds), c.text) << c.seconds;
    }
    const struct {
        int hundredths;
        const char* text;
    } hundredths[] = {{6543, "1:05.43"}, {100, "0:01.00"}, {99, "0:00.99"}, {1005, "0:10.05"}, {360000, "60:00.00"}};
    // 6543 hundredths is 65.43 s, shown as 1:05.43; minutes do not roll into hours, so 360000
    // shows 60:00.00.
    for (const auto& c : hundredths) {
        EXPECT_EQ(DOZE::timeHundredthsToHundredthsDisplay(c.hundredths), c.text) << c.hundredths;
    }
    // The flag picks rounding up, 64.2 to 65; without it 64.9 is cut to 64.
    EXPECT_EQ(DOZE::doubleTimeSecondsToSecondDisplay(64.2, true), "1:05");
    EXPECT_EQ(DOZE::doubleTimeSecondsToSecondDisplay(64.9, false), "1:04");
    // Milliseconds to hundredths round to nearest: 1234 gives 123, 1235 gives 124.
    EXPECT_EQ(DOZE::timeMStoHundredths(1234), 123);
    EXPECT_EQ(DOZE::timeMStoHundredths(1235), 124);
    // Zero-padded minutes, seconds and milliseconds; 6000 seconds shows a dash, while 5999.5 still
    // formats, and NaN formats as zeros.
    EXPECT_EQ(DOZE::getTimePreciseString(65.25), "01:05:250");
    EXPECT_EQ(DOZE::getTimeString(6000.0), "-");
    EXPECT_EQ(DOZE::getTimeString(5999.5), "99:59:500");
    EXPECT_EQ(DOZE::getTimeString(std::nan("")), "00:00:000");
}

TEST(TextUtilsTest, FileNames)
{
    // Forward slash, backslash and colon all end the folder part.
    EXPECT_EQ(DOZE::stripFolder("a/b\\c:d.png"), "d.png");
    EXPECT_EQ(DOZE::stripFolder("plain"), "plain");
    // Only the last extension goes.
    EXPECT_EQ(DOZE::stripExtension("x.tar.gz"), "x.tar");
    EXPECT_EQ(DOZE::stripExtension("noext"), "noext");
    // The ending must follow at least one character and match case exactly.
    EXPECT_FALSE(DOZE::fileHasExtension("png", "png"));
    EXPECT_TRUE(DOZE::fileHasExtension("a.png", ".png"));
    EXPECT_FALSE(DOZE::fileHasExtension("a.PNG", ".png"));
    EXPECT_EQ(DOZE::getOSName(), "Mac");

    const std::string path = (std::filesystem::temp_directory_path() / "gui_text_utils_file").string();
    std::ofstream(path) << "x";
    // Deleting a second time reports failure because the file is already gone.
    EXPECT_TRUE(DOZE::fileExists(path));
    EXPECT_TRUE(DOZE::deleteFile(path));
    EXPECT_FALSE(DOZE::fileExists(path));
    EXPECT_FALSE(DOZE::deleteFile(path));
}

} // namespace

/*
 * Implements the number and text helpers. Numbers are written with std::to_chars, which does not
 * depend on the locale, and read with strtol_l and strtod_l against one C locale made on first
 * use. The grouping and money helpers fetch separators and wordings from the string table, so they
 * read its file. The remaining functions edit byte strings in place or by copy.
 */
#include "dozetext.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "dozemath.h"
#include "dozestringtable.h"

namespace DOZE {

namespace {

// to_chars formats exactly as printf does in the C locale, never in the user's.
template <typename... Format>
std::string formatNumber(double value, Format... format)
{
    // Starts at 64 bytes and grows fourfold whenever to_chars reports no room: 1e300 in fixed
    // notation needs over 300 characters, so the buffer goes 64, 256, 1024 before it fits.
    std::string text(64, '\0');
    for (;;) {
        const std::to_chars_result result =
            std::to_chars(text.data(), text.data() + text.size(), value, format...);
        if (result.ec == std::errc()) {
            text.resize(static_cast<std::size_t>(result.ptr - text.data()));
            return text;
        }
        text.resize(text.size() * 4);
    }
}

template <typename Integer>
std::string formatInteger(Integer value)
{
    // 24 bytes hold any integer of up to 64 bits, sign included, so to_chars cannot run out of
    // room here.
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

locale_t cLocale()
{
    // Made once and kept for the life of the process; every locale-aware read and case change
    // below uses it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string intToString(int value)
{
    return formatInteger(value);
}

std::string longToString(long value)
{
    return formatInteger(value);
}

std::string floatToString(double value)
{
    return doubleToString(value);
}

std::string doubleToString(double value)
{
    return formatNumber(value, std::chars_format::fixed, 6);
}

std::string doubleToString(double value, int decimals)
{
    return formatNumber(value, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
}

std::string doubleToStringSci(double value)
{
    return formatNumber(value, std::chars_format::scientific, 6);
}

std::string doubleToStringScientific(double value)
{
    return formatNumber(value, std::chars_format::scientific, 1);
}

std::string doubleToStringRemoveZeros(double value)
{
    std::string text = doubleToString(value);
    // Texts such as "inf" and "nan" hold no point and are returned as they are, so only real
    // decimals lose zeros.
    if (text.find_first_of("eE") != std::string::npos || text.find('.') == std::string::npos) {
        return text;
    }
    // "2.500000" becomes "2.5"; "3.000000" becomes "3." and then loses the point below.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string doubleToStringExact(double value)
{
    return formatNumber(value, std::chars_format::fixed);
}

std::string boolToString(int value)
{
    return value != 0 ? "true" : "false";
}

std::string intToCommaString(int value)
{
    std::string text = intToString(value);
    const std::string separator = StringTable::instance()->getString("digitgroupseparator");
    struct Group {
        int threshold;
        std::size_t digitsFromEnd;
    };
    static const Group groups[] = {
        {1000000000, 9},
        {1000000,    6},
        {1000,       3},
    };
    // Counted from the end, so the earlier insertions do not move the later ones.
    for (const Group& group : groups) {
        // With 1234567 and "," as separator: 1000000 is reached, so "," goes before the last 6
        // digits ("1,234567"); then 1000 is reached and it goes before the last 3 ("1,234,567").
        if (value >= group.threshold) {
            text.insert(text.size() - group.digitsFromEnd, separator);
        }
    }
    return text;
}

std::string intToFrancs(int value)
{
    // Only exactly 1 is singular; 0 and negatives take the plural.
    const char* const key = value == 1 ? "numfrancssingular" : "numfrancsplural";
    return StringTable::instance()->getString(key, intToCommaString(value));
}

void minDigits(std::string& text, int digits)
{
    // Every character counts toward the width: "7" with 3 gives "007".
    if (digits > 0 && text.size() < static_cast<std::size_t>(digits)) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
}

bool readIntPrefix(const std::string& text, int& value)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    // strtol_l leaves end at start when no number begins the text; the result is then clamped into
    // int, so "99999999999" reads as INT_MAX where long is wider.
    const long number = strtol_l(start, &end, 10, cLocale());
    if (end == start) {
        return false;
    }
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    return true;
}

bool readDoublePrefix(const std::string& text, double& value)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    const double number = strtod_l(start, &end, cLocale());
    if (end == start) {
        return false;
    }
    value = number;
    return true;
}

namespace {

// Only blanks from end on.
bool onlyBlanksFrom(const char* end)
{
    // Only space, tab, line feed and carriage return count as blanks here.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    return *end == '\0';
}

} // namespace

bool isWholeInt(const std::string& text)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    const long number = strtol_l(start, &end, 10, cLocale());
    return end != start && onlyBlanksFrom(end) && number >= INT_MIN && number <= INT_MAX;
}

bool isWholeFiniteDouble(const std::string& text)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    const double number = strtod_l(start, &end, cLocale());
    // isfinite also rejects a value too large for a double, which strtod_l returns as infinity:
    // "1e999" is not accepted.
    return end != start && onlyBlanksFrom(end) && std::isfinite(number);
}

int stringToInt(const std::string& text)
{
    int value = 0;
    readIntPrefix(text, value);
    return value;
}

double stringToDouble(const std::string& text)
{
    double value = 0.0;
    readDoublePrefix(text, value);
    return value;
}

float stringToFloat(const std::string& text)
{
    return narrowToFloat(stringToDouble(text));
}

bool isStringInt(const std::string& text)
{
    for (const char c : text) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string stringToUpper(const std::string& text)
{
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(toupper_l(static_cast<unsigned char>(c), cLocale()));
    }
    return result;
}

std::string stringToLower(const std::string& text)
{
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(tolower_l(static_cast<unsigned char>(c), cLocale()));
    }
    return result;
}

void searchAndReplace(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty()) {
        return;
    }
    // Restarting at the start would find the replacement again and never end.
    const bool rescans = replacement.find(find) == std::string::npos;
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        text.replace(at, find.size(), replacement);
        from = rescans ? 0 : at + replacement.size();
    }
}

std::string removeNumPrefix(const std::string& text)
{
    std::size_t digits = 0;
    while (digits < text.size() && isAsciiDigit(text[digits])) {
        ++digits;
    }
    // digits + 1 < size demands a character after the point, so "12." and ".tree" come back
    // unchanged.
    if (digits > 0 && digits + 1 < text.size() && text[digits] == '.') {
        return text.substr(digits + 1);
    }
    return text;
}

std::string trimBlanks(const std::string& text)
{
    const char* const blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string singleSpaced(const std::string& text)
{
    std::string spaced;
    for (const char c : text) {
        // A space is dropped at the start or after another space; tabs and other blanks are kept
        // as they are.
        if (c == ' ' && (spaced.empty() || spaced.back() == ' '))
            continue;
        spaced += c;
    }
    if (!spaced.empty() && spaced.back() == ' ')
        spaced.pop_back();
    return spaced;
}

} // namespace DOZE

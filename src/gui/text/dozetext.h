#ifndef DOZE_TEXT_H
#define DOZE_TEXT_H

#include <string>

// Number texts, text conversion and editing. Texts are byte strings. Numbers are always
// written and read in the C locale, whatever locale the process runs in.
namespace DOZE {

std::string intToString(int value);                    // "%d"
std::string longToString(long value);                  // "%ld"
std::string floatToString(double value);               // "%f"
std::string doubleToString(double value);              // "%f"
std::string doubleToString(double value, int decimals); // "%.<decimals>f"; below 0 means 6
std::string doubleToStringSci(double value);           // "%e"
std::string doubleToStringScientific(double value);    // "%.1e"
// "%f" without trailing zeros, and without the point when nothing follows it.
std::string doubleToStringRemoveZeros(double value);
// The shortest fixed-point text that reads back as exactly the same double.
std::string doubleToStringExact(double value);
std::string boolToString(int value);                   // "true" for non-zero
// Groups of three digits joined by the string table's "digitgroupseparator"; negative
// numbers get no separators.
std::string intToCommaString(int value);
// The string table's "numfrancssingular" for 1, else "numfrancsplural", with the number
// (as intToCommaString) in place of %1%.
std::string intToFrancs(int value);
// Puts "0" in front of text until it has at least digits characters.
void minDigits(std::string& text, int digits);

// The leading number of text, as sscanf's "%d" / "%lf" read it in the C locale (leading
// blanks and a sign allowed, "12px" reads 12). False, value unchanged, when there is none.
bool readIntPrefix(const std::string& text, int& value);
bool readDoublePrefix(const std::string& text, double& value);
// The whole text, blanks around it allowed, is one number: an int within an int's range, or
// a finite double ("1e3", "-0.5"; not "inf", "nan" or "12px").
bool isWholeInt(const std::string& text);
bool isWholeFiniteDouble(const std::string& text);

int stringToInt(const std::string& text);        // leading number, 0 when none
double stringToDouble(const std::string& text);  // leading number, 0 when none
float stringToFloat(const std::string& text);
// Every character is a digit; true for the empty text.
bool isStringInt(const std::string& text);
std::string stringToUpper(const std::string& text); // ASCII letters only
std::string stringToLower(const std::string& text);
// Replaces find by replacement until no find is left, searching from the start each time.
// When the replacement itself holds find, each occurrence of the original text is replaced
// once instead, so the call always ends; an empty find changes nothing.
void searchAndReplace(std::string& text, const std::string& find, const std::string& replacement);
// "12.tree" gives "tree": digits, a point and at least one more character lose the
// digits and the point; any other text is returned unchanged.
std::string removeNumPrefix(const std::string& text);
// The text without the blanks (spaces, tabs, line ends) at its start and end: what a name
// typed by the player stands for. A name of blanks alone is the empty name.
std::string trimBlanks(const std::string& text);
// The text with every run of spaces made one and none at its start or end: what is left of a
// text whose placeholder was given nothing ("Laboratory 2 %1%" read as "Laboratory 2").
std::string singleSpaced(const std::string& text);

} // namespace DOZE

#endif

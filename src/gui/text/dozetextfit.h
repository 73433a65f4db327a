#ifndef DOZE_TEXTFIT_H
#define DOZE_TEXTFIT_H

#include <string>

namespace DOZE {

class Font;

// A text of any length (a name from a file or a field) fitted to a width in a font: shortened
// with an ellipsis in its middle where it stands on one line, or with its over-wide words
// broken where it wraps. Both cut between whole UTF-8 characters.
namespace TextFit {

// What ends a shortened text: three full stops, as the string table writes the ellipsis (the
// fonts render the characters of the string table's texts).
constexpr const char* ELLIPSIS = "...";

// The text when it is at most width wide; else its beginning, the ellipsis and its end, so
// that names that differ only at either end stay apart: the end is the longest that is at
// most half the width beside the ellipsis, the beginning the longest that fits with both (the
// ellipsis alone where nothing more fits).
std::string shortened(const Font& font, const std::string& text, int width);

// The text with a line feed put into each word (a run of neither blanks nor line feeds) wider
// than width, so that no piece of it is wider: after the last "_" or "-" that fits, else after
// the last character that does. With maxLines above 0, a word that would take more lines ends
// in the last of them, shortened (its end still shown). The rest stays as it is for the wrap
// at blanks.
std::string withLongWordsBroken(const Font& font, const std::string& text, int width,
                                int maxLines = 0);

} // namespace TextFit

} // namespace DOZE

#endif

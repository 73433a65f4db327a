#ifndef ONLINETEXT_H
#define ONLINETEXT_H

#include <cstddef>
#include <string>

// What the online services do with text that a server chose: addresses before they are
// opened, and any server text before it reaches a log.
namespace OnlineText {

// Longer addresses are refused; a page address is far shorter.
constexpr std::size_t MAX_ADDRESS_LENGTH = 2048;
// A logged server text keeps this many bytes, then "...".
constexpr std::size_t MAX_LOGGED_LENGTH = 160;

// An http:// or https:// address (either case) of at most MAX_ADDRESS_LENGTH bytes with no
// blank or control character in it.
bool isOpenableAddress(const std::string& address);
// The text cut to MAX_LOGGED_LENGTH bytes, with its line breaks, tabs and other control
// characters written as escapes ("\n", "\x01"), so that it stays on one readable line.
std::string forLog(const std::string& text);

} // namespace OnlineText

#endif

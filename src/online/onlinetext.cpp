/*
 * Two checks on text that a server chose. isOpenableAddress refuses an address that is too long,
 * that DOZE::HttpRequest::isFetchableUrl rejects, or that holds a space, control byte or DEL;
 * bytes above 0x7F pass. forLog caps text and escapes its control bytes.
 */
#include "onlinetext.h"

#include "dozehttprequest.h"

#include <cstdio>

namespace OnlineText {

bool isOpenableAddress(const std::string& address)
{
    if (address.size() > MAX_ADDRESS_LENGTH || !DOZE::HttpRequest::isFetchableUrl(address))
        return false;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::string forLog(const std::string& text)
{
    const bool cut = text.size() > MAX_LOGGED_LENGTH;
    std::string logged;
    // The cap counts input bytes, not output: an escaped byte grows to two or four characters. The
    // logged text can therefore run past 160 bytes before the "..." is added.
    for (std::size_t i = 0; i < text.size() && i < MAX_LOGGED_LENGTH; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            logged += "\\n";
        } else if (byte == '\r') {
            logged += "\\r";
        } else if (byte == '\t') {
            logged += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            logged += escape;
        } else {
            logged += text[i];
        }
    }
    return cut ? logged + "..." : logged;
}

} // namespace OnlineText

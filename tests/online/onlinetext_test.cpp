// What the online services do with server text: addresses before they are opened, and any
// text before it reaches a log.
#include "onlinetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases accept http and https in any letter case up to MAX_ADDRESS_LENGTH bytes, and refuse
// longer addresses, other schemes, empty text, and any address holding a line break, blank, tab,
// zero byte or delete.
TEST(OnlineText, OnlyPlainWebAddressesOfBoundedLengthAreOpened)
{
    const std::string longPath(OnlineText::MAX_ADDRESS_LENGTH - std::string("https://a.example/").size(), 'p');
    struct Case {
        const char* name;
        std::string address;
        bool openable;
    };
    const Case cases[] = {
        {"https", "https://greygoo.example/more?x=1&y=2#top", true},
        {"http in capitals", "HTTP://greygoo.example/", true},
        {"at the length bound", "https://a.example/" + longPath, true},
        {"one byte past it", "https://a.example/" + longPath + "q", false},
        {"a 300 kB address", "https://a.example/" + std::string(300000, 'a'), false},
        {"a line break that would forge a log line", "https://a.example/\nURL: https://evil/", false},
        {"a carriage return", "https://a.example/\r", false},
        {"a blank", "https://a.example/a b", false},
        {"a tab", "https://a.example/\tx", false},
        {"a zero byte", std::string("https://a.example/\0x", 20), false},
        {"delete", "https://a.example/\x7f", false},
        {"a file address", "file:///etc/passwd", false},
        {"a script address", "javascript:alert(1)", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT in the loop, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnlineText::isOpenableAddress(c.address), c.openable);
    }
}

TEST(OnlineText, LoggedTextStaysOnOneShortLine)
{
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    // Control bytes become backslash escapes such as \n or \x with two upper-case hex digits, and
    // UTF-8 bytes pass through. Longer text is cut to MAX_LOGGED_LENGTH with "..." appended, while
    // text of exactly that length is left unmarked. The control-character case gives its length 7
    // so that the trailing zero byte is kept.
    const Case cases[] = {
        {"plain text", "lab1 one", "lab1 one"},
        {"line ends and tabs", "a\nURL: b\r\tc", "a\\nURL: b\\r\\tc"},
        {"other control characters", std::string("\x01\x1b[2J\x7f\0", 7), "\\x01\\x1B[2J\\x7F\\x00"},
        {"UTF-8 kept", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"cut at the bound", std::string(OnlineText::MAX_LOGGED_LENGTH + 5, 'x'),
         std::string(OnlineText::MAX_LOGGED_LENGTH, 'x') + "..."},
        {"exactly the bound", std::string(OnlineText::MAX_LOGGED_LENGTH, 'y'),
         std::string(OnlineText::MAX_LOGGED_LENGTH, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnlineText::forLog(c.text), c.logged);
    }
}

} // namespace

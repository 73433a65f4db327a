#ifndef ONLINESETTINGS_H
#define ONLINESETTINGS_H

#include "dozehttprequest.h"

#include <cstddef>
#include <string>

class Options;

// Where the online services go and what they may take, as the options give it. An empty
// address turns that service off.
struct OnlineSettings {
    // The score server's base address; request paths are appended to it.
    std::string scoreServer;
    std::string adServer;
    // The player's account value, sent by the score windows.
    std::string account;
    // Posted by the scripts' printWebsite, to addresses under the score server only.
    std::string accessCode;
    DOZE::HttpLimits limits;
    // How long one script call may wait for its answers in all (submitScores makes two
    // requests in that time).
    int scriptWaitMs = 5000;
    // A script's reply past this many bytes is refused: scripts get short answers.
    std::size_t scriptReplyBytes = std::size_t{64} << 10;

    // Time-outs of 0 keep the defaults here and of DOZE::HttpLimits.
    static OnlineSettings fromOptions(const Options& options);
};

#endif

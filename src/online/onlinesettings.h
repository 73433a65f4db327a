#ifndef ONLINESETTINGS_H
#define ONLINESETTINGS_H

#include "dozehttprequest.h"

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

    // Time-outs of 0 keep the defaults of DOZE::HttpLimits.
    static OnlineSettings fromOptions(const Options& options);
};

#endif

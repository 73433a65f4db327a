#ifndef ONLINESCRIPTSERVICES_H
#define ONLINESCRIPTSERVICES_H

#include "onlinesettings.h"
#include "scriptonlineservices.h"

#include <string>

// The scripts' score-server and web requests over DOZE::HttpRequest. Each call posts one
// request (submitScores two) and waits for it in a loop, at most as long as the request's
// time-outs allow; the reply text, up to its first zero byte, is the result, "" when the
// request failed or the score server's address is not set.
class OnlineScriptServices : public ScriptOnlineServices {
public:
    explicit OnlineScriptServices(OnlineSettings settings);

    std::string printWebsite(const std::string& address) override;
    std::string validProfileName(const std::string& account, const std::string& name) override;
    std::string createProfile(const std::string& account, const std::string& name) override;
    std::string changeProfileName(const std::string& account, const std::string& profileId,
                                  const std::string& newName) override;
    std::string getLevelRank(const std::string& account, const std::string& profileId,
                             const std::string& levelName, const std::string& levelType) override;
    // Also writes the rows of a reply that parses to the debug output.
    std::string getLevelScores(const std::string& account, int startRank, int endRank,
                               const std::string& levelName, const std::string& levelType) override;
    std::string submitScores(const std::string& account, int profileId) override;

private:
    // Posts to the address and waits; false when the request failed.
    bool post(const std::string& url, const std::string& body, std::string& reply) const;
    // Posts to the score server's path; "" without a score server.
    std::string postToScoreServer(const char* path, const std::string& body) const;

    OnlineSettings settings;
};

#endif

#ifndef SCRIPTONLINESERVICES_H
#define SCRIPTONLINESERVICES_H

#include <string>

// The score-server and web requests behind the network bindings of scripts. The online
// layer implements it and installs it with ScriptManager::setOnlineServices (a service slot);
// until then the bindings answer "not available".
//
// Contract for implementations: each call returns the reply text, or "" on failure; a call
// never waits longer than its own time-out; a request to an address the script gives
// carries nothing but what the script passed (no built-in access code or account). Main
// thread only.
class ScriptOnlineServices {
public:
    virtual ~ScriptOnlineServices() = default;

    virtual std::string printWebsite(const std::string& address) = 0;
    virtual std::string validProfileName(const std::string& account, const std::string& name) = 0;
    virtual std::string createProfile(const std::string& account, const std::string& name) = 0;
    virtual std::string changeProfileName(const std::string& account, const std::string& profileId,
                                          const std::string& newName) = 0;
    virtual std::string getLevelRank(const std::string& account, const std::string& profileId,
                                     const std::string& levelName, const std::string& levelType) = 0;
    // Ranks are whole numbers, rounded half up.
    virtual std::string getLevelScores(const std::string& account, int startRank, int endRank,
                                       const std::string& levelName,
                                       const std::string& levelType) = 0;
    // A test of score submission: fetches the profile's scores (logging them), then sends
    // two fixed test scores for the profile and returns the server's answer to those.
    virtual std::string submitScores(const std::string& account, int profileId) = 0;
};

#endif

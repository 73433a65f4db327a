#ifndef SCORESERVERREQUEST_H
#define SCORESERVERREQUEST_H

#include "onlinesettings.h"

#include <functional>
#include <memory>
#include <string>

namespace DOZE {
class HttpRequest;
}

// The one score-server request of a high-score window: a POST of a body to the server's
// base address followed by a path, polled once per update; a reply longer than the path's
// kind can hold (ScoreProtocol::maxReplyBytes) fails it. A new send drops the request
// before it. Without a score server address nothing is sent and the request fails at
// once (logged), so the windows show their connection error instead of waiting.
class ScoreServerRequest {
public:
    explicit ScoreServerRequest(OnlineSettings settings);
    ~ScoreServerRequest();
    ScoreServerRequest(const ScoreServerRequest&) = delete;
    ScoreServerRequest& operator=(const ScoreServerRequest&) = delete;

    void send(const char* path, const std::string& body);
    // Abandons the request under way, if any.
    void drop();
    // Polls once. True with the whole reply text once it is in; false while it runs, and
    // false after calling fail(failedCode) when the request failed (or none was sent).
    bool takeReply(std::string& reply, const std::function<void(int)>& fail, int failedCode);

    // The player's current account value.
    const std::string& account() const { return settings.account; }

private:
    OnlineSettings settings;
    std::unique_ptr<DOZE::HttpRequest> request;
};

#endif

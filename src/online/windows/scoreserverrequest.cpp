/*
 * Keeps at most one HttpRequest for a high-score window: send replaces it, takeReply polls it, and
 * drop discards it. The stored OnlineSettings supply the server address and the shared limits.
 */
#include "scoreserverrequest.h"

#include "debugfile.h"
#include "dozehttprequest.h"
#include "scoreprotocol.h"

#include <utility>

ScoreServerRequest::ScoreServerRequest(OnlineSettings settings) : settings(std::move(settings)) {}

ScoreServerRequest::~ScoreServerRequest() = default;

void ScoreServerRequest::send(const char* path, const std::string& body)
{
    // The old request goes first, so a send that stops for lack of an address leaves none, and the
    // next poll reports failure.
    request.reset();
    if (settings.scoreServer.empty()) {
        DebugFile::instance()->writeFormat("Score request %s not sent: no score server address",
                                           path);
        return;
    }
    DOZE::HttpLimits limits = settings.limits;
    // Each path gets its own reply size cap on top of the shared limits.
    limits.maxTextBytes = ScoreProtocol::maxReplyBytes(path);
    request = std::make_unique<DOZE::HttpRequest>(limits);
    request->submitPost(settings.scoreServer + path, body, DOZE::HttpRequest::RECEIVE_STRING);
}

void ScoreServerRequest::drop() { request.reset(); }

bool ScoreServerRequest::takeReply(std::string& reply, const std::function<void(int)>& fail,
                                   int failedCode)
{
    // No request counts as failed, just as any status other than IN_PROGRESS and DONE does.
    const int status = request ? request->getStatus() : DOZE::HttpRequest::FAILED;
    if (status == DOZE::HttpRequest::IN_PROGRESS)
        return false;
    if (status != DOZE::HttpRequest::DONE) {
        fail(failedCode);
        return false;
    }
    reply = request->getContentsString();
    return true;
}

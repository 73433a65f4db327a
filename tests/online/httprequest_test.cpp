/*
 * Exercises DOZE::HttpRequest end to end against a LoopbackHttpServer owned by the fixture. The
 * server's replies are set per path, and it records every request it receives. Each test submits a
 * GET or POST and drives it by polling getStatus with waitForActivity until it leaves IN_PROGRESS.
 * It then checks the final status, the contents, the exact bytes the server saw or the elapsed
 * time. Every request uses short limits, so a hang or missed time-out shows up within seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "dozehttprequest.h"
#include "loopbackhttpserver.h"

namespace {

using DOZE::HttpRequest;
using Clock = std::chrono::steady_clock;

// Tests never wait long: one second to connect and two for the whole exchange.
DOZE::HttpLimits testLimits()
{
    DOZE::HttpLimits limits;
    limits.connectTimeoutMs = 1000;
    // The two-second total is what the 3.0 s bound in FailuresEndInTheFailedStatus relies on, and
    // what the 3.6 s stalling reply overruns.
    limits.totalTimeoutMs = 2000;
    return limits;
}

// Outcome of one pollToEnd run: the last status seen, the number of polls that answered
// IN_PROGRESS, and the elapsed time.
struct PollResult {
    int status = 0;
    // Polls that answered IN_PROGRESS before the end.
    int inProgressPolls = 0;
    // Measured from the first poll, not from submission, on the steady clock so wall-clock changes
    // can't skew it.
    double seconds = 0;
};

// Polls until the status is no longer IN_PROGRESS, giving up after 10 s so a stuck request can't
// hang the suite. On that give-up the result still holds IN_PROGRESS, which then fails any DONE or
// FAILED check.
PollResult pollToEnd(HttpRequest& request)
{
    PollResult result;
    const auto start = Clock::now();
    while ((result.status = request.getStatus()) == HttpRequest::IN_PROGRESS &&
           Clock::now() - start < std::chrono::seconds(10)) {
        // Counted before waiting, so a request already finished on the first poll reports zero.
        ++result.inProgressPolls;
        request.waitForActivity(5);
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

std::string hostLine(const LoopbackHttpServer& server)
{
    return "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
}

class HttpRequestTest : public ::testing::Test {
protected:
    // Text GET of a path under the server's base URL. It returns the contents only on DONE and
    // otherwise "(failed)", a marker no expected body here equals. It copies the poll result out
    // when asked.
    std::string fetchText(const std::string& path, PollResult* result = nullptr)
    {
        HttpRequest request(testLimits());
        request.submitGet(server.baseUrl() + path, HttpRequest::RECEIVE_STRING);
        const PollResult end = pollToEnd(request);
        if (result != nullptr)
            *result = end;
        return end.status == HttpRequest::DONE ? request.getContentsString() : "(failed)";
    }

    // gtest builds a new fixture per test, so requests() holds only the current test's requests.
    LoopbackHttpServer server;
};

TEST_F(HttpRequestTest, SendsExactlyTheRequestLineHeadersAndBody)
{
    // A default reply is enough; only the request the server recorded is checked.
    server.setReply("p.htm", {});
    struct Case {
        const char* name;
        bool post;
        std::string body;
    };
    const Case cases[] = {
        {"a POST carries its body unchanged, with the form content type", true,
         "<request><regkey>a&b</regkey></request>"},
        {"an empty POST is still a POST, of length 0", true, ""},
        {"a body is sent up to its first zero byte", true, std::string("ab\0cd", 5)},
        {"a GET carries the form content type too", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request(testLimits());
        if (c.post)
            request.submitPost(server.baseUrl() + "p.htm", c.body, HttpRequest::RECEIVE_STRING);
        else
            request.submitGet(server.baseUrl() + "p.htm", HttpRequest::RECEIVE_STRING);
        ASSERT_EQ(pollToEnd(request).status, HttpRequest::DONE);
        // c_str() stops at the first zero byte, so "ab\0cd" becomes "ab" and the expected
        // Content-Length is 2.
        const std::string sent = std::string(c.body.c_str());
        // Header order is exact. Only a POST carries Content-Length, and a GET ends at the blank
        // line.
        const std::string expected =
            (c.post ? "POST /p.htm HTTP/1.1\r\n" : "GET /p.htm HTTP/1.1\r\n") + hostLine(server) +
            "Accept: */*\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
            (c.post ? "Content-Length: " + std::to_string(sent.size()) + "\r\n" : "") + "\r\n" +
            sent;
        ASSERT_FALSE(server.requests().empty());
        // back() is this iteration's request, since the server is shared across the loop.
        EXPECT_EQ(server.requests().back().raw, expected);
    }
}

TEST_F(HttpRequestTest, RepliesAreKeptAsTheServerSentThem)
{
    struct Case {
        const char* name;
        LoopbackReply reply;
        std::string expected;
    };
    // Five bytes with a zero in the middle; the explicit length keeps the literal from stopping at
    // the zero.
    const std::string withZero("ab\0cd", 5);
    const Case cases[] = {
        {"a zero byte stays in the text", {200, withZero}, withZero},
        {"an empty reply is an empty text", {200, ""}, ""},
        {"any 2xx status is an answer", {203, "partly"}, "partly"},
        {"a reply without a length ends with the connection",
         [] {
             // Without a length header, the body's end is known only when the server closes the
             // connection.
             LoopbackReply r{200, "until closed"};
             r.noContentLength = true;
             return r;
         }(),
         "until closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the reply for r.htm on each iteration, so every case reuses one path.
        server.setReply("r.htm", c.reply);
        EXPECT_EQ(fetchText("r.htm"), c.expected);
    }
}

// An error page or a redirect's body looks like an answer: it must never be taken for one.
TEST_F(HttpRequestTest, AStatusOtherThan2xxFailsTheRequest)
{
    struct Case {
        const char* name;
        LoopbackReply reply;
    };
    const Case cases[] = {
        {"a redirect, not followed", {302, "valid", {"Location: /elsewhere.htm"}}},
        {"a permanent redirect", {301, "success", {"Location: http://example.invalid/"}}},
        {"not found", {404, "<highscores></highscores>"}},
        {"a server error", {500, "<highscores><row name=\"x\" score=\"1\" /></highscores>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("r.htm", c.reply);
        // Both receivers must fail, so rejecting non-2xx doesn't depend on which buffer receives
        // the body.
        for (const int receiver : {HttpRequest::RECEIVE_STRING, HttpRequest::RECEIVE_DATA}) {
            HttpRequest request(testLimits());
            request.submitPost(server.baseUrl() + "r.htm", "", receiver);
            EXPECT_EQ(pollToEnd(request).status, HttpRequest::FAILED);
            // A second poll after the end must still report FAILED.
            EXPECT_EQ(request.getStatus(), HttpRequest::FAILED);
        }
    }
    // A redirect's target was never asked for.
    for (const RecordedRequest& request : server.requests())
        EXPECT_EQ(request.path, "r.htm");
}

TEST_F(HttpRequestTest, ProgressesOverPollsAndStaysDone)
{
    LoopbackReply trickled{200, "0123456789"};
    // Ten bytes in 2-byte pieces make five writes, about 120 ms in all, which is many 5 ms polls.
    trickled.trickleBytes = 2;
    trickled.trickleMs = 30;
    server.setReply("slow.htm", trickled);
    HttpRequest request(testLimits());
    request.submitGet(server.baseUrl() + "slow.htm", HttpRequest::RECEIVE_STRING);
    const PollResult result = pollToEnd(request);
    ASSERT_EQ(result.status, HttpRequest::DONE);
    // Five pieces 30 ms apart: the request was seen in progress along the way.
    EXPECT_GT(result.inProgressPolls, 3);
    // Polling after completion must keep answering DONE rather than restarting or resetting.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(request.getStatus(), HttpRequest::DONE);
    EXPECT_EQ(request.getContentsString(), "0123456789");
}

TEST_F(HttpRequestTest, BinaryRepliesArriveWholeAndBecomeTheCallersBuffer)
{
    std::string bytes;
    // The truncating cast cycles through every byte value, including zero at i = 0. At 16000 per
    // piece, 70000 bytes arrive as four full pieces and one of 6000.
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>(i * 7);
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {{"many pieces with zero bytes", bytes}, {"no bytes at all", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackReply reply{200, c.body};
        reply.trickleBytes = 16000;
        server.setReply("d.bin", reply);
        HttpRequest request(testLimits());
        request.submitGet(server.baseUrl() + "d.bin", HttpRequest::RECEIVE_DATA);
        ASSERT_EQ(pollToEnd(request).status, HttpRequest::DONE);
        // Starts at -1 so the check below proves the call wrote the size.
        int size = -1;
        // Ownership of the buffer passes to the caller. Even the empty reply must yield a non-null
        // buffer with size 0.
        const std::unique_ptr<unsigned char[]> data = request.getContentsDataAndOwnership(size);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(size, static_cast<int>(c.body.size()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), c.body.size()), c.body);
    }
}

TEST_F(HttpRequestTest, FailuresEndInTheFailedStatus)
{
    const std::string refusing = LoopbackHttpServer::refusingUrl();
    LoopbackReply silent;
    silent.neverAnswer = true;
    server.setReply("silent.htm", silent);
    LoopbackReply stalling{200, "0123456789"};
    stalling.trickleBytes = 1;
    stalling.trickleMs = 400; // the whole reply would take 3.6 s
    server.setReply("stalling.htm", stalling);
    LoopbackReply huge;
    // 1048577 bytes, one past 1 MiB, which these cases expect to be over the text cap.
    huge.hugeBodyBytes = (1 << 20) + 1;
    server.setReply("huge.htm", huge);
    // Same size without Content-Length, so the cap has to be enforced while reading, not from the
    // header.
    LoopbackReply hugeUnannounced = huge;
    hugeUnannounced.noContentLength = true;
    server.setReply("huge-unannounced.htm", hugeUnannounced);

    struct Case {
        const char* name;
        std::string url;
    };
    // The file, ftp and empty-address cases must fail without the loopback server ever being
    // contacted.
    const Case cases[] = {
        {"a refused connection", refusing + "x.htm"},
        {"a server that never answers, within the total time-out", server.baseUrl() + "silent.htm"},
        {"a reply that trickles past the total time-out", server.baseUrl() + "stalling.htm"},
        {"a text reply over its cap, announced", server.baseUrl() + "huge.htm"},
        {"a text reply over its cap, unannounced", server.baseUrl() + "huge-unannounced.htm"},
        {"a file address", "file:///etc/hostname"},
        {"another scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/"},
        {"no address at all", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request(testLimits());
        request.submitPost(c.url, "body", HttpRequest::RECEIVE_STRING);
        const PollResult result = pollToEnd(request);
        EXPECT_EQ(result.status, HttpRequest::FAILED);
        // Three seconds allows the two-second total time-out plus a margin; a missed time-out
        // would run to pollToEnd's 10 s.
        EXPECT_LT(result.seconds, 3.0);
        EXPECT_EQ(request.getStatus(), HttpRequest::FAILED);
    }
    // Only the loopback server's paths were ever asked for.
    for (const RecordedRequest& request : server.requests())
        EXPECT_NE(request.path.find(".htm"), std::string::npos);
}

TEST_F(HttpRequestTest, ABinaryReplyOverItsCapFails)
{
    LoopbackReply reply;
    reply.hugeBodyBytes = 5000;
    reply.noContentLength = true;
    server.setReply("big.bin", reply);
    DOZE::HttpLimits limits = testLimits();
    // The 5000-byte unannounced body overruns this cap only as it arrives.
    limits.maxDataBytes = 4096;
    HttpRequest request(limits);
    request.submitGet(server.baseUrl() + "big.bin", HttpRequest::RECEIVE_DATA);
    EXPECT_EQ(pollToEnd(request).status, HttpRequest::FAILED);
    // Exactly at the cap is fine.
    reply.hugeBodyBytes = 4096;
    server.setReply("big.bin", reply);
    // A fresh request, since the first has already ended in FAILED.
    HttpRequest fits(limits);
    fits.submitGet(server.baseUrl() + "big.bin", HttpRequest::RECEIVE_DATA);
    EXPECT_EQ(pollToEnd(fits).status, HttpRequest::DONE);
}

TEST_F(HttpRequestTest, ARequestNeverSubmittedHasFailed)
{
    // Default-constructed and never submitted: no limits, no URL.
    HttpRequest request;
    EXPECT_EQ(request.getStatus(), HttpRequest::FAILED);
    EXPECT_EQ(request.getContentsString(), "");
}

TEST_F(HttpRequestTest, DeletingARequestInProgressAbandonsItAtOnce)
{
    LoopbackReply silent;
    silent.neverAnswer = true;
    server.setReply("silent.htm", silent);
    auto request = std::make_unique<HttpRequest>(testLimits());
    request->submitGet(server.baseUrl() + "silent.htm", HttpRequest::RECEIVE_DATA);
    const auto start = Clock::now();
    // Waits up to 2 s until the server has recorded the request, so deletion happens with a
    // connection open to a silent server.
    while (server.requests().empty() && Clock::now() - start < std::chrono::seconds(2)) {
        EXPECT_EQ(request->getStatus(), HttpRequest::IN_PROGRESS);
        request->waitForActivity(5);
    }
    ASSERT_EQ(server.requests().size(), 1u);
    const auto deleting = Clock::now();
    request.reset();
    // The destructor must return in well under the 2 s total time-out rather than waiting it out.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - deleting).count(), 0.5);
}

} // namespace

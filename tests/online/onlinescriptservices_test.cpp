/*
 * Runs each online script global through a ScriptManager whose online services point at a loopback
 * HTTP server, then compares the text the script returns with the requests the server recorded.
 * The fixture restarts the options over a fake screen and hands its services to the manager; a
 * test that builds its own services swaps them in with setOnlineServices. The tests cover the
 * exact POST bodies, the rows logged to stderr, submitScores' pair of requests, failures that must
 * return empty text quickly, the script wait with frames presented meanwhile, the reply cap, where
 * the access code may go, and a missing score server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "loopbackhttpserver.h"
#include "onlinescriptservices.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"
#include "settingstestsupport.h"

namespace {

// Services built from these settings give up on a silent server within about a second, which the
// timing checks below rely on.
OnlineSettings settingsFor(const std::string& scoreServer)
{
    OnlineSettings settings;
    settings.scoreServer = scoreServer;
    // The '&' and '@' let the printWebsite case show that the access code reaches the score server
    // as the body exactly as stored.
    settings.accessCode = "code&word@example";
    settings.limits.connectTimeoutMs = 1000;
    settings.limits.totalTimeoutMs = 1000;
    return settings;
}

class OnlineScriptServicesTest : public ::testing::Test {
protected:
    // Options are restarted over the fake screen before any script runs; TearDown clears the
    // manager's pointer to the member services before the settings test ends.
    void SetUp() override
    {
        settingstest::restartOptions(screen);
        manager.setOnlineServices(&services);
    }
    void TearDown() override
    {
        manager.setOnlineServices(nullptr);
        settingstest::endSettingsTest();
    }

    std::string run(const std::string& chunk)
    {
        return scripttest::evaluate(manager.getScript(), chunk);
    }

    // Members are built in declaration order, so server exists and has its baseUrl before services
    // is made from it.
    const FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
    LoopbackHttpServer server;
    OnlineScriptServices services{settingsFor(server.baseUrl())};
    ScriptManager manager{scripttest::makeFolder()};
};

TEST_F(OnlineScriptServicesTest, EachGlobalPostsItsRequestAndReturnsTheReply)
{
    struct Case {
        std::string chunk;
        const char* path;
        std::string body;
        std::string reply;
    };
    // createProfile's name is XML-escaped in the body, changeProfileName's number 12 arrives as
    // the text 12, getLevelScores rounds its ranks (2.5 gives 3, 9.4 gives 9), a reply that is not
    // XML comes back unchanged, and printWebsite on the score server posts the access code.
    const Case cases[] = {
        {"return validProfileName('acc', 'bob')", "validprofilename.htm",
         "<request><regkey>acc</regkey><profilename>bob</profilename></request>", "valid"},
        {"return createProfile('acc', 'a<b&c')", "createprofilename.htm",
         "<request><regkey>acc</regkey><profilename>a&lt;b&amp;c</profilename></request>",
         "profileid:7"},
        {"return changeProfileName('acc', 12, 'ann')", "changeprofilename.htm",
         "<request><regkey>acc</regkey><profileid>12</profileid><newprofilename>ann"
         "</newprofilename></request>",
         "alreadyexists"},
        {"return getLevelRank('acc', '12', 'lab1', 'one_deadly')", "getlevelrank.htm",
         "<request><regkey>acc</regkey><profileid>12</profileid><levelname>lab1</levelname>"
         "<leveltype>one_deadly</leveltype></request>",
         "rank:3"},
        {"return getLevelScores('acc', 2.5, 9.4, 'lab1', 'two')", "getlevelscores.htm",
         "<request><regkey>acc</regkey><startrank>3</startrank><endrank>9</endrank>"
         "<levelname>lab1</levelname><leveltype>two</leveltype></request>",
         "not xml at all"},
        {"return printWebsite('" + server.baseUrl() + "page.htm')", "page.htm", "code&word@example",
         "<html>hello</html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        server.setReply(c.path, {200, c.reply});
        // The server keeps requests across cases, so each case counts from before and expects
        // exactly one new request, compared in its raw form.
        const std::size_t before = server.requests().size();
        EXPECT_EQ(run(c.chunk), c.reply);
        const std::vector<RecordedRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().raw, server.expectedPost(c.path, c.body));
    }
}

// The start rank 2.5 rounds to 3, so the logged rows are numbered 3 and 4 in the order the reply
// lists them, each name followed by four dots and its score; the rows here are elements named r.
TEST_F(OnlineScriptServicesTest, GetLevelScoresLogsTheRowsFromTheStartRank)
{
    server.setReply("getlevelscores.htm",
                    {200, "<highscores><r name=\"ann\" score=\"9000\" /><r name=\"bob\" "
                          "score=\"9500\" /></highscores>"});
    testing::internal::CaptureStderr();
    const std::string reply = run("return getLevelScores('acc', 2.5, 3, 'lab1', 'one')");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(reply.find("<highscores>"), std::string::npos);
    EXPECT_NE(log.find("3. ann.... 9000\n"), std::string::npos) << log;
    EXPECT_NE(log.find("4. bob.... 9500\n"), std::string::npos) << log;
}

// submitScores rounds the profile id 3.4 to 3, fetches that profile's scores, then sends this
// fixed update of two scores whatever the fetch gave.
TEST_F(OnlineScriptServicesTest, SubmitScoresFetchesThenSendsTheTwoTestScores)
{
    const std::string update =
        "<updatescores><profile profileid=\"3\">"
        "<levelscore levelname=\"ant_explode1\" leveltype=\"one\" score=\"100\" />"
        "<levelscore levelname=\"ant_explode1\" leveltype=\"two\" score=\"200\" />"
        "</profile></updatescores>";
    struct Case {
        const char* name;
        LoopbackReply profileScores;
        LoopbackReply update;
        const char* logged;
        const char* result;
    };
    LoopbackReply silent;
    silent.neverAnswer = true;
    const LoopbackReply fetched{
        200, "<highscores><hashighscores levelname=\"lab1\" leveltype=\"one\" score=\"5\" />"
             "</highscores>"};
    // A silent reply ends by the one-second limits of settingsFor, so the last two cases each take
    // about that long.
    const Case cases[] = {
        {"the fetch answered", fetched, {200, "success"}, "lab1. one.... 5\n", "success"},
        {"the fetch failed: the test scores go all the same", silent, {200, "success"}, nullptr,
         "success"},
        // The answer is the update's alone, never the fetch's.
        {"the update failed", fetched, silent, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("getprofilescores.htm", c.profileScores);
        server.setReply("setprofilescores.htm", c.update);
        const std::size_t before = server.requests().size();
        testing::internal::CaptureStderr();
        // The result is the update's reply alone: a silent update gives empty text even when the
        // fetch answered.
        EXPECT_EQ(run("return submitScores('acc', 3.4)"), c.result);
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.logged != nullptr) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        const std::vector<RecordedRequest> requests = server.requests();
        // Both requests are recorded in every case, so a failed fetch never skips the update.
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests[before].raw,
                  server.expectedPost("getprofilescores.htm",
                                      "<request><regkey>acc</regkey><profileid>3</profileid>"
                                      "</request>"));
        EXPECT_EQ(requests[before + 1].raw, server.expectedPost("setprofilescores.htm", update));
    }
}

TEST_F(OnlineScriptServicesTest, FailuresAndOddRepliesGiveTheScriptATextAtOnce)
{
    LoopbackReply silent;
    silent.neverAnswer = true;
    server.setReply("silent.htm", silent);
    server.setReply("validprofilename.htm", {200, std::string("va\0lid", 6)});
    server.setReply("getlevelrank.htm", {500, "internal error"});
    struct Case {
        std::string chunk;
        std::string result;
    };
    // The cases are a refused connection, a silent server, a file URL, a reply with a zero byte
    // and a status-500 page; each must give its text to the script.
    const Case cases[] = {
        {"return printWebsite('" + LoopbackHttpServer::refusingUrl() + "')", ""},
        {"return printWebsite('" + server.baseUrl() + "silent.htm')", ""},
        {"return printWebsite('file:///etc/hostname')", ""},
        // Scripts read the text up to a zero byte.
        {"return validProfileName('a', 'b')", "va"},
        // An error page is no reply.
        {"return getLevelRank('a', '1', 'l', 'one')", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(run(c.chunk), c.result);
        // Three seconds sits above the one-second limits of settingsFor, so only a wait longer
        // than those limits fails here.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  3.0);
    }
}

// A silent server costs a script call the script wait at most, and frames keep coming
// while it waits; submitScores' two requests share the one wait.
TEST_F(OnlineScriptServicesTest, ASilentServerCostsTheScriptWaitWithFramesPresentedMeanwhile)
{
    LoopbackReply silent;
    silent.neverAnswer = true;
    for (const char* path : {"getlevelscores.htm", "getprofilescores.htm", "setprofilescores.htm"})
        server.setReply(path, silent);
    // The script wait of 700 ms is the only bound short enough to end these calls.
    OnlineSettings settings = settingsFor(server.baseUrl());
    // The requests' own time-outs would wait far longer.
    settings.limits.connectTimeoutMs = 20000;
    settings.limits.totalTimeoutMs = 30000;
    settings.scriptWaitMs = 700;
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> presents;
    std::vector<double> waited;
    // The second argument replaces frame presentation: each call records when it came and the
    // seconds waited that it was given.
    OnlineScriptServices bounded(settings, [&](double seconds) {
        presents.push_back(Clock::now());
        waited.push_back(seconds);
    });
    manager.setOnlineServices(&bounded);
    for (const char* chunk : {"return getLevelScores('acc', 1, 16, 'lab1', 'one')",
                              "return submitScores('acc', 3)"}) {
        SCOPED_TRACE(chunk);
        presents.clear();
        waited.clear();
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(run(chunk), "");
        const Clock::time_point end = Clock::now();
        // 50 ms of slack below the 700 ms wait, for clock and scheduling jitter.
        EXPECT_GE(end - start, std::chrono::milliseconds(650));
        // Halfway to a wait of each request's own (1.4 s).
        EXPECT_LT(end - start, std::chrono::milliseconds(1050));
        // A frame every FRAME_INTERVAL_MS, the first soon after the start, well before the
        // wait is half over (no frame in the whole wait: 700 ms).
        const auto soon = std::chrono::milliseconds(350);
        // At least half the presents that 700 ms holds at one per FRAME_INTERVAL_MS, with integer
        // division.
        ASSERT_GE(presents.size(), 700u / OnlineScriptServices::FRAME_INTERVAL_MS / 2);
        EXPECT_LT(presents.front() - start, soon);
        // The last present falls within 350 ms of the end, so frames go on until the wait is over.
        EXPECT_LT(end - presents.back(), soon);
        EXPECT_GT(waited.front(), 0.0);
    }
}

// Scripts get short answers: a reply past the cap is refused before it is kept whole.
TEST_F(OnlineScriptServicesTest, RepliesPastTheScriptCapAreRefused)
{
    // The cap is the default in OnlineSettings; cases sit exactly at it, one byte past it, and far
    // past it with and without a Content-Length.
    const std::size_t cap = OnlineSettings().scriptReplyBytes;
    struct Case {
        const char* name;
        std::size_t bytes;
        bool announced;
        bool taken;
    };
    const Case cases[] = {
        {"at the cap", cap, true, true},
        {"a byte past it", cap + 1, true, false},
        {"600 kB", 600000, true, false},
        {"600 kB without a length", 600000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackReply big;
        big.hugeBodyBytes = c.bytes;
        big.noContentLength = !c.announced;
        server.setReply("getlevelrank.htm", big);
        const std::string reply = run("return getLevelRank('a', '1', 'l', 'one')");
        // A reply at the cap comes back whole; anything past it comes back as empty text, not cut
        // to the cap.
        EXPECT_EQ(reply.size(), c.taken ? c.bytes : 0u);
    }
}

TEST_F(OnlineScriptServicesTest, TheAccessCodeGoesToTheScoreServerOnly)
{
    LoopbackHttpServer other;
    other.setReply("page.htm", {200, "other"});
    const std::string otherBase = other.baseUrl();
    // A base that is the other address cut inside its port ("...:4123" of "...:41234/").
    OnlineScriptServices portPrefix(settingsFor(otherBase.substr(0, otherBase.size() - 2)));
    struct Case {
        const char* name;
        ScriptOnlineServices* services;
    };
    // The fixture's services point at server, not at other, so the first case asks for a page from
    // a server that is not the score server.
    const Case cases[] = {{"another server", &services},
                          {"a base cut inside the port", &portPrefix}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.setOnlineServices(c.services);
        const std::size_t before = other.requests().size();
        EXPECT_EQ(run("return printWebsite('" + otherBase + "page.htm')"), "other");
        ASSERT_EQ(other.requests().size(), before + 1);
        // The expected POST has an empty body: the page is fetched without the access code.
        EXPECT_EQ(other.requests().back().raw, other.expectedPost("page.htm", ""));
    }
}

TEST_F(OnlineScriptServicesTest, WithoutAScoreServerNothingIsSent)
{
    // An empty scoreServer turns every global off, printWebsite of a full URL included.
    OnlineScriptServices off(settingsFor(""));
    manager.setOnlineServices(&off);
    server.setReply("page.htm", {200, "page"});
    const std::string chunks[] = {"return validProfileName('acc', 'bob')",
                                  "return submitScores('acc', 1)",
                                  "return printWebsite('" + server.baseUrl() + "page.htm')"};
    for (const std::string& chunk : chunks)
        EXPECT_EQ(run(chunk), "") << chunk;
    // No case contacted the loopback server, although its page would have answered.
    EXPECT_TRUE(server.requests().empty());
}

} // namespace

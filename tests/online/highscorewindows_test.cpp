// The high-score windows in the started program, against the loopback score server: the
// connect-and-sync machine, the table with its paging and level chooser, the profile-name
// dialogs and the contacting dialog, update by update.
#include "connecthighscorewindow.h"
#include "dozedevent.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphicbutton.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozestringtable.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetimer.h"
#include "frontendtest.h"
#include "highscorechangelevelwindow.h"
#include "highscorechangeprofilewindow.h"
#include "highscorelevelchoice.h"
#include "highscorelevels.h"
#include "highscorelimits.h"
#include "highscoreprofilewindow.h"
#include "highscorestartwindow.h"
#include "highscorewindow.h"
#include "leveldefinitions.h"
#include "levelprogress.h"
#include "loopbackhttpserver.h"
#include "mainmenu.h"
#include "options.h"
#include "profiles.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every scripted reply is held back 30 ms by the loopback server. This gives the waiting states of
// the machines time to be observed.
constexpr int REPLY_DELAY_MS = 30;
// until() gives up after 1500 frames. Each frame is followed by a 2 ms sleep, so it waits at least
// about 3 s of real time.
constexpr int GIVE_UP_FRAMES = 1500;
// Past the reply cap of a text request: the request fails.
constexpr std::size_t TOO_BIG = std::size_t{2} << 20;
// The same account is set as the option and, in most tests, as the profile's stored account.
// Request bodies carry it as <regkey>acc</regkey>.
const char* const ACCOUNT = "acc";

std::string text(const std::string& key) { return DOZE::StringTable::instance()->getString(key); }

// A request that failed could not reach the server; any other error is an answer that
// could not be read.
std::string errorText(int code)
{
    // These six codes are the ones the tests produce with failing() or with a status other than
    // 200. Example: errorText(23) gives text("connectionerror") + " (Code:23)". A code such as 22
    // gives text("unreadableanswer") + " (Code:22)".
    const bool failed = code == 12 || code == 15 || code == 23 || code == 26 || code == 28 ||
                        code == 102;
    return text(failed ? "connectionerror" : "unreadableanswer") + " (Code:" +
           std::to_string(code) + ")";
}

// A path's reply, or a failed request for it.
struct Reply {
    // The server path a reply is scripted for, without the base URL.
    const char* path;
    std::string body;
    bool fails = false;
    // With the defaults, {path, body} scripts a plain successful answer with status 200.
    int status = 200;
};

// The body is empty because reply() replaces it with a TOO_BIG body. It is the client's reply cap
// that makes this request fail.
Reply failing(const char* path) { return {path, "", true}; }
// An answer-like body under an HTTP status that is no answer.
Reply withStatus(int status, const char* path, const std::string& body)
{
    return {path, body, false, status};
}

// The fixture runs the started program against a LoopbackHttpServer member. The window accessors
// look their window up by name in the DOZE manager on every call, so they always reach the
// program's live windows.
class HighScoreWindows : public frontendtest::ProgramTest {
protected:
    void prepareOptions() override
    {
        Options* options = Options::instance();
        // All requests go to the loopback server, and the options' account becomes the regkey of
        // every request.
        options->setScoreServerAddress(server.baseUrl());
        options->setOnlineAccount(ACCOUNT);
        options->setOnlineConnectTimeoutMs(2000);
        options->setOnlineTimeoutMs(4000);
    }

    void SetUp() override
    {
        ProgramTest::SetUp();
        // The first limits of the run are still to come in each test.
        HighScoreLimits::deleteInstance();
    }

    template <class W>
    static W* window(const char* name)
    {
        // The lookup yields null either when no child has that name or when the child is not a W.
        // The EXPECT then records the name with the failure.
        auto* found = dynamic_cast<W*>(DOZE::Manager::instance()->getChild(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static HighScoreStartWindow* sync()
    {
        return window<HighScoreStartWindow>(HighScoreStartWindow::NAME);
    }
    static HighScoreWindow* table() { return window<HighScoreWindow>(HighScoreWindow::NAME); }
    static HighScoreProfileWindow* creator()
    {
        return window<HighScoreProfileWindow>(HighScoreProfileWindow::NAME);
    }
    static HighScoreChangeProfileWindow* renamer()
    {
        return window<HighScoreChangeProfileWindow>(HighScoreChangeProfileWindow::NAME);
    }
    // Returned as a plain Window. Callers that need goToHighScoreWindow cast it to MainMenu.
    static DOZE::Window* mainMenu() { return DOZE::Manager::instance()->getChild(MainMenu::NAME); }

    void reply(const Reply& scripted)
    {
        // The scripted status and body are sent as they are. Only a failing reply gets its body
        // swapped for TOO_BIG bytes of data.
        LoopbackReply answer(scripted.status, scripted.body);
        answer.delayMs = REPLY_DELAY_MS;
        if (scripted.fails)
            answer.hugeBodyBytes = TOO_BIG;
        // Setting a path again overrides its earlier reply. The error tests rely on this when they
        // script good replies first and then the bad one.
        server.setReply(scripted.path, answer);
    }
    void replies(const std::vector<Reply>& scripted)
    {
        // Applied in order, so a later entry for the same path wins.
        for (const Reply& each : scripted)
            reply(each);
    }

    // Frames with real time passing until the condition holds; false when it never does.
    bool until(const std::function<bool()>& condition)
    {
        // The condition is checked before each frame, so a condition that already holds costs no
        // frame.
        for (int i = 0; i < GIVE_UP_FRAMES; ++i) {
            if (condition())
                return true;
            frames(1);
            SDL_Delay(2);
        }
        // One last check after the final frame, so a condition reached in that frame still counts.
        return condition();
    }

    // Shows the window in place of the main menu, as the windows hand over to each other.
    static void enter(DOZE::Window& target)
    {
        // The main menu is taken out first and the target brought in after. Only the target is
        // left always active, as in the windows' own hand-over.
        mainMenu()->setAlwaysActive(false);
        mainMenu()->setVisible(false);
        target.setAlwaysActive(true);
        target.setVisible(true);
    }

    static void onlineProfile(const std::string& name, int id, const std::string& account)
    {
        // The fields are written straight onto the active profile's progress, with no request and
        // no save. Tests use ("", -1, "") for a profile that has no online identity.
        LevelProgressProfile& profile = *LevelProgress::instance()->getLevelProgressProfile();
        profile.highScoreName = name;
        profile.highScoreProfileId = id;
        profile.highScoreAccount = account;
    }

    // A timed result stored by that game version; completed unless told otherwise.
    static LevelProgressItem& timedItem(const std::string& name, int players, bool deadly,
                                        int timeMs,
                                        int version = LevelProgressItem::CURRENT_GAME_VERSION,
                                        bool completed = true)
    {
        LevelProgress& progress = *LevelProgress::instance();
        // The version and completed flag are written after setProgressVars. This allows a timed
        // item that has a time but is not completed.
        progress.setProgressVars(1, name, players, deadly, true, timeMs);
        LevelProgressItem* item = progress.getLevelProgressItem(1, name, players, deadly);
        item->gameVersion = version;
        item->completed = completed;
        return *item;
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> all;
        // Every request the server recorded in this test, in the order it arrived.
        for (const RecordedRequest& request : server.requests())
            all.push_back(request.path);
        return all;
    }
    // The body of the last request to the path; empty when none was made.
    std::string lastBody(const std::string& path) const
    {
        // Later matches overwrite earlier ones, so the final request to the path wins.
        std::string body;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path == path)
                body = request.body;
        }
        return body;
    }

    // A state machine's states as the updates leave them, without repeats, until done.
    template <class W>
    std::vector<int> statesUntil(W& machine, const std::function<bool()>& done)
    {
        // The state is sampled inside until's condition, which runs once before each frame, and
        // only changes are recorded. A state entered and left within one update is never seen. The
        // sync test relies on this to show that no update ends in a sending state.
        std::vector<int> seen;
        EXPECT_TRUE(until([&] {
            if (seen.empty() || seen.back() != machine.getState())
                seen.push_back(machine.getState());
            return done();
        }));
        return seen;
    }

    static void expectError(const ConnectHighScoreWindow& dialog, const std::string& message)
    {
        // An error has replaced the contacting texts when the label shows the message and the
        // button reads OK. While contacting, the button reads cancel.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.getProgressLabel(), message);
        EXPECT_EQ(dialog.getButtonText(), text("ok"));
    }

    // Presses the dialog's button; the next update leaves for the main menu.
    void pressAndLeave(ConnectHighScoreWindow& dialog, const DOZE::Window& owner)
    {
        // The press is delivered directly to the button's handler. One frame then carries out the
        // hand-over back to the main menu.
        dialog.buttonReleased(dialog.getButton());
        frames(1);
        EXPECT_FALSE(owner.isVisible());
        EXPECT_TRUE(mainMenu()->isVisible());
        EXPECT_TRUE(mainMenu()->isAlwaysActive());
    }

    static const HighScoreLevel& level(int index)
    {
        // The result is dereferenced unchecked, so the index must be within HighScoreLevels'
        // count.
        return *HighScoreLevels::instance()->getLevel(index);
    }

    // requests() accumulates over the whole test. Tests that repeat a flow therefore count from a
    // `before` size.
    LoopbackHttpServer server;
};

// The ranks and scores that the table asks for, answered.
const std::vector<Reply> TABLE_REPLIES = {
    {"getlevelrank.htm", "rank:9"},
    {"getlevelscores.htm",
     "<highscores><row name=\"ann\" score=\"61234\" /><row name=\"bob\" score=\"62000\" />"
     "<row score=\"63005\" /></highscores>"},
};

TEST_F(HighScoreWindows, FromTheMainMenuTheSyncRunsEachStateInTheUpdateItIsReached)
{
    // The stored account equals the options' account and the name is set, so the sync checks the
    // profile instead of opening the profile window.
    onlineProfile("bob", 7, ACCOUNT);
    const HighScoreLevel& limited = level(0);
    const HighScoreLevel& golden = level(1);
    // The time is 30000 at version 14, below the reply's limit of 45000 before version 15, so the
    // limiter raises it.
    LevelProgressItem& old =
        timedItem(limited.levelName, limited.numPlayers, limited.deadly, 30000, 14);
    // A current-version time that the reply's settogoldtime entry for this level sets to the gold
    // medal time.
    LevelProgressItem& gold = timedItem(golden.levelName, golden.numPlayers, golden.deadly, 90000);
    // This level is not in the catalogue, so its settogoldtime entry must change nothing.
    LevelProgressItem& unknown = timedItem("nosuchlevel", 1, false, 30000);
    // The server's attribute names differ from the file's: leveltype, beforeversion and
    // limitbesttime. Only the highscorelimit entry becomes a stored limit; the settogoldtime
    // entries act on the progress but are not kept, hence the count of 1 below.
    replies(
        {{"validprofilename.htm", "valid"},
         {"gethighscorelimits.htm",
          "<highscorelimits><highscorelimit levelname=\"" + limited.levelName + "\" leveltype=\"" +
              limited.levelType +
              "\" beforeversion=\"15\" limitbesttime=\"45000\" />"
              "<settogoldtime levelname=\"" +
              golden.levelName + "\" leveltype=\"" + golden.levelType +
              "\" />"
              "<settogoldtime levelname=\"nosuchlevel\" leveltype=\"one\" /></highscorelimits>"},
         {"getprofilescores.htm", "<highscores></highscores>"},
         {"setprofilescores.htm", "success"}});
    replies(TABLE_REPLIES);

    // Entering from the main menu hands activity to the sync window at once, before any frame.
    static_cast<MainMenu*>(mainMenu())->goToHighScoreWindow();
    EXPECT_TRUE(sync()->isAlwaysActive());
    EXPECT_FALSE(mainMenu()->isAlwaysActive());
    // Each request is sent in the update that reached its state, and first polled there: no
    // update ends in a sending state. The profile check waits for the fade.
    EXPECT_EQ(statesUntil(*sync(), [] { return !sync()->isVisible() && table()->isVisible(); }),
              (std::vector<int>{HighScoreStartWindow::CHECK_PROFILE,
                                HighScoreStartWindow::WAIT_VALID, HighScoreStartWindow::WAIT_LIMITS,
                                HighScoreStartWindow::WAIT_PROFILE_SCORES,
                                HighScoreStartWindow::WAIT_UPDATE}));
    std::vector<int> tableStates =
        statesUntil(*table(), [] { return table()->getState() == HighScoreWindow::IDLE; });
    // Shown in the sync's update, the table may not have had its own update yet.
    if (!tableStates.empty() && tableStates.front() == HighScoreWindow::SEND_RANK)
        tableStates.erase(tableStates.begin());
    EXPECT_EQ(tableStates, (std::vector<int>{HighScoreWindow::WAIT_RANK,
                                             HighScoreWindow::WAIT_SCORES, HighScoreWindow::IDLE}));

    // Six requests, each made once, in the order of the states.
    EXPECT_EQ(paths(), (std::vector<std::string>{"validprofilename.htm", "gethighscorelimits.htm",
                                                 "getprofilescores.htm", "setprofilescores.htm",
                                                 "getlevelrank.htm", "getlevelscores.htm"}));
    // The profile check and the limits request both carry the name. The score requests identify
    // the profile by id alone.
    EXPECT_EQ(lastBody("validprofilename.htm"), "<request><regkey>acc</regkey><profilename>bob</"
                                                "profilename><profileid>7</profileid></request>");
    EXPECT_EQ(lastBody("gethighscorelimits.htm"), "<request><regkey>acc</regkey><profilename>bob</"
                                                  "profilename><profileid>7</profileid></request>");
    EXPECT_EQ(lastBody("getprofilescores.htm"),
              "<request><regkey>acc</regkey><profileid>7</profileid></request>");
    // The profile element is empty because the getprofilescores reply lists neither held nor
    // missing scores, and nothing is sent for a level in no list.
    EXPECT_EQ(lastBody("setprofilescores.htm"),
              "<updatescores><profile profileid=\"7\"></profile></updatescores>");

    // The limits replaced the list and acted on the progress; a gold time only for a known level.
    EXPECT_FALSE(HighScoreLimits::instance()->shouldFetchNewLimits());
    ASSERT_EQ(HighScoreLimits::instance()->getLimits().size(), 1u);
    EXPECT_EQ(old.time, 45000);
    int goldMs = 0, silverMs = 0, bronzeMs = 0;
    ASSERT_TRUE(LevelDefinitions::instance()->getMedalTimes(
        golden.levelName, golden.numPlayers, golden.deadly, goldMs, silverMs, bronzeMs));
    // The 90000 time is replaced by the catalogue's gold time, whatever that is.
    EXPECT_EQ(gold.time, goldMs);
    EXPECT_EQ(unknown.time, 30000);

    // The page around rank 9 on the level the table had.
    EXPECT_EQ(lastBody("getlevelrank.htm"),
              "<request><regkey>acc</regkey><profileid>7</profileid><levelname>" +
                  level(0).levelName + "</levelname><leveltype>" + level(0).levelType +
                  "</leveltype></request>");
    // The page starts 7 ranks above the player's rank and ends 15 after its start: rank 9 gives 2
    // to 17.
    EXPECT_EQ(lastBody("getlevelscores.htm"),
              "<request><regkey>acc</regkey><startrank>2</startrank><endrank>17"
              "</endrank><levelname>" +
                  level(0).levelName + "</levelname><leveltype>" + level(0).levelType +
                  "</leveltype></request>");
    const std::vector<ScoreProtocol::ScoreRow>& rows = table()->getRows();
    // The table always holds 15 rows, ranks 2 to 16 here. Rows the reply did not fill have an
    // empty name and a score of 0.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].rank, 2);
    EXPECT_EQ(rows[0].name, "ann");
    EXPECT_EQ(rows[0].score, 61234);
    // A row without a name attribute gets an empty name but keeps its score.
    EXPECT_EQ(rows[2].name, "");
    EXPECT_EQ(rows[2].score, 63005);
    EXPECT_EQ(rows[14].rank, 16);
    EXPECT_EQ(rows[14].name, "");
    EXPECT_EQ(rows[14].score, 0);
    EXPECT_FALSE(table()->getProgressDialog()->isVisible());

    // A later visit in the run goes from "valid" straight to the profile scores.
    server.setReply("validprofilename.htm", {200, "valid"});
    const std::size_t before = server.requests().size();
    enter(*sync());
    // Starting at CHECK_PROFILE repeats the whole sync from the profile check.
    sync()->initVars(HighScoreStartWindow::CHECK_PROFILE);
    EXPECT_TRUE(until([] { return !sync()->isVisible(); }));
    ASSERT_GT(server.requests().size(), before + 1);
    // The request after the profile check goes to the profile scores, so the limits are not asked
    // for a second time in the run.
    EXPECT_EQ(server.requests()[before + 1].path, "getprofilescores.htm");
}

TEST_F(HighScoreWindows, AnImplausibleLimitsReplyLeavesEveryBestTimeAsItWas)
{
    onlineProfile("bob", 7, ACCOUNT);
    // Best times of older and of this game version, and a plausible list held from before.
    std::vector<std::pair<LevelProgressItem*, int>> times;
    std::string limits = "<highscorelimits>";
    // Level 0 gets version 15 and levels 1 and 2 get version 14, with times 10000, 11000 and
    // 12000. Each level is listed with the largest int as both version and time, plus a
    // settogoldtime entry.
    for (int i = 0; i < 3; ++i) {
        const HighScoreLevel& each = level(i);
        const int timeMs = 10000 + 1000 * i;
        times.push_back({&timedItem(each.levelName, each.numPlayers, each.deadly, timeMs,
                                    i == 0 ? 15 : 14),
                         timeMs});
        limits += "<highscorelimit levelname=\"" + each.levelName + "\" leveltype=\"" +
                  each.levelType +
                  "\" beforeversion=\"2147483647\" limitbesttime=\"2147483647\" />"
                  "<settogoldtime levelname=\"" +
                  each.levelName + "\" leveltype=\"" + each.levelType + "\" />";
    }
    // A plausible limit is held before the sync, so a refused reply has something to leave in
    // place.
    HighScoreLimits::instance()->addLimit("lab1", 1, false, 15, 45000);
    replies({{"validprofilename.htm", "valid"},
             {"gethighscorelimits.htm", limits + "</highscorelimits>"},
             {"getprofilescores.htm", "<highscores></highscores>"},
             {"setprofilescores.htm", "success"}});
    replies(TABLE_REPLIES);

    static_cast<MainMenu*>(mainMenu())->goToHighScoreWindow();
    ASSERT_TRUE(until([] { return table()->isVisible(); }));
    // The implausible reply is refused without an error shown; the sync still reaches the table.
    EXPECT_FALSE(sync()->isErrorShown());
    for (const auto& [item, timeMs] : times)
        EXPECT_EQ(item->time, timeMs);
    // The list held before stays, is not asked for again in the run, and is what is stored.
    EXPECT_FALSE(HighScoreLimits::instance()->shouldFetchNewLimits());
    ASSERT_EQ(HighScoreLimits::instance()->getLimits().size(), 1u);
    EXPECT_EQ(HighScoreLimits::instance()->getLimits()[0].limitTimeMs, 45000);
    HighScoreLimits::deleteInstance();
    const std::string stored = settingstest::readFile(preferences + HighScoreLimits::FILE_NAME);
    // The stored file holds the earlier 45000 limit and none of the refused values.
    EXPECT_EQ(stored.find("2147483647"), std::string::npos);
    EXPECT_NE(stored.find("45000"), std::string::npos);

    // Offline, as the next entry runs it, the stored list changes nothing either.
    HighScoreLimits::instance()->runLimiter();
    for (const auto& [item, timeMs] : times)
        EXPECT_EQ(item->time, timeMs);
}

TEST_F(HighScoreWindows, WithoutAUsableOnlineProfileTheProfileWindowOpens)
{
    // One way the online profile can be unusable. The case gives the name on record, the stored
    // account, the active player profile, and the name the profile window offers.
    struct Case {
        const char* name;
        std::string onlineName;
        std::string storedAccount;
        std::string activeProfile;
        std::string offered;
    };
    const std::string defaultName = Profiles::instance()->getDefaultName();
    // With no online name, the offer is the active player's name, but only when the player has a
    // name other than the default. When the stored account differs from the option, the offer is
    // the online name held.
    const Case cases[] = {
        {"no online profile, default player", "", ACCOUNT, defaultName, ""},
        {"no online profile, named player", "", ACCOUNT, "Zed", "Zed"},
        {"another account", "bob", "old", defaultName, "bob"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Profiles::instance()->addProfile(test.activeProfile);
        Profiles::instance()->setActiveProfile(test.activeProfile);
        onlineProfile(test.onlineName, 7, test.storedAccount);
        const std::size_t before = server.requests().size();
        enter(*sync());
        sync()->initVars(HighScoreStartWindow::CHECK_PROFILE);
        // One frame is enough to hand over to the profile window, and no request is made.
        frames(1);
        EXPECT_FALSE(sync()->isVisible());
        EXPECT_TRUE(creator()->isVisible());
        EXPECT_TRUE(creator()->isAlwaysActive());
        EXPECT_EQ(creator()->getTypedName(), test.offered);
        EXPECT_EQ(server.requests().size(), before);
        // The profile window is hidden so that the next case starts with only the sync shown.
        creator()->setVisible(false);
    }

    // A name the server no longer knows: offered empty.
    onlineProfile("bob", 7, ACCOUNT);
    // Only a name the server rejects leads here. That takes a request and its delayed reply, hence
    // until instead of one frame.
    reply({"validprofilename.htm", "invalid"});
    enter(*sync());
    sync()->initVars(HighScoreStartWindow::CHECK_PROFILE);
    EXPECT_TRUE(until([] { return creator()->isVisible(); }));
    EXPECT_EQ(creator()->getTypedName(), "");
}

TEST_F(HighScoreWindows, EachSyncErrorShowsItsCodeAndItsButtonLeavesForTheMainMenu)
{
    // A reply that breaks the sync at one request, and the code its error must show.
    struct Case {
        Reply bad;
        int code;
    };
    // The replies must match exactly. " valid" with a leading blank fails with 22, and "Success"
    // with a capital fails with 27. A root that appears only inside an XML comment counts as no
    // root. A status other than 200 gives the failed-request code even with a correct body.
    const Case cases[] = {
        {{"validprofilename.htm", " valid"}, 22},
        {failing("validprofilename.htm"), 23},
        {{"gethighscorelimits.htm", "<!-- <highscorelimits> -->"}, 100},
        {{"gethighscorelimits.htm", "<limits />"}, 101},
        {failing("gethighscorelimits.htm"), 102},
        {{"getprofilescores.htm", "<!-- <highscores> -->"}, 24},
        {{"getprofilescores.htm", "<scores />"}, 25},
        {failing("getprofilescores.htm"), 26},
        {{"setprofilescores.htm", "Success"}, 27},
        {failing("setprofilescores.htm"), 28},
        {withStatus(302, "validprofilename.htm", "valid"), 23},
        {withStatus(404, "gethighscorelimits.htm", "<highscorelimits></highscorelimits>"), 102},
        {withStatus(500, "getprofilescores.htm", "<highscores></highscores>"), 26},
        {withStatus(500, "setprofilescores.htm", "success"), 28},
    };
    onlineProfile("bob", 7, ACCOUNT);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        // Without a fresh limits singleton, the limits request would be skipped after the first
        // case that fetched them, and the limits cases could never fail.
        HighScoreLimits::deleteInstance();
        replies({{"validprofilename.htm", "valid"},
                 {"gethighscorelimits.htm", "<highscorelimits></highscorelimits>"},
                 {"getprofilescores.htm", "<highscores></highscores>"},
                 {"setprofilescores.htm", "success"}});
        // The good replies are set first, so the bad one overrides only its own path.
        reply(test.bad);
        enter(*sync());
        sync()->initVars(HighScoreStartWindow::CHECK_PROFILE);
        ASSERT_TRUE(until([] { return sync()->isErrorShown(); }));
        // The state is taken once the error shows, to check that later updates leave it unchanged.
        const int state = sync()->getState();
        expectError(*sync()->getProgressDialog(), errorText(test.code));
        // The machine stands still behind the error.
        frames(3);
        EXPECT_EQ(sync()->getState(), state);
        // The table never opens behind a sync error.
        EXPECT_FALSE(table()->isVisible());
        pressAndLeave(*sync()->getProgressDialog(), *sync());
    }
}

TEST_F(HighScoreWindows, TheSyncSendsFasterAndMissingLocalBestTimes)
{
    // One sync case. It holds how the local progress is set up, the lists inside the
    // getprofilescores reply, and the content expected inside the profile element.
    struct Case {
        const char* name;
        std::function<void()> local;
        std::string serverScores;
        std::string body;
    };
    // The levelscore element of lab for one player, not deadly. The items default to
    // CURRENT_GAME_VERSION, which these bodies show as 15.
    const std::string entry =
        "<levelscore levelname=\"lab\" leveltype=\"one\" gameversion=\"15\" score=\"";
    // For a level in hashighscores, an update is sent only when the local time is completed and
    // strictly faster: 29999 is sent against 30000, while 30000 is not. For a level in
    // nohighscores, any completed timed result is inserted. Untimed and uncompleted results are
    // never sent. With both lists, update comes before insert, whatever the reply's order.
    const Case cases[] = {
        {"server holds the same time", [] { timedItem("lab", 1, false, 30000); },
         "<hashighscores><s levelname=\"lab\" leveltype=\"one\" score=\"30000\" /></hashighscores>",
         "<update></update>"},
        {"local time a millisecond faster", [] { timedItem("lab", 1, false, 29999); },
         "<hashighscores><s levelname=\"lab\" leveltype=\"one\" score=\"30000\" /></hashighscores>",
         "<update>" + entry + "29999\" /></update>"},
        {"held but not completed here", [] { timedItem("lab", 1, false, 20000, 15, false); },
         "<hashighscores><s levelname=\"lab\" leveltype=\"one\" score=\"30000\" /></hashighscores>",
         "<update></update>"},
        {"missing on the server", [] { timedItem("lab", 1, false, 99999); },
         "<nohighscores><s levelname=\"lab\" leveltype=\"one\" /></nohighscores>",
         "<insert>" + entry + "99999\" /></insert>"},
        {"missing but not completed", [] { timedItem("lab", 1, false, 20000, 15, false); },
         "<nohighscores><s levelname=\"lab\" leveltype=\"one\" /></nohighscores>",
         "<insert></insert>"},
        {"only untimed here",
         [] { LevelProgress::instance()->setProgressVars(0, "lab", 1, false, true, 100); },
         "<nohighscores><s levelname=\"lab\" leveltype=\"one\" /></nohighscores>",
         "<insert></insert>"},
        {"two players deadly, older version", [] { timedItem("lab", 2, true, 5000, 12); },
         "<hashighscores><s levelname=\"lab\" leveltype=\"two_deadly\" score=\"6000\" "
         "/></hashighscores>",
         "<update><levelscore levelname=\"lab\" leveltype=\"two_deadly\" gameversion=\"12\" "
         "score=\"5000\" /></update>"},
        {"listed in neither", [] { timedItem("lab", 1, false, 1000); }, "", ""},
        {"both lists", [] { timedItem("lab", 1, false, 1000); },
         "<nohighscores /><hashighscores><s levelname=\"lab\" leveltype=\"one\" score=\"2000\" "
         "/></hashighscores>",
         "<update>" + entry + "1000\" /></update><insert></insert>"},
    };
    onlineProfile("bob", 7, ACCOUNT);
    replies({{"setprofilescores.htm", "success"},
             {"getlevelrank.htm", "norank"},
             {"getlevelscores.htm", "<highscores></highscores>"}});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The profile's items are cleared so that only this case's local result exists.
        LevelProgress::instance()->getLevelProgressProfile()->items.clear();
        test.local();
        reply({"getprofilescores.htm", "<highscores>" + test.serverScores + "</highscores>"});
        const std::size_t before = server.requests().size();
        enter(*sync());
        // Starting at SEND_PROFILE_SCORES skips the profile check and the limits, so the first
        // request is the profile scores.
        sync()->initVars(HighScoreStartWindow::SEND_PROFILE_SCORES);
        ASSERT_TRUE(until(
            [] { return table()->isVisible() && table()->getState() == HighScoreWindow::IDLE; }));
        table()->setVisible(false);
        const std::vector<RecordedRequest> requests = server.requests();
        ASSERT_GE(requests.size(), before + 2);
        EXPECT_EQ(requests[before].path, "getprofilescores.htm");
        EXPECT_EQ(requests[before + 1].path, "setprofilescores.htm");
        // The exact body shows which of the update and insert lists are present and what each
        // carries.
        EXPECT_EQ(requests[before + 1].body, "<updatescores><profile profileid=\"7\">" + test.body +
                                                 "</profile></updatescores>");
    }
}

TEST_F(HighScoreWindows, TheTablePagesAroundTheRankWithinItsClamps)
{
    struct RankCase {
        const char* reply;
        int start;
    };
    // Rank r gives start r − 7, clamped to between 1 and 100000. So rank 8 gives 1, 9 gives 2, 3
    // gives 1, and 100020 gives 100000. "norank" and a rank with no digits start at 1.
    const RankCase ranks[] = {{"rank:8", 1},           {"rank:9", 2}, {"rank:3", 1},
                              {"rank:100020", 100000}, {"norank", 1}, {"rank:", 1}};
    onlineProfile("bob", 7, ACCOUNT);
    reply({"getlevelscores.htm", "<highscores></highscores>"});
    // The slice from <startrank> to <levelname> holds just the page bounds of the last scores
    // request.
    const auto pageAsked = [this] {
        const std::string body = lastBody("getlevelscores.htm");
        const auto from = body.find("<startrank>");
        return body.substr(from, body.find("<levelname>") - from);
    };
    const auto page = [](int start) {
        return "<startrank>" + std::to_string(start) + "</startrank><endrank>" +
               std::to_string(start + 15) + "</endrank>";
    };
    for (const RankCase& rank : ranks) {
        SCOPED_TRACE(rank.reply);
        reply({"getlevelrank.htm", rank.reply});
        enter(*table());
        table()->initVars();
        ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));
        EXPECT_EQ(table()->getStartRank(), rank.start);
        EXPECT_EQ(table()->getEndRank(), rank.start + 15);
        EXPECT_EQ(pageAsked(), page(rank.start));
        // Even with an empty scores reply, the padded first row carries the start rank.
        EXPECT_EQ(table()->getRows()[0].rank, rank.start);
    }

    // Paging asks for the page again without the rank.
    reply({"getlevelrank.htm", "rank:9"});
    // The table is put back at rank 9, so paging starts from 2.
    table()->initVars();
    ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));
    struct Paging {
        void (HighScoreWindow::*action)();
        int start;
    };
    // Pages move by 15 ranks. From 2, up goes to 1 (clamped), and up again stays at 1 but still
    // asks. Down goes to 16 and then 31, and top returns to 1.
    const Paging pagings[] = {{&HighScoreWindow::goUpAction, 1},
                              {&HighScoreWindow::goUpAction, 1},
                              {&HighScoreWindow::goDownAction, 16},
                              {&HighScoreWindow::goDownAction, 31},
                              {&HighScoreWindow::goToTopAction, 1}};
    for (const Paging& paging : pagings) {
        const std::size_t before = server.requests().size();
        (table()->*paging.action)();
        // Pressed again while the page is on its way: nothing.
        (table()->*paging.action)();
        frames(1);
        (table()->*paging.action)();
        EXPECT_EQ(table()->getStartRank(), paging.start);
        ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(server.requests().back().path, "getlevelscores.htm");
        EXPECT_EQ(pageAsked(), page(paging.start));
    }
}

TEST_F(HighScoreWindows, EachTableErrorShowsItsCodeAndKeepsTheRows)
{
    struct Case {
        Reply bad;
        int code;
        int state;
    };
    // The rank must be a non-negative number after "rank:"; a negative one gives 10 and other text
    // gives 11. Scores with a comment-only root or a wrong root give 13 and 14. The two extreme
    // score values are refused with 13, like an unreadable body. The state shows which request the
    // error stopped at.
    const Case cases[] = {
        {{"getlevelrank.htm", "rank:-3"}, 10, HighScoreWindow::WAIT_RANK},
        {{"getlevelrank.htm", "nothing"}, 11, HighScoreWindow::WAIT_RANK},
        {failing("getlevelrank.htm"), 12, HighScoreWindow::WAIT_RANK},
        {{"getlevelscores.htm", "<!-- <highscores> -->"}, 13, HighScoreWindow::WAIT_SCORES},
        {{"getlevelscores.htm", "<rows />"}, 14, HighScoreWindow::WAIT_SCORES},
        {failing("getlevelscores.htm"), 15, HighScoreWindow::WAIT_SCORES},
        {{"getlevelscores.htm", "<highscores><row name=\"x\" score=\"-2147483000\" /></highscores>"},
         13, HighScoreWindow::WAIT_SCORES},
        {{"getlevelscores.htm", "<highscores><row name=\"x\" score=\"86400001\" /></highscores>"},
         13, HighScoreWindow::WAIT_SCORES},
        {withStatus(302, "getlevelrank.htm", "rank:1"), 12, HighScoreWindow::WAIT_RANK},
        {withStatus(404, "getlevelrank.htm", "norank"), 12, HighScoreWindow::WAIT_RANK},
        {withStatus(500, "getlevelscores.htm", "<highscores></highscores>"), 15,
         HighScoreWindow::WAIT_SCORES},
    };
    onlineProfile("bob", 7, ACCOUNT);
    replies(TABLE_REPLIES);
    enter(*table());
    table()->initVars();
    // A first successful load fills the rows with "ann", so each error case can show that the rows
    // survive.
    ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        // The good replies are restored before each bad one, so the earlier case's bad reply does
        // not linger.
        replies(TABLE_REPLIES);
        reply(test.bad);
        enter(*table());
        table()->initVars();
        ASSERT_TRUE(until([] { return table()->isErrorShown(); }));
        EXPECT_EQ(table()->getState(), test.state);
        expectError(*table()->getProgressDialog(), errorText(test.code));
        EXPECT_EQ(table()->getRows()[0].name, "ann");
        // Paging stands still behind the error.
        table()->goDownAction();
        frames(2);
        EXPECT_EQ(table()->getState(), test.state);
        pressAndLeave(*table()->getProgressDialog(), *table());
    }
}

std::string repeated(const std::string& piece, int times)
{
    // The piece is repeated `times` times; zero times gives an empty string.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A marker, then one element with that many attributes of distinct names.
std::string manyAttributes(const char* marker, int count)
{
    std::string text = std::string(marker) + "<row";
    // The names a0, a1, … are all distinct, so a reply is refused for its count of attributes and
    // not for a duplicate name.
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text + "/>";
}

// Replies in the shapes a hostile server sent: nesting and attributes at the sizes it sent
// them (past the reply's cap: a failed request) and within the cap (refused by the XML
// reader: an answer that could not be read). Each ends in its error, and no frame meanwhile
// takes as long as a second (TinyXML crashed on the nesting and took 24 s on the attributes).
TEST_F(HighScoreWindows, HostileRepliesEndInTheirErrorsWithFramesComing)
{
    struct Case {
        const char* name;
        Reply bad;
        int code;
        bool table; // the table's request, else the sync's
    };
    // Each reply is sent in two sizes. The larger is past the reply cap, giving the failed-request
    // code (15, 26 or 102). The smaller is read and refused, giving the unreadable code (13, 24 or
    // 100).
    const Case cases[] = {
        {"200,000 levels", {"getlevelscores.htm", "<highscores>" + repeated("<a>", 200000)}, 15, true},
        {"20,000 levels", {"getlevelscores.htm", "<highscores>" + repeated("<a>", 20000)}, 13, true},
        {"60,000 attributes", {"getlevelscores.htm", manyAttributes("<highscores>", 60000)}, 15, true},
        {"3,000 attributes", {"getlevelscores.htm", manyAttributes("<highscores>", 3000)}, 13, true},
        {"200,000 levels", {"getprofilescores.htm", "<highscores>" + repeated("<a>", 200000)}, 26, false},
        {"60,000 levels", {"getprofilescores.htm", "<highscores>" + repeated("<a>", 60000)}, 24, false},
        {"60,000 attributes", {"gethighscorelimits.htm", manyAttributes("<highscorelimits>", 60000)}, 102, false},
        {"10,000 attributes", {"gethighscorelimits.htm", manyAttributes("<highscorelimits>", 10000)}, 100, false},
    };
    onlineProfile("bob", 7, ACCOUNT);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + " to " + test.bad.path);
        // A fresh limits singleton makes sure the sync cases reach the limits request.
        HighScoreLimits::deleteInstance();
        replies(TABLE_REPLIES);
        replies({{"validprofilename.htm", "valid"},
                 {"gethighscorelimits.htm", "<highscorelimits></highscorelimits>"},
                 {"getprofilescores.htm", "<highscores></highscores>"}});
        reply(test.bad);
        // Both arms are cast to the common Window type for the conditional.
        DOZE::Window& shown = test.table ? static_cast<DOZE::Window&>(*table()) : *sync();
        enter(shown);
        if (test.table)
            table()->initVars();
        else
            sync()->initVars(HighScoreStartWindow::CHECK_PROFILE);
        // `longest` is the widest gap between two checks of until, which covers one frame and the
        // 2 ms sleep.
        auto last = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration longest{};
        ASSERT_TRUE(until([&] {
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, now - last);
            last = now;
            return test.table ? table()->isErrorShown() : sync()->isErrorShown();
        }));
        EXPECT_LT(longest, std::chrono::seconds(12)); // half of TinyXML's 24 s
        ConnectHighScoreWindow& dialog =
            test.table ? *table()->getProgressDialog() : *sync()->getProgressDialog();
        expectError(dialog, errorText(test.code));
        pressAndLeave(dialog, shown);
    }
}

// Long names from the server are cut to the room left of their score, on whole characters.
TEST_F(HighScoreWindows, TheTableCutsLongNamesToTheirColumn)
{
    onlineProfile("bob", 7, ACCOUNT);
    // A two-byte character repeated 40 times, giving 80 bytes. It tests that a name is cut only
    // between whole characters.
    std::string accented;
    for (int i = 0; i < 40; ++i)
        accented += "\xC3\xA9";
    const std::string wide(300, 'W');
    replies({{"getlevelrank.htm", "norank"},
             {"getlevelscores.htm", "<highscores><r name=\"" + wide + "\" score=\"5999990\" />"
                                    "<r name=\"" + accented + "\" score=\"1000\" />"
                                    "<r name=\"bo\" score=\"2000\" /></highscores>"}});
    enter(*table());
    table()->initVars();
    ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));
    // Font 2 is the one the row labels are measured against here.
    const DOZE::Font& font = *DOZE::Fonts::instance()->getFont(2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string label = table()->getRowLabel(i);
        // Each label is "N. " and the name, cut so that its width fits the room beside the score,
        // ends in "..." and keeps the name's first character.
        EXPECT_LE(font.getStringWidth(label), table()->getLabelRoom(i));
        ASSERT_GT(label.size(), 3u);
        EXPECT_EQ(label.substr(label.size() - 3), "...");
        EXPECT_EQ(label.substr(0, 4), std::to_string(i + 1) + ". " + table()->getRows()[i].name.substr(0, 1));
    }
    // No character is cut in half.
    const std::string cut = table()->getRowLabel(1);
    // The label is "2. " (3 bytes), whole two-byte characters, and "..." (3 bytes). Example: 10
    // characters make 3 + 20 + 3 = 26 bytes, and 26 − 6 = 20 is even.
    EXPECT_EQ((cut.size() - std::string("2. ...").size()) % 2, 0u);
    // A short name fits and is shown uncut, without "...".
    EXPECT_EQ(table()->getRowLabel(2), "3. bo");
    // The fourth row is padding with an empty name, so only the rank remains.
    EXPECT_EQ(table()->getRowLabel(3), "4. ");
    frames(2);
}

TEST_F(HighScoreWindows, TheChooserChangesTheLevelAndTheGameNamesItsLevel)
{
    onlineProfile("bob", 7, ACCOUNT);
    replies(TABLE_REPLIES);
    // The game window's loads reach the table.
    DOZE::service<HighScoreLevelChoice>().setSelectedLevel(level(3).levelName, level(3).numPlayers,
                                                           level(3).deadly);
    EXPECT_EQ(table()->getSelectedLevel(), 3);
    enter(*table());
    table()->initVars();
    // The button shows the level's display name right after initVars, before any update.
    EXPECT_EQ(table()->getChangeLevelButton()->getText(), level(3).displayName);
    ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));

    HighScoreChangeLevelWindow& chooser = *table()->getLevelChooser();
    // The chooser lists every level, in HighScoreLevels' order.
    EXPECT_EQ(chooser.getLevelList()->getNumItems(), HighScoreLevels::instance()->getNumLevels());
    const int last = HighScoreLevels::instance()->getNumLevels() - 1;
    EXPECT_EQ(chooser.getLevelList()->getString(last), level(last).displayName);

    // Cancel keeps the level; the next opening selects it again.
    table()->changeLevelAction();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.getSelectedLevelIndex(), 3);
    // The chooser opened on the table's level. A different row is picked and then cancelled.
    chooser.getLevelList()->setSelected(5);
    std::size_t before = server.requests().size();
    chooser.cancelAction();
    frames(1);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(table()->getSelectedLevel(), 3);
    EXPECT_EQ(server.requests().size(), before);
    table()->changeLevelAction();
    EXPECT_EQ(chooser.getSelectedLevelIndex(), 3);
    // While the chooser is open the table's machine waits; OK asks for the rank on the new level.
    chooser.getLevelList()->setSelected(last);
    table()->goToTopAction();
    frames(2);
    EXPECT_EQ(server.requests().size(), before);
    // OK takes the list's selection as the table's level and starts the rank request for it.
    chooser.okAction();
    frames(1);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(table()->getSelectedLevel(), last);
    EXPECT_EQ(table()->getChangeLevelButton()->getText(), level(last).displayName);
    ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));
    EXPECT_NE(
        lastBody("getlevelrank.htm").find("<levelname>" + level(last).levelName + "</levelname>"),
        std::string::npos);

    // A level without an online table is never looked up: nothing is asked.
    DOZE::service<HighScoreLevelChoice>().setSelectedLevel("nosuchlevel", 1, false);
    // A level missing from HighScoreLevels maps to index −1.
    EXPECT_EQ(table()->getSelectedLevel(), -1);
    before = server.requests().size();
    table()->initVars();
    EXPECT_EQ(table()->getChangeLevelButton()->getText(), text("changehighscorelevel"));
    frames(3);
    // With no level, initVars leaves the table idle with the default button text, and paging asks
    // nothing.
    EXPECT_EQ(table()->getState(), HighScoreWindow::IDLE);
    table()->goDownAction();
    frames(3);
    EXPECT_EQ(server.requests().size(), before);
}

void typeInto(HighScoreNameWindow& dialog, const std::string& typed)
{
    // Each byte becomes one character event, delivered through the dialog's callback as input
    // would be.
    for (const char c : typed) {
        DOZE::DEvent e;
        e.type = DOZE::DEvent::TYPE_CHAR;
        e.character = c;
        dialog.messageCallback(e);
    }
}

void pressReturn(HighScoreNameWindow& dialog)
{
    DOZE::DEvent e;
    e.type = DOZE::DEvent::TYPE_KEY_DOWN;
    // Key code 7 is what these tests deliver as Return.
    e.key = 7;
    dialog.messageCallback(e);
}

TEST_F(HighScoreWindows, TheNameInputTakesLettersDigitsAndBlanksUpToTwelve)
{
    struct Case {
        std::string offered;
        std::string typed;
        std::string name;
    };
    // Typing drops anything but letters, digits and blanks, and stops at 12 characters. An offered
    // name is cut to 12 but keeps its other characters, as "a-b" shows. Typing after an
    // 11-character offer adds only the first typed character.
    const Case cases[] = {
        {"", "ab c", "ab c"},
        {"", "a-b", "ab"},
        {"", "abcdefghijklm", "abcdefghijkl"},
        {"abcdefghijklmno", "", "abcdefghijkl"},
        {"a-b", "", "a-b"},
        {"abcdefghijk", "xy", "abcdefghijkx"},
    };
    HighScoreProfileWindow& dialog = *creator();
    enter(dialog);
    frames(1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.offered + "|" + test.typed);
        dialog.initVars(test.offered);
        typeInto(dialog, test.typed);
        EXPECT_EQ(dialog.getTypedName(), test.name);
    }

    // With no name there is no OK and Return sends nothing.
    dialog.initVars("");
    frames(1);
    EXPECT_FALSE(dialog.getOkButton()->isVisible());
    pressReturn(dialog);
    frames(1);
    EXPECT_FALSE(dialog.isRequestUnderWay());
    EXPECT_TRUE(server.requests().empty());
    typeInto(dialog, "q");
    frames(1);
    EXPECT_TRUE(dialog.getOkButton()->isVisible());
}

// Blanks at the ends of a name are not part of it, and a name of blanks alone is no name:
// no OK, no request for Return or okAction, in both dialogs.
TEST_F(HighScoreWindows, ANameOfBlanksIsNoNameAndTheBlanksAtItsEndsAreNotSent)
{
    onlineProfile("bob", 7, ACCOUNT);
    // Both dialogs share HighScoreNameWindow. Each entry gives the dialog, its request path and
    // the tag that carries the name.
    const struct {
        HighScoreNameWindow* dialog;
        const char* path;
        const char* sentTag;
    } dialogs[] = {{creator(), "createprofilename.htm", "profilename"},
                   {renamer(), "changeprofilename.htm", "newprofilename"}};
    for (const auto& each : dialogs) {
        SCOPED_TRACE(each.path);
        HighScoreNameWindow& dialog = *each.dialog;
        enter(dialog);
        const std::size_t requestsBefore = server.requests().size();
        // One, three and twelve blanks; twelve is the most the input takes.
        for (const char* blanks : {" ", "   ", "            "}) {
            dialog.getNameInput()->setText("");
            typeInto(dialog, blanks);
            frames(1);
            EXPECT_FALSE(dialog.okAvailable());
            EXPECT_FALSE(dialog.getOkButton()->isVisible());
            pressReturn(dialog);
            dialog.okAction();
            frames(1);
            EXPECT_FALSE(dialog.isRequestUnderWay());
        }
        EXPECT_EQ(server.requests().size(), requestsBefore);

        // "alreadyexists" ends the request without leaving the dialog, so the body can be checked.
        reply({each.path, "alreadyexists"});
        dialog.getNameInput()->setText("");
        // The blanks at the ends are dropped and the inner one is kept, giving "a b".
        typeInto(dialog, "  a b  ");
        frames(1);
        EXPECT_TRUE(dialog.getOkButton()->isVisible());
        EXPECT_EQ(dialog.getTypedName(), "a b");
        pressReturn(dialog);
        ASSERT_TRUE(until([&] { return !dialog.isRequestUnderWay(); }));
        const std::string tag = each.sentTag;
        EXPECT_NE(lastBody(each.path).find("<" + tag + ">a b</" + tag + ">"), std::string::npos)
            << lastBody(each.path);
        // The dialog is hidden and made inactive before the next one is entered.
        dialog.setVisible(false);
        dialog.setAlwaysActive(false);
    }
}

TEST_F(HighScoreWindows, CreatingTheOnlineProfileStoresItAndStartsTheSync)
{
    HighScoreProfileWindow& dialog = *creator();
    enter(dialog);
    // Empty name, id −1 and empty account: no online profile.
    onlineProfile("", -1, "");

    // A suggested name goes out escaped like any other.
    reply({"createprofilename.htm", "alreadyexists"});
    // The request escapes the offered name: < becomes &lt; and & becomes &amp;.
    dialog.initVars("a<b&c");
    dialog.okAction();
    EXPECT_TRUE(dialog.getProgressDialog()->isVisible());
    ASSERT_TRUE(until([&] { return !dialog.isRequestUnderWay(); }));
    EXPECT_EQ(lastBody("createprofilename.htm"),
              "<request><regkey>acc</regkey><profilename>a&lt;b&amp;c</profilename></request>");
    // This is a readable answer, so the progress dialog closes and the already-used notice shows.
    // Typing clears it.
    EXPECT_TRUE(dialog.isAlreadyUsedShown());
    EXPECT_FALSE(dialog.getProgressDialog()->isVisible());
    typeInto(dialog, "d");
    EXPECT_FALSE(dialog.isAlreadyUsedShown());

    // Replies that are neither success nor "alreadyexists".
    for (const char* wrong : {"alreadyexists ", "profileid:4x", "hello"}) {
        SCOPED_TRACE(wrong);
        reply({"createprofilename.htm", wrong});
        dialog.initVars("ann");
        dialog.okAction();
        ASSERT_TRUE(until([&] { return !dialog.isRequestUnderWay(); }));
        expectError(*dialog.getProgressDialog(), text("unreadableanswer"));
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->highScoreProfileId, -1);
    }
    // A success-like body under a status that is no answer.
    for (const int status : {302, 404, 500}) {
        SCOPED_TRACE(status);
        // A success-like body under these statuses is treated as a failed request, not as an
        // answer.
        reply(withStatus(status, "createprofilename.htm", "profileid:42"));
        dialog.initVars("ann");
        dialog.okAction();
        // A failed request stays under way behind its error.
        ASSERT_TRUE(
            until([&] { return dialog.getProgressDialog()->getButtonText() == text("ok"); }));
        expectError(*dialog.getProgressDialog(), text("connectionerror"));
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->highScoreProfileId, -1);
    }
    // Pressing OK on the last error returns to the main menu. Each success case below re-enters
    // the dialog.
    pressAndLeave(*dialog.getProgressDialog(), dialog);

    struct Success {
        const char* reply;
        int id;
    };
    // "profileid:" with no digits is read as id 0, whereas "profileid:4x" above is refused.
    for (const Success& success : {Success{"profileid:42", 42}, Success{"profileid:", 0}}) {
        SCOPED_TRACE(success.reply);
        reply({"createprofilename.htm", success.reply});
        reply({"getprofilescores.htm", "<highscores></highscores>"});
        enter(dialog);
        dialog.initVars("");
        frames(1);
        typeInto(dialog, "ann");
        // Return starts the request at once, before any update.
        pressReturn(dialog);
        EXPECT_TRUE(dialog.isRequestUnderWay());
        ASSERT_TRUE(until([&] { return !dialog.isVisible(); }));
        const LevelProgressProfile& profile = *LevelProgress::instance()->getLevelProgressProfile();
        EXPECT_EQ(profile.highScoreProfileId, success.id);
        EXPECT_EQ(profile.highScoreName, "ann");
        // The stored account is taken from the options.
        EXPECT_EQ(profile.highScoreAccount, ACCOUNT);
        // The sync goes on at the profile scores.
        EXPECT_TRUE(sync()->isVisible());
        EXPECT_TRUE(sync()->isAlwaysActive());
        // The sync continues at the profile scores or a later state, without a second profile
        // check.
        EXPECT_GE(sync()->getState(), HighScoreStartWindow::SEND_PROFILE_SCORES);
        sync()->setVisible(false);
    }
    // The progress file was saved with the online profile.
    const std::string progressFile = settingstest::readFile(
        preferences + Profiles::getProgressFilename(Profiles::instance()->getActiveProfile()) +
        ".xml");
    EXPECT_NE(progressFile.find("highscorename=\"ann\""), std::string::npos);
    EXPECT_NE(progressFile.find("highscoreaccount=\"acc\""), std::string::npos);
}

TEST_F(HighScoreWindows, RenamingKeepsTheIdAndShowsTheTableAgain)
{
    // The stored account "old" differs from the options' account. The rename must keep it.
    onlineProfile("bob", 7, "old");
    replies(TABLE_REPLIES);
    enter(*table());
    table()->initVars();
    ASSERT_TRUE(until([] { return table()->getState() == HighScoreWindow::IDLE; }));

    // Cancel shows the table as it was.
    table()->changePlayerNameAction();
    HighScoreChangeProfileWindow& dialog = *renamer();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(table()->isVisible());
    // The rename dialog offers the current online name.
    EXPECT_EQ(dialog.getTypedName(), "bob");
    dialog.cancelAction();
    // The table is shown again as it was, without reloading its rows.
    EXPECT_TRUE(table()->isVisible());
    EXPECT_EQ(table()->getState(), HighScoreWindow::IDLE);

    // "Success" with a capital is not the success answer.
    reply({"changeprofilename.htm", "Success"});
    table()->changePlayerNameAction();
    frames(1);
    // The typed "by" is appended to the offered "bob", so the request carries "bobby".
    typeInto(dialog, "by");
    dialog.okAction();
    ASSERT_TRUE(until([&] { return !dialog.isRequestUnderWay(); }));
    EXPECT_EQ(lastBody("changeprofilename.htm"),
              "<request><regkey>acc</regkey><profileid>7</profileid><newprofilename>bobby</"
              "newprofilename></request>");
    expectError(*dialog.getProgressDialog(), text("unreadableanswer"));
    // The failed rename leaves the stored name unchanged.
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->highScoreName, "bob");

    reply({"changeprofilename.htm", "success"});
    enter(dialog);
    dialog.initVars();
    frames(1);
    typeInto(dialog, "by");
    dialog.okAction();
    ASSERT_TRUE(until([&] { return !dialog.isVisible(); }));
    const LevelProgressProfile& profile = *LevelProgress::instance()->getLevelProgressProfile();
    EXPECT_EQ(profile.highScoreName, "bobby");
    EXPECT_EQ(profile.highScoreProfileId, 7);
    EXPECT_EQ(profile.highScoreAccount, "old");
    EXPECT_TRUE(table()->isVisible());
    // After a successful rename the table is shown again and reloads, so it is no longer idle.
    EXPECT_NE(table()->getState(), HighScoreWindow::IDLE);
}

// Every message the dialog shows fits above its button, whole, with no scrolling.
TEST_F(HighScoreWindows, TheDialogsTextFitsAboveItsButton)
{
    ConnectHighScoreWindow& dialog = *table()->getProgressDialog();
    enter(*table());
    // The messages include a 271-character text with a single blank, which forces long lines to
    // break.
    std::vector<std::string> messages = {text("connectionerror"), text("unreadableanswer"),
                                         std::string(120, 'x') + " " + std::string(150, 'y')};
    for (const int code : {10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 28, 100, 101, 102})
        messages.push_back(errorText(code));
    const auto expectFits = [&] {
        // Layout is checked after one frame. The text box must end above the button and show all
        // its content, and the dialog must stay on screen.
        frames(1);
        const DOZE::TextBox& box = *dialog.getTextBox();
        EXPECT_LE(box.getBottom(), dialog.getButton()->getTop());
        EXPECT_LE(box.getContentHeight(), box.getPixHeight());
        EXPECT_GE(dialog.getTop(), 0);
        EXPECT_LE(dialog.getBottom(), DOZE::Manager::instance()->getHeight());
    };
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        dialog.showMessage(message);
        expectFits();
    }
    dialog.showContacting();
    // The contacting texts rotate, so every one of them is checked over 60 frames.
    for (int i = 0; i < 60; ++i)
        expectFits();
    dialog.setVisible(false);
}

TEST_F(HighScoreWindows, TheContactingTextsChangeEveryThirdOfASecond)
{
    ConnectHighScoreWindow& dialog = *table()->getProgressDialog();
    const double step = DOZE::Timer::dt;
    // Timer::dt is a shared static, fixed at 0.016 s per update here and restored at the end.
    DOZE::Timer::dt = 0.016;
    dialog.initVars();
    const auto updates = [&](int count) {
        for (int i = 0; i < count; ++i)
            dialog.updateSelf();
    };
    // 18 steps make 0.288 s; the nineteenth passes 0.3 s.
    updates(18);
    // 18 × 0.016 = 0.288 s, still below 0.3 s.
    EXPECT_EQ(dialog.getProgressLabel(), text("contactingserver1"));
    updates(1);
    EXPECT_EQ(dialog.getProgressLabel(), text("contactingserver2"));
    updates(19);
    EXPECT_EQ(dialog.getProgressLabel(), text("contactingserver3"));
    // The texts cycle through three and wrap back to the first. The button reads cancel
    // throughout.
    updates(19);
    EXPECT_EQ(dialog.getProgressLabel(), text("contactingserver1"));
    EXPECT_EQ(dialog.getButtonText(), text("cancel"));

    dialog.setProgressLabel("still");
    // A label set by hand stops the rotation: 40 updates leave it as set.
    updates(40);
    EXPECT_EQ(dialog.getProgressLabel(), "still");
    dialog.setButtonText("ok");
    // initVars brings back the first contacting text and the cancel button and restarts the
    // timing. Another 19 updates then move to the second text.
    dialog.initVars();
    EXPECT_EQ(dialog.getProgressLabel(), text("contactingserver1"));
    EXPECT_EQ(dialog.getButtonText(), text("cancel"));
    updates(19);
    EXPECT_EQ(dialog.getProgressLabel(), text("contactingserver2"));
    // The global step is restored so that later tests run with the program's own value.
    DOZE::Timer::dt = step;
}

} // namespace

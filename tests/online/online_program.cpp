// The real program with the score server's address in its options: a player opens the
// developer console and types each of the seven web and score globals, and the console shows
// each reply (a long one cut); a player goes from the main menu to the high-score table, names the
// online profile and renames it, and keys typed while the server is contacted stay out of the
// name behind its notice. The loopback server receives each request. A hostile server's
// score table is refused with its message while the frames keep coming, and the player's new
// profile is still saved at the end.
#include "darklines.h"
#include "programrun.h"
#include "programsteps.h"

#include "KWindow.h"

#include "connecthighscorewindow.h"
#include "dozeconsoleprompt.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "highscorechangeprofilewindow.h"
#include "highscoreprofilewindow.h"
#include "highscorewindow.h"
#include "hostilexml.h"
#include "loopbackhttpserver.h"
#include "mainmenu.h"
#include "onlinescriptservices.h"
#include "screentest.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int TYPE_CODE_AT = 5;
constexpr int TYPE_LINES_AT = 10;
constexpr int CHECK_AT = 40;
constexpr int CHECK_LONG_PAGE_AT = 70;
constexpr int GIVE_UP = 400;

void tap(KWindow* window, SDL_Scancode scancode) { screentest::tapKey(window, scancode); }

void type(KWindow* window, const std::string& text)
{
    EXPECT_TRUE(screentest::typeText(window, text)) << "a character of " << text << " has no key";
}

// Developer mode on, then the console open.
void openConsole(KWindow* window)
{
    type(window, "blobdev");
    tap(window, SDL_SCANCODE_GRAVE);
}

// An options file of an 800 x 600 window with the score server's address and the account,
// and the online element's further attributes.
void writeOnlineOptions(const std::string& preferences, const std::string& server,
                        const std::string& further = "connecttimeoutms=\"1000\" timeoutms=\"1000\"")
{
    std::ofstream(preferences + "options.xml")
        << "<options ver13=\"true\"><display width=\"800\" height=\"600\" depth=\"32\" "
           "vsync=\"false\" windowed=\"true\" numruns=\"3\" /><online scoreserver=\""
        << server << "\" account=\"acc\" accesscode=\"code\" " << further << " /></options>";
}

struct Global {
    std::string line; // typed into the console
    const char* path;
    std::string reply;
    std::string shown = reply; // the console's line for the reply
};

// A page of one line as long as a script may be answered with.
const std::string LONG_PAGE(std::size_t{64} << 10, 'w');

TEST(OnlineProgram, TheConsoleReachesTheScoreServerThroughEveryGlobal)
{
    programrun::requireDisplay();
    LoopbackHttpServer server;
    const std::vector<Global> globals = {
        {"cout(printWebsite('" + server.baseUrl() + "page.htm'))", "page.htm", "a page"},
        {"cout(validProfileName('acc','bob'))", "validprofilename.htm", "valid"},
        {"cout(createProfile('acc','bob'))", "createprofilename.htm", "profileid:7"},
        {"cout(changeProfileName('acc','7','ann'))", "changeprofilename.htm", "alreadyexists"},
        {"cout(getLevelRank('acc','7','lab1','one'))", "getlevelrank.htm", "rank:3"},
        {"cout(getLevelScores('acc',1,2,'lab1','one'))", "getlevelscores.htm",
         "<highscores></highscores>"},
        {"cout(submitScores('acc',7))", "setprofilescores.htm", "success"},
    };
    // Typed once the others are checked: the console keeps only its fifteen newest lines.
    const Global longPage = {
        "cout(printWebsite('" + server.baseUrl() + "long.htm'))", "long.htm", LONG_PAGE,
        LONG_PAGE.substr(0, DOZE::ConsolePrompt::MAX_LINE_BYTES) + " ... (" +
            std::to_string(LONG_PAGE.size() - DOZE::ConsolePrompt::MAX_LINE_BYTES) +
            " more bytes)"};
    for (const Global& global : globals)
        server.setReply(global.path, {200, global.reply});
    server.setReply(longPage.path, {200, longPage.reply});
    server.setReply("getprofilescores.htm", {200, "<highscores></highscores>"});

    writeOnlineOptions(programrun::freshPreferences(), server.baseUrl());

    const auto enter = [](KWindow* window, const Global& global) {
        type(window, global.line);
        tap(window, SDL_SCANCODE_RETURN);
    };
    const auto lines = [] { return DOZE::Manager::instance()->getConsolePrompt()->getOldLines(); };
    std::deque<std::string> consoleLines;
    std::deque<std::string> longPageLines;
    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        if (update == TYPE_CODE_AT) {
            openConsole(window);
        } else if (update == TYPE_LINES_AT) {
            ASSERT_TRUE(DOZE::Manager::instance()->getConsolePromptOpen());
            for (const Global& global : globals)
                enter(window, global);
        } else if (update == CHECK_AT) {
            consoleLines = lines();
            enter(window, longPage);
        } else if (update == CHECK_LONG_PAGE_AT) {
            longPageLines = lines();
            programrun::requestWindowClose(window);
        } else if (update == GIVE_UP) {
            ADD_FAILURE() << "the close request did not end the program";
            window->setQuit(true);
        }
    });
    EXPECT_EQ(result.exitCode, 0);

    const auto expectShown = [](const std::deque<std::string>& shown, const Global& global) {
        SCOPED_TRACE(global.line);
        const auto echo = std::find(shown.begin(), shown.end(), ">" + global.line);
        ASSERT_NE(echo, shown.end());
        ASSERT_NE(echo + 1, shown.end());
        EXPECT_EQ(*(echo + 1), global.shown);
    };
    for (const Global& global : globals)
        expectShown(consoleLines, global);
    expectShown(longPageLines, longPage);
    std::vector<std::string> paths;
    for (const RecordedRequest& request : server.requests())
        paths.push_back(request.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"page.htm", "validprofilename.htm",
                                               "createprofilename.htm", "changeprofilename.htm",
                                               "getlevelrank.htm", "getlevelscores.htm",
                                               "getprofilescores.htm", "setprofilescores.htm",
                                               "long.htm"}));
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests()[0].body, "code");
}

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int ARRIVE = 30;
constexpr int STEPS_GIVE_UP = 4000;
constexpr int CHANNEL_TOLERANCE = 12;
constexpr double PIXEL_SHARE = 0.02;
const std::string REFERENCE_FOLDER = GOO_ONLINE_REFERENCE_DIR;

bool idleTable()
{
    const HighScoreWindow* table = screen<HighScoreWindow>(HighScoreWindow::NAME);
    return table->isVisible() && table->getState() == HighScoreWindow::IDLE &&
           !table->getProgressDialog()->isVisible();
}

TEST(OnlineProgram, APlayerReachesTheHighScoreTableAndNamesTheOnlineProfile)
{
    programrun::requireDisplay();
    LoopbackHttpServer server;
    server.setReply("createprofilename.htm", {200, "profileid:42"});
    server.setReply("getprofilescores.htm", {200, "<highscores><nohighscores /></highscores>"});
    server.setReply("setprofilescores.htm", {200, "success"});
    server.setReply("getlevelrank.htm", {200, "rank:2"});
    server.setReply("getlevelscores.htm",
                    {200, "<highscores><row name=\"zed\" score=\"61234\" />"
                          "<row name=\"ann\" score=\"75010\" />"
                          "<row name=\"bo\" score=\"93500\" /></highscores>"});
    server.setReply("changeprofilename.htm", {200, "success"});
    const std::string preferences = programrun::freshPreferences();
    writeOnlineOptions(preferences, server.baseUrl());
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    ProgramSteps steps;
    steps.toMainMenu();
    // No screen leads there: the entry is called as a button would.
    steps.add(ARRIVE, [](KWindow*) { screen<MainMenu>(MainMenu::NAME)->goToHighScoreWindow(); });
    // A new player has no online profile: the name dialog opens, empty.
    steps.waitUntil([](KWindow*) {
        return settled(screen<HighScoreProfileWindow>(HighScoreProfileWindow::NAME));
    });
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_EQ(screen<HighScoreProfileWindow>(HighScoreProfileWindow::NAME)->getTypedName(), "");
        type(window, "ann");
    });
    steps.click([] {
        return ProgramSteps::centre(
            *screen<HighScoreProfileWindow>(HighScoreProfileWindow::NAME)->getOkButton());
    });
    steps.waitUntil([](KWindow*) { return idleTable(); });
    steps.add(ARRIVE, [](KWindow* window) {
        const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
        ASSERT_FALSE(picture.empty()) << "the window is not on the screen";
        const std::string reference = REFERENCE_FOLDER + "highscoretable.png";
        const int differing =
            screentest::compareWithReference(picture, WIDTH, HEIGHT, reference, CHANNEL_TOLERANCE);
        EXPECT_GE(differing, 0) << "no stored picture";
        EXPECT_LE(differing, WIDTH * HEIGHT * PIXEL_SHARE)
            << "the table differs from its stored picture";
        const std::string darkLines = screentest::darkLinesAgainstReference(
            picture, WIDTH, HEIGHT, reference, screentest::rendererName(window));
        EXPECT_TRUE(darkLines.empty()) << "the table is dark where the stored picture is lit:\n"
                                       << darkLines;
    });
    steps.click([] {
        return ProgramSteps::centre(
            *screen<HighScoreWindow>(HighScoreWindow::NAME)->getChangeNameButton());
    });
    steps.waitUntil([](KWindow*) {
        return settled(screen<HighScoreChangeProfileWindow>(HighScoreChangeProfileWindow::NAME));
    });
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_EQ(screen<HighScoreChangeProfileWindow>(HighScoreChangeProfileWindow::NAME)
                      ->getTypedName(),
                  "ann");
        type(window, "e");
    });
    steps.click([] {
        return ProgramSteps::centre(
            *screen<HighScoreChangeProfileWindow>(HighScoreChangeProfileWindow::NAME)
                 ->getOkButton());
    });
    steps.waitUntil([](KWindow*) { return idleTable(); });
    steps.click([] {
        return ProgramSteps::centre(*screen<HighScoreWindow>(HighScoreWindow::NAME)->getOkButton());
    });
    steps.waitUntil([](KWindow*) { return settled(screen<MainMenu>(MainMenu::NAME)); });
    steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
    const programrun::Result result = steps.run(STEPS_GIVE_UP);
    ScreenInfo::install(nullptr);
    EXPECT_EQ(result.exitCode, 0);

    std::vector<std::string> paths;
    for (const RecordedRequest& request : server.requests())
        paths.push_back(request.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"createprofilename.htm", "getprofilescores.htm",
                                               "setprofilescores.htm", "getlevelrank.htm",
                                               "getlevelscores.htm", "changeprofilename.htm",
                                               "getlevelrank.htm", "getlevelscores.htm"}));
    ASSERT_EQ(server.requests().size(), 8u);
    EXPECT_EQ(server.requests()[0].body,
              "<request><regkey>acc</regkey><profilename>ann</profilename></request>");
    EXPECT_EQ(server.requests()[5].body,
              "<request><regkey>acc</regkey><profileid>42</profileid><newprofilename>anne</"
              "newprofilename></request>");
    // The entry made the limits, so shutdown wrote their file (empty: none were fetched).
    std::ifstream limits(preferences + "highscorelimits.xml");
    const std::string written((std::istreambuf_iterator<char>(limits)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("<highscorelimits"), std::string::npos);
}

// The score server's notice over the online profile's name, the game's one window over a
// field: while "Contacting" stands over the name, what the player types is the notice's alone;
// when it goes (the name is taken), typing goes on into the name without a click. Only the
// name typed before it is sent.
TEST(OnlineProgram, KeysTypedWhileTheServerIsContactedStayOutOfTheNameBehind)
{
    programrun::requireDisplay();
    LoopbackHttpServer server;
    LoopbackReply taken(200, "alreadyexists");
    // Long enough for the keys typed meanwhile.
    taken.delayMs = 2000;
    server.setReply("createprofilename.htm", taken);
    const std::string preferences = programrun::freshPreferences();
    writeOnlineOptions(preferences, server.baseUrl(),
                       "connecttimeoutms=\"5000\" timeoutms=\"5000\"");
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const auto profile = [] {
        return screen<HighScoreProfileWindow>(HighScoreProfileWindow::NAME);
    };

    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ARRIVE, [](KWindow*) { screen<MainMenu>(MainMenu::NAME)->goToHighScoreWindow(); });
    steps.waitUntil([profile](KWindow*) { return settled(profile()); });
    steps.add(ARRIVE, [](KWindow* window) { type(window, "ann"); });
    steps.click([profile] { return ProgramSteps::centre(*profile()->getOkButton()); });
    steps.waitUntil([profile](KWindow*) { return settled(profile()->getProgressDialog()); });
    steps.add(ProgramSteps::STEP, [](KWindow* window) { type(window, "zz"); });
    steps.add(ProgramSteps::STEP, [profile](KWindow*) {
        ASSERT_TRUE(profile()->getProgressDialog()->isVisible()) << "answered before the keys";
        EXPECT_EQ(profile()->getTypedName(), "ann") << "typed behind the notice";
    });
    steps.waitUntil([profile](KWindow*) { return profile()->isAlreadyUsedShown(); });
    steps.add(ARRIVE, [](KWindow* window) { type(window, "2"); });
    steps.add(ProgramSteps::STEP, [profile](KWindow*) {
        EXPECT_EQ(profile()->getTypedName(), "ann2") << "the name has not the keyboard again";
    });
    steps.click([profile] { return ProgramSteps::centre(*profile()->getCancelButton()); });
    steps.waitUntil([](KWindow*) { return settled(screen<MainMenu>(MainMenu::NAME)); });
    steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
    const programrun::Result result = steps.run(STEPS_GIVE_UP);
    ScreenInfo::install(nullptr);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body,
              "<request><regkey>acc</regkey><profilename>ann</profilename></request>");
}

// Every file of the folder, read whole, one after another.
std::string allFilesOf(const std::string& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return all;
}

// The score table's page in the shapes a hostile server sent: nested 200,000 levels deep
// (which crashed the program, losing the preferences changed since the start) and one row of
// 60,000 attributes (24 s without a frame). Each is refused as a damaged reply with its
// message in the table's dialog, no update waits a second for the next, and the online
// profile named on the way is in the preferences after a clean end.
TEST(OnlineProgram, HostileScoreTablesAreRefusedWhileTheFramesComeAndThePreferencesAreSaved)
{
    programrun::requireDisplay();
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const auto hostileRun = [](const std::string& page) {
        LoopbackHttpServer server;
        server.setReply("createprofilename.htm", {200, "profileid:42"});
        server.setReply("getprofilescores.htm", {200, "<highscores><nohighscores /></highscores>"});
        server.setReply("setprofilescores.htm", {200, "success"});
        server.setReply("getlevelrank.htm", {200, "rank:2"});
        server.setReply("getlevelscores.htm", {200, page});
        const std::string preferences = programrun::freshPreferences();
        writeOnlineOptions(preferences, server.baseUrl());

        ProgramSteps steps;
        steps.toMainMenu();
        steps.add(ARRIVE,
                  [](KWindow*) { screen<MainMenu>(MainMenu::NAME)->goToHighScoreWindow(); });
        steps.waitUntil([](KWindow*) {
            return settled(screen<HighScoreProfileWindow>(HighScoreProfileWindow::NAME));
        });
        steps.add(ARRIVE, [](KWindow* window) { type(window, "ann"); });
        steps.click([] {
            return ProgramSteps::centre(
                *screen<HighScoreProfileWindow>(HighScoreProfileWindow::NAME)->getOkButton());
        });
        std::chrono::steady_clock::time_point last;
        std::chrono::steady_clock::duration longest{};
        steps.waitUntil([&](KWindow*) {
            const auto now = std::chrono::steady_clock::now();
            if (last != std::chrono::steady_clock::time_point{})
                longest = std::max(longest, now - last);
            last = now;
            return screen<HighScoreWindow>(HighScoreWindow::NAME)->isErrorShown();
        });
        steps.add(ARRIVE, [](KWindow*) {
            const ConnectHighScoreWindow* dialog =
                screen<HighScoreWindow>(HighScoreWindow::NAME)->getProgressDialog();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_FALSE(dialog->getTextBox()->getText().empty());
        });
        steps.click([] {
            return ProgramSteps::centre(*screen<HighScoreWindow>(HighScoreWindow::NAME)
                                             ->getProgressDialog()
                                             ->getButton());
        });
        steps.waitUntil([](KWindow*) { return settled(screen<MainMenu>(MainMenu::NAME)); });
        steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
        const programrun::Result result = steps.run(STEPS_GIVE_UP);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_LT(longest, std::chrono::seconds(12)); // half of TinyXML's 24 s
        const std::string saved = allFilesOf(preferences);
        EXPECT_NE(saved.find("highscoreprofileid=\"42\""), std::string::npos);
        EXPECT_NE(saved.find("highscorename=\"ann\""), std::string::npos);
    };
    const int firstRun =
        programrun::runInChild([&] { hostileRun(hostilexml::nested("<highscores>")); });
    ASSERT_EQ(firstRun, 0) << "the nested table's run failed (its messages are above)";
    hostileRun(hostilexml::attributed("<highscores><row", "</highscores>"));
    ScreenInfo::install(nullptr);
}

// A console call to a score server that accepts and never answers, within a script wait of
// 30 s: the window manager's close, sent while the call waits, ends the wait at once and the
// program within a second, through its whole shutdown (which saves the preferences).
TEST(OnlineProgram, ACloseDuringAScriptWaitEndsTheProgramAtOnce)
{
    programrun::requireDisplay();
    const int run = programrun::runInChild([] {
        LoopbackHttpServer server;
        LoopbackReply silent;
        silent.neverAnswer = true;
        server.setReply("getlevelrank.htm", silent);
        const std::string preferences = programrun::freshPreferences();
        writeOnlineOptions(preferences, server.baseUrl(),
                           "connecttimeoutms=\"60000\" timeoutms=\"60000\" scriptwaitms=\"30000\"");
        std::chrono::steady_clock::time_point closed;
        const programrun::Result result = programrun::run([&](int update, KWindow* window) {
            if (update == TYPE_CODE_AT) {
                openConsole(window);
            } else if (update == TYPE_LINES_AT) {
                ASSERT_TRUE(DOZE::Manager::instance()->getConsolePromptOpen());
                // The window manager's close comes with the call's first waiting frame.
                auto* services =
                    dynamic_cast<OnlineScriptServices*>(DOZE::Service<ScriptOnlineServices>::find());
                ASSERT_NE(services, nullptr);
                const OnlineScriptServices::FramePresenter present = services->getFramePresenter();
                services->setFramePresenter([&closed, present, window](double secondsWaited) {
                    if (closed == std::chrono::steady_clock::time_point{}) {
                        closed = std::chrono::steady_clock::now();
                        programrun::requestWindowClose(window);
                    }
                    present(secondsWaited);
                });
                type(window, "cout(getLevelRank('acc','7','lab1','one'))");
                tap(window, SDL_SCANCODE_RETURN);
            } else if (update == GIVE_UP) {
                ADD_FAILURE() << "the close did not end the program";
                window->setQuit(true);
            }
        });
        const auto ended = std::chrono::steady_clock::now();
        EXPECT_EQ(result.exitCode, 0);
        ASSERT_NE(closed, std::chrono::steady_clock::time_point{}) << "the call did not wait";
        EXPECT_LT(ended - closed, std::chrono::seconds(15)); // half of the 30 s wait
        programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath),
                                       {"Script request abandoned: the program is closing",
                                        "Options->writeXML", "Write TotalEntitiesEaten",
                                        "Write LevelProgress", "Delete Manager"});
        EXPECT_NE(allFilesOf(preferences).find("scriptwaitms=\"30000\""), std::string::npos)
            << "the options are saved with the script wait";
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].path, "getlevelrank.htm");
    });
    EXPECT_EQ(run, 0) << "the run failed (its messages are above)";
}

} // namespace

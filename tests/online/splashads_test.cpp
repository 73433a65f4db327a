// The advertisements against the loopback server, which serves the list and pictures that
// the demo-data generator made. The real advertisement server is a secure (https) one; the
// tests talk plain HTTP to 127.0.0.1.
#include "KGraphic.h"
#include "KGraphicSDL.h"
#include "KImage.h"
#include "KPTK.h"
#include "KWindowSDL.h"

#include "debugfile.h"
#include "dozesplashads.h"
#include "loopbackhttpserver.h"
#include "progressivejpeg.h"
#include "threadcpuclock.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using DOZE::SplashAds;
using DOZE::SplashShownInPast;

const std::string GENERATED = GOO_ADSERVER_DIR;
const char* const WIDE = "ads/greygoo_wide.png";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The history file as the program writes it.
std::string historyBytes(const std::vector<SplashShownInPast>& records)
{
    if (records.empty())
        return "<splashesshown />\n";
    std::string text = "<splashesshown>\n";
    for (const SplashShownInPast& record : records)
        text += "    <splashshown name=\"" + record.name + "\" timesshown=\"" +
                std::to_string(record.timesShown) + "\" runssincelastshown=\"" +
                std::to_string(record.runsSinceLastShown) + "\" />\n";
    return text + "</splashesshown>\n";
}

std::vector<std::string> requestedPaths(const LoopbackHttpServer& server)
{
    std::vector<std::string> paths;
    for (const RecordedRequest& request : server.requests())
        paths.push_back(request.path);
    return paths;
}

// The offscreen engine window that pictures are made for: one for the test program, since
// closing it would quit SDL.
bool openEngineWindow()
{
    static bool open = false;
    static KWindow* window = nullptr;
    if (window == nullptr && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        KWindowSDL::sdlVSyncSet = true;
        KWindowSDL::sdlVSyncOn = false;
        window = KPTK::createKWindow(K_SDL);
        open = window != nullptr && window->createGameWindow(64, 64, 32, true, "adverts");
    }
    return open;
}

class SplashAdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(openEngineWindow());
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* picture :
             {"greygoo_wide.png", "greygoo_tall.jpg", "edge4095.tga", "edge4096.tga"})
            serveFile(std::string("ads/") + picture, GENERATED + "ads/" + picture);
    }

    void serveFile(const std::string& path, const std::string& file)
    {
        server.setReply(path, {200, readFile(file)});
    }
    void serveList(const std::string& text) { server.setReply(SplashAds::LIST_FILE, {200, text}); }

    std::string historyPath() const { return (folder / SplashAds::HISTORY_FILE).string(); }

    DOZE::SplashAdsSetup setup(int runs) const
    {
        DOZE::SplashAdsSetup made;
        made.baseAddress = server.baseUrl();
        made.historyPath = historyPath();
        made.numRuns = runs;
        made.limits.connectTimeoutMs = 1000;
        made.limits.totalTimeoutMs = 1500;
        return made;
    }

    // Updates, a frame apart, until no download runs (at most five seconds).
    static void runDownloads(SplashAds& adverts)
    {
        const auto start = std::chrono::steady_clock::now();
        while ((adverts.getState() == SplashAds::STATE_LOADING_LIST ||
                adverts.getState() == SplashAds::STATE_LOADING_IMAGE) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            adverts.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    LoopbackHttpServer server;
    std::filesystem::path folder;
};

TEST_F(SplashAdsTest, TheFirstRunRequestsNothing)
{
    serveList(readFile(GENERATED + "splash_release.xml"));
    SplashAds adverts(setup(1));
    for (int i = 0; i < 20; ++i) {
        adverts.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_IDLE);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(historyPath()));
}

TEST_F(SplashAdsTest, TheGeneratedListLeadsToTheWideAdvertAndItsShowIsRecorded)
{
    serveList(readFile(GENERATED + "splash_release.xml"));
    SplashAds adverts(setup(2));
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_LOADING_LIST);
    runDownloads(adverts);

    ASSERT_EQ(adverts.getState(), SplashAds::STATE_IMAGE_READY);
    EXPECT_TRUE(adverts.foundSplashToShow());
    EXPECT_EQ(requestedPaths(server), (std::vector<std::string>{"splash_release.xml", WIDE}));
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[1].method, "GET");
    EXPECT_EQ(adverts.getChosenName(), "greygoo");
    ASSERT_NE(adverts.getSplashImage(), nullptr);
    EXPECT_EQ(adverts.getSplashImage()->getWidth(), 1000.0f);
    EXPECT_EQ(adverts.getSplashImage()->getHeight(), 500.0f);
    ASSERT_EQ(adverts.getNumButtons(), 2);
    const DOZE::SplashAdsButtonDefinition* page = adverts.getButton(0);
    EXPECT_EQ(page->x1, 560);
    EXPECT_EQ(page->y1, 340);
    EXPECT_EQ(page->x2, 940);
    EXPECT_EQ(page->y2, 460);
    EXPECT_EQ(page->action, DOZE::SplashAdsButtonDefinition::ACTION_URL);
    EXPECT_EQ(page->url, "https://greygoo.example/more");
    EXPECT_EQ(adverts.getButton(1)->action, DOZE::SplashAdsButtonDefinition::ACTION_CLOSE);
    EXPECT_EQ(adverts.getButton(2), nullptr);
    EXPECT_EQ(adverts.getButton(-1), nullptr);
    // The entry for another system is neither shown nor counted; the one after the choice is.
    EXPECT_EQ(readFile(historyPath()), historyBytes({{"greygootall", 0, 10000}}));

    adverts.messageShowing();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_SHOWING);
    EXPECT_FALSE(adverts.foundSplashToShow());
    EXPECT_EQ(readFile(historyPath()),
              historyBytes({{"greygootall", 0, 10000}, {"greygoo", 1, 1}}));
    adverts.deleteImage();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_NOTHING_TO_SHOW);
    EXPECT_EQ(adverts.getSplashImage(), nullptr);

    // The next run reads that history: shown once of three times, one run ago.
    server.setReply(SplashAds::LIST_FILE, {200, readFile(GENERATED + "splash_release.xml")});
    SplashAds nextRun(setup(3));
    runDownloads(nextRun);
    EXPECT_EQ(nextRun.getState(), SplashAds::STATE_IMAGE_READY);
    nextRun.messageShowing();
    EXPECT_EQ(readFile(historyPath()),
              historyBytes({{"greygootall", 0, 10001}, {"greygoo", 2, 1}}));
}

TEST_F(SplashAdsTest, WithoutAServerAddressNothingIsRequested)
{
    serveList(readFile(GENERATED + "splash_release.xml"));
    DOZE::SplashAdsSetup made = setup(2);
    made.baseAddress.clear();
    SplashAds adverts(made);
    adverts.update();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_IDLE);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_NE(readFile(DebugFile::instance()->getPath())
                  .find("Advertisements off: no advertisement server address in the options"),
              std::string::npos);
}

TEST_F(SplashAdsTest, ABaseAddressWithoutItsSlashGetsOne)
{
    serveList("<splashes/>");
    DOZE::SplashAdsSetup made = setup(2);
    made.baseAddress.pop_back();
    SplashAds adverts(made);
    runDownloads(adverts);
    EXPECT_EQ(requestedPaths(server), (std::vector<std::string>{"splash_release.xml"}));
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_NOTHING_TO_SHOW);
}

// One list read against one history: what is chosen, and the history file afterwards (after
// the show when an advertisement became ready).
struct ChoiceCase {
    const char* name;
    std::vector<SplashShownInPast> before;
    std::string list;
    const char* chosen; // null: nothing requested after the list
    int state;          // after the downloads
    std::vector<SplashShownInPast> after;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

std::string entry(const std::string& name, const std::string& attributes = "",
                  const std::string& inside = "")
{
    return "<splash splashname=\"" + name + "\" url=\"" + WIDE + "\" " + attributes + ">" + inside +
           "</splash>";
}

std::string list(const std::string& entries) { return "<splashes>" + entries + "</splashes>"; }

const std::string ONLY_WINDOWS = "<showonlywhen><os>windows</os></showonlywhen>";

// clang-format off
const ChoiceCase CHOICES[] = {
    {"OnlyWhenAnotherOs", {},
     list(entry("win", "", ONLY_WINDOWS) + entry("all")),
     "all", SplashAds::STATE_SHOWING, {{"all", 1, 1}}},
    {"OnlyWhenOneOfTwoOsIsThisOne", {},
     list(entry("both", "", "<showonlywhen><os>windows</os><os>mac</os></showonlywhen>")),
     "both", SplashAds::STATE_SHOWING, {{"both", 1, 1}}},
    {"OnlyWhenEveryFilterMatches", {},
     list(entry("all6", "", "<showonlywhen><game>gulpcosmos2</game><os>mac</os><device>desktop</device>"
                            "<version>full</version><internet>unknown</internet><store>zadovuderavo</store>"
                            "</showonlywhen>")),
     "all6", SplashAds::STATE_SHOWING, {{"all6", 1, 1}}},
    {"OnlyWhenAnotherGame", {{"other", 0, 1}},
     list(entry("other", "", "<showonlywhen><game>othergame</game></showonlywhen>")),
     nullptr, SplashAds::STATE_NOTHING_TO_SHOW, {{"other", 0, 1}}},
    // A name the list no longer holds is forgotten; one it holds is kept, filtered or not.
    {"RecordsOfNamesNoLongerListedGo", {{"gone", 1, 1}, {"other", 0, 1}, {"old", 2, 3}},
     list(entry("other", "", "<showonlywhen><game>othergame</game></showonlywhen>")),
     nullptr, SplashAds::STATE_NOTHING_TO_SHOW, {{"other", 0, 1}}},
    {"DontShowOnTheDesktop", {},
     list(entry("nodesk", "", "<dontshowwhen><device>desktop</device></dontshowwhen>") + entry("next")),
     "next", SplashAds::STATE_SHOWING, {{"next", 1, 1}}},
    {"DontShowOnAPhone", {},
     list(entry("nophone", "", "<dontshowwhen><device>phone</device></dontshowwhen>")),
     "nophone", SplashAds::STATE_SHOWING, {{"nophone", 1, 1}}},
    {"ShownTwiceOfThreeAndLongEnoughAgo", {{"A", 2, 5}},
     list(entry("A", "showtimes=\"3\" showfrequency=\"5\"")),
     "A", SplashAds::STATE_SHOWING, {{"A", 3, 1}}},
    {"ShownTwiceOfThreeButTooRecently", {{"A", 2, 5}},
     list(entry("A", "showtimes=\"3\" showfrequency=\"6\"")),
     nullptr, SplashAds::STATE_NOTHING_TO_SHOW, {{"A", 2, 6}}},
    {"ShownAsOftenAsAllowed", {{"A", 3, 9}},
     list(entry("A", "showtimes=\"3\"")),
     nullptr, SplashAds::STATE_NOTHING_TO_SHOW, {{"A", 3, 10}}},
    {"MissingTimesAllowOneShow", {{"A", 1, 50}},
     list(entry("A") + entry("B")),
     "B", SplashAds::STATE_SHOWING, {{"A", 1, 51}, {"B", 1, 1}}},
    {"EntriesAfterTheChoiceAreCounted", {{"B", 0, 3}},
     list(entry("A") + entry("B") + entry("C") + entry("C")),
     "A", SplashAds::STATE_SHOWING, {{"B", 0, 4}, {"C", 0, 10000}, {"A", 1, 1}}},
    {"TheChosenNameLaterIsNotCounted", {},
     list(entry("A") + entry("A")),
     "A", SplashAds::STATE_SHOWING, {{"A", 1, 1}}},
    {"NoSplashesRoot", {{"A", 1, 1}},
     "<advertisements>" + entry("A") + "</advertisements>",
     nullptr, SplashAds::STATE_NOTHING_TO_SHOW, {{"A", 1, 1}}},
    {"NotXml", {},
     "404 not found",
     nullptr, SplashAds::STATE_NOTHING_TO_SHOW, {}},
    {"AnImagePathOutsideTheServerIsRefused", {},
     "<splashes><splash splashname=\"A\" url=\"../private/a.png\"/>" + entry("B") + "</splashes>",
     nullptr, SplashAds::STATE_FAILED, {{"B", 0, 10000}}},
    {"AnAbsoluteImageAddressIsRefused", {},
     "<splashes><splash splashname=\"A\" url=\"http://elsewhere.example/a.png\"/></splashes>",
     nullptr, SplashAds::STATE_FAILED, {}},
    // Regression: the choice read the first record of a name and the show updated the last,
    // so a damaged history with two records of a name showed the advertisement every run.
    {"DuplicateRecordsUseTheFirst", {{"A", 0, 50}, {"A", 3, 1}},
     list(entry("A", "showtimes=\"3\"")),
     "A", SplashAds::STATE_SHOWING, {{"A", 1, 1}, {"A", 3, 1}}},
};
// clang-format on

class SplashAdsChoice : public SplashAdsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SplashAdsChoice, ChoosesAndKeepsTheHistory)
{
    const ChoiceCase& c = GetParam();
    std::ofstream(historyPath(), std::ios::binary) << historyBytes(c.before);
    serveList(c.list);
    SplashAds adverts(setup(2));
    EXPECT_EQ(adverts.getHistory().size(), c.before.size());
    runDownloads(adverts);
    if (adverts.foundSplashToShow())
        adverts.messageShowing();

    EXPECT_EQ(adverts.getState(), c.state);
    std::vector<std::string> expectedPaths = {"splash_release.xml"};
    if (c.chosen != nullptr) {
        expectedPaths.push_back(WIDE);
        EXPECT_EQ(adverts.getChosenName(), c.chosen);
    }
    EXPECT_EQ(requestedPaths(server), expectedPaths);
    EXPECT_EQ(readFile(historyPath()), historyBytes(c.after));
}

INSTANTIATE_TEST_SUITE_P(SplashAds, SplashAdsChoice, ::testing::ValuesIn(CHOICES),
                         [](const ::testing::TestParamInfo<ChoiceCase>& c) {
                             return std::string(c.param.name);
                         });

// A server that sends new names every run: the history holds the latest list's names only.
TEST_F(SplashAdsTest, TheHistoryNeverOutgrowsTheLatestList)
{
    constexpr int NAMES = 40;
    std::uintmax_t largest = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        std::vector<std::string> names;
        std::string entries;
        for (int i = 0; i < NAMES; ++i) {
            names.push_back("run" + std::to_string(run) + "name" + std::to_string(i));
            entries += entry(names.back());
        }
        serveList(list(entries));
        SplashAds adverts(setup(2 + run));
        runDownloads(adverts);
        ASSERT_EQ(adverts.getState(), SplashAds::STATE_IMAGE_READY);
        adverts.messageShowing();
        EXPECT_EQ(adverts.getHistory().size(), static_cast<std::size_t>(NAMES));
        for (const SplashShownInPast& record : adverts.getHistory())
            EXPECT_NE(std::find(names.begin(), names.end(), record.name), names.end())
                << record.name;
        if (run == 0)
            largest = std::filesystem::file_size(historyPath());
        EXPECT_LE(std::filesystem::file_size(historyPath()), largest + 64);
    }
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// An element with that many attributes of distinct names.
std::string manyAttributes(const char* element, int count)
{
    std::string text = std::string("<") + element;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text + "/>";
}

// Lists in the shapes a hostile server sent, at the sizes it sent them (past the list's cap)
// and within the cap (past the XML reader's bounds): each fails the run, with its line on the
// debug output and the history as it was, and no update takes as long as a second (TinyXML
// crashed on the nesting and took 26 s on the attributes).
TEST_F(SplashAdsTest, HostileListsFailTheRunWithinAnUpdate)
{
    struct Case {
        const char* name;
        std::string list;
        const char* output;
    };
    const Case cases[] = {
        {"200,000 levels", "<splashes>" + repeated("<a>", 200000), "advertisement list download failed"},
        {"60,000 levels", "<splashes>" + repeated("<a>", 60000), "advertisement list refused"},
        {"60,000 attributes", "<splashes>" + manyAttributes("splash", 60000) + "</splashes>",
         "advertisement list download failed"},
        {"10,000 attributes", "<splashes>" + manyAttributes("splash", 10000) + "</splashes>",
         "advertisement list refused"},
    };
    const std::string history = historyBytes({{"A", 1, 5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(historyPath(), std::ios::binary | std::ios::trunc) << history;
        serveList(c.list);
        ::testing::internal::CaptureStderr();
        SplashAds adverts(setup(2));
        std::chrono::steady_clock::duration longest{};
        for (int i = 0; i < 300 && adverts.getState() == SplashAds::STATE_LOADING_LIST; ++i) {
            const auto start = std::chrono::steady_clock::now();
            adverts.update();
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(adverts.getState(), SplashAds::STATE_FAILED);
        EXPECT_LT(longest, std::chrono::seconds(13)); // half of TinyXML's 26 s
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
        EXPECT_EQ(readFile(historyPath()), history);
    }
}

// A name longer than the history keeps is refused: its entry is passed over and not counted,
// and a record of one in the history file is dropped, so that a server's long names cannot
// make a history file of hundreds of kilobytes, rewritten at every start.
TEST_F(SplashAdsTest, LongNamesAreNeitherShownNorKept)
{
    const std::string longName(SplashAds::MAX_NAME_BYTES + 1, 'n');
    const std::string longest(SplashAds::MAX_NAME_BYTES, 'k');
    std::ofstream(historyPath(), std::ios::binary)
        << historyBytes({{longName, 1, 5}, {"A", 1, 5}, {longest, 0, 3}});
    SplashAds reader(setup(1));
    ASSERT_EQ(reader.getHistory().size(), 2u);
    EXPECT_EQ(reader.getHistory()[0].name, "A");
    EXPECT_EQ(reader.getHistory()[1].name, longest);

    std::string entries;
    for (int i = 0; i < SplashAds::MAX_LIST_ENTRIES - 2; ++i)
        entries += entry(std::to_string(i) + std::string(3000, 'x'));
    serveList(list(entries + entry(longest) + entry("B")));
    SplashAds adverts(setup(2));
    runDownloads(adverts);
    EXPECT_EQ(adverts.getChosenName(), longest);
    adverts.messageShowing();
    EXPECT_EQ(readFile(historyPath()), historyBytes({{longest, 1, 1}, {"B", 0, 10000}}));
}

// An advertisement shown before is checked without a word on the output.
TEST_F(SplashAdsTest, CheckingAnAdvertisementShownBeforeWritesNothing)
{
    std::ofstream(historyPath(), std::ios::binary) << historyBytes({{"A", 1, 5}});
    SplashAds adverts(setup(1));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(adverts.localShouldBeShown("A", 3, 2));
    EXPECT_FALSE(adverts.localShouldBeShown("A", 3, 6));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SplashAdsTest, ButtonActionsAndTheirCap)
{
    struct ButtonCase {
        const char* attributes;
        int action;
        const char* url;
    };
    const ButtonCase cases[] = {
        {"action=\"url\" url=\"https://a.example/\"", DOZE::SplashAdsButtonDefinition::ACTION_URL,
         "https://a.example/"},
        {"action=\"URL\" url=\"https://b.example/\"", DOZE::SplashAdsButtonDefinition::ACTION_CLOSE,
         "https://b.example/"},
        {"url=\"https://c.example/\"", DOZE::SplashAdsButtonDefinition::ACTION_CLOSE,
         "https://c.example/"},
        {"action=\"close\"", DOZE::SplashAdsButtonDefinition::ACTION_CLOSE, ""},
    };
    std::string buttons;
    for (const ButtonCase& c : cases)
        buttons +=
            std::string("<button x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" ") + c.attributes + "/>";
    for (int i = 0; i < SplashAds::MAX_BUTTONS; ++i)
        buttons += "<button/>";
    serveList(
        list(entry("A", "", "<buttons>" + buttons + "</buttons><buttons><button/></buttons>")));
    SplashAds adverts(setup(2));
    runDownloads(adverts);

    ASSERT_EQ(adverts.getNumButtons(), SplashAds::MAX_BUTTONS);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const DOZE::SplashAdsButtonDefinition* button = adverts.getButton(static_cast<int>(i));
        EXPECT_EQ(button->action, cases[i].action);
        EXPECT_EQ(button->url, cases[i].url);
        EXPECT_EQ(button->x1 + button->y1 + button->x2 + button->y2, 10);
    }
    const DOZE::SplashAdsButtonDefinition* plain = adverts.getButton(SplashAds::MAX_BUTTONS - 1);
    EXPECT_EQ(plain->x1 + plain->y1 + plain->x2 + plain->y2, 0);
}

TEST_F(SplashAdsTest, OnlyTheFirstEntriesOfALongListAreRead)
{
    std::string entries;
    for (int i = 0; i <= SplashAds::MAX_LIST_ENTRIES; ++i)
        entries += entry("e" + std::to_string(i));
    serveList(list(entries));
    SplashAds adverts(setup(2));
    runDownloads(adverts);
    EXPECT_EQ(adverts.getChosenName(), "e0");
    ASSERT_EQ(adverts.getHistory().size(),
              static_cast<std::size_t>(SplashAds::MAX_LIST_ENTRIES - 1));
    EXPECT_EQ(adverts.getHistory().back().name,
              "e" + std::to_string(SplashAds::MAX_LIST_ENTRIES - 1));
}

// A TGA header and pixels of that size, uncompressed, 32 bits.
std::string tga(int width, int height)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    return bytes + std::string(static_cast<std::size_t>(width) * height * 4, '\x7f');
}

// How the downloads end: the state after them and the line on the debug output.
struct DownloadCase {
    const char* name;
    const char* imagePath;
    // The generated picture served at that path, or null for the reply below.
    const char* generated;
    LoopbackReply image;
    bool listNeverAnswers;
    int state;
    const char* output;
};

void PrintTo(const DownloadCase& c, std::ostream* out) { *out << c.name; }

LoopbackReply neverAnswering()
{
    LoopbackReply reply;
    reply.neverAnswer = true;
    return reply;
}

// clang-format off
const DownloadCase DOWNLOADS[] = {
    {"ListTimesOut",    WIDE,                    WIDE,                   {},                            true,  SplashAds::STATE_FAILED,      "advertisement list download failed"},
    {"ImageTimesOut",   WIDE,                    nullptr,                neverAnswering(),              false, SplashAds::STATE_FAILED,      "advertisement image download failed"},
    {"NoImageBytes",    "ads/empty.png",         nullptr,                {200, ""},                     false, SplashAds::STATE_FAILED,      "no image data"},
    {"OneByteTooFew",   "ads/edge4095.tga",      "ads/edge4095.tga",     {},                            false, SplashAds::STATE_FAILED,      "image from server too small - assume corrupted"},
    {"JustEnoughBytes", "ads/edge4096.tga",      "ads/edge4096.tga",     {},                            false, SplashAds::STATE_IMAGE_READY, ""},
    {"TheTallJpeg",     "ads/greygoo_tall.jpg",  "ads/greygoo_tall.jpg", {},                            false, SplashAds::STATE_IMAGE_READY, ""},
    {"UnknownFormat",   "ads/greygoo_wide.webp", WIDE,                   {},                            false, SplashAds::STATE_FAILED,      "error decoding downloaded image"},
    {"CorruptPng",      "ads/bad.png",           nullptr,                {200, std::string(5000, 'x')}, false, SplashAds::STATE_FAILED,      "error decoding downloaded image"},
    {"WiderThanTheCap", "ads/wide.tga",          nullptr,                {200, tga(2049, 1)},           false, SplashAds::STATE_FAILED,      "downloaded image too large"},
    {"TallerThanTheCap", "ads/tall.tga",         nullptr,                {200, tga(1, 2049)},           false, SplashAds::STATE_FAILED,      "downloaded image too large"},
    {"AGifIsNotTaken",  "ads/a.gif",             nullptr,                {200, "GIF89a" + std::string(5000, '\0')}, false, SplashAds::STATE_FAILED, "error decoding downloaded image"},
    {"AnErrorPage",     "ads/missing.png",       nullptr,                {404, "not here"},             false, SplashAds::STATE_FAILED,      "advertisement image download failed"},
};
// clang-format on

class SplashAdsDownload : public SplashAdsTest,
                          public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(SplashAdsDownload, EndsInItsState)
{
    const DownloadCase& c = GetParam();
    if (c.listNeverAnswers)
        server.setReply(SplashAds::LIST_FILE, neverAnswering());
    else
        serveList(list("<splash splashname=\"A\" url=\"" + std::string(c.imagePath) + "\"/>"));
    if (c.generated != nullptr)
        serveFile(c.imagePath, GENERATED + c.generated);
    else
        server.setReply(c.imagePath, c.image);

    ::testing::internal::CaptureStderr();
    SplashAds adverts(setup(2));
    runDownloads(adverts);
    const std::string output = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(adverts.getState(), c.state);
    EXPECT_NE(output.find(c.output), std::string::npos) << output;
    EXPECT_EQ(adverts.getSplashImage() != nullptr, c.state == SplashAds::STATE_IMAGE_READY);
    // The list's one entry was chosen, so the history holds nothing; without a list it is
    // not written at all.
    if (c.listNeverAnswers)
        EXPECT_FALSE(std::filesystem::exists(historyPath()));
    else
        EXPECT_EQ(readFile(historyPath()), historyBytes({}));
}

INSTANTIATE_TEST_SUITE_P(SplashAds, SplashAdsDownload, ::testing::ValuesIn(DOWNLOADS),
                         [](const ::testing::TestParamInfo<DownloadCase>& c) {
                             return std::string(c.param.name);
                         });

// A picture of noise in that format, so that it does not pack below the size the
// advertisements ask for.
std::string encoded(long format, std::uint32_t width, std::uint32_t height)
{
    KImage picture;
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(width) * height];
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        pixels[i] = seed | 0xFF000000u;
    }
    picture.setPixels(width, height, false, pixels);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    EXPECT_TRUE(picture.encodeImage(format, data, size));
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return bytes;
}

// A PNG whose header says that size, followed by no picture at all.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xFF);
    }
    return bytes + std::string(5000, '\x55');
}

// The cap is judged on the picture's header, before anything is decoded: a shown
// advertisement holds at most 2048 x 2048 pixels.
TEST_F(SplashAdsTest, PicturesAreJudgedOnTheSizeTheirHeaderGives)
{
    struct Case {
        const char* path;
        std::string bytes;
        int state;
        const char* output;
    };
    const Case cases[] = {
        {"ads/atcap.png", encoded(K_IMAGE_FORMAT_PNG, 2048, 2), SplashAds::STATE_IMAGE_READY, ""},
        {"ads/wide.png", encoded(K_IMAGE_FORMAT_PNG, 2049, 2), SplashAds::STATE_FAILED,
         "downloaded image too large"},
        {"ads/tall.jpg", encoded(K_IMAGE_FORMAT_JPEG, 8, 2049), SplashAds::STATE_FAILED,
         "downloaded image too large"},
        {"ads/atcap.jpg", encoded(K_IMAGE_FORMAT_JPEG, 8, 2048), SplashAds::STATE_IMAGE_READY, ""},
        // Refused on its header: the decoder would have allocated 16384 x 1024 pixels first.
        {"ads/huge.png", pngHeader(16384, 1024), SplashAds::STATE_FAILED,
         "downloaded image too large"},
        {"ads/empty.png", pngHeader(0, 5), SplashAds::STATE_FAILED,
         "downloaded image had a dimension of 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove(historyPath());
        serveList(list("<splash splashname=\"A\" url=\"" + std::string(c.path) + "\"/>"));
        server.setReply(c.path, {200, c.bytes});
        ::testing::internal::CaptureStderr();
        SplashAds adverts(setup(2));
        runDownloads(adverts);
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(adverts.getState(), c.state);
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
    }
}

TEST_F(SplashAdsTest, TheStatesWhileDownloading)
{
    LoopbackReply slowList(200, list(entry("A")));
    slowList.delayMs = 300;
    server.setReply(SplashAds::LIST_FILE, slowList);
    LoopbackReply slowImage(200, readFile(GENERATED + WIDE));
    slowImage.delayMs = 300;
    server.setReply(WIDE, slowImage);

    SplashAds adverts(setup(2));
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_LOADING_LIST);
    const auto start = std::chrono::steady_clock::now();
    while (adverts.getState() == SplashAds::STATE_LOADING_LIST &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        adverts.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_LOADING_IMAGE);
    adverts.update();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_LOADING_IMAGE)
        << "the picture comes 0.3 s later";
    runDownloads(adverts);
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_IMAGE_READY);
    adverts.messageShowing();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_SHOWING);
    adverts.deleteImage();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_NOTHING_TO_SHOW);
    adverts.update();
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_NOTHING_TO_SHOW) << "nothing retries";
    EXPECT_EQ(server.requests().size(), 2u);
}

// Decodes the picture on this thread into image: the processor time it took.
ThreadCpuClock::duration decodeTime(const std::string& jpeg, KImage& image)
{
    const auto start = ThreadCpuClock::now();
    EXPECT_TRUE(image.decodeImage(K_IMAGE_FORMAT_JPEG,
                                  reinterpret_cast<const unsigned char*>(jpeg.data()),
                                  static_cast<unsigned long>(jpeg.size())));
    return ThreadCpuClock::now() - start;
}

// Makes the picture's texture from image on this thread: the processor time it took.
ThreadCpuClock::duration textureTime(const KImage& image)
{
    const auto start = ThreadCpuClock::now();
    const std::unique_ptr<KGraphic> texture(KPTK::createKGraphic());
    EXPECT_TRUE(texture->makePictureFromArray(image.getPixels(), image.getImageWidth(),
                                              image.getImageHeight(), true, true, false, nullptr));
    texture->setTextureQuality(true);
    return ThreadCpuClock::now() - start;
}

// A picture at the bound on passes (2048 x 2048 pixels, a first scan and 31 AC refinements):
// the decoder's work runs beside the updates, so that the updates together cost the frame's
// thread no more than making the picture's texture (which only that thread may do) and half
// of what the decode costs; the picture comes out ready at its size.
// Making the texture is bound by memory, and on a busy machine its processor time moves with
// what the other processes ask of memory: the texture is timed just before and just after
// the updates, the larger time kept, and the best of three runs judged.
TEST_F(SplashAdsTest, APictureIsDecodedBesideTheUpdates)
{
    const std::string jpeg = progressiveJpeg(2048, 31, RepeatedScan::AC_REFINEMENT);
    KImage alone;
    const ThreadCpuClock::duration decodeCost = decodeTime(jpeg, alone);
    ASSERT_NE(alone.getPixels(), nullptr);
    serveList(list("<splash splashname=\"A\" url=\"ads/bound.jpg\"/>"));
    server.setReply("ads/bound.jpg", {200, jpeg});

    const auto seconds = [](ThreadCpuClock::duration time) {
        return std::chrono::duration<double>(time).count();
    };
    std::ostringstream runs;
    bool withinBound = false;
    for (int run = 0; run < 3 && !withinBound; ++run) {
        ThreadCpuClock::duration textureCost = textureTime(alone);
        SplashAds adverts(setup(2));
        ThreadCpuClock::duration updates{};
        const auto start = std::chrono::steady_clock::now();
        while ((adverts.getState() == SplashAds::STATE_LOADING_LIST ||
                adverts.getState() == SplashAds::STATE_LOADING_IMAGE) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            const auto before = ThreadCpuClock::now();
            adverts.update();
            updates += ThreadCpuClock::now() - before;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        textureCost = std::max(textureCost, textureTime(alone));
        ASSERT_EQ(adverts.getState(), SplashAds::STATE_IMAGE_READY);
        EXPECT_EQ(adverts.getSplashImage()->getWidth(), 2048.0f);
        withinBound = updates < textureCost + decodeCost / 2;
        runs << "\nthe updates took " << seconds(updates) << " s, the texture "
             << seconds(textureCost) << " s";
    }
    EXPECT_TRUE(withinBound) << "the decode alone took " << seconds(decodeCost) << " s" << runs.str();
}

// The advertisements go (the program closes) while their picture is decoded: the decode is
// cancelled and dropped within a fraction of what it costs whole.
TEST_F(SplashAdsTest, ADecodeStillRunningIsDroppedAtOnceWhenTheAdvertisementsGo)
{
    const std::string jpeg = progressiveJpeg(2048, 31, RepeatedScan::AC_REFINEMENT);
    KImage alone;
    const ThreadCpuClock::duration decodeCost = decodeTime(jpeg, alone);
    server.setReply("ads/bound.jpg", {200, jpeg});

    auto adverts = std::make_unique<SplashAds>(setup(1));
    adverts->parseInfoXML(list("<splash splashname=\"A\" url=\"ads/bound.jpg\"/>"));
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[jpeg.size()]);
    std::copy(jpeg.begin(), jpeg.end(), bytes.get());
    adverts->imageDownloaded(std::move(bytes), jpeg.size());
    EXPECT_EQ(adverts->getState(), SplashAds::STATE_LOADING_IMAGE) << "the decode runs";
    // The processor time of every thread: the decode run to its end costs it whole.
    const auto start = ProcessCpuClock::now();
    adverts.reset();
    EXPECT_LT(ProcessCpuClock::now() - start, decodeCost / 2);
}

TEST_F(SplashAdsTest, ARefusedServerFailsTheRun)
{
    DOZE::SplashAdsSetup made = setup(2);
    made.baseAddress = LoopbackHttpServer::refusingUrl();
    SplashAds adverts(made);
    runDownloads(adverts);
    EXPECT_EQ(adverts.getState(), SplashAds::STATE_FAILED);
    EXPECT_FALSE(std::filesystem::exists(historyPath())) << "no list, no history change";
}

TEST_F(SplashAdsTest, ADamagedHistoryKeepsTheRecordsBeforeTheFault)
{
    std::ofstream(historyPath(), std::ios::binary)
        << "<splashesshown><splashshown name=\"A\" timesshown=\"3\" runssincelastshown=\"2\" />"
           "<other/><splashshown name=\"B\" timesshown=\"x\" /><spl";
    SplashAds adverts(setup(1));
    ASSERT_EQ(adverts.getHistory().size(), 2u);
    EXPECT_EQ(adverts.getHistory()[0].name, "A");
    EXPECT_EQ(adverts.getHistory()[0].timesShown, 3);
    EXPECT_EQ(adverts.getHistory()[0].runsSinceLastShown, 2);
    EXPECT_EQ(adverts.getHistory()[1].name, "B");
    EXPECT_EQ(adverts.getHistory()[1].timesShown, 0);
}

TEST_F(SplashAdsTest, CountsStopAtTheLargestInt)
{
    std::ofstream(historyPath(), std::ios::binary)
        << historyBytes({{"A", 2147483647, 2147483647}, {"B", 0, 2147483647}});
    serveList(list(entry("B") + entry("A")));
    SplashAds adverts(setup(2));
    runDownloads(adverts);
    ASSERT_EQ(adverts.getState(), SplashAds::STATE_IMAGE_READY);
    adverts.messageShowing();
    EXPECT_EQ(readFile(historyPath()), historyBytes({{"A", 2147483647, 2147483647}, {"B", 1, 1}}))
        << "A's count of runs stays at the largest int";
}

// A picture larger than the screen it is drawn on is decoded down to the size the
// advertisement window draws it at (98% of the screen in its limiting direction), keeping its
// aspect; it still measures its own size, the one its click areas are given in. A smaller one
// stays as it is.
TEST_F(SplashAdsTest, APictureLargerThanItIsDrawnIsDecodedToTheDrawnSize)
{
    struct FitCase {
        std::uint32_t width, height;
        int screenWidth, screenHeight;
        float pixelWidth, pixelHeight; // what the texture holds
    };
    const FitCase cases[] = {
        {2048, 2048, 800, 600, 588, 588},   {2048, 600, 800, 600, 784, 230},
        {600, 2048, 1280, 1024, 294, 1003}, {1600, 1600, 1280, 1024, 1003, 1003},
        {1000, 500, 1920, 1080, 1000, 500}, {2048, 2048, 0, 0, 2048, 2048},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                     std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        serveList(list("<splash splashname=\"A\" url=\"ads/fit.png\"/>"));
        server.setReply("ads/fit.png", {200, encoded(K_IMAGE_FORMAT_PNG, c.width, c.height)});
        std::filesystem::remove(historyPath());
        DOZE::SplashAdsSetup made = setup(2);
        made.screenWidth = c.screenWidth;
        made.screenHeight = c.screenHeight;
        SplashAds adverts(made);
        runDownloads(adverts);
        ASSERT_EQ(adverts.getState(), SplashAds::STATE_IMAGE_READY);
        auto* picture = static_cast<KGraphicSDL*>(adverts.getSplashImage());
        EXPECT_EQ(picture->getWidth(), float(c.width));
        EXPECT_EQ(picture->getHeight(), float(c.height));
        // The drawn size, to a pixel's rounding.
        EXPECT_NEAR(picture->getPixelWidth(), c.pixelWidth, 1.0f);
        EXPECT_NEAR(picture->getPixelHeight(), c.pixelHeight, 1.0f);
    }
}

} // namespace

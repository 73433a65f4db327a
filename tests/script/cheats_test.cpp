/*
 * Tests the cheats singleton, which takes character and key events and keeps a window of the last
 * eight accepted characters. A typed code either toggles developer mode or unlocks all levels and
 * calls every listener. Only in developer mode do Tab plus a digit toggle display flags or cycle
 * the frame mode. An open console keeps its typing from the codes, and a separate check decides
 * whether a level counts. Each test gets a fresh instance from SetUp, and TearDown deletes it,
 * which also clears g_cheats.
 */
#include <gtest/gtest.h>

#include "cheats.h"
#include "dozeconsoleprompt.h"
#include "dozeconsoleservice.h"
#include "dozeinput.h"
#include "dozeservice.h"
#include "scripttestsupport.h"

namespace {

class CheatsTest : public ::testing::Test {
protected:
    void SetUp() override { cheats = Cheats::instance(); }
    void TearDown() override { Cheats::deleteInstance(); }

    // Sends each character as a character event with Tab not held.
    void type(const std::string& text)
    {
        for (char c : text)
            cheats->processEvent(scripttest::charEvent(c), false);
    }
    void key(int id, bool tabHeld) { cheats->processEvent(scripttest::keyEvent(id), tabHeld); }
    // Tab plus a digit; key ids for digits are assumed to follow KEY_0 in order.
    void digitWithTab(int digit) { key(DOZE::Input::KEY_0 + digit, true); }

    Cheats* cheats = nullptr;
};

// Counts unlock calls, so a code entered twice can be told from one entered once.
class CountingListener : public CheatsUnlockListener {
public:
    void allLevelsUnlocked() override { ++calls; }
    int calls = 0;
};

TEST_F(CheatsTest, TypedCodeSequences)
{
    struct Case {
        const char* typed;
        bool developerMode;
        int unlocks;
    };
    // A code matches only as the last characters in the window, and matching clears the window.
    // "blobdevblobdev" therefore toggles twice and ends off, and "eatalleatall" unlocks twice
    // while "eataleatall" unlocks once. Capitals and digits are accepted into the window and so
    // break a code, while blanks and signs outside '0' to 'z' are dropped. The "\x01" and "b"
    // style splits elsewhere are not needed here.
    const Case cases[] = {
        {"blobdev",                 true,  0},
        {"blobdevblobdev",          false, 0},  // a second entry toggles back
        {"blob dev",                true,  0},  // a blank is ignored
        {"blob!de#v",               true,  0},  // so are signs below '0'
        {"blob{dev",                true,  0},  // and above 'z'
        {"blobXdev",                false, 0},  // a capital breaks the code
        {"blob1dev",                false, 0},  // so does a digit
        {"xyblobdev",               true,  0},  // earlier letters in the window
        {"BLOBDEV",                 false, 0},
        {"eatall",                  false, 1},
        {"eataleatall",             false, 1},
        {"eatalleatall",            false, 2},  // unlocks again when already unlocked
        {"blobdeveatall",           true,  1},
        {"blobde",                  false, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh instance with its own listener, removed again before the
        // listener goes out of scope.
        Cheats::deleteInstance();
        cheats = Cheats::instance();
        CountingListener listener;
        cheats->addUnlockListener(&listener);
        type(c.typed);
        EXPECT_EQ(cheats->getDeveloperMode(), c.developerMode) << c.typed;
        EXPECT_EQ(listener.calls, c.unlocks) << c.typed;
        EXPECT_EQ(cheats->getAllLevels(), c.unlocks > 0) << c.typed;
        cheats->removeUnlockListener(&listener);
    }
}

TEST_F(CheatsTest, TypedWindowHoldsTheLastEightAcceptedCharacters)
{
    EXPECT_EQ(cheats->getTypedChars(), "        ");
    type("abc def");
    // The blank is dropped, so six accepted characters sit right-aligned after two padding spaces.
    EXPECT_EQ(cheats->getTypedChars(), "  abcdef");
    type("0123456789");
    // Ten digits push out all but the last eight.
    EXPECT_EQ(cheats->getTypedChars(), "23456789");
    type("blobdev");
    // Matching "blobdev" resets the window to eight blanks.
    EXPECT_EQ(cheats->getTypedChars(), "        ");
}

TEST_F(CheatsTest, DeveloperKeysNeedDeveloperModeAndTab)
{
    // Outside developer mode Tab + 2 changes nothing.
    digitWithTab(2);
    EXPECT_FALSE(cheats->getShowDebugDraw());
    type("blobdev");
    digitWithTab(2);
    EXPECT_TRUE(cheats->getShowDebugDraw());
    // The digit without Tab must not toggle the flag back.
    key(DOZE::Input::KEY_0 + 2, false);
    EXPECT_TRUE(cheats->getShowDebugDraw());

    struct Toggle {
        int digit;
        bool (Cheats::*flag)() const;
    };
    const Toggle toggles[] = {
        {0, &Cheats::getShowAmbientSound}, {2, &Cheats::getShowDebugDraw},
        {3, &Cheats::getShowPaths},        {4, &Cheats::getShowGrid},
        {5, &Cheats::getDevFlag5},         {7, &Cheats::getShowWorldMapPos},
        {8, &Cheats::getShowLoadPosition}, {9, &Cheats::getDevFlag9},
    };
    // Each listed digit flips its flag and a second press flips it back; member function pointers
    // let one loop read each flag.
    for (const Toggle& t : toggles) {
        const bool before = (cheats->*t.flag)();
        digitWithTab(t.digit);
        EXPECT_NE((cheats->*t.flag)(), before) << t.digit;
        digitWithTab(t.digit);
        EXPECT_EQ((cheats->*t.flag)(), before) << t.digit;
    }
}

TEST_F(CheatsTest, FrameModeCyclesThroughThreeValues)
{
    type("blobdev");
    // Digit 6 steps the frame mode from 0 through 1 and 2 back to 0, modulo 3.
    const int expected[] = {1, 2, 0, 1};
    for (int mode : expected) {
        digitWithTab(6);
        EXPECT_EQ(cheats->getScreenFrameMode(), mode);
    }
}

TEST_F(CheatsTest, BackQuoteInDeveloperModeClearsTheTypedWindow)
{
    type("blob");
    // Outside developer mode the back-quote leaves the window alone, so "blob" and "dev" still
    // join into the code.
    key(DOZE::Input::KEY_BACKQUOTE, false);
    type("dev");
    EXPECT_TRUE(cheats->getDeveloperMode());  // out of developer mode the key does nothing
    type("eata");
    // In developer mode it clears the window, so "eata" and "ll" never form "eatall".
    key(DOZE::Input::KEY_BACKQUOTE, false);
    type("ll");
    EXPECT_FALSE(cheats->getAllLevels());
}

// The manager's console slot as the game fills it, around a console of the test's own.
class OwnConsole : public DOZE::ConsoleService {
public:
    // Installs itself as the console service on construction and removes itself on destruction;
    // the cheats presumably ask this service whether the console is open.
    OwnConsole() { DOZE::Service<DOZE::ConsoleService>::install(this); }
    ~OwnConsole() override { DOZE::Service<DOZE::ConsoleService>::install(nullptr); }
    void createConsolePrompt(DOZE::Manager*) override {}
    DOZE::ConsolePrompt* getConsolePrompt() const override { return &console; }
    bool getConsolePromptOpen() const override { return console.getConsolePromptOpen(); }
    void setConsolePromptOpen(bool open) override { console.setConsolePromptOpen(open); }
    void consoleMessageCallback(DOZE::DEvent& e) override { console.messageCallback(e); }
    void updateConsolePrompt() override {}
    void drawConsolePrompt() override {}
    void deleteConsolePrompt() override {}

    // Mutable, because the const getConsolePrompt hands out a non-const pointer to it.
    mutable DOZE::ConsolePrompt console{nullptr};
};

TEST_F(CheatsTest, TheOpenConsolesLineTakesTheKeysButTheBackQuote)
{
    OwnConsole own;
    // As the manager delivers an event: to the open console, then to the cheats.
    const auto deliver = [&](DOZE::DEvent e, bool tabHeld) {
        if (own.getConsolePromptOpen())
            own.consoleMessageCallback(e);
        cheats->processEvent(e, tabHeld);
    };
    const auto type = [&](const std::string& text) {
        for (char c : text)
            deliver(scripttest::charEvent(c), false);
    };
    // A real back-quote arrives as a key event followed by a character event; the console's line
    // never takes the back-quote character.
    const auto backQuote = [&] {
        deliver(scripttest::keyEvent(DOZE::Input::KEY_BACKQUOTE), false);
        deliver(scripttest::charEvent('`'), false);
    };

    type("blobdev");
    backQuote();
    ASSERT_TRUE(own.getConsolePromptOpen());
    type("blobdev eatall");
    // With the console open, Tab + 2 reaches the line as the character '2' and toggles no flag.
    deliver(scripttest::keyEvent(DOZE::Input::KEY_0 + 2), true);
    deliver(scripttest::charEvent('2'), true);
    EXPECT_TRUE(cheats->getDeveloperMode()) << "the console's letters left developer mode";
    EXPECT_FALSE(cheats->getAllLevels());
    EXPECT_FALSE(cheats->getShowDebugDraw()) << "Tab + 2 went past the console";
    EXPECT_EQ(own.console.getCurrentLine(), ">blobdev eatall2");
    backQuote();
    EXPECT_FALSE(own.getConsolePromptOpen()) << "the back-quote did not close the console";
    EXPECT_EQ(own.console.getCurrentLine(), ">blobdev eatall2");
    // Closed, the typed codes are the cheats' again.
    type("eatall");
    EXPECT_TRUE(cheats->getAllLevels());
    // The console's Close button.
    backQuote();
    ASSERT_TRUE(own.getConsolePromptOpen());
    // The same call that the console's Close button makes must close it.
    cheats->closeKeyboardAndConsole();
    EXPECT_FALSE(own.getConsolePromptOpen()) << "Close leaves the console open";
}

TEST_F(CheatsTest, OnlyGameplayCheatsStopALevelFromCounting)
{
    cheats->setShowPaths(true);
    cheats->setWideEyes(true);
    cheats->setPersonify(true);
    cheats->setRainbowColor(true);
    EXPECT_TRUE(cheats->allowLevelToCount());
    using Setter = void (*)(Cheats&, bool);
    const Setter gameplay[] = {
        [](Cheats& c, bool on) { c.setSuperFast(on); },
        [](Cheats& c, bool on) { c.setGoThroughWalls(on); },
        [](Cheats& c, bool on) { c.setInvinsible(on); },
        [](Cheats& c, bool on) { c.setGravityWell(on); },
    };
    for (Setter setter : gameplay) {
        setter(*cheats, true);
        EXPECT_FALSE(cheats->allowLevelToCount());
        setter(*cheats, false);
        EXPECT_TRUE(cheats->allowLevelToCount());
    }
}

TEST_F(CheatsTest, GlobalPointerFollowsTheSingleton)
{
    EXPECT_EQ(g_cheats, cheats);
    Cheats::deleteInstance();
    EXPECT_EQ(g_cheats, nullptr);
    // A second delete on an already deleted instance is allowed, and instance() then makes a new
    // one.
    Cheats::deleteInstance();
    cheats = Cheats::instance();
    EXPECT_EQ(g_cheats, cheats);
}

} // namespace

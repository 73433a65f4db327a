// The main menu's hand-over to the advertisement window: a ready advertisement takes the idle
// menu once; the exit confirmation, a held button, a running transition or another
// advertisement hold it back; without an advertisement window the menu stays and says why.
#include "confirmexitwindow.h"
#include "debuglogtest.h"
#include "dozeadvertservice.h"
#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozetransition.h"
#include "frontendtest.h"
#include "mainmenu.h"
#include "options.h"
#include "screenstandin.h"
#include "splashadcontrol.h"
#include "topwindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// An advertisement source whose readiness the test sets; a show takes the advertisement.
class FakeAdverts : public DOZE::AdvertService {
public:
    // Readiness never changes on its own, so only the test's assignments to ready and a show's
    // clearing of it decide what foundSplashToShow reports.
    void updateSplashAds() override {}
    bool foundSplashToShow() const override { return ready; }
    bool showedAnotherAdAlready() const override { return anotherShown; }
    // Clearing ready here is why a menu that comes back after a show finds nothing to offer, and
    // showings counts each time the advertisement went on screen.
    void messageShowing() override
    {
        ready = false;
        ++showings;
    }

    bool ready = false;
    bool anotherShown = false;
    int showings = 0;
};

// SetUp finds this window by name and casts it back, so the tests can read inits and the window's
// visibility and activity.
class FakeAdWindow : public DOZE::Window, public SplashAdControl {
public:
    FakeAdWindow()
    {
        setName(NAME);
        setUseVirtCoordPos(true, true);
        setUseVirtCoordDim(true, true);
        // Virtual coordinates of size 1.0 by 1.0 give the window the whole screen, whatever its
        // resolution.
        setVirtSize(1.0, 1.0);
    }
    void init() override { ++inits; }

    int inits = 0;
};

class MainMenuAdverts : public frontendtest::ProgramTest {
protected:
    // MainMenuWithoutAdWindow overrides this to false, and prepareScreens reads it to choose which
    // window the advertisement maker builds.
    virtual bool withAdWindow() const { return true; }

    // The advertisement window, or a plain window of its name that is none.
    void prepareScreens() override
    {
        if (withAdWindow())
            TopWindows::setMaker(TopWindow::SplashAdWindow,
                                 [] { return std::make_unique<FakeAdWindow>(); });
        else
            TopWindows::setMaker(TopWindow::SplashAdWindow, [] {
                // The window carries the advertisement window's name, so a name lookup finds it,
                // but it is no FakeAdWindow and the cast in SetUp yields null.
                return std::make_unique<ScreenStandIn>(SplashAdControl::NAME);
            });
    }

    void SetUp() override
    {
        ProgramTest::SetUp();
        // Installed after the base set-up and held until TearDown resets it, ahead of the base
        // tear-down, so the menu sees this fake for the whole test.
        installed = std::make_unique<DOZE::ScopedService<DOZE::AdvertService>>(adverts);
        DOZE::Manager* manager = DOZE::Manager::instance();
        menu = dynamic_cast<MainMenu*>(manager->getChild(MainMenu::NAME));
        ASSERT_NE(menu, nullptr);
        // Null when the advertisement window is not a FakeAdWindow; each test asserts the case it
        // expects.
        adWindow = dynamic_cast<FakeAdWindow*>(manager->getChild(SplashAdControl::NAME));
        confirm = manager->getChild(ConfirmExitWindow::NAME);
        ASSERT_NE(confirm, nullptr);
        // The menu starts shown and active, and two frames let it settle before any test changes
        // the advertisement state.
        menu->setVisible(true);
        menu->setAlwaysActive(true);
        frames(2);
    }

    void TearDown() override
    {
        installed.reset();
        ProgramTest::TearDown();
        // The maker is cleared only after the base tear-down, so the next test's prepareScreens
        // starts from no maker.
        TopWindows::setMaker(TopWindow::SplashAdWindow, {});
    }

    // Whether the menu is on its way out to the advertisement window.
    bool handingOverToAdvert() const
    {
        // Any other transition on the menu, such as the long fade-in of a blocker, counts as no
        // hand-over; only a transition whose next window has the advertisement name does.
        const DOZE::Transition* out = menu->getTransition();
        return out != nullptr && out->getNextWindow() != nullptr &&
               out->getNextWindow()->getName() == SplashAdControl::NAME;
    }

    FakeAdverts adverts;
    std::unique_ptr<DOZE::ScopedService<DOZE::AdvertService>> installed;
    MainMenu* menu = nullptr;
    FakeAdWindow* adWindow = nullptr;
    DOZE::Window* confirm = nullptr;
};

TEST_F(MainMenuAdverts, AReadyAdvertTakesTheIdleMenuOnce)
{
    ASSERT_NE(adWindow, nullptr);
    frames(3);
    EXPECT_FALSE(handingOverToAdvert()) << "nothing is ready";

    adverts.ready = true;
    // A single frame after the advertisement turns ready is enough for the menu to start the
    // hand-over.
    frames(1);
    ASSERT_TRUE(handingOverToAdvert());
    EXPECT_EQ(adWindow->inits, 1);
    EXPECT_EQ(adverts.showings, 1);
    // The always-active flag passes from the menu to the advertisement window as the hand-over
    // begins.
    EXPECT_FALSE(menu->isAlwaysActive());
    EXPECT_TRUE(adWindow->isAlwaysActive());
    const DOZE::Transition* out = menu->getTransition();
    EXPECT_EQ(out->getType(), DOZE::Transition::COLOUR_FADE_OUT);
    // The hand-over is a chain: a 0.25 fade out of the menu followed by a 0.25 fade in.
    EXPECT_DOUBLE_EQ(out->getTotalTime(), 0.25);
    ASSERT_NE(out->getNextTransition(), nullptr);
    EXPECT_EQ(out->getNextTransition()->getType(), DOZE::Transition::COLOUR_FADE_IN);
    EXPECT_DOUBLE_EQ(out->getNextTransition()->getTotalTime(), 0.25);

    settle(*menu);
    settle(*adWindow);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(adWindow->isVisible());

    // Back on the menu, the shown advertisement is not offered again.
    adWindow->setVisible(false);
    menu->setVisible(true);
    menu->setAlwaysActive(true);
    frames(3);
    EXPECT_FALSE(handingOverToAdvert());
    EXPECT_EQ(adWindow->inits, 1);
    EXPECT_EQ(adverts.showings, 1);
}

// Declared ahead because Blocker holds member pointers into this class, which is defined only
// after PrintTo.
class AdvertBlockers;

// A state that holds a ready advertisement back, set and lifted on the started game.
struct Blocker {
    const char* name;
    void (AdvertBlockers::*apply)();
    void (AdvertBlockers::*lift)();
};

// Makes gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const Blocker& blocker, std::ostream* out) { *out << blocker.name; }

class AdvertBlockers : public MainMenuAdverts, public ::testing::WithParamInterface<Blocker> {
public:
    void showConfirm() { confirm->setVisible(true); }
    void hideConfirm() { confirm->setVisible(false); }
    void bringConfirmIn() { confirm->setTransition(longTransition(DOZE::Transition::SLIDE_FROM)); }
    void dropConfirm()
    {
        confirm->setTransition(nullptr);
        confirm->setVisible(false);
    }
    // Each call runs one frame at point (100, 100), with the left button down or up.
    void holdButton() { frame(100, 100, true); }
    void releaseButton() { frame(100, 100, false); }
    void fadeMenuIn() { menu->setTransition(longTransition(DOZE::Transition::COLOUR_FADE_IN)); }
    void endMenuFade() { menu->setTransition(nullptr); }
    void showAnotherAdvert() { adverts.anotherShown = true; }
    void forgetAnotherAdvert() { adverts.anotherShown = false; }

private:
    // Sixty seconds outlasts the three frames the test runs, so the transition is still going when
    // the menu is checked; lifting it sets the transition to null.
    static DOZE::Transition* longTransition(int type)
    {
        return DOZE::Transition::create(type, 60.0);
    }
};

// clang-format off
const Blocker BLOCKERS[] = {
    {"ExitConfirmationShown",    &AdvertBlockers::showConfirm,       &AdvertBlockers::hideConfirm},
    {"ExitConfirmationComingIn", &AdvertBlockers::bringConfirmIn,    &AdvertBlockers::dropConfirm},
    {"LeftButtonHeld",           &AdvertBlockers::holdButton,        &AdvertBlockers::releaseButton},
    {"MenuInATransition",        &AdvertBlockers::fadeMenuIn,        &AdvertBlockers::endMenuFade},
    {"AnotherAdvertShown",       &AdvertBlockers::showAnotherAdvert, &AdvertBlockers::forgetAnotherAdvert},
};
// clang-format on

TEST_P(AdvertBlockers, HoldTheAdvertBackUntilLifted)
{
    ASSERT_NE(adWindow, nullptr);
    // The advertisement is ready before the blocker is applied, so the blocker must hold it back
    // from the very first frame.
    adverts.ready = true;
    (this->*GetParam().apply)();
    frames(3);
    EXPECT_FALSE(handingOverToAdvert());
    EXPECT_EQ(adWindow->inits, 0);
    EXPECT_EQ(adverts.showings, 0);

    (this->*GetParam().lift)();
    // One frame after the blocker is lifted must be enough for the hand-over to start.
    frames(1);
    EXPECT_TRUE(handingOverToAdvert());
    EXPECT_EQ(adWindow->inits, 1);
    EXPECT_EQ(adverts.showings, 1);
}

// The generator makes each blocker's name the test suffix, for example
// HoldTheAdvertBackUntilLifted/LeftButtonHeld.
INSTANTIATE_TEST_SUITE_P(MainMenu, AdvertBlockers, ::testing::ValuesIn(BLOCKERS),
                         [](const ::testing::TestParamInfo<Blocker>& blocker) {
                             return std::string(blocker.param.name);
                         });

class MainMenuWithoutAdWindow : public MainMenuAdverts {
protected:
    bool withAdWindow() const override { return false; }
};

TEST_F(MainMenuWithoutAdWindow, TheMenuStaysAndLogsOnce)
{
    ASSERT_EQ(adWindow, nullptr) << "the window named for the advertisements is a stand-in";
    adverts.ready = true;
    // Five frames with a ready advertisement, yet the log line below must appear once, so the menu
    // reports the missing window once and not once per frame.
    frames(5);
    EXPECT_EQ(menu->getTransition(), nullptr);
    EXPECT_TRUE(menu->isAlwaysActive());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(adverts.showings, 0) << "the advertisement was never on screen";
    EXPECT_EQ(debuglogtest::countLines("no advertisement window"), 1);
}

// Design positions of the 1366-wide title screen on each screen class: scaled on a small
// screen, else moved by the design's middle less the title screen's shift.
TEST(MainMenuLayout, DesignPositionsFollowTheTitleScreen)
{
    struct Case {
        int screenWidth, screenHeight;
        double x, y, w, h;
    };
    // With the design box 100, 200, 300, 40: an 800-wide screen scales every value by 0.78125,
    // which is 800/1024. At 1024 nothing moves, 1280 adds 128 to x, and both 1366 and 1920 add 171
    // to x, while y, w and h stay the same.
    const Case cases[] = {
        {800, 600, 78.125, 156.25, 234.375, 31.25}, {1024, 768, 100.0, 200.0, 300.0, 40.0},
        {1280, 1024, 228.0, 200.0, 300.0, 40.0},    {1366, 768, 271.0, 200.0, 300.0, 40.0},
        {1920, 1080, 271.0, 200.0, 300.0, 40.0},
    };
    Options* options = Options::instance();
    // The width and height are saved, and restored after the loop; the EXPECTs in the loop never
    // abort it.
    const int oldWidth = options->getWidth();
    const int oldHeight = options->getHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        options->setWidth(c.screenWidth);
        options->setHeight(c.screenHeight);
        double x = 100.0, y = 200.0, w = 300.0, h = 40.0;
        MainMenu::convertPosition(x, y, w, h);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
        EXPECT_DOUBLE_EQ(w, c.w);
        EXPECT_DOUBLE_EQ(h, c.h);
        DOZE::GraphicButton button;
        // With left-top alignment, the pixel-aligned position is the button's left-top corner,
        // which makes it comparable to the converted x and y.
        button.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
        MainMenu::setupMainButtonPosSize(&button, 100.4, 200.4);
        // The extra 0.4 design units are scaled by w/300. On the 800-wide screen that gives 78.125
        // + 0.4 * 0.78125 = 78.4375, which rounds to 78.
        EXPECT_EQ(button.getPixAlPosX(), DOZE::roundToInt(c.x + 0.4 * (c.w / 300.0)));
        EXPECT_EQ(button.getPixAlPosY(), DOZE::roundToInt(c.y + 0.4 * (c.h / 40.0)));
    }
    options->setWidth(oldWidth);
    options->setHeight(oldHeight);
}

} // namespace

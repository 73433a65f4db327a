// The advertisement window: its layout, and the game started offscreen against the loopback
// server (plain HTTP on 127.0.0.1, where the real advertisement server is a secure one),
// which serves the generated list and pictures: the main menu hands over, the guard time,
// Escape, the page button and the launcher that opens the page after shutdown.
#include "KGameEntry.h"

#include "debugfile.h"
#include "dozebutton.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozesplashads.h"
#include "dozesplashadsbuttondefinition.h"
#include "dozetransition.h"
#include "frontendtest.h"
#include "loopbackhttpserver.h"
#include "options.h"
#include "splashadlayout.h"
#include "splashadwindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Generated files are joined to this path by plain concatenation, so it has to end in a path
// separator.
const std::string GENERATED = GOO_ADSERVER_DIR;
// The page that the generated list gives the wide advertisement's page button; after shutdown the
// launcher must have received exactly this string.
const char* const PAGE = "https://greygoo.example/more";

// One layout check: a screen and a picture size, a click area in picture pixels, the picture's
// expected screen corners, and the click area expected in rounded screen pixels.
struct LayoutCase {
    int screenWidth, screenHeight;
    float pictureWidth, pictureHeight;
    int corners[4]; // of the click area, picture pixels
    float x1, y1, x2, y2;
    SplashAdLayout::Rect area;
};

// The expected corners follow from a scale of 0.98 times the smaller of screen width over picture
// width and screen height over picture height, with the picture centred. For 1000 x 500 on 800 x
// 600 the scale is 0.784, giving 784 x 392 at (8, 104). The area (560, 340)-(940, 460) then gives
// x = 8 + 560 * 0.784 = 447.04, rounded to 447, and height 120 * 0.784 = 94.08, rounded to 94.
TEST(SplashAdLayout, FillsTheScreenInTheLimitingDirectionAndPlacesTheAreas)
{
    // The int maximum, so that corner times scale leaves the int range unless the layout clamps
    // it; the expected area stays within -3200 to 3200.
    const int BIG = 2147483647;
    // clang-format off
    const LayoutCase cases[] = {
        // 1000 x 500 on 1920 x 1080: limited by the width, scale 1.92 x 0.98 = 1.8816.
        {1920, 1080, 1000, 500, {100, 100, 300, 200},   19.2f, 69.6f, 1900.8f, 1010.4f, {207, 258, 376, 188}},
        // 400 x 600 on 800 x 600: limited by the height, scale 0.98.
        {800,  600,  400,  600, {0, 0, 400, 600},       204.0f, 6.0f, 596.0f, 594.0f,   {204, 6, 392, 588}},
        // The generated wide advertisement's page button on 800 x 600: scale 0.784.
        {800,  600,  1000, 500, {560, 340, 940, 460},   8.0f, 104.0f, 792.0f, 496.0f,   {447, 371, 298, 94}},
        // Reversed corners: an empty area.
        {800,  600,  1000, 500, {300, 300, 100, 100},   8.0f, 104.0f, 792.0f, 496.0f,   {243, 339, 0, 0}},
        // Numbers far off the picture stay ints, a few screens away.
        {800,  600,  1000, 500, {-BIG, -BIG, BIG, BIG}, 8.0f, 104.0f, 792.0f, 496.0f,   {-3200, -3200, 3200, 3200}},
        // A picture without area.
        {800,  600,  0,    500, {1, 1, 2, 2},           0.0f, 0.0f, 0.0f, 0.0f,         {0, 0, 0, 0}},
    };
    // clang-format on
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                     " picture " + std::to_string(c.pictureWidth) + "x" +
                     std::to_string(c.pictureHeight));
        const SplashAdLayout layout(c.screenWidth, c.screenHeight, c.pictureWidth, c.pictureHeight);
        // Tolerance, because the corners come out of float arithmetic, for example 19.2 = (1920 -
        // 1881.6) / 2.
        EXPECT_NEAR(layout.getX1(), c.x1, 1e-3);
        EXPECT_NEAR(layout.getY1(), c.y1, 1e-3);
        EXPECT_NEAR(layout.getX2(), c.x2, 1e-3);
        EXPECT_NEAR(layout.getY2(), c.y2, 1e-3);
        DOZE::SplashAdsButtonDefinition button;
        button.x1 = c.corners[0];
        button.y1 = c.corners[1];
        button.x2 = c.corners[2];
        button.y2 = c.corners[3];
        // Reversed corners give a width and height of 0, not negative ones; the position still
        // comes from the first corner: 8 + 300 * 0.784 = 243.2, rounded to 243.
        const SplashAdLayout::Rect area = layout.placeButton(button);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
    }
}

// Reads the whole file as bytes. A file that cannot be opened yields an empty string, and the
// server then replies with an empty body.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the first argument from being read as a function parameter
    // declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Real time, not frames, bounds SetUp's wait for the list and pictures to arrive.
constexpr std::chrono::seconds DOWNLOAD_TIME{20};
// More frames than the guard time takes.
constexpr int PAST_GUARD_FRAMES = 30;

// Starts the program offscreen on 800 x 600, with the loopback server serving the generated list
// and both pictures. SetUp returns only once the advertisement window is visible.
class SplashAdWindowTest : public frontendtest::ProgramTest {
protected:
    void prepareOptions() override
    {
        // Answers to the list file and to each picture under "ads/", all with status 200 and the
        // generated bytes.
        server.setReply(DOZE::SplashAds::LIST_FILE,
                        {200, readFile(GENERATED + "splash_release.xml")});
        for (const char* picture : {"greygoo_wide.png", "greygoo_tall.jpg"})
            server.setReply(std::string("ads/") + picture,
                            {200, readFile(GENERATED + "ads/" + picture)});
        // The second run, with the server's address.
        Options::instance()->setAdServerAddress(server.baseUrl());
        // The address is written and the options restarted, so that the program reads it as a
        // stored setting; SetUp asserts that this makes the run count 2.
        Options::instance()->writeXML();
        settingstest::restartOptions(frontendtest::testScreen());
        Options* options = Options::instance();
        // Set after the restart, so the reloaded options cannot replace the window size that the
        // button positions are computed for.
        options->setWindowed(true);
        options->setWidth(800);
        options->setHeight(600);
    }

    void SetUp() override
    {
        // Installed before the program starts, so any launch is recorded instead of opening a
        // browser. The lambda captures this, which is why TearDown removes it.
        SplashAdWindow::setLauncher([this](const std::string& url) { launched.push_back(url); });
        ProgramTest::SetUp();
        ASSERT_EQ(Options::instance()->getNumRuns(), 2);
        DOZE::Manager* manager = DOZE::Manager::instance();
        window = dynamic_cast<SplashAdWindow*>(manager->getChild(SplashAdWindow::NAME));
        menu = manager->getChild("mainmenu");
        ASSERT_NE(window, nullptr);
        ASSERT_NE(menu, nullptr);
        // Frames with real time passing: the downloads take time, not frames.
        const auto start = std::chrono::steady_clock::now();
        // Each frame lets the downloads progress; the short sleep gives the server thread real
        // time between frames.
        while (!DOZE::SplashAds::instance()->foundSplashToShow() &&
               std::chrono::steady_clock::now() - start < DOWNLOAD_TIME) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(DOZE::SplashAds::instance()->foundSplashToShow());
        // Showing the main menu is what hands over to the advertisement; settling both lets the
        // menu's fade-out and the window's fade-in finish before any test looks.
        menu->setVisible(true);
        menu->setAlwaysActive(true);
        frames(1);
        settle(*menu);
        settle(*window);
        ASSERT_TRUE(window->isVisible());
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        // Cleared after shutdown so that no later launch writes into this fixture's destroyed
        // vector.
        SplashAdWindow::setLauncher({});
    }

    static void pressEscape()
    {
        // A key-down built by hand and passed through the manager's callback, the same path a real
        // Escape takes.
        DOZE::DEvent e;
        e.type = DOZE::DEvent::TYPE_KEY_DOWN;
        e.key = DOZE::Input::KEY_ESCAPE;
        DOZE::managerCallbackFunc(e);
    }

    // Declared first among the members, so it outlives the window and menu pointers' use during
    // TearDown.
    LoopbackHttpServer server;
    std::vector<std::string> launched;
    SplashAdWindow* window = nullptr;
    DOZE::Window* menu = nullptr;
};

TEST_F(SplashAdWindowTest, TheMenuHandsOverToTheLaidOutAdvert)
{
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(window->isAlwaysActive());
    EXPECT_EQ(DOZE::SplashAds::instance()->getState(), DOZE::SplashAds::STATE_SHOWING);
    const std::vector<std::unique_ptr<DOZE::Button>>& buttons = window->getButtons();
    // Button 0 is the page button and button 1 the close button, as the later tests click them.
    ASSERT_EQ(buttons.size(), 2u);
    // 1000 x 500 on 800 x 600 at scale 0.784 from (8, 104).
    EXPECT_EQ(buttons[0]->getLeft(), 447);
    EXPECT_EQ(buttons[0]->getTop(), 371);
    EXPECT_EQ(buttons[0]->getPixWidth(), 298);
    EXPECT_EQ(buttons[0]->getPixHeight(), 94);
    EXPECT_EQ(buttons[1]->getLeft(), 714);
    EXPECT_EQ(buttons[1]->getTop(), 128);
    EXPECT_EQ(buttons[1]->getPixWidth(), 55);
    // While shown, the window takes every point of the screen, also beside the picture.
    EXPECT_TRUE(window->contains(2, 2));
    EXPECT_TRUE(window->contains(799, 599));
}

TEST_F(SplashAdWindowTest, EscapeWaitsForTheGuardTimeThenReturnsToTheMenu)
{
    // Both inputs come before PAST_GUARD_FRAMES have passed, so neither may start a transition.
    pressEscape();
    frames(1);
    EXPECT_EQ(window->getTransition(), nullptr) << "Escape within the guard time does nothing";
    clickCentre(*window->getButtons()[1]);
    EXPECT_EQ(window->getTransition(), nullptr) << "a click within the guard time does nothing";

    frames(PAST_GUARD_FRAMES);
    pressEscape();
    frames(1);
    settle(*window);
    settle(*menu);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isAlwaysActive());
    // Closing also drops the image and leaves the state at nothing to show, without ending the
    // program.
    EXPECT_EQ(DOZE::SplashAds::instance()->getState(), DOZE::SplashAds::STATE_NOTHING_TO_SHOW);
    EXPECT_EQ(DOZE::SplashAds::instance()->getSplashImage(), nullptr);
    EXPECT_FALSE(DOZE::Manager::instance()->isExiting());
    // Further frames must not bring the window back, since only one advertisement is shown per
    // run.
    frames(5);
    EXPECT_FALSE(window->isVisible()) << "one advertisement a run";
}

TEST_F(SplashAdWindowTest, TheCloseButtonReturnsToTheMenu)
{
    frames(PAST_GUARD_FRAMES);
    clickCentre(*window->getButtons()[1]);
    settle(*window);
    settle(*menu);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(menu->isVisible());
    // Closing stores no page to open at exit.
    EXPECT_FALSE(SplashAdWindow::hasLaunchURLOnExit());
}

TEST_F(SplashAdWindowTest, ThePageButtonEndsTheProgramAndThePageOpensAfterShutdown)
{
    frames(PAST_GUARD_FRAMES);
    clickCentre(*window->getButtons()[0]);
    // A click past the guard time starts a colour fade-out; exiting is requested only once the
    // fade has settled.
    ASSERT_NE(window->getTransition(), nullptr);
    EXPECT_EQ(window->getTransition()->getType(), DOZE::Transition::COLOUR_FADE_OUT);
    EXPECT_FALSE(DOZE::Manager::instance()->isExiting()) << "not before the fade";
    settle(*window);
    EXPECT_TRUE(DOZE::Manager::instance()->isExiting());
    // The launcher is still untouched at this point, because the page is opened only after the
    // shutdown.
    EXPECT_TRUE(launched.empty()) << "the page waits for the shutdown";

    // The path is read before vazizFinish, which is where the page gets launched.
    const std::string debugFile = DebugFile::instance()->getPath();
    vazizFinish();
    EXPECT_EQ(launched, std::vector<std::string>{PAGE});
    // The launched page is logged as one "URL: " line ending in a newline.
    EXPECT_NE(readFile(debugFile).find(std::string("URL: ") + PAGE + "\n"), std::string::npos);
    EXPECT_FALSE(SplashAdWindow::hasLaunchURLOnExit());
}

TEST_F(SplashAdWindowTest, OnlyPlainHttpAndHttpsPagesAreOpened)
{
    frames(PAST_GUARD_FRAMES);
    const std::string before = readFile(DebugFile::instance()->getPath());
    // Refused: three schemes other than http and https, an address with a newline, one with a
    // blank, and one of about 300000 bytes.
    const std::string pages[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://greygoo.example/",
        "https://greygoo.example/\nURL: https://forged.example/",
        "https://greygoo.example/a b",
        "https://greygoo.example/" + std::string(300000, 'a'),
    };
    for (const std::string& page : pages) {
        SCOPED_TRACE(page.substr(0, 60));
        // Each page is tried both through the button's action and through the exit launch; neither
        // path may start a fade, store the page or call the launcher.
        window->urlButtonAction(page);
        EXPECT_EQ(window->getTransition(), nullptr);
        EXPECT_FALSE(SplashAdWindow::hasLaunchURLOnExit());
        SplashAdWindow::setLaunchURLOnExit(page);
        SplashAdWindow::launchURLIfNeeded();
    }
    EXPECT_TRUE(launched.empty());
    const std::string log = readFile(DebugFile::instance()->getPath());
    EXPECT_NE(log.find("Advertisement page refused (not a plain http or https address): "
                       "javascript:alert(1)"),
              std::string::npos);
    // Each refusal is one short line: no line forged, no address written whole.
    EXPECT_EQ(log.find("\nURL: https://forged.example/"), std::string::npos);
    // The newline is logged as the two characters backslash and n, so the page cannot add a line
    // of its own to the log.
    EXPECT_NE(log.find("https://greygoo.example/\\nURL: https://forged.example/"),
              std::string::npos);
    // The refused pages total over 300000 bytes, yet the log grows by less than 4000, so long
    // addresses are logged shortened.
    EXPECT_LT(log.size() - before.size(), 4000u);
}

} // namespace

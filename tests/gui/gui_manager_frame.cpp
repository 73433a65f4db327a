// The GUI manager on an offscreen window: command line, class-wide values, the transition
// queue, event routing, the developer overlay, the frame's batch, the loading bar and
// teardown.
#include "dozebramblesteamworks.h"
#include "dozeconsoleservice.h"
#include "dozedevent.h"
#include "dozedisplaysettings.h"
#include "dozeeatentotals.h"
#include "dozeframehook.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozeloadprogress.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetextbox.h"
#include "dozetooltip.h"
#include "dozetransition.h"
#include "dozewindow.h"

#include "KDrawQueue.h"
#include "KGraphic.h"
#include "KInput.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "KWindowSDL.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using DOZE::Manager;

// Options, console and hook of the tests: a small screen, a console that only records, and
// eaten totals from a table.
struct Probe {
    // Screen size read by ProbeDisplay on each call, so a fixture may change it before start();
    // GuiManagerLoadBar sets 1024 by 768 this way.
    int width = 320;
    int height = 240;
    // Read on every console query, so a test can flip it between two events to move key routing
    // from the window tree to the console.
    bool consoleOpen = false;
    // Event types in arrival order, so a test checks both which events arrived and how many.
    std::vector<int> consoleEvents;
    std::vector<int> hookEvents;
    // Name-to-count table read by ProbeEaten; a name missing from it counts as 0.
    std::map<std::string, int> eaten;
};

// Holds a reference to the probe, so the probe must outlive it; in the fixture the probe is
// declared before services and is therefore destroyed after them.
class ProbeDisplay : public DOZE::DisplaySettings::Null {
public:
    explicit ProbeDisplay(const Probe& probe) : probe(probe) {}
    int getWidth() const override { return probe.width; }
    int getHeight() const override { return probe.height; }

private:
    const Probe& probe;
};

// Records console messages instead of acting on them; whether the prompt counts as open is read
// from probe.consoleOpen at the moment of each call.
class ProbeConsole : public DOZE::ConsoleService::Null {
public:
    explicit ProbeConsole(Probe& probe) : probe(probe) {}
    bool getConsolePromptOpen() const override { return probe.consoleOpen; }
    void consoleMessageCallback(DOZE::DEvent& e) override { probe.consoleEvents.push_back(e.type); }

private:
    Probe& probe;
};

// Records every event type the manager hands to the frame hook.
class ProbeHook : public DOZE::FrameHook::Null {
public:
    explicit ProbeHook(Probe& probe) : probe(probe) {}
    void gameEventHook(DOZE::DEvent& e) override { probe.hookEvents.push_back(e.type); }

private:
    Probe& probe;
};

class ProbeEaten : public DOZE::EatenTotals {
public:
    explicit ProbeEaten(const Probe& probe) : probe(probe) {}
    // find keeps the lookup from inserting into the const table, and a missing name gives 0.
    int getNumEatenSpecificType(const std::string& name) const override
    {
        const auto found = probe.eaten.find(name);
        return found == probe.eaten.end() ? 0 : found->second;
    }

private:
    const Probe& probe;
};

// The test's services, installed while it lives.
struct TestServices {
    explicit TestServices(Probe& probe) : display(probe), console(probe), hook(probe), eaten(probe)
    {
    }
    // The probe objects are declared before the slots, so each is built before it is installed and
    // destroyed only after every slot has put back what it replaced.
    ProbeDisplay display;
    ProbeConsole console;
    ProbeHook hook;
    ProbeEaten eaten;
    DOZE::ScopedService<DOZE::DisplaySettings> displaySlot{display};
    DOZE::ScopedService<DOZE::ConsoleService> consoleSlot{console};
    DOZE::ScopedService<DOZE::FrameHook> hookSlot{hook};
    DOZE::ScopedService<DOZE::EatenTotals> eatenSlot{eaten};
    // Installs the manager's own load bar as the LoadProgress service for as long as the set
    // lives.
    DOZE::ScopedService<DOZE::LoadProgress> loadBarSlot{Manager::loadBar()};
};

// These are class-wide values that outlive any manager instance, so tests that change them set
// them back here to keep later tests independent.
void resetClassWideValues()
{
    Manager::forceOpenGL = Manager::forceDirect3D = Manager::forceMetal = false;
    Manager::useMipmaps = true;
    Manager::finishedLoading = false;
    Manager::loadedChunks = 0;
}

class GuiManager : public ::testing::Test {
protected:
    // Subclasses override SetUp to change the probe first and then call start() themselves.
    void SetUp() override { start(); }

    // The instance is deleted while the test's services are still installed; only then are the
    // services uninstalled and the class-wide values reset.
    void TearDown() override
    {
        Manager::deleteInstance();
        services.reset();
        resetClassWideValues();
    }

    // Brings up SDL video, installs a fresh service set, opens the window and keeps the instance;
    // a test may call it again after deleteInstance so TearDown still finds an instance to delete.
    void start()
    {
        // ASSERT inside a void function returns from start() only; gtest still marks the test
        // failed.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        services.reset(); // the old set puts back its slots before the new one installs
        services = std::make_unique<TestServices>(probe);
        Manager::createKWindow();
        manager = Manager::instance();
    }

    Probe probe;
    std::unique_ptr<TestServices> services;
    Manager* manager = nullptr;
};

// Counts its own destruction in a caller-owned integer, so a test can tell how many transitions of
// a chain were deleted, and when.
class CountedTransition : public DOZE::Transition {
public:
    explicit CountedTransition(int& deletions) : deletions(deletions) {}
    ~CountedTransition() override { ++deletions; }

private:
    int& deletions;
};

// A window that counts the mouse and key messages it receives.
class Recorder : public DOZE::Window {
public:
    void messageMousePressed(int x, int y, int b) override
    {
        log.push_back("press");
        Window::messageMousePressed(x, y, b);
    }
    void messageMouseReleased(int x, int y, int b) override
    {
        log.push_back("release");
        Window::messageMouseReleased(x, y, b);
    }
    void messageCallback(DOZE::DEvent& e) override { log.push_back("event"); }
    std::vector<std::string> log;
};

// A window that draws two pictures apart, ends the batched draws as a label does before its
// text, draws the first picture again apart from both, and notes the runs then held back.
class TwoPictures : public DOZE::Window {
public:
    // Builds two solid SIDE by SIDE pictures of different colours; made ends true only if both
    // builds succeeded.
    TwoPictures()
    {
        for (const unsigned int colour : {0xFFFF0000u, 0xFF0000FFu}) {
            const std::vector<unsigned int> pixels(SIDE * SIDE, colour);
            pictures.emplace_back(KPTK::createKGraphic());
            // The build call comes before && made, so the second picture is still built after a
            // failed first one.
            made = pictures.back()->makePictureFromArray(pixels.data(), SIDE, SIDE) && made;
        }
    }
    // Blits picture 0 at x 0 and picture 1 at x 40, ends the batch, blits picture 0 again at x 80,
    // and then reads how many runs the draw queue holds.
    void draw() override
    {
        for (const auto& [picture, x] : {std::pair{0, 0.0f}, std::pair{1, 40.0f}})
            pictures[picture]->blitAlphaRectFxF(0, 0, SIDE, SIDE, x, 0, 0, 1, 1);
        Manager::endBatchDraws();
        pictures[0]->blitAlphaRectFxF(0, 0, SIDE, SIDE, 80, 0, 0, 1, 1);
        // Read before Window::draw so that only the three blits above are counted, not anything
        // the base draw adds.
        heldRuns = KDrawQueue::getRunCount();
        Window::draw();
    }
    static constexpr int SIDE = 16;
    bool made = true;
    // Stays -1 until draw has run once.
    int heldRuns = -1;

private:
    std::vector<std::unique_ptr<KGraphic>> pictures;
};

// applyCommandLine returns the renderer number and sets the class-wide flags. In the rows, -metal
// beats -opengl in either order, -direct3d beats -opengl, and only -opengl alone gives renderer 0;
// x-nomipmapsy shows that a switch is matched inside other text.
TEST(GuiManagerCommandLine, SwitchesByTable)
{
    struct Row {
        const char* commandLine;
        bool openGL, direct3D, metal, mipmaps;
        int renderer;
    };
    const Row rows[] = {
        // command line               GL     D3D    Metal  mipmaps renderer
        {"", false, false, false, true, 2},
        {"-opengl ", true, false, false, true, 0},
        {"-opengl -metal ", false, false, true, true, 2},
        {"-metal -opengl ", false, false, true, true, 2},
        {"-direct3d ", false, true, false, true, 2},
        {"-opengl -direct3d ", false, true, false, true, 2},
        {"x-nomipmapsy ", false, false, false, false, 2},
        {"-verbose -nomipmaps ", false, false, false, false, 2},
    };
    // Each row starts from the defaults because the flags persist between calls.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.commandLine);
        resetClassWideValues();
        EXPECT_EQ(Manager::applyCommandLine(row.commandLine), row.renderer);
        EXPECT_EQ(Manager::forceOpenGL, row.openGL);
        EXPECT_EQ(Manager::forceDirect3D, row.direct3D);
        EXPECT_EQ(Manager::forceMetal, row.metal);
        EXPECT_EQ(Manager::useMipmaps, row.mipmaps);
    }
    // Leaves the defaults for later tests, since this test has no fixture TearDown.
    resetClassWideValues();
}

TEST(GuiManagerClassWide, PhysicalSizeAndSafeMargins)
{
    // With 1080 passed before 1920 at 100 per inch, the width reads 1920 and the height 1080; the
    // width in inches is 1920 / 100 = 19.2 and the diameter is the pixel diagonal, about 2202.9,
    // over 100.
    Manager::setPhysicalDimensions(1080, 1920, 100);
    EXPECT_EQ(Manager::physicalWidthPixels, 1920);
    EXPECT_EQ(Manager::physicalHeightPixels, 1080);
    EXPECT_DOUBLE_EQ(Manager::getPhysicalWidthInches(), 19.2);
    EXPECT_DOUBLE_EQ(Manager::getPhysicalDiameterInches(),
                     std::sqrt(1920.0 * 1920.0 + 1080.0 * 1080.0) / 100.0);

    // With no insets and a multiplier of 1 the in-game safe left is 10; an inset of 5 at
    // multiplier 2 gives 10 render pixels and a safe left of 20.
    Manager::setSafeAreaInsets(0, 0, 0, 0);
    Manager::setActualToRenderMult(1.0);
    EXPECT_EQ(Manager::getInGameSafeLeft(), 10);
    Manager::setSafeAreaInsets(5, 0, 0, 0);
    Manager::setActualToRenderMult(2.0);
    EXPECT_EQ(Manager::getSafeAreaInsetLeftRender(), 10);
    EXPECT_EQ(Manager::getInGameSafeLeft(), 20);
    // Puts back zero insets and multiplier 1, because these values outlive the test.
    Manager::setSafeAreaInsets(0, 0, 0, 0);
    Manager::setActualToRenderMult(1.0);
}

TEST_F(GuiManager, OpensTheWindowAndRootAtTheScreenSize)
{
    // The window and root take the probe's 320 by 240; pixToVirtX(160) gives 0.5, half the width,
    // and contains treats the right edge as outside: x 320 fails while y 239 passes.
    EXPECT_EQ(manager->getWidth(), 320);
    EXPECT_EQ(manager->getHeight(), 240);
    EXPECT_EQ(manager->getDepth(), -1);
    EXPECT_EQ(manager->getRoot()->getPixWidth(), 320);
    EXPECT_EQ(manager->getWindow()->getTimedMainLoopFrameTime(), 16);
    EXPECT_EQ(manager->getWindow()->getTimedMainLoopMaxUpdatesSinceDraw(), 1);
    EXPECT_TRUE(Manager::fillUnknownBackground);
    EXPECT_DOUBLE_EQ(manager->pixToVirtX(160), 0.5);
    EXPECT_TRUE(manager->contains(0, 239));
    EXPECT_FALSE(manager->contains(320, 0));
}

TEST_F(GuiManager, ChainedTransitionIsAppliedAtTheNextUpdate)
{
    // A HIDE on leaving names SHOW and entering as what follows it; the test waits until the
    // finished HIDE has queued its chain and then checks that the queue is applied on the
    // following update, not within the update that queued it.
    DOZE::Window leaving, entering;
    manager->addWindow(&leaving);
    manager->addWindow(&entering);
    entering.setVisible(false);
    auto* out = DOZE::Transition::create(DOZE::Transition::HIDE, 0.05);
    auto* in = new DOZE::Transition();
    in->setType(DOZE::Transition::SHOW);
    out->setNextTransition(in);
    out->setNextWindow(&entering);
    leaving.setTransition(out);

    bool queuedSeen = false;
    // At most 50 updates 20 ms apart, about one second, for the 0.05-second transition to finish;
    // the loop stops once one chain is queued.
    for (int update = 0; update < 50 && !queuedSeen; ++update) {
        SDL_Delay(20);
        manager->update();
        queuedSeen = manager->getNumQueuedTransitions() == 1;
    }
    ASSERT_TRUE(queuedSeen) << "the out-transition never finished";
    EXPECT_EQ(entering.getTransition(), nullptr) << "queued during the tree update";
    // This update empties the queue, hands the SHOW to entering, and entering is then visible.
    manager->update();
    EXPECT_EQ(manager->getNumQueuedTransitions(), 0);
    EXPECT_EQ(entering.getTransition(), in);
    EXPECT_TRUE(entering.isVisible());
}

TEST_F(GuiManager, ReplacedTransitionStillPassesItsChainOn)
{
    // Replacing a running transition queues its chain at once, before any update; the next update
    // then passes next to second.
    DOZE::Window first, second;
    manager->addWindow(&first);
    manager->addWindow(&second);
    auto* running = new DOZE::Transition();
    auto* next = new DOZE::Transition();
    running->setNextTransition(next);
    running->setNextWindow(&second);
    first.setTransition(running);
    first.setTransition(new DOZE::Transition());
    EXPECT_EQ(manager->getNumQueuedTransitions(), 1);
    manager->update();
    EXPECT_EQ(second.getTransition(), next);
}

TEST_F(GuiManager, TeardownDeletesChainsWithoutQueueingThem)
{
    // Regression: a transition destroyed while the manager tears down must not queue its
    // chain again (that chain would be lost or walked after the queue was emptied).
    int deletions = 0;
    // Held in unique_ptrs so the windows can be destroyed at a chosen point, after deleteInstance.
    auto window = std::make_unique<DOZE::Window>();
    auto target = std::make_unique<DOZE::Window>();
    manager->addWindow(window.get());
    manager->addWindow(target.get());
    auto* held = new CountedTransition(deletions);
    held->setNextTransition(new CountedTransition(deletions));
    held->setNextWindow(target.get());
    window->setTransition(held);
    auto* queued = new CountedTransition(deletions);
    queued->setNextTransition(new CountedTransition(deletions));
    queued->setNextWindow(target.get());
    manager->addTransition(queued, target.get());

    // Deleting the manager deletes the queued transition and its chain; the transition held by
    // window and its chain last until the window itself is destroyed.
    Manager::deleteInstance();
    EXPECT_EQ(deletions, 2) << "the queued pair and its chain";
    window.reset();
    target.reset();
    EXPECT_EQ(deletions, 4) << "the held transition and its chain";
    start(); // for TearDown
}

TEST_F(GuiManager, PressAndReleaseInOneFrameArriveInTwoUpdates)
{
    Recorder target;
    target.setPixSize(320, 240); // under the pointer wherever it is
    manager->addWindow(&target);
    manager->update();
    DOZE::DEvent down;
    down.type = DOZE::DEvent::TYPE_MOUSE_DOWN;
    down.button = 1;
    DOZE::DEvent up = down;
    up.type = DOZE::DEvent::TYPE_MOUSE_UP;
    // Both events reach the manager before the next update; that update delivers only the press,
    // and the release waits for the update after it.
    DOZE::managerCallbackFunc(down);
    DOZE::managerCallbackFunc(up);
    manager->update();
    EXPECT_EQ(target.log, (std::vector<std::string>{"press"}));
    manager->update();
    EXPECT_EQ(target.log, (std::vector<std::string>{"press", "release"}));
    // The Recorder lives on the stack and dies before TearDown runs, so it is taken out of the
    // tree first.
    manager->removeWindow(&target);
}

TEST_F(GuiManager, EventsGoToTheConsoleOrTheTreeAndAlwaysToTheHook)
{
    // With the console closed a key goes to the active window, and with it open the key goes to
    // the console instead; the hook sees both. After exit the callback drops events before even
    // the hook sees them.
    Recorder target;
    manager->addWindow(&target);
    // Active so that key events are routed to it.
    target.setActive(true);
    manager->update();
    DOZE::DEvent key;
    key.type = DOZE::DEvent::TYPE_KEY_DOWN;
    key.key = 30;

    DOZE::managerCallbackFunc(key);
    probe.consoleOpen = true;
    DOZE::managerCallbackFunc(key);
    EXPECT_EQ(target.log, (std::vector<std::string>{"event"}));
    EXPECT_EQ(probe.consoleEvents, (std::vector<int>{5}));
    EXPECT_EQ(probe.hookEvents, (std::vector<int>{5, 5}));

    manager->exit();
    DOZE::managerCallbackFunc(key);
    EXPECT_EQ(probe.hookEvents.size(), 2u) << "events after exit are dropped";
    manager->removeWindow(&target);
}

TEST_F(GuiManager, TabWithOneTogglesTheFrameRateLabels)
{
    // A 1 pressed while Tab is held toggles both frame-rate labels; they start with empty text and
    // an update writes texts that begin with Update: and Draw:, where rfind at position 0 tests
    // the start.
    DOZE::DEvent one;
    one.type = DOZE::DEvent::TYPE_KEY_DOWN;
    one.key = DOZE::Input::KEY_1;
    DOZE::managerCallbackFunc(one);
    EXPECT_FALSE(manager->getUpdateFrameRateLabel()->isVisible()) << "1 alone does nothing";

    // Marks Tab as held by calling KInput directly.
    KInput::messageKeyPressed(SDL_SCANCODE_TAB);
    DOZE::managerCallbackFunc(one);
    EXPECT_TRUE(manager->getUpdateFrameRateLabel()->isVisible());
    EXPECT_TRUE(manager->getDrawFrameRateLabel()->isVisible());
    EXPECT_EQ(manager->getUpdateFrameRateLabel()->getText(), "");
    manager->update();
    EXPECT_EQ(manager->getUpdateFrameRateLabel()->getText().rfind("Update: ", 0), 0u);
    EXPECT_EQ(manager->getDrawFrameRateLabel()->getText().rfind("Draw: ", 0), 0u);
    DOZE::managerCallbackFunc(one);
    KInput::messageKeyReleased(SDL_SCANCODE_TAB);
    EXPECT_FALSE(manager->getUpdateFrameRateLabel()->isVisible());
    EXPECT_FALSE(manager->getDrawFrameRateLabel()->isVisible());
}

TEST_F(GuiManager, DebugInfoBoxShowsOnlyWithText)
{
    // The box's visibility is set at update from its text: hidden while empty, shown once text is
    // set.
    manager->update();
    EXPECT_FALSE(manager->getDebugInfoBox()->isVisible());
    manager->getDebugInfoBox()->setText("note");
    manager->update();
    EXPECT_TRUE(manager->getDebugInfoBox()->isVisible());
}

TEST_F(GuiManager, TooltipStaysOnTheScreen)
{
    // setShow puts the tooltip 35 pixels below the pointer, at least 5 from the left edge, ending
    // 5 from the right edge, and near the bottom above the pointer by its height plus 6; x 318,
    // for example, gives 320 - width - 5.
    DOZE::Tooltip* tooltip = manager->getTooltip();
    tooltip->setShow(100, 100, "hint");
    const int width = tooltip->getWidth();
    const int height = tooltip->getHeight();
    ASSERT_GT(width, 6);
    struct Row {
        int x, y;
        int expectedX, expectedY;
    };
    const Row rows[] = {
        {100, 100, 100, 135},              // below the pointer
        {2, 100, 5, 135},                  // kept off the left edge
        {318, 100, 320 - width - 5, 135},  // ends 5 pixels from the right
        {100, 239, 100, 239 - height - 6}, // above the pointer at the bottom
    };
    for (const Row& row : rows) {
        tooltip->setShow(row.x, row.y, "hint");
        EXPECT_EQ(tooltip->getX(), row.expectedX) << row.x << "," << row.y;
        EXPECT_EQ(tooltip->getY(), row.expectedY) << row.x << "," << row.y;
    }
    EXPECT_TRUE(tooltip->isShowing());
    manager->update();
    EXPECT_FALSE(tooltip->isShowing()) << "a frame nobody asks for shows none";
}

TEST_F(GuiManager, TheFrameIsOneBatchThroughTheWidgetsEnds)
{
    // Inside the manager's draw, endBatchDraws keeps the batch open, so two runs are held
    // mid-frame and the frame's end sends and closes the batch. Outside a frame, after
    // beginBatchDraws, endBatchDraws sends the batch at once and nothing is held.
    TwoPictures window;
    ASSERT_TRUE(window.made);
    manager->addWindow(&window);
    manager->update();
    manager->draw();
    EXPECT_EQ(window.heldRuns, 2) << "the third picture joins the first one's run";
    EXPECT_FALSE(KDrawQueue::isOpen()) << "the frame's end sends its batch";
    EXPECT_EQ(KDrawQueue::getRunCount(), 0);
    // Outside the manager's frame the end sends the batch and closes it.
    Manager::beginBatchDraws();
    window.draw();
    EXPECT_EQ(window.heldRuns, 0);
    EXPECT_FALSE(KDrawQueue::isOpen());
    manager->removeWindow(&window);
}

TEST_F(GuiManager, StorefrontCountsEatenCats)
{
    // Cats are counted from the eaten table: mau 2 plus sphinx 1 gives 3, goo_enemy_base gives 4
    // goos, and dog counts as neither.
    const DOZE::BrambleSteamworks* store = manager->getBrambleSteamworks();
    EXPECT_EQ(store->getCatsEaten(), 0);
    probe.eaten = {{"mau", 2}, {"sphinx", 1}, {"goo_enemy_base", 4}, {"dog", 9}};
    EXPECT_EQ(store->getCatsEaten(), 3);
    EXPECT_EQ(store->getGoosEaten(), 4);
    EXPECT_FALSE(store->isSteamDeck());
}

// Reads one pixel of the rendered frame as 0xRRGGBB.
unsigned readPixel(int x, int y)
{
    // The cast takes the class window to be a KWindowSDL.
    KWindowSDL* window = static_cast<KWindowSDL*>(Manager::classWindow);
    SDL_Rect rect{x, y, 1, 1};
    Uint32 pixel = 0;
    // One pixel read as RGB888 into a 32-bit word, so the pitch is 4 bytes; the mask drops the top
    // byte.
    SDL_RenderReadPixels(window->getSDLRenderer(), &rect, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    return pixel & 0xFFFFFFu;
}

// Sets a 1024 by 768 screen on the probe before start(), so ProbeDisplay reports it when the
// window opens.
class GuiManagerLoadBar : public GuiManager {
protected:
    void SetUp() override
    {
        probe.width = 1024;
        probe.height = 768;
        start();
    }
};

TEST_F(GuiManagerLoadBar, BarFrameAndFillAtTheBottom)
{
    ASSERT_TRUE(Manager::finishedLoading == false);
    Manager::loadedChunks = 30; // more than 17 steps keep the bar full
    // loadBarDrawnMs 0 makes the call draw now, and the call counts one step, 30 to 31. The
    // sampled pixels show a frame from x 137 to 886 and y 728 to 747, black just outside it, the
    // fill from x 138 to 885 and y 729 to 746, and a black centre.
    Manager::loadBarDrawnMs = 0;
    Manager::drawLoadBar();
    EXPECT_EQ(Manager::loadedChunks, 31);
    const struct {
        int x, y;
        unsigned colour;
    } pixels[] = {
        {137, 728, 0x878787}, {886, 747, 0x878787}, {136, 728, 0x000000},
        {887, 728, 0x000000}, {137, 727, 0x000000}, {137, 748, 0x000000},
        {138, 729, 0xe4e4e4}, {885, 746, 0xe4e4e4}, {512, 400, 0x000000},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(readPixel(p.x, p.y), p.colour) << p.x << "," << p.y;

    // A step within a frame of the last drawing is counted, not drawn: the bar stays full.
    Manager::loadedChunks = 0;
    Manager::loadBarDrawnMs = KMiscTools::getMilliseconds() + 60000;
    Manager::drawLoadBar();
    EXPECT_EQ(Manager::loadedChunks, 1);
    EXPECT_EQ(readPixel(138 + 44, 738), 0xe4e4e4u);

    Manager::loadedChunks = 0;
    Manager::loadBarDrawnMs = 0;
    Manager::drawLoadBar(); // one step of 17: 44 of 748 pixels filled
    // The fill is 748 pixels wide and 748 / 17 = 44, so x 138 to 181 is filled and x 182 shows the
    // frame colour behind it.
    EXPECT_EQ(readPixel(138 + 43, 738), 0xe4e4e4u);
    EXPECT_EQ(readPixel(138 + 44, 738), 0x878787u);
}

TEST_F(GuiManagerLoadBar, NothingAfterLoadingEnds)
{
    // After initRun, a call to drawLoadBar leaves the step count as it was.
    manager->initRun();
    const int steps = Manager::loadedChunks;
    Manager::drawLoadBar();
    EXPECT_EQ(Manager::loadedChunks, steps);
}

} // namespace

namespace {

// Overrides only the width; the height comes from the neutral default, which the test below reads
// as 600.
struct WideDisplay : DOZE::DisplaySettings::Null {
    explicit WideDisplay(int width) : width(width) {}
    int getWidth() const override { return width; }
    int width;
};

// The slot hands out the neutral default until something is installed, and a scoped
// install puts back what it replaced, also when installs nest.
TEST(ManagerServiceSlot, NeutralUntilInstalledAndScopedInstallsNest)
{
    using Slot = DOZE::Service<DOZE::DisplaySettings>;
    ASSERT_EQ(Slot::installed(), nullptr);
    // With nothing installed, service() hands out the neutral default, 800 wide.
    EXPECT_EQ(DOZE::service<DOZE::DisplaySettings>().getWidth(), 800);
    WideDisplay outer(1024), inner(1280);
    {
        DOZE::ScopedService<DOZE::DisplaySettings> outerSlot(outer);
        {
            DOZE::ScopedService<DOZE::DisplaySettings> innerSlot(inner);
            EXPECT_EQ(DOZE::service<DOZE::DisplaySettings>().getWidth(), 1280);
        }
        EXPECT_EQ(DOZE::service<DOZE::DisplaySettings>().getWidth(), 1024);
        EXPECT_EQ(DOZE::service<DOZE::DisplaySettings>().getHeight(), 600);
    }
    // Leaving both scopes leaves the slot empty again.
    EXPECT_EQ(Slot::installed(), nullptr);
    EXPECT_EQ(DOZE::service<DOZE::DisplaySettings>().getWidth(), 800);
}

} // namespace

/*
 * Shows the chosen advertisement and turns each of its button definitions into an invisible click
 * area whose index matches the definition's. A release is traced back to its definition by that
 * index and acts on it. Leaving is done by colour-fade transitions: a url leaves the page in
 * static state, and transitionFinished ends the program once it is set. launchURLIfNeeded later
 * opens that page through the replaceable launcher. The elapsed time holds back every exit until
 * the guard time has passed.
 */
#include "splashadwindow.h"

#include "KGraphic.h"
#include "KMiscTools.h"

#include "debugfile.h"
#include "dozebutton.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozesplashads.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "onlinetext.h"
#include "options.h"
#include "splashadlayout.h"

#include <algorithm>

namespace {

// Child of the GUI manager that dismissWindow brings back.
const char* const MAIN_MENU = "mainmenu";
// The highlight of a button under the pointer or held down: rectangles shrinking by
// HIGHLIGHT_STEP of the button's size, each this faint, so the middle glows most.
constexpr int HIGHLIGHT_LAYERS = 10;
// Layer i covers (1 - 0.03*i) of the button's size, so the last of ten layers covers 73%.
constexpr double HIGHLIGHT_STEP = 0.03;
// At full opacity, the middle lies under all ten layers and darkens or lightens by about 1 -
// 0.985^10, roughly 0.14.
constexpr double HIGHLIGHT_ALPHA = 0.015;

void openWithSystem(const std::string& url) { KMiscTools::launchURL(url.c_str(), true); }

} // namespace

// These are static, so the page outlives the window; shutdown reads it after the window is gone.
std::string SplashAdWindow::launchURLOnExit;
bool SplashAdWindow::hasLaunchURL = false;
SplashAdWindow::Launcher SplashAdWindow::launcher = openWithSystem;

SplashAdWindow::SplashAdWindow()
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    const Options* options = Options::instance();
    setPixSize(options->getWidth(), options->getHeight());
    setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    setFullScreenContains(true);
}

SplashAdWindow::~SplashAdWindow() = default;

void SplashAdWindow::init()
{
    // Buttons leave the child list before their owners free them, so a second init leaves no freed
    // child behind.
    for (const std::unique_ptr<DOZE::Button>& button : buttons)
        removeWindow(button.get());
    buttons.clear();

    DOZE::SplashAds* adverts = DOZE::SplashAds::instance();
    KGraphic* picture = adverts->getSplashImage();
    // Without a picture, the layout gets zero sizes and every click area is empty.
    imageWidth = picture != nullptr ? picture->getWidth() : 0.0f;
    imageHeight = picture != nullptr ? picture->getHeight() : 0.0f;
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const SplashAdLayout layout(manager->getWidth(), manager->getHeight(), imageWidth, imageHeight);
    x1 = layout.getX1();
    y1 = layout.getY1();
    x2 = layout.getX2();
    y2 = layout.getY2();
    // Restarting the clock makes the exit guard count from this layout.
    elapsed = 0.0;

    // Button i is made from definition i; buttonReleased depends on this order.
    for (int i = 0; i < adverts->getNumButtons(); ++i) {
        const SplashAdLayout::Rect area = layout.placeButton(*adverts->getButton(i));
        auto button = std::make_unique<DOZE::Button>();
        button->setUseVirtCoordPos(false, false);
        button->setUseVirtCoordDim(false, false);
        button->setAlign(ALIGN_LEFT, ALIGN_TOP);
        button->setPixAlPos(area.x, area.y);
        button->setPixSize(area.width, area.height);
        button->setListener(this);
        addWindow(button.get());
        buttons.push_back(std::move(button));
    }
}

void SplashAdWindow::buttonReleased(DOZE::Button* button)
{
    // Only this window's own buttons count; the button's position gives the definition's index.
    const auto found = std::find_if(
        buttons.begin(), buttons.end(),
        [button](const std::unique_ptr<DOZE::Button>& own) { return own.get() == button; });
    if (found == buttons.end())
        return;
    const DOZE::SplashAdsButtonDefinition* definition =
        DOZE::SplashAds::instance()->getButton(static_cast<int>(found - buttons.begin()));
    if (definition == nullptr)
        return;
    // Any action other than url or close is ignored here.
    if (definition->action == DOZE::SplashAdsButtonDefinition::ACTION_URL)
        urlButtonAction(definition->url);
    else if (definition->action == DOZE::SplashAdsButtonDefinition::ACTION_CLOSE)
        dismissWindow();
}

bool SplashAdWindow::canExitWindow() const
{
    return isVisible() && getTransition() == nullptr && elapsed > EXIT_GUARD_TIME;
}

void SplashAdWindow::urlButtonAction(const std::string& url)
{
    if (!canExitWindow())
        return;
    if (!OnlineText::isOpenableAddress(url)) {
        DebugFile::instance()->writeLine(
            "Advertisement page refused (not a plain http or https address): " +
            OnlineText::forLog(url));
        return;
    }
    // Only the page is stored now; transitionFinished(false) sees it and ends the program once the
    // fade is over.
    setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME));
    setAlwaysActive(false);
    setLaunchURLOnExit(url);
}

void SplashAdWindow::dismissWindow()
{
    if (!canExitWindow())
        return;
    // When there is a main menu, it is activated, raised, and faded in after this window fades
    // out. Without one, this window only fades out.
    DOZE::Transition* leave =
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME);
    DOZE::Manager* manager = DOZE::Manager::instance();
    if (DOZE::Window* menu = manager->getChild(MAIN_MENU)) {
        menu->setAlwaysActive(true);
        manager->moveChildToTopMes(MAIN_MENU);
        leave->setNextTransition(
            DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, FADE_TIME));
        leave->setNextWindow(menu);
    }
    setTransition(leave);
    setAlwaysActive(false);
}

void SplashAdWindow::finish() { DOZE::SplashAds::instance()->deleteImage(); }

void SplashAdWindow::transitionFinished(bool in)
{
    // The end of the fade-in restarts the guard clock, so the guard counts from when the window is
    // fully shown.
    if (in) {
        elapsed = 0.0;
        return;
    }
    // After any fade-out the picture is released; the program ends only when a page is waiting.
    finish();
    if (hasLaunchURL)
        DOZE::Manager::instance()->exit();
}

void SplashAdWindow::messageCallback(DOZE::DEvent& e)
{
    if (e.type == DOZE::DEvent::TYPE_KEY_DOWN && e.key == DOZE::Input::KEY_ESCAPE)
        dismissWindow();
    // Escape still reaches the base window after dismissWindow.
    DOZE::Window::messageCallback(e);
}

void SplashAdWindow::updateSelf()
{
    DOZE::Window::updateSelf();
    elapsed += DOZE::Timer::dt;
}

void SplashAdWindow::draw()
{
    DOZE::Manager::endBatchDraws();
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const double opacity = getOpacity();
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    // A full-screen black backdrop drawn at the window's opacity, so a fade dims the whole screen,
    // not just the picture.
    shapes->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(), 0.0, 0.0, 0.0,
                         opacity);

    if (KGraphic* picture = DOZE::SplashAds::instance()->getSplashImage()) {
        const float left = static_cast<float>(getLeft());
        const float top = static_cast<float>(getTop());
        // The whole source picture is mapped onto the laid-out rectangle, shifted by the window's
        // own position.
        picture->blitArbitraryQuad(0.0f, 0.0f, imageWidth, 0.0f, imageWidth, imageHeight, 0.0f,
                                   imageHeight, x1 + left, y1 + top, x2 + left, y1 + top, x2 + left,
                                   y2 + top, x1 + left, y2 + top);
    }

    for (const std::unique_ptr<DOZE::Button>& button : buttons) {
        const int state = button->getState();
        if (state != DOZE::Button::STATE_OVER && state != DOZE::Button::STATE_DOWN)
            continue;
        // White when the pointer is over the button, black while it is held down.
        const double shade = state == DOZE::Button::STATE_OVER ? 1.0 : 0.0;
        const double centreX = (button->getLeft() + button->getRight()) * 0.5;
        const double centreY = (button->getTop() + button->getBottom()) * 0.5;
        for (int i = 0; i < HIGHLIGHT_LAYERS; ++i) {
            const double share = (1.0 - HIGHLIGHT_STEP * i) * 0.5;
            const double halfWidth = (button->getRight() - button->getLeft()) * share;
            const double halfHeight = (button->getBottom() - button->getTop()) * share;
            shapes->drawFillRect(nullptr, centreX - halfWidth, centreY - halfHeight,
                                 centreX + halfWidth, centreY + halfHeight, shade, shade, shade,
                                 opacity * HIGHLIGHT_ALPHA);
        }
    }

    DOZE::Window::draw();
}

void SplashAdWindow::setLaunchURLOnExit(const std::string& url)
{
    // Any string is stored here; launchURL checks it again before opening.
    hasLaunchURL = true;
    launchURLOnExit = url;
}

void SplashAdWindow::launchURLIfNeeded()
{
    if (!hasLaunchURL)
        return;
    launchURL();
    // Forgetting the page makes a second call open nothing.
    hasLaunchURL = false;
    launchURLOnExit.clear();
}

void SplashAdWindow::launchURL()
{
    // Shutdown has closed the debug file by now: the lines are appended to it.
    DebugFile::appendLine("URL: " + OnlineText::forLog(launchURLOnExit));
    if (!OnlineText::isOpenableAddress(launchURLOnExit)) {
        DebugFile::appendLine("Advertisement page refused (not a plain http or https address)");
        return;
    }
    launcher(launchURLOnExit);
}

void SplashAdWindow::setLauncher(Launcher newLauncher)
{
    // An empty function would fail when called, so it is replaced by the system handler.
    launcher = newLauncher ? std::move(newLauncher) : Launcher(openWithSystem);
}

/*
 * Runs the logo sequence as a window. The constructor makes one LogoScreen per row of PAGES, all
 * with the same times. Each frame, updateSelf drives the current page and moves on when the page
 * is done or a skip is asked. Mouse, key and controller input only set skipRequested, and
 * updateSelf acts on it. After the last page the window hands over to the main menu.
 */
#include "logoscreens.h"

#include "debugfile.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozepathnames.h"
#include "dozetransition.h"
#include "introloop.h"
#include "logoscreen.h"
#include "screenhandover.h"

namespace {

constexpr int LOGO_WIDTH = 800;
constexpr int LOGO_HEIGHT = 600;
constexpr double HAND_OVER_FADE_IN = 0.5;

struct LogoPage {
    const char* subFolder; // inside the graphics folder
    const char* picture;
    bool introMusic;
};

// Only the first page starts the menu music; the other pages share one picture name in different
// folders.
const LogoPage PAGES[] = {
    {"",                  "bramblelogo",      true},
    {"distributorlogo1/", "distributor_logo", false},
    {"distributorlogo2/", "distributor_logo", false},
    {"distributorlogo3/", "distributor_logo", false},
};

void playIntroLoop()
{
    DebugFile::instance()->writeLine("Play IntroLoop");
    IntroLoop::instance()->play();
}

} // namespace

LogoScreens::LogoScreens()
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(LOGO_WIDTH, LOGO_HEIGHT);
    setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    setSpriteLeft(-LOGO_WIDTH / 2);
    setSpriteRight(LOGO_WIDTH / 2);
    setSpriteTop(-LOGO_HEIGHT / 2);
    setSpriteBottom(LOGO_HEIGHT / 2);
    setFullScreenContains(true);

    const std::string graphics = DOZE::Pathnames::instance()->getGraphics();
    for (const LogoPage& page : PAGES) {
        auto logo = std::make_unique<LogoScreen>();
        logo->setChunkedImage(graphics + page.subFolder, page.picture);
        logo->setFadeInTime(FADE_IN_TIME);
        logo->setShowTime(SHOW_TIME);
        logo->setFadeOutTime(FADE_OUT_TIME);
        logo->setPlayIntroMusic(page.introMusic);
        pages.push_back(std::move(logo));
    }
}

LogoScreens::~LogoScreens() = default;

void LogoScreens::messageBecomeVisible()
{
    currentPage = 0;
    // Each showing begins again at the first page, whatever page was current when the window last
    // went away.
    pages.front()->start();
}

void LogoScreens::messageBecomeInvisible() { pages[static_cast<std::size_t>(currentPage)]->stop(); }

void LogoScreens::messageMouseReleased(int x, int y, int button)
{
    skipRequested = true;
    DOZE::Window::messageMouseReleased(x, y, button);
}

void LogoScreens::messageCallback(DOZE::DEvent& e)
{
    if (e.type == DOZE::DEvent::TYPE_KEY_UP)
        skipRequested = true;
}

bool LogoScreens::advance()
{
    // On the last page the current page is left running, so the caller decides whether to leave
    // the screen.
    if (currentPage + 1 >= getNumPages())
        return false;
    pages[static_cast<std::size_t>(currentPage)]->stop();
    ++currentPage;
    pages[static_cast<std::size_t>(currentPage)]->start();
    return true;
}

void LogoScreens::updateSelf()
{
    if (DOZE::Input::instance()->joyActivateJustPressed())
        skipRequested = true;
    if (skipRequested) {
        if (advance()) {
            skipRequested = false;
        } else if (getTransition() == nullptr) {
            transitionToMainMenu();
            skipRequested = false;
        }
    }
    LogoScreen& page = *pages[static_cast<std::size_t>(currentPage)];
    page.update();
    // A finished last page stays done, so without the transition check the hand-over would be
    // started again on every frame.
    if (page.isDone() && !advance() && getTransition() == nullptr)
        transitionToMainMenu();
    DOZE::Window::updateSelf();
}

void LogoScreens::draw()
{
    pages[static_cast<std::size_t>(currentPage)]->draw();
    DOZE::Window::draw();
}

void LogoScreens::handOverTo(const char* target)
{
    // The logo window hides at once while the target fades in over half a second.
    ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::HIDE, 0.0),
                             DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, HAND_OVER_FADE_IN),
                             ScreenHandOver::find(target));
}

void LogoScreens::transitionToMainMenu()
{
    playIntroLoop();
    handOverTo("mainmenu");
}

void LogoScreens::transitionToGameWindow() { handOverTo("gamewindow"); }

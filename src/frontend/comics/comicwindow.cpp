/*
 * Runs the full-screen window that shows the comic manager's pages. It is sized to the comic page
 * and centred, framed when the page is smaller than the screen, and has a continue button at the
 * bottom right. The button, the controller face button or the joystick activate button advance the
 * manager. When no page remains, the window leaves for the credits, victory or game window that
 * nextWindow names. Pointer positions reach the manager in page coordinates. After two presses
 * that miss the button, a red pulsing arrow points at it.
 */
#include "comicwindow.h"

#include "comicmanager.h"
#include "dozefancywindow.h"
#include "dozegraphicbutton.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "gamewindowcontrol.h"
#include "rootchild.h"
#include "introloop.h"
#include "iosgamecontroller.h"
#include "musicsystem.h"
#include "options.h"

namespace {

const char* const BUTTON_CELL = "big_arrow_button_right";
constexpr int FRAME_BORDER = 14;
constexpr int BUTTON_OFFSET = 4;
constexpr int ALTERNATE_OFFSET = 100;
constexpr int SMALL_ALTERNATE_OFFSET = 75;
constexpr int SMALL_BUTTON_SIZE = 70;
constexpr int ARROW_DROP = 26;
constexpr int SMALL_ARROW_DROP = 13;
constexpr int MISSES_BEFORE_ARROW = 2;
constexpr double ARROW_PULSE_RATE = 4.0;
constexpr double FADE_TIME = 0.5;
constexpr double MUSIC_FADE_TIME = 0.3;
constexpr double CREDITS_ARRIVE_TIME = 1.0;
constexpr double MAIN_MENU_TIME = 0.3;

} // namespace

// Looked up once here; it may be null, which draw checks.
ComicWindow::ComicWindow()
    : arrowCell(DOZE::ImageMaps::instance()->getPair("tutorial_arrow"))
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    const Options* options = Options::instance();
    const int width = options->getComicWidth();
    const int height = options->getComicHeight();
    setPixSize(width, height);
    setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    setSpriteLeft(0);
    setSpriteRight(width);
    setSpriteTop(0);
    setSpriteBottom(height);

    // The frame exists only when the page is smaller than the screen in either direction. It is 14
    // pixels larger and centred, so 7 pixels show on each side; an 800 x 600 page gets an 814 x
    // 614 frame.
    if (width < options->getWidth() || height < options->getHeight()) {
        frame = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
        frame->setUseVirtCoordPos(false, false);
        frame->setUseVirtCoordDim(false, false);
        frame->setPixSize(width + FRAME_BORDER, height + FRAME_BORDER);
        frame->setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
        // The frame never takes the pointer, and this window's draw draws it rather than the
        // window hierarchy.
        frame->setNeverContains(true);
        frame->setFillBackground(false);
        frame->setDrawInNormalHierarchy(false);
        addWindow(frame.get());
    }

    continueButton = std::make_unique<DOZE::GraphicButton>();
    continueButton->setGraphic(BUTTON_CELL, BUTTON_CELL, BUTTON_CELL, BUTTON_CELL);
    continueButton->setDownColor(0.8f, 0.8f, 0.8f, 1.0f);
    continueButton->setUseVirtCoordPos(false, false);
    continueButton->setUseVirtCoordDim(false, false);
    continueButton->setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    // Placed 4 pixels in from the right and bottom edges.
    continueButton->setPixAlPos(BUTTON_OFFSET, BUTTON_OFFSET);
    if (options->useSmallScreen())
        continueButton->setPixSize(SMALL_BUTTON_SIZE, SMALL_BUTTON_SIZE);
    continueButton->setListener(this);
    addWindow(continueButton.get());

    setFullScreenContains(true);
}

ComicWindow::~ComicWindow() = default;

void ComicWindow::setAlternateComicButtonPos(bool alternate)
{
    // The alternate position moves the button 100 pixels (75 on a small screen) from the right
    // edge; the bottom offset stays at 4.
    const int offset = !alternate ? BUTTON_OFFSET
                                  : (Options::instance()->useSmallScreen() ? SMALL_ALTERNATE_OFFSET : ALTERNATE_OFFSET);
    continueButton->setPixAlPos(offset, BUTTON_OFFSET);
}

void ComicWindow::continueComic()
{
    if (comicManager == nullptr)
        return;
    comicManager->nextComic();
    // While pages remain, the window stays.
    if (comicManager->showingComic())
        return;
    exitComicWindow();
}

void ComicWindow::exitComicWindow()
{
    // Any other value leaves the window where it is.
    switch (nextWindow) {
    case NEXT_CREDITS:
        goToCredits();
        break;
    case NEXT_VICTORY:
        goToVictory();
        break;
    case NEXT_GAME_WINDOW:
        goToGameWindow();
        break;
    default:
        break;
    }
}

void ComicWindow::goToGameWindow()
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    DOZE::Window* gameWindow = manager->getChild(GameWindowControl::NAME);
    // The comic window fades out while the game window is unpaused, made visible and kept active.
    setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_OUT, FADE_TIME));
    if (GameWindowControl* game = findRootChild<GameWindowControl>(GameWindowControl::NAME))
        game->setPaused(false);
    if (gameWindow != nullptr) {
        gameWindow->setAlwaysActive(true);
        gameWindow->setVisible(true);
    }
    setAlwaysActive(false);
    manager->moveChildToTopMes(this);
}

void ComicWindow::leaveFor(const char* target, int arriveType, int arriveType2, double arriveTime)
{
    // The leave fade is chained to an arrival transition on the target. If the target is not
    // found, the window still fades out, with no next window.
    DOZE::Transition* leave = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME);
    DOZE::Window* next = DOZE::Manager::instance()->getChild(target);
    if (next != nullptr) {
        leave->setNextTransition(DOZE::Transition::create(arriveType, arriveTime, 90.0, arriveType2));
        leave->setNextWindow(next);
        next->setAlwaysActive(true);
    }
    setTransition(leave);
    setAlwaysActive(false);
}

void ComicWindow::goToVictory()
{
    // Besides the slide-in to the victory window, the music stops and the jukebox is switched off.
    leaveFor("victorywindow", DOZE::Transition::COLOUR_FADE_IN, DOZE::Transition::SLIDE_FROM, FADE_TIME);
    IntroLoop::instance()->playFade(FADE_TIME);
    MusicSystem::instance()->stop(MUSIC_FADE_TIME);
    MusicSystem::instance()->setJukeboxOn(false);
}

void ComicWindow::goToCredits()
{
    leaveFor("creditswindow", DOZE::Transition::COLOUR_FADE_IN, 0, CREDITS_ARRIVE_TIME);
}

void ComicWindow::goToMainMenu()
{
    DOZE::Transition* leave = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, MAIN_MENU_TIME);
    // Both fades use black, leaving and arriving.
    leave->setColour(0, 0, 0);
    if (DOZE::Window* next = DOZE::Manager::instance()->getChild("mainmenu")) {
        DOZE::Transition* arrive = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, MAIN_MENU_TIME);
        arrive->setColour(0, 0, 0);
        leave->setNextTransition(arrive);
        leave->setNextWindow(next);
        next->setAlwaysActive(true);
    }
    setTransition(leave);
    setAlwaysActive(false);
}

void ComicWindow::buttonReleased(DOZE::Button* button)
{
    if (button == continueButton.get())
        continueComic();
}

void ComicWindow::messageCallback(DOZE::DEvent&) {}

void ComicWindow::updateSelf()
{
    DOZE::Window::updateSelf();
    if (comicManager != nullptr)
        comicManager->update();
    // The controller inputs advance only while the window is visible and no transition runs, so
    // presses during a fade do not advance again.
    const auto ready = [this] { return isVisible() && getTransition() == nullptr; };
    if (IOSGameController::instance()->isFaceButtonJustPressed() && ready())
        continueComic();
    if (DOZE::Input::instance()->joyActivateJustPressed() && ready())
        continueComic();
    // The arrow's alpha stays put until two presses have missed the button.
    if (missedPresses < MISSES_BEFORE_ARROW)
        return;
    // Alpha bounces between 0 and 1 at 4 per second, so a full pulse takes half a second. At dt =
    // 1/60 each step is about 0.067.
    const double step = ARROW_PULSE_RATE * DOZE::Timer::dt;
    if (arrowRising) {
        arrowAlpha += step;
        if (arrowAlpha > 1.0) {
            arrowAlpha = 1.0;
            arrowRising = false;
        }
    } else {
        arrowAlpha -= step;
        if (arrowAlpha < 0.0) {
            arrowAlpha = 0.0;
            arrowRising = true;
        }
    }
}

void ComicWindow::draw()
{
    const Options* options = Options::instance();
    const double opacity = getOpacity();
    // Fills the screen outside the window's rectangle with black at the window's opacity.
    DOZE::Shapes::instance()->drawRectCutOut(nullptr, 0, 0, options->getWidth(), options->getHeight(), getLeft(),
                                             getTop(), getRight(), getBottom(), 0, 0, 0, opacity);
    if (comicManager != nullptr)
        comicManager->draw(getLeft(), getTop(), opacity);
    if (arrowCell != nullptr && arrowCell->imageMap != nullptr) {
        DOZE::ImageMap* map = arrowCell->imageMap;
        // The arrow sits one cell width left of the button and 26 pixels below its top (39 on a
        // small screen). It is tinted red, and the shared map is reset to white afterwards so
        // later blits are not tinted.
        arrowCell->setCell();
        const int drop = options->useSmallScreen() ? ARROW_DROP + SMALL_ARROW_DROP : ARROW_DROP;
        map->setBlitColour(1.0f, 0.0f, 0.0f, 1.0f);
        map->blitAlphaRectFx(continueButton->getLeft() - map->getCellWidth(), continueButton->getTop() + drop, 0.0f,
                             1.0f, static_cast<float>(arrowAlpha * opacity), false, false);
        map->setBlitColourWhite();
    }
    // The frame draws over the page; the children, including the button, draw after it.
    if (frame)
        frame->draw();
    DOZE::Window::draw();
}

void ComicWindow::messageMouseMove(int x, int y, int button, bool moved)
{
    // Passed in page coordinates. When a child such as the button is under the pointer, no hover
    // region shows.
    if (comicManager != nullptr)
        comicManager->messageMousePos(x - getLeft(), y - getTop(), someChildContains(x - getLeft(), y - getTop()));
    DOZE::Window::messageMouseMove(x, y, button, moved);
}

void ComicWindow::messageMouseDrag(int x, int y, int button, bool moved)
{
    if (comicManager != nullptr)
        comicManager->messageMousePos(x - getLeft(), y - getTop(), someChildContains(x - getLeft(), y - getTop()));
    DOZE::Window::messageMouseDrag(x, y, button, moved);
}

void ComicWindow::messageMousePressed(int x, int y, int button)
{
    // Any press outside the button counts as a miss toward showing the arrow.
    if (!continueButton->contains(x - getLeft(), y - getTop()))
        ++missedPresses;
    DOZE::Window::messageMousePressed(x, y, button);
}

void ComicWindow::messageActivate()
{
    // Reset on each activation, so the arrow is hidden again until two new misses.
    missedPresses = 0;
    arrowRising = true;
    arrowAlpha = 0.0;
    DOZE::Window::messageActivate();
}

void ComicWindow::messageBecomeInvisible()
{
    // Hiding the window deletes every comic and marks the manager finished.
    if (comicManager != nullptr)
        comicManager->clearComics();
    DOZE::Window::messageBecomeInvisible();
}

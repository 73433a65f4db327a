// The frame of play, pausing, victory and failure, and the hand-over of the result.
#include "gamewindow.h"

#include <algorithm>
#include <cfloat>

#include "debugfile.h"
#include "dozedevent.h"
#include "dozegraphicbutton.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "eatenentities.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entityemitter.h"
#include "gamehud.h"
#include "gamescreens.h"
#include "gooeatwarnings.h"
#include "helperarrow.h"
#include "introloop.h"
#include "level.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "multilevel.h"
#include "musicsystem.h"
#include "options.h"
#include "particleengine.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"
#include "spritecamera.h"
#include "switchtotabletwindow.h"
#include "totalentitieseaten.h"

namespace {

// Transition types of the window changes.
constexpr int TRANSITION_COLOUR_FADE_OUT = 5;
constexpr int TRANSITION_COLOUR_FADE_IN = 6;
constexpr int TRANSITION_SLIDE_IN = 8;
constexpr int TRANSITION_OPACITY_FADE_IN = 9;

const char* const PAUSE_WINDOW = "gamepaused";
const char* const VICTORY_WINDOW = "victorywindow";
const char* const FAILURE_WINDOW = "failurewindow";
const char* const COMIC_WINDOW = "comicwindow";
const char* const CREDITS_WINDOW = "creditswindow";
const char* const CREDITS_LEVEL = "futurefull";
const char* const FAILURE_EATEN_TWO_PLAYERS = "failureeaten2";
constexpr int FAILURE_EATEN = 0;
constexpr int FAILURE_NOTHING_SMALLER = 2;
constexpr double MIN_GROWTH_BAR_AREA = 10.0;
// The keys that open the pause dialog: Space, Escape and P.
constexpr int PAUSE_KEYS[] = {DOZE::Input::KEY_SPACE, DOZE::Input::KEY_ESCAPE, 40};

DOZE::Window* rootChild(const char* name)
{
    return DOZE::Manager::instanceExists() ? DOZE::Manager::instance()->getChild(name) : nullptr;
}

// The slide-and-fade-in of a dialog: type 9 with 8, 90 degrees.
DOZE::Transition* dialogIn(double seconds)
{
    return DOZE::Transition::create(TRANSITION_OPACITY_FADE_IN, seconds, 90.0, TRANSITION_SLIDE_IN);
}

void stopLevelMusic()
{
    IntroLoop::instance()->playFade(0.5);
    MusicSystem::instance()->stop(0.3);
    MusicSystem::instance()->setJukeboxOn(false);
}

void playEffect(const char* name)
{
    if (SoundEffect* effect = SoundEffectSystem::instance()->getSoundEffect(name)) {
        effect->play(1.0f, 0.0f);
    }
}

} // namespace

// Runs the whole frame of play. It first does the base update and clears delayed shape draws,
// which happen even while the window is hidden. The world is stepped only when not paused, no tip
// or tablet question is shown, and a level exists. Every step below dereferences level, so that
// last test is needed.
void GameWindow::updateSelf()
{
    DOZE::Window::updateSelf();
    DOZE::Shapes::instance()->clearDelayDraws();
    if (!isVisible()) {
        return;
    }
    if (DOZE::Manager::fillUnknownBackground && level != nullptr && DOZE::Manager::instanceExists()) {
        const DOZE::Colour& colour = level->getBackgroundColour();
        DOZE::Manager::instance()->setFillBack(colour.r, colour.g, colour.b);
    }
    // tipShown latches to true once the tip has been visible in any frame; nothing here resets it.
    if (tipVisible) {
        tipShown = true;
    }
    updateTabletQuestion();
    const bool running = !paused && !tipVisible && !isTabletQuestionVisible() && level != nullptr;
    // If the application loses focus during play, the game pauses instead of stepping. The return
    // also skips setting the level-complete HUD flag for this frame.
    if (running && DOZE::Manager::instanceExists() && !DOZE::Manager::instance()->isApplicationActive()) {
        setPauseTransition();
        return;
    }
    if (running) {
        const double dt = DOZE::Timer::dt;
        if (DOZE::Manager::instanceExists()) {
            DOZE::Manager::instance()->notifyGameWasUpdated();
        }
        gameTime += dt;
        timeSinceUsingKeyboard += dt;
        timeSinceUsingGamepad += dt;
        updateOldGooUpdaters();
        MidLevelProgress::instance()->update(dt);
        makeSureTwoPlayersBigAsSingle();
        updatePauseButtonVisibility();
        // levelTime stops growing once victory is set, so the time stored by setVictoryVars is the
        // time of the winning frame.
        if (!victory) {
            levelTime += dt;
            subLevelTime += dt;
        }
        multiLevel->update();
        // The creatures add this frame's warnings during the world update.
        gooEatWarnings->clear();
        // Slots from numCameras up to MAX_CAMERAS stay null; the engine is also given the count.
        std::array<SpriteCamera*, MAX_CAMERAS> cameras{};
        for (int i = 0; i < numCameras; ++i) {
            cameras[static_cast<std::size_t>(i)] = spriteCameras[static_cast<std::size_t>(i)].get();
        }
        level->getElementEngine()->update(cameras.data(), numCameras);
        for (const std::unique_ptr<HelperArrow>& arrow : helperArrows) {
            arrow->update();
        }
        checkEndOfSubLevel();
        updateGrowthBar();
        updateTimeDisplay();
        particleEngine->update();
        decideResult();
        // The result is handed over only when no transition is already running. This keeps a
        // result from starting over a fade already in progress, such as the pause dialog.
        if (getTransition() == nullptr) {
            handOverResult();
        }
        DOZE::Input* input = DOZE::Input::instance();
        // Start on either of the first two gamepads pauses. After a hand-over this does nothing,
        // because leaveForWindow has already set paused.
        if (input->joyStartJustPressed(0) || input->joyStartJustPressed(1)) {
            setPauseTransition();
        }
        updateCameras();
    }
    // Checked even when not running, so the HUD keeps showing completion while paused or fading
    // out.
    if (victory) {
        DOZE::service<GameHud>().setCompleteLevel();
    }
}

// While the tablet question is shown, a tablet press switches control to touch and a mouse press
// keeps the current method. Either press hides the question, and relative mouse is switched on
// when the effective method is mouse and keyboard.
void GameWindow::updateTabletQuestion()
{
    if (!isTabletQuestionVisible()) {
        return;
    }
    const bool tablet = switchToTabletWindow->isTabletPressed();
    if (!tablet && !switchToTabletWindow->isMousePressed()) {
        return;
    }
    Options* options = Options::instance();
    if (tablet) {
        options->setControlMethod(Options::CONTROL_TOUCH);
    }
    switchToTabletWindow->setVisible(false);
    if (options->getEffectiveControlMethod() == Options::CONTROL_MOUSE_KEYBOARD) {
        DOZE::Input::instance()->setUseRelativeMouse(true);
    }
}

// Ends a sub-level in one of two modes. When triggerSpecial is 0 or more, the count of specials
// eaten in this sub-level decides. Otherwise any grey goo reaching the trigger area decides. The
// next sub-level follows if there is one; otherwise the level is won, which in area mode needs the
// size victory type.
void GameWindow::checkEndOfSubLevel()
{
    const DOZE::Vector2d noPosition;
    if (level->getTriggerSpecial() >= 0) {
        DOZE::service<GameHud>().setLimitGooFromMax(true);
        if (numSpecialEatenSubLevel >= level->getTriggerSpecial()) {
            if (multiLevel->hasNextLevel()) {
                nextInMultiLevel(0.0, false, false, noPosition, false);
            } else if (!victory) {
                winLevel();
            }
        }
        return;
    }
    for (int i = 0; i < getNumGreyGoos(); ++i) {
        const boost::shared_ptr<ElementEntity>& goo = greyGoos[static_cast<std::size_t>(i)];
        // Empty goo slots are skipped, as are goos still below the trigger area.
        if (!goo || goo->getActualArea() < level->getTriggerArea()) {
            continue;
        }
        if (multiLevel->hasNextLevel()) {
            nextInMultiLevel(0.0, false, false, noPosition, false);
        } else if (multiLevel->getVictoryType() == MultiLevel::VICTORY_SIZE && !victory) {
            winLevel();
        }
    }
}

void GameWindow::winLevel()
{
    victory = true;
    // Victory and failure exclude each other, whichever rule decided the victory.
    failure = false;
    // Resetting failureTime means handOverResult never opens the failure window after a win, even
    // if failure had started counting.
    failureTime = 0.0;
    playVictoryExplosions();
    resetMidLevelProgress(true);
}

// gooDeadTime grows only while some goo is dead and is not reset here. checkFailedLevel compares
// it with GOO_DEAD_FAILURE_TIME.
void GameWindow::updateGrowthBar()
{
    if (anyGooDead()) {
        gooDeadTime += DOZE::Timer::dt;
    }
    GameHud& hud = DOZE::service<GameHud>();
    hud.setGooActualArea(std::max(largestGooArea(), MIN_GROWTH_BAR_AREA));
    hud.setNumSpecialEaten(numSpecialEaten);
}

// Victory is tested first, and once it is set, failure is never considered again. failureTime
// starts counting from the frame after failure was detected, because that frame only sets the
// flag.
void GameWindow::decideResult()
{
    if (victory) {
        victoryTime += DOZE::Timer::dt;
    } else if (checkVictoryAchieved()) {
        winLevel();
    }
    if (victory) {
        return;
    }
    if (failure) {
        failureTime += DOZE::Timer::dt;
    } else {
        // checkFailedLevel also stores the failure message on GameScreens as a side effect.
        failure = checkFailedLevel();
        if (failure) {
            resetMidLevelProgress(true);
        }
    }
}

// Each result waits until its timer passes RESULT_HANDOVER_DELAY. For victory, the end comic takes
// priority over credits, and credits over the victory window. Failure is tried only if the victory
// branch started no transition.
void GameWindow::handOverResult()
{
    if (victoryTime > RESULT_HANDOVER_DELAY) {
        // This is called before isShowingComic is queried, so its effect decides which branch is
        // taken.
        runMultiLevelComicEnd();
        if (DOZE::service<GameScreens>().isShowingComic()) {
            setEndComicWindowTransition();
        } else if (hasCreditsAtEndOfLevel()) {
            setCreditsWindowTransition();
        } else {
            setVictoryWindowTransition();
        }
    }
    if (getTransition() == nullptr && failureTime > RESULT_HANDOVER_DELAY) {
        showFailureWindow();
    }
}

// Fades this window out to the given colour over ownTime seconds. With chainTarget set and the
// named root child found, the dialog fade-in and the next window are chained onto the fade-out.
// Otherwise the target is opened later by transitionFinished through the pending flags. Either way
// the game ends paused.
void GameWindow::leaveForWindow(const std::string& target, double ownTime, double colourR,
                                double colourG, double colourB, bool chainTarget)
{
    auto* out = DOZE::Transition::create(TRANSITION_COLOUR_FADE_OUT, ownTime);
    out->setColour(colourR, colourG, colourB);
    if (chainTarget) {
        if (DOZE::Window* next = rootChild(target.c_str())) {
            out->setNextTransition(dialogIn(RESULT_HANDOVER_DELAY));
            out->setNextWindow(next);
            // Marking the next window always active lets it update while this window is inactive.
            next->setAlwaysActive(true);
        }
    }
    setTransition(out);
    setAlwaysActive(false);
    setPaused(true);
}

void GameWindow::setVictoryWindowTransition()
{
    leaveForWindow(VICTORY_WINDOW, RESULT_HANDOVER_DELAY, DOZE::Manager::defaultBackR,
                   DOZE::Manager::defaultBackG, DOZE::Manager::defaultBackB, true);
    setVictoryVars();
    stopLevelMusic();
}

void GameWindow::setEndComicWindowTransition()
{
    // The comic fades from black over one second; endComicPending makes transitionFinished open
    // it.
    leaveForWindow(COMIC_WINDOW, 1.0, 0.0, 0.0, 0.0, false);
    endComicPending = true;
    setVictoryVars();
}

void GameWindow::setCreditsWindowTransition()
{
    leaveForWindow(CREDITS_WINDOW, 1.0, DOZE::Manager::defaultBackR,
                   DOZE::Manager::defaultBackG, DOZE::Manager::defaultBackB, false);
    creditsPending = true;
    setVictoryVars();
}

void GameWindow::showFailureWindow()
{
    leaveForWindow(FAILURE_WINDOW, RESULT_HANDOVER_DELAY, DOZE::Manager::defaultBackR,
                   DOZE::Manager::defaultBackG, DOZE::Manager::defaultBackB, true);
    TotalEntitiesEaten::instance()->addEatenEntities(*eatenEntities);
    // Victory calls stopLevelMusic only for the victory window, so the comic and credits
    // transitions leave the music alone.
    stopLevelMusic();
}

// victoryStored makes this run once, even when it is called from both the hand-over and
// notifyLeavingThroughPause. The time is rounded to milliseconds: a levelTime of 12.3456 gives
// 12346.
void GameWindow::setVictoryVars()
{
    if (victoryStored) {
        return;
    }
    victoryStored = true;
    const int timeMs = DOZE::roundToInt(levelTime * 1000.0);
    const std::string name = getMultiLevelFilename();
    DOZE::service<GameScreens>().setVictoryResult(eatenEntities.get(), timeMs, name, numPlayers, deadly, timeMode);
    TotalEntitiesEaten::instance()->addEatenEntities(*eatenEntities);
    // A cheated run still fills the result screen and the eaten totals but does not record level
    // progress.
    if (!cheated) {
        LevelProgress::instance()->setProgressVars(timeMode, name, numPlayers, deadly, true, timeMs);
    }
}

void GameWindow::notifyLeavingThroughPause()
{
    if (victory) {
        setVictoryVars();
    }
    // The level selection offers to go on from a resume point at once: it must be on disk.
    MidLevelProgress::instance()->saveActiveIfChanged();
}

// Acts only when a fade-out ends. It builds a one-second colour fade-in and gives it to the comic
// window, or failing that to the credits window. The comic is told its next window is 2 when
// credits follow and 1 otherwise. If neither is pending, or the window is missing, the unused
// transition is deleted.
void GameWindow::transitionFinished(bool in)
{
    if (in) {
        return;
    }
    const char* targetName = nullptr;
    auto* transition = DOZE::Transition::create(TRANSITION_COLOUR_FADE_IN, 1.0);
    if (endComicPending) {
        endComicPending = false;
        targetName = COMIC_WINDOW;
        transition->setColour(0.0, 0.0, 0.0);
        DOZE::service<GameScreens>().setComicNextWindow(hasCreditsAtEndOfLevel() ? 2 : 1);
    } else if (creditsPending) {
        creditsPending = false;
        targetName = CREDITS_WINDOW;
    }
    DOZE::Window* target = targetName != nullptr ? rootChild(targetName) : nullptr;
    if (target == nullptr) {
        delete transition;
        return;
    }
    target->setAlwaysActive(true);
    target->setTransition(transition);
}

// Pausing stops loop sounds and releases the relative mouse. Unpausing restores the relative mouse
// only for mouse and keyboard, and only when no tip or tablet question is shown. In that same case
// it also resets the first goo's controls.
void GameWindow::setPaused(bool on)
{
    paused = on;
    if (on) {
        setAlwaysActive(false);
        SoundEffectSystem::instance()->stopLoopSounds();
        DOZE::Input::instance()->setUseRelativeMouse(false);
        return;
    }
    setAlwaysActive(true);
    if (!tipVisible && !isTabletQuestionVisible()) {
        if (Options::instance()->getEffectiveControlMethod() == Options::CONTROL_MOUSE_KEYBOARD) {
            DOZE::Input::instance()->setUseRelativeMouse(true);
        }
        if (const boost::shared_ptr<ElementEntity>& goo = getGreyGooEntity(0)) {
            goo->resetControls();
        }
    }
}

void GameWindow::setPauseTransition()
{
    // When the game is already paused or an overlay is shown, the request does nothing.
    if (paused || tipVisible || isTabletQuestionVisible()) {
        return;
    }
    DOZE::Window* pauseWindow = rootChild(PAUSE_WINDOW);
    // A pause window already in a transition is left alone, so repeated presses do not restart its
    // slide.
    if (pauseWindow != nullptr && pauseWindow->getTransition() != nullptr) {
        return;
    }
    if (pauseWindow != nullptr) {
        pauseWindow->setTransition(dialogIn(0.3));
        pauseWindow->setAlwaysActive(true);
        // Moving the pause window to the top makes it draw above the game.
        DOZE::Manager::instance()->moveChildToTopMes(pauseWindow);
    }
    // The game pauses even when no pause window exists.
    DOZE::service<GameScreens>().setPauseTimeMode(timeMode);
    setAlwaysActive(false);
    setPaused(true);
}

void GameWindow::buttonReleased(DOZE::Button* button)
{
    if (button == pauseButton.get()) {
        setPauseTransition();
    }
}

void GameWindow::messageCallback(DOZE::DEvent& event)
{
    // A key-down on any pause key pauses, and the event is still passed on to the base window.
    if (event.type == DOZE::DEvent::TYPE_KEY_DOWN &&
        std::find(std::begin(PAUSE_KEYS), std::end(PAUSE_KEYS), event.key) != std::end(PAUSE_KEYS)) {
        setPauseTransition();
    }
    DOZE::Window::messageCallback(event);
}

void GameWindow::messageMouseMove(int x, int y, int button, bool moved)
{
    DOZE::Window::messageMouseMove(x, y, button, moved);
}

void GameWindow::messageMouseDrag(int x, int y, int button, bool moved)
{
    DOZE::Window::messageMouseDrag(x, y, button, moved);
}

// A specials victory needs the first goo slot filled, at least SPECIALS_VICTORY_MIN_TIME of level
// time, the specials victory type and enough specials eaten. The order of the tests checks
// multiLevel before it is used.
bool GameWindow::checkVictoryAchieved() const
{
    return !greyGoos.empty() && greyGoos[0] && levelTime >= SPECIALS_VICTORY_MIN_TIME && multiLevel &&
           multiLevel->getVictoryType() == MultiLevel::VICTORY_SPECIALS &&
           numSpecialEaten >= multiLevel->getNumSpecialEntities();
}

// When both apply, the goo-dead failure wins over the nothing-smaller failure. Two players get a
// custom message key instead of FAILURE_EATEN.
bool GameWindow::checkFailedLevel()
{
    GameScreens& screens = DOZE::service<GameScreens>();
    if (gooDeadTime > GOO_DEAD_FAILURE_TIME) {
        if (numPlayers == 1) {
            screens.setFailureMessageType(FAILURE_EATEN);
        } else {
            screens.setFailureMessageCustom(FAILURE_EATEN_TWO_PLAYERS);
        }
        return true;
    }
    if (checkSmallerEntityFailed()) {
        const std::string& key = multiLevel->getSmallerFailureStringID();
        if (!key.empty()) {
            screens.setFailureMessageCustom(key);
        } else {
            screens.setFailureMessageType(FAILURE_NOTHING_SMALLER);
        }
        return true;
    }
    return false;
}

// Runs at most once per smallerEntityCheckPeriod and resets its timer when it runs. The level
// fails only when no countable non-player entity is at or below the largest goo area. Entities
// with eaten index -1 are ignored. Emitters are judged by the area for their width times
// minSizeMult, whether dead or not. Example: with the largest goo at 50, a live non-emitter of
// area 40 means no failure.
bool GameWindow::checkSmallerEntityFailed()
{
    lastSmallerEntityCheck += DOZE::Timer::dt;
    if (lastSmallerEntityCheck < smallerEntityCheckPeriod) {
        return false;
    }
    lastSmallerEntityCheck = 0.0;
    bool anyGoo = false;
    for (const boost::shared_ptr<ElementEntity>& goo : greyGoos) {
        anyGoo = anyGoo || static_cast<bool>(goo);
    }
    // With every goo slot empty, there is no nothing-smaller failure.
    if (!anyGoo) {
        return false;
    }
    const double largest = largestGooArea();
    std::vector<boost::shared_ptr<Element>> entities;
    level->getElementEngine()->getAllEntities(entities);
    for (const boost::shared_ptr<Element>& element : entities) {
        const auto* entity = dynamic_cast<const ElementEntity*>(element.get());
        if (entity == nullptr || entity->isPlayer() || entity->getEatenEntityIndex() == -1) {
            continue;
        }
        const EntityPart* emitterPart = entity->getPart(EntityPart::EMITTER).get();
        if (emitterPart == nullptr) {
            if (!entity->isDead() && entity->getActualArea() <= largest) {
                return false;
            }
        } else {
            const double minSizeMult = static_cast<const EntityEmitter*>(emitterPart)->minSizeMult;
            if (entity->widthToArea(entity->getWidth() * minSizeMult) <= largest) {
                return false;
            }
        }
    }
    return true;
}

// With several players, the largest living goo is raised to singlePlayerGrowthTracker when it is
// smaller. Example: a tracker of 200 and a largest goo of 150 sets that goo to 200; the other goos
// are not touched.
void GameWindow::makeSureTwoPlayersBigAsSingle()
{
    if (numPlayers <= 1) {
        return;
    }
    ElementEntity* largest = nullptr;
    for (const boost::shared_ptr<ElementEntity>& goo : greyGoos) {
        if (goo && !goo->isDead() && (largest == nullptr || goo->getActualArea() > largest->getActualArea())) {
            largest = goo.get();
        }
    }
    if (largest != nullptr && largest->getActualArea() < singlePlayerGrowthTracker) {
        DebugFile::instance()->writeLine("singlePlayerGrowthTracker increase area");
        largest->setActualArea(singlePlayerGrowthTracker);
    }
}

void GameWindow::updatePauseButtonVisibility()
{
    // The button is hidden every frame while running; pausing still works through keys, gamepad
    // Start and focus loss.
    pauseButton->setVisible(false);
}

void GameWindow::updateTimeDisplay()
{
    if (!timerShown) {
        return;
    }
    // timeLeft is the time limit minus levelTime, floored at zero: a limit of 60 and a time of 65
    // give 0. The HUD gets the count-up time, not timeLeft.
    timeLeft = std::clamp(timeLimit - levelTime, 0.0, DBL_MAX);
    DOZE::service<GameHud>().setTimeCountUp(levelTime);
}

std::vector<int> GameWindow::getAllowedSongs() const
{
    return multiLevel ? multiLevel->getAllowedSongs() : std::vector<int>();
}

bool GameWindow::hasCreditsAtEndOfLevel() const
{
    return multiLevel && multiLevel->getFilename() == CREDITS_LEVEL && !deadly;
}

// Plays one clock sound for each whole second from 10 down to 1 crossed between the old and new
// values. Example: old 5.5 and new 2.5 cross 5, 4 and 3, which gives three clocks. A buzz plays
// when the time reaches zero. Nothing plays once the level is decided.
void GameWindow::timeLeftTickSound(double newTimeLeft, double oldTimeLeft)
{
    if (victory || failure) {
        return;
    }
    for (int second = 10; second >= 1; --second) {
        if (newTimeLeft <= second && second < oldTimeLeft) {
            playEffect("clock");
        }
    }
    if (newTimeLeft <= 0.0 && 0.0 < oldTimeLeft) {
        playEffect("buzz");
    }
}

bool GameWindow::anyGooDead() const
{
    return std::any_of(greyGoos.begin(), greyGoos.end(),
                       [](const boost::shared_ptr<ElementEntity>& goo) { return goo && goo->isDead(); });
}

// Empty slots are skipped, and the result is 0 when all slots are empty.
double GameWindow::largestGooArea() const
{
    double largest = 0.0;
    for (const boost::shared_ptr<ElementEntity>& goo : greyGoos) {
        if (goo) {
            largest = std::max(largest, goo->getActualArea());
        }
    }
    return largest;
}

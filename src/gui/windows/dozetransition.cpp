/*
 * Drives one window's timed effect per windowing-clock step: progress runs from 0 to 1 over the
 * total time, the type and second type pick a slide, an opacity fade or a colour overlay, and
 * reaching 1 marks the transition done and may hand its chained transition to the manager.
 * Window::setTransition calls setWindow first, update then runs each frame while not done, finish
 * shows or hides the window for good, and drawOnTop paints colour fades over the parent's area. A
 * slide computes a speed that carries the window from its start position fully off the screen
 * rectangle along the angle within the total time.
 */
#include "dozetransition.h"

#include "dozedisplaysettings.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozetimer.h"
#include "dozewindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DOZE {

namespace {

// Keeps a slide-from window off the screen from setWindow until its first update.
constexpr int OFF_SCREEN_Y = -2000;
constexpr double QUARTER_TURN = 90.0;

bool typeIsOneOf(int t, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), t) != types.end();
}

// The screen that a slide leaves: the manager's root window, or the display size from the
// options while there is no manager.
struct ScreenRect {
    int x, y, width, height;
};

ScreenRect screenRect()
{
    // The root window is used only when a manager exists and has one; otherwise the origin and the
    // configured display size are used.
    if (Manager::instanceExists() && Manager::instance()->getRoot() != nullptr) {
        const Window* root = Manager::instance()->getRoot();
        return {root->getPixPosX(), root->getPixPosY(), root->getPixWidth(), root->getPixHeight()};
    }
    return {0, 0, service<DisplaySettings>().getWidth(), service<DisplaySettings>().getHeight()};
}

} // namespace

Transition* Transition::create(int type, double seconds, double angle, int type2)
{
    auto* transition = new Transition();
    // setType also derives the in flag, so the type must go through it rather than being stored
    // directly.
    transition->setType(type);
    transition->setTotalTime(seconds);
    transition->setAngle(angle);
    transition->setType2(type2);
    return transition;
}

Transition::Transition()
    : colourR(Manager::defaultBackR), colourG(Manager::defaultBackG),
      colourB(Manager::defaultBackB)
{
}

// Only the next transition is owned here; the window and the next window are never deleted.
Transition::~Transition()
{
    if (nextTransition == nullptr)
        return;
    // During the manager's teardown nothing may be queued any more: the queue is being
    // emptied, and a queued chain would outlive it.
    if (nextWindow != nullptr && Manager::instanceExists() && !Manager::instance()->isTearingDown())
        Manager::instance()->addTransition(nextTransition, nextWindow);
    else
        delete nextTransition;
}

void Transition::setType(int newType)
{
    type = newType;
    in = typeIsIn(newType);
}

bool Transition::typeIsIn(int t)
{
    // Any type outside these five, including 0 or unknown numbers, counts as in, so the window
    // ends shown.
    return !typeIsOneOf(t, {HIDE, HIDE_EFFECT, COLOUR_FADE_OUT, SLIDE_TO, OPACITY_FADE_OUT});
}

void Transition::setColour(double r, double g, double b)
{
    colourR = r;
    colourG = g;
    colourB = b;
}

// E.g. 0 or a negative time becomes 0.05 s, so progress never divides by zero.
void Transition::setTotalTime(double seconds) { totalTime = std::max(seconds, MIN_TOTAL_TIME); }

void Transition::setNextTransition(Transition* next)
{
    // Setting the held pointer again must not delete it while it is still held.
    if (next == nextTransition)
        return;
    delete nextTransition;
    nextTransition = next;
}

void Transition::setWindow(Window* w)
{
    window = w;
    if (window == nullptr)
        return;
    // Out types are made visible too, so the window stays on screen while it fades or slides away.
    window->setVisible(true);
    if (typeEqual(OPACITY_FADE_IN))
        window->setOpacity(0.0);
    if (typeEqual(SLIDE_FROM))
        window->setPixPosY(OFF_SCREEN_Y);
}

void Transition::update()
{
    if (window == nullptr)
        return;
    // E.g. 0.25 s elapsed of a 1 s total gives progress 0.25; times past the total clamp to 1.
    elapsed += Timer::instance()->getWindowingDeltaT();
    progress = std::clamp(elapsed / totalTime, 0.0, 1.0);
    // Done is marked in the step that reaches 1, and the effect below still runs at progress 1, so
    // the last frame shows the end state.
    if (progress >= 1.0)
        setDone(true);

    // The start is read at the first update, which Window::updateSelf runs after the window's own
    // layout for that frame.
    if (startPending) {
        startX = window->getPixPosX();
        startY = window->getPixPosY();
        startPending = false;
    }

    // Show and hide suppress every effect, also one named by the other type: type 2 with second
    // type 7 never slides.
    if (typeEqual(SHOW) || typeEqual(HIDE))
        return;
    if (typeEqual(SLIDE_TO))
        updateSlideTo();
    if (typeEqual(SLIDE_FROM))
        updateSlideFrom();
    // The fade scales the window's own opacity: own 0.8 at progress 0.5 gives 0.4.
    if (typeEqual(OPACITY_FADE_IN))
        window->setOpacity(progress * window->getOpacitySelf());
    // E.g. own 0.8 at progress 0.25 gives 0.8 - 0.2 = 0.6.
    if (typeEqual(OPACITY_FADE_OUT))
        window->setOpacity(window->getOpacitySelf() - progress * window->getOpacitySelf());
}

void Transition::setDone(bool isDoneNow)
{
    // Only the first change to done queues the chain; later calls with true queue nothing.
    const bool becameDone = !done && isDoneNow;
    done = isDoneNow;
    if (becameDone && nextTransition != nullptr && nextWindow != nullptr &&
        Manager::instanceExists() && !Manager::instance()->isTearingDown()) {
        Manager::instance()->addTransition(nextTransition, nextWindow);
        // Cleared so the destructor does not hand the same transition to the manager a second
        // time.
        nextTransition = nullptr;
        nextWindow = nullptr;
    }
}

void Transition::finish()
{
    // Out types end hidden and every other type ends shown, as decided by the first type alone.
    if (window != nullptr)
        window->setVisible(typeIsIn(type));
}

void Transition::drawOnTop()
{
    if (window == nullptr)
        return;
    double alpha;
    // Fading out goes from clear to solid colour, fading in from solid colour to clear.
    if (typeEqual(COLOUR_FADE_OUT))
        alpha = progress;
    else if (typeEqual(COLOUR_FADE_IN))
        alpha = 1.0 - progress;
    else
        return;
    // The overlay covers the parent's rectangle rather than the window's own.
    const int x = window->getParentPixPosX();
    const int y = window->getParentPixPosY();
    Shapes::instance()->drawFillRect(nullptr, x, y, x + window->getParentPixWidth(),
                         y + window->getParentPixHeight(), colourR, colourG, colourB, alpha);
}

int Transition::getDistXToLeave() const
{
    const ScreenRect screen = screenRect();
    // When the angle test holds, the distance runs from the start to the screen's right edge;
    // otherwise it is the distance that brings the window's right edge to the screen's left edge,
    // e.g. screen x 0, width 200, start 100 gives -300.
    if (angleIsBetweenAngles(angle, 0.0, QUARTER_TURN))
        return screen.x + screen.width - startX;
    return screen.x - (window->getPixWidth() + startX);
}

int Transition::getDistYToLeave() const
{
    const ScreenRect screen = screenRect();
    // When the test holds, the window must rise until its bottom meets the screen top, e.g. screen
    // y 0, height 100, start 50 gives -150; otherwise it drops to the screen's bottom edge.
    if (angleIsBetweenAngles(angle, QUARTER_TURN, QUARTER_TURN))
        return screen.y - (window->getPixHeight() + startY);
    return screen.y + screen.height - startY;
}

// Takes the axis whose exit needs the shorter path along the angle and returns that path divided
// by the total time: angle 0, dx 600 and 2 s give 300 pixels per second.
double Transition::getTransitionSpeed() const
{
    constexpr double LARGEST = std::numeric_limits<double>::max();
    const double radians = angle * DEG_TO_RAD;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double dx = getDistXToLeave();
    const double dy = getDistYToLeave();
    // An axis the angle does not move along gets the largest double, so it is never the nearer
    // exit.
    const double tx = c == 0.0 ? LARGEST : std::fabs(dx / c);
    const double ty = s == 0.0 ? LARGEST : std::fabs(dy / -s);
    if (ty <= tx)
        return s == 0.0 ? std::fabs(LARGEST / totalTime) : std::fabs(dy / s / totalTime);
    return c == 0.0 ? std::fabs(LARGEST / totalTime) : std::fabs(dx / c / totalTime);
}

double Transition::slideFunction(double p) const
{
    p = std::clamp(p, 0.0, 1.0);
    switch (slideCurve) {
    case CURVE_AUTO:
        // Automatic gives a slow start when leaving and a fast start when arriving.
        return typeEqual(SLIDE_TO) ? p * p : std::sqrt(p);
    case CURVE_LINEAR:
        return p;
    case CURVE_SQRT:
        return std::sqrt(p);
    case CURVE_SQUARE:
        return p * p;
    default:
        return 0.0;
    }
}

void Transition::updateSlideTo() { updateSlide(false); }
void Transition::updateSlideFrom() { updateSlide(true); }

void Transition::updateSlide(bool arriving)
{
    const double f = slideFunction(progress);
    // Arriving runs the path backwards: a full path away at progress 0, at the start position at
    // 1. E.g. speed 300, 2 s and f 0.5 give 300 pixels either way.
    const double travelled = (arriving ? 1.0 - f : f) * totalTime * getTransitionSpeed();
    const double radians = angle * DEG_TO_RAD;
    window->setPixPosX(roundToEvenInt(startX + std::cos(radians) * travelled));
    // Minus because screen y grows downward, so an angle of 90 moves the window up.
    window->setPixPosY(roundToEvenInt(startY - std::sin(radians) * travelled));
}

} // namespace DOZE

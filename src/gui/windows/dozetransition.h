#ifndef DOZE_TRANSITION_H
#define DOZE_TRANSITION_H

namespace DOZE {

class Window;

// A timed effect on one window: shown or hidden at the end, with an optional colour fade,
// slide or opacity fade while it runs. A window holds at most one (Window::setTransition
// hands it over). Transitions chain: when one is done, its next transition and next window
// are queued with the manager, which applies them at the start of the next update.
//
// Types (whether the window ends shown follows the first type only):
//   1 in, 2 out: no effect, and suppress the second type's effect
//   3 in, 4 out: no effect of their own
//   5 out: colour fade out   6 in: colour fade in
//   7 out: slide to          8 in: slide from
//   9 in: opacity fade in   10 out: opacity fade out
//   any other: in, no effect
// The second type adds one effect (5..10); a second type of 1 or 2 suppresses effects.
class Transition {
public:
    enum Type {
        SHOW = 1, HIDE = 2, SHOW_EFFECT = 3, HIDE_EFFECT = 4,
        COLOUR_FADE_OUT = 5, COLOUR_FADE_IN = 6, SLIDE_TO = 7, SLIDE_FROM = 8,
        OPACITY_FADE_IN = 9, OPACITY_FADE_OUT = 10,
    };
    // Slide curves of progress p: automatic (p² sliding out, √p sliding in), linear,
    // square root, square; any other value keeps the window at its start.
    enum SlideCurve { CURVE_AUTO = 0, CURVE_LINEAR = 1, CURVE_SQRT = 2, CURVE_SQUARE = 3 };
    static constexpr double MIN_TOTAL_TIME = 0.05;

    // Type 1, one second, the default background colour, angle 0.
    Transition();
    // Hands a held next transition to the manager when a next window is held (so a chain
    // survives a replaced transition); deletes it otherwise, or while the manager is gone.
    virtual ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // A new transition of that type and length, sliding at that angle (degrees), with a
    // second type (0 for none); the window that receives it owns it.
    static Transition* create(int type, double seconds, double angle = 0.0, int type2 = 0);

    void setType(int newType);
    static bool typeIsIn(int t);
    void setType2(int t) { type2 = t; }
    int getType() const { return type; }
    int getType2() const { return type2; }
    bool typeEqual(int t) const { return type == t || type2 == t; }
    void setSlideFunctionType(int curve) { slideCurve = curve; }
    void setColour(double r, double g, double b);
    // Slide direction in degrees: 0 right, 90 up, 180 left, 270 down on screen.
    void setAngle(double degrees) { angle = degrees; }
    double getAngle() const { return angle; }
    // Seconds, at least 0.05.
    void setTotalTime(double seconds);
    double getTotalTime() const { return totalTime; }
    // Takes ownership; deletes the next transition held before.
    void setNextTransition(Transition* next);
    Transition* getNextTransition() const { return nextTransition; }
    void setNextWindow(Window* window) { nextWindow = window; }
    Window* getNextWindow() const { return nextWindow; }

    bool isIn() const { return in; }
    bool isOut() const { return !in; }
    bool isDone() const { return done; }
    double getProgress() const { return progress; }
    Window* getWindow() const { return window; }

    // Called by Window::setTransition: shows the window at once, starts an opacity fade-in
    // at opacity 0 and keeps a slide-from window off screen until its first update.
    void setWindow(Window* w);
    // One step of the windowing clock; called by the window while not done.
    void update();
    // Going from not done to done queues the chained pair with the manager.
    void setDone(bool isDoneNow);
    // Shows or hides the window for good; called by the window once done.
    void finish();
    // The colour overlay of types 5 and 6 over the window's parent area.
    void drawOnTop();

    // Slide computation, pixels and pixels per second.
    int getDistXToLeave() const;
    int getDistYToLeave() const;
    double getTransitionSpeed() const;
    double slideFunction(double p) const;
    void updateSlideTo();
    void updateSlideFrom();

private:
    void updateSlide(bool arriving);

    Window* window = nullptr;
    Transition* nextTransition = nullptr;
    Window* nextWindow = nullptr;
    int type = SHOW;
    int type2 = 0;
    int slideCurve = CURVE_AUTO;
    bool in = true;
    double colourR, colourG, colourB;
    double angle = 0.0;
    int startX = 0, startY = 0;
    bool startPending = true;
    double totalTime = 1.0;
    double elapsed = 0.0;
    double progress = 0.0;
    bool done = false;
};

} // namespace DOZE

#endif

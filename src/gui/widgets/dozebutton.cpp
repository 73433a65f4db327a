/*
 * Turns the window tree's mouse messages into a button state, a toggle value and listener calls,
 * handling each message before passing it on to Window so the base sees the updated state. The
 * state lives in one int. setState is the path that calls buttonStateChanged, while setSelected
 * writes the state directly. A toggle button keeps its rest look in `selected` (0 or 1), which
 * doubles as STATE_UP or STATE_DOWN. The repeat timer grows in updateSelf and is spent in
 * messageMouseDrag, so repeats need both to run each frame.
 */
#include "dozebutton.h"

#include "dozelistener.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozetimer.h"

namespace DOZE {

Button::Button() = default;

Button::~Button() = default;

void Button::setToggleButton(bool toggle)
{
    toggleButton = toggle;
}

bool Button::getSelected() const
{
    // selected stays 0 or 1: setSelected writes only those values, and 1 - selected flips between
    // them.
    return selected == 1;
}

void Button::setSelected(bool isSelected)
{
    selected = isSelected ? 1 : 0;
    state = isSelected ? STATE_DOWN : STATE_UP;
}

void Button::setDragButton(bool drag)
{
    dragButton = drag;
}

void Button::disable()
{
    setState(STATE_DISABLED);
}

void Button::enable()
{
    setState(STATE_UP);
}

bool Button::isEnabled() const
{
    return state != STATE_DISABLED;
}

int Button::getState() const
{
    return state;
}

void Button::setState(int newState)
{
    // Skipping an unchanged state keeps buttonStateChanged to real transitions, so repeated enter
    // or exit messages do not call it again.
    if (newState == state)
        return;
    state = newState;
    buttonStateChanged();
}

void Button::setDisabled(bool disabled)
{
    if (disabled)
        setState(STATE_DISABLED);
    else if (state == STATE_DISABLED)
        setState(STATE_UP);
}

void Button::setReleaseExtraSpace(int pixels)
{
    releaseExtraSpace = pixels;
}

void Button::setListener(Listener* newListener)
{
    listener = newListener;
}

// This works because STATE_UP is 0 and STATE_DOWN is 1: a selected toggle rests down and an
// unselected one rests up.
int Button::restState(int plainState) const
{
    return toggleButton ? selected : plainState;
}

bool Button::withinReleaseSpace(int x, int y) const
{
    const int e = releaseExtraSpace;
    if (e < 0)
        return false;
    const int left = getPixPosX();
    const int top = getPixPosY();
    // The right and bottom limits are exclusive. Example: left 10, width 20 and margin 5 accept x
    // from 5 to 34, and a margin of 0 is the button's own rectangle.
    return left - e <= x && x < left + getPixWidth() + e && top - e <= y &&
           y < top + getPixHeight() + e;
}

void Button::askForHandCursor() const
{
    if (Manager::instanceExists())
        Manager::instance()->getMouseCursor()->setCursorType(MouseCursor::HAND);
}

void Button::updateSelf()
{
    Window::updateSelf();
    // The timer counts only while a press that began here is held, so that messageMouseDrag can
    // compare it with REPEAT_INTERVAL.
    if (isEnabled() && isMouseDownIn())
        repeatTimer += Timer::instance()->getWindowingDeltaT();
}

void Button::messageMouseMove(int x, int y, int button, bool moved)
{
    if (isEnabled())
        askForHandCursor();
    Window::messageMouseMove(x, y, button, moved);
}

void Button::messageMouseDrag(int x, int y, int button, bool moved)
{
    if (isEnabled()) {
        const bool inside = contains(x, y);
        if (dragButton || inside)
            askForHandCursor();
        if (listener)
            listener->buttonDragged(x, y, this);
        // With frames of 1/60 s the timer passes 0.07 on the fifth frame (0.083 s), so once the
        // 0.5 s delay is over, repeats come about every 0.083 s.
        if (getPressHoldTime() > REPEAT_DELAY && repeatTimer > REPEAT_INTERVAL && inside) {
            repeatTimer = 0.0;
            if (listener)
                listener->buttonRepeat(this);
        }
    }
    Window::messageMouseDrag(x, y, button, moved);
}

void Button::messageMouseEnter(int x, int y, int button)
{
    if (isEnabled()) {
        // A press that began here and returns shows down again; otherwise the hover look needs a
        // button value of 0.
        if (isMouseDownIn())
            setState(STATE_DOWN);
        else if (button == 0)
            setState(restState(STATE_OVER));
    }
    Window::messageMouseEnter(x, y, button);
}

void Button::messageMouseExit(int x, int y, int button)
{
    if (isEnabled()) {
        if (!isMouseDownIn())
            setState(restState(STATE_UP));
        else if (!dragButton)
            setState(restState(STATE_OVER));
    }
    Window::messageMouseExit(x, y, button);
}

void Button::messageMousePressed(int x, int y, int button)
{
    if (isEnabled()) {
        if (listener)
            listener->buttonPressed(this);
        setState(STATE_DOWN);
    }
    Window::messageMousePressed(x, y, button);
}

void Button::messageMouseReleased(int x, int y, int button)
{
    if (isEnabled()) {
        if (listener)
            listener->buttonReleased(this);
        // The listener may have disabled the button; that state must stand.
        if (isEnabled()) {
            if (toggleButton) {
                // The listener was called before this flip, so during buttonReleased getSelected
                // still returns the old value.
                selected = 1 - selected;
                // The value 1 or 0 doubles as STATE_DOWN or STATE_UP.
                setState(selected);
            } else {
                setState(STATE_OVER);
            }
        }
    }
    Window::messageMouseReleased(x, y, button);
}

bool Button::pressByKey()
{
    if (!isVisible() || !isEnabled())
        return false;
    // Unlike a click, a key press changes neither the state nor a toggle's selected value.
    if (listener)
        listener->buttonReleased(this);
    return true;
}

void Button::messageMouseReleasedOut(int x, int y, int button)
{
    if (isEnabled()) {
        // With the default margin of -1, a release outside the button never reaches the listener.
        if (listener && withinReleaseSpace(x, y))
            listener->buttonReleased(this);
        // As for a release over the button, a listener that disabled it keeps it disabled.
        if (isEnabled())
            setState(restState(STATE_UP));
    }
    Window::messageMouseReleasedOut(x, y, button);
}

void Button::messageMouseDrop(int x, int y, int button)
{
    if (isEnabled())
        setState(restState(STATE_OVER));
    Window::messageMouseDrop(x, y, button);
}

} // namespace DOZE

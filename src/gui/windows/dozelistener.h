#ifndef DOZE_LISTENER_H
#define DOZE_LISTENER_H

namespace DOZE {

class Animation;
class Button;
class Slider;
class TextInput;
class Window;

// Callbacks through which widgets report to the window that owns them. A widget keeps one
// listener pointer, never owned; the owner outlives its widgets. Override only what you
// need; an owner of several widgets tells them apart by pointer.
class Listener {
public:
    virtual ~Listener() = default;

    // A press landed on an enabled button (before it takes the down state).
    virtual void buttonPressed(Button* button) {}
    // The press that began on the button ended over it (or within its release margin).
    virtual void buttonReleased(Button* button) {}
    // The button is held with the pointer over it: after 0.5 s, then every 0.07 s.
    virtual void buttonRepeat(Button* button) {}
    // Every frame of a drag that began on the button; x, y in its parent's pixels.
    virtual void buttonDragged(int x, int y, Button* button) {}
    virtual void textChanged(TextInput* input) {}
    virtual void sliderValueChanged(Slider* slider) {}
    // A group or list changed its selection; index -1 means none.
    virtual void itemSelected(Window* window, int index) {}
    // A non-looping animation reached its end.
    virtual void animationDone(Animation* animation) {}
};

} // namespace DOZE

#endif

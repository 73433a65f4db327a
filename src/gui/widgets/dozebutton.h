#ifndef DOZE_BUTTON_H
#define DOZE_BUTTON_H

#include "dozewindow.h"

namespace DOZE {

class Listener;

// The base of every clickable widget. Turns the mouse messages of the window tree into a
// visual state, an optional toggle and listener callbacks:
// - buttonPressed when a press lands on the enabled button (before it shows down);
// - buttonReleased when that press ends over it, or outside within the release margin;
// - buttonDragged every frame the press is held, wherever the pointer is;
// - buttonRepeat while held over it: after REPEAT_DELAY of holding, then whenever more than
//   REPEAT_INTERVAL of frame time has passed since the last repeat.
// A disabled button ignores the mouse until enable, setDisabled(false), setState or
// setSelected changes its state. The listener is not owned.
class Button : public Window {
public:
    enum State { STATE_UP = 0, STATE_DOWN = 1, STATE_OVER = 2, STATE_DISABLED = 3 };
    static constexpr double REPEAT_DELAY = 0.5;
    static constexpr double REPEAT_INTERVAL = 0.07;

    Button();
    ~Button() override;

    void updateSelf() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMouseEnter(int x, int y, int button) override;
    void messageMouseExit(int x, int y, int button) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageMouseDrop(int x, int y, int button) override;

    // A toggle button flips its selected value on every release over it.
    virtual void setToggleButton(bool toggle);
    virtual bool getSelected() const;
    // Stores the value and shows it at once (down or up), without buttonStateChanged;
    // this also enables a disabled button.
    virtual void setSelected(bool isSelected);
    // A drag button keeps its look and the hand cursor while dragged outside itself.
    virtual void setDragButton(bool drag);
    virtual void disable();
    virtual void enable();
    virtual bool isEnabled() const;
    virtual int getState() const;
    // Calls buttonStateChanged when the state really changes.
    virtual void setState(int newState);
    virtual void buttonStateChanged() {}
    // False enables only a disabled button; an over or down button keeps its state.
    virtual void setDisabled(bool disabled);
    // Margin in pixels around the button within which a release still counts as a click;
    // negative turns it off.
    virtual void setReleaseExtraSpace(int pixels);
    virtual void setListener(Listener* newListener);
    // Pressed by its dialog's Return or Escape: the listener hears a release, as from a
    // click, when the button is shown and enabled. False when it is not.
    bool pressByKey();

    bool isToggleButton() const { return toggleButton; }
    bool isDragButton() const { return dragButton; }
    Listener* getListener() const { return listener; }

protected:
    // The state a button shows when no press of its own is under way: a toggle button its
    // selected value, a plain button the given state.
    int restState(int plainState) const;
    // (x, y) in the parent's pixels lies within the release margin around the button.
    bool withinReleaseSpace(int x, int y) const;

private:
    void askForHandCursor() const;

    int state = STATE_UP;
    Listener* listener = nullptr;
    // Frame time held since the last repeat; never reset by a new press.
    double repeatTimer = 0.0;
    bool dragButton = false;
    int releaseExtraSpace = -1;
    bool toggleButton = false;
    int selected = 0;
};

} // namespace DOZE

#endif

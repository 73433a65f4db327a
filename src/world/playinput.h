#ifndef PLAYINPUT_H
#define PLAYINPUT_H

class VirtualJoystick;

// The players' input devices: the on-screen stick and the time counted on each device.
class PlayInput {
public:
    virtual ~PlayInput() = default;

    // Null where there is none.
    virtual VirtualJoystick* getVirtualJoystick() = 0;
    // Count the frame toward the play statistics of the device in use.
    virtual void addUsingMouseTime() = 0;
    virtual void addUsingKeyboardTime() = 0;
    virtual void addUsingGamepadTime() = 0;
};

#endif

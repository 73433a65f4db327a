#ifndef IOSGAMECONTROLLER_H
#define IOSGAMECONTROLLER_H

// The query interface of an external game controller as the touch platforms have it. On the
// desktop nothing reports to it: every button query answers false and every axis 0. Desktop
// controllers are read through DOZE::Input. The one state is the pause-pushed flag, which
// lasts until the GUI manager's next updateLast().
class IOSGameController {
public:
    // Made on first use; deleted at shutdown.
    static IOSGameController* instance();
    static void deleteInstance();

    IOSGameController(const IOSGameController&) = delete;
    IOSGameController& operator=(const IOSGameController&) = delete;

    void pauseButtonPushed() { pausePushed = true; }
    bool getPauseButtonPushed() const { return pausePushed; }
    void resetPauseButtonPushed() { pausePushed = false; }
    // Once per frame, at the end of the GUI manager's update.
    void updateLast() { pausePushed = false; }

    bool isControllerConnected() const { return false; }

    bool isXPressed() const { return false; }
    bool isYPressed() const { return false; }
    bool isAPressed() const { return false; }
    bool isBPressed() const { return false; }
    bool isL1Pressed() const { return false; }
    bool isL2Pressed() const { return false; }
    bool isR1Pressed() const { return false; }
    bool isR2Pressed() const { return false; }

    bool isXJustPressed() const { return false; }
    bool isYJustPressed() const { return false; }
    bool isAJustPressed() const { return false; }
    bool isBJustPressed() const { return false; }
    bool isL1JustPressed() const { return false; }
    bool isL2JustPressed() const { return false; }
    bool isR1JustPressed() const { return false; }
    bool isR2JustPressed() const { return false; }

    bool isFaceButtonPressed() const { return false; }
    bool isAnyButtonPressed() const { return false; }
    bool isFaceButtonJustPressed() const { return false; }
    bool isAnyButtonJustPressed() const { return false; }

    bool getDPadUpPressed() const { return false; }
    bool getDPadDownPressed() const { return false; }
    bool getDPadLeftPressed() const { return false; }
    bool getDPadRightPressed() const { return false; }

    // -1..1 on the platforms that report them.
    double getLeftJoystickXAxis() const { return 0.0; }
    double getLeftJoystickYAxis() const { return 0.0; }
    double getRightJoystickXAxis() const { return 0.0; }
    double getRightJoystickYAxis() const { return 0.0; }
    double getDPadXAxis() const { return 0.0; }
    double getDPadYAxis() const { return 0.0; }

private:
    IOSGameController() = default;
    ~IOSGameController() = default;

    static IOSGameController* pinstance;

    bool pausePushed = false;
};

#endif

#ifndef VIRTUALJOYSTICK_H
#define VIRTUALJOYSTICK_H

namespace DOZE {
class DEvent;
class ImageMapCellPair;
} // namespace DOZE

// The on-screen joystick of touch screens: a round outline and a nub that rests at its
// centre, placed in a bottom corner by the joystick options (size, floating). Positions are
// screen pixels. The game window owns one when it makes one (this program's start-up does
// not) and draws it for the on-screen joystick control method; the goo reads the stick
// position. This class sets no touch state itself: a platform with touch input supplies it
// through touchEvent.
class VirtualJoystick {
public:
    // Nub size on tablets, and wherever the "joystickcenter" picture is missing.
    static constexpr double TABLET_NUB_SIZE = 75.0;
    // Least distance of the outline from the screen's edges.
    static constexpr double MIN_MARGIN = 6.0;
    // Pixels per second: the outline following a finger, the nub returning to the centre.
    static constexpr double OUTLINE_FOLLOW_SPEED = 150.0;
    static constexpr double NUB_RETURN_SPEED = 300.0;

    VirtualJoystick();
    virtual ~VirtualJoystick() = default;
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    virtual void touchEvent(DOZE::DEvent& event) {}

    // 0.05 inch in pixels of the current mode.
    static int getStandardEdgeDistLeftRightPreSafeInset();
    // That distance, or the side's safe-area inset when larger.
    static int getStandardEdgeDistLeft();
    static int getStandardEdgeDistRight();
    // 0.05 to 1.15 inch from the bottom, growing with the screen's physical height, or the
    // bottom safe-area inset when larger.
    static int getStandardEdgeDistBottom();

    // Places the outline: at the standard corner place unless the joystick floats, then
    // kept inside the screen margins.
    void setOutlineCenter(double x, double y);
    // Places the nub at most the travel (half the outline less half the nub) from the
    // outline's centre.
    void setNubCenter(double x, double y);
    void setOutlineDiameter(double diameter);
    // Outline diameter from the joystick size option.
    void updateJoystickSize();

    double getOutlineCenterX() const { return outlineX; }
    double getOutlineCenterY() const { return outlineY; }
    double getNubCenterX() const { return nubX; }
    double getNubCenterY() const { return nubY; }
    double getOutlineDiameter() const { return outlineWidth; }
    double getIdleTime() const { return idleTime; }
    // The stick position, -1..1 on each axis (y grows downward); 0 when the outline leaves
    // the nub no travel.
    double getJoystickPosX() const;
    double getJoystickPosY() const;

    // Untouched, at the standard place, the nub centred.
    void reset();
    // While the game is paused: untouched; a fixed joystick goes back to its place.
    void updatePaused();
    // Once per frame with the game step.
    void update();
    void draw();

private:
    static void drawPicture(const DOZE::ImageMapCellPair* picture, double x, double y, double width, double height);

    double outlineX = 0.0, outlineY = 0.0;
    double nubX = 0.0, nubY = 0.0;
    double nubWidth = TABLET_NUB_SIZE, nubHeight = TABLET_NUB_SIZE;
    double outlineWidth = 0.0, outlineHeight = 0.0;
    bool touching = false;
    double touchX = 0.0, touchY = 0.0;
    double idleTime = 0.0;
    bool leftSide = true;
    int edgeDistLeft;
    int edgeDistBottom;
    const DOZE::ImageMapCellPair* outlineImage;
    const DOZE::ImageMapCellPair* nubImage;
};

#endif

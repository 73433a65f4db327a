/*
 * Places and moves the on-screen joystick. The constructor takes the nub size from its picture
 * when the options report no iPad, and the outline diameter from the options. Each update() does
 * one of two things: while touched, it drags the outline after a finger beyond the rim and puts
 * the nub under the finger; otherwise it eases the nub back to the centre and counts idle time.
 * setOutlineCenter keeps the outline inside the screen margins and setNubCenter keeps the nub
 * within its travel. The stick position getters turn the nub's offset into -1..1.
 */
#include "virtualjoystick.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "options.h"

#include <algorithm>
#include <cmath>

namespace {

// Limits (x, y) to the given length, keeping its direction.
void limitLength(double& x, double& y, double length)
{
    // The current > 0 test avoids dividing by zero. Example: (6, 8) limited to 5 becomes (3, 4).
    const double current = std::hypot(x, y);
    if (current > length && current > 0.0) {
        x *= length / current;
        y *= length / current;
    }
}

// Half the nub's way from the outline's centre to its rim; 0 when the nub fills the outline.
double travel(double outline, double nub)
{
    return std::max(0.0, (outline - nub) * 0.5);
}

double stickPosition(double nub, double outline, double outlineSize, double nubSize)
{
    // Dividing by the travel maps the rim to ±1. With a travel of 137.5, a nub 68.75 pixels right
    // of the centre gives 0.5.
    const double range = travel(outlineSize, nubSize);
    return range > 0.0 ? (nub - outline) / range : 0.0;
}

} // namespace

VirtualJoystick::VirtualJoystick()
    : edgeDistLeft(getStandardEdgeDistLeft()),
      edgeDistBottom(getStandardEdgeDistBottom()),
      outlineImage(DOZE::ImageMaps::instance()->getPair("joystickoutline")),
      nubImage(DOZE::ImageMaps::instance()->getPair("joystickcenter"))
{
    // Where isIPad is true or the picture is missing, the nub keeps TABLET_NUB_SIZE. setCell
    // selects the picture's cell before its size is read.
    if (nubImage && nubImage->imageMap && !Options::instance()->isIPad()) {
        nubImage->setCell();
        nubWidth = nubImage->imageMap->getCellWidth();
        nubHeight = nubImage->imageMap->getCellHeight();
    }
    // The edge distances are taken only here, at construction.
    updateJoystickSize();
}

int VirtualJoystick::getStandardEdgeDistLeftRightPreSafeInset()
{
    // Pixels per physical inch times 0.05. Example: 2000 pixels across 5 inches gives 20 pixels.
    return DOZE::roundToInt(Options::instance()->getWidth() * 0.05 / DOZE::Manager::getPhysicalWidthInches());
}

int VirtualJoystick::getStandardEdgeDistLeft()
{
    return std::max(getStandardEdgeDistLeftRightPreSafeInset(), DOZE::Manager::getSafeAreaInsetLeftRender());
}

int VirtualJoystick::getStandardEdgeDistRight()
{
    return std::max(getStandardEdgeDistLeftRightPreSafeInset(), DOZE::Manager::getSafeAreaInsetRightRender());
}

int VirtualJoystick::getStandardEdgeDistBottom()
{
    const double screenInches = DOZE::Manager::getPhysicalHeightInches();
    // Example: a screen 5.8 inches tall gives (5.8 − 3) / 2.8 × 1.1 + 0.05 = 1.15 inch, the top of
    // the range. At 3 inches or less it is 0.05.
    const double inches = std::clamp((screenInches - 3.0) / 2.8 * 1.1 + 0.05, 0.05, 1.15);
    const int pixels = DOZE::roundToInt(Options::instance()->getHeight() * inches / screenInches);
    return std::max(pixels, DOZE::Manager::getSafeAreaInsetBottomRender());
}

void VirtualJoystick::updateJoystickSize()
{
    const double size = Options::instance()->getJoystickSize();
    // Example: a size of 1 gives 350 pixels, or 250 on an iPad.
    setOutlineDiameter(Options::instance()->isIPad() ? 160.0 * size + 90.0 : 200.0 * size + 150.0);
}

void VirtualJoystick::setOutlineDiameter(double diameter)
{
    outlineWidth = diameter;
    outlineHeight = diameter;
}

void VirtualJoystick::setOutlineCenter(double x, double y)
{
    const Options& options = *Options::instance();
    const double half = outlineWidth / 2.0;
    // A fixed joystick ignores x and y. It sits edgeDistLeft from the side chosen by leftSide and
    // edgeDistBottom above the bottom.
    if (!options.getJoystickFloating()) {
        x = leftSide ? edgeDistLeft + half : options.getWidth() - half - edgeDistLeft;
        y = options.getHeight() - half - edgeDistBottom;
    }
    // Away from the edges, and from a notch at the side when there is one.
    const double halfLeftInset = DOZE::Manager::getSafeAreaInsetLeftRender() / 2.0;
    const double halfBottomInset = DOZE::Manager::getSafeAreaInsetBottomRender() / 2.0;
    // When half the left inset exceeds MIN_MARGIN, it sets the horizontal margin and the vertical
    // margin stays at MIN_MARGIN. Only otherwise can half the bottom inset widen the vertical
    // margin.
    const bool marginFromSide = halfLeftInset > MIN_MARGIN;
    const double marginX = marginFromSide ? halfLeftInset : MIN_MARGIN;
    const double marginY = !marginFromSide && halfBottomInset > MIN_MARGIN ? halfBottomInset : MIN_MARGIN;
    DOZE::clampDouble(x, half + marginX, options.getWidth() - half - marginX);
    DOZE::clampDouble(y, half + marginY, options.getHeight() - half - marginY);
    outlineX = x;
    outlineY = y;
}

void VirtualJoystick::setNubCenter(double x, double y)
{
    double offsetX = x - outlineX;
    double offsetY = y - outlineY;
    // The nub moves at most the travel from the centre. With no travel it stays at the centre.
    limitLength(offsetX, offsetY, travel(outlineWidth, nubWidth));
    nubX = outlineX + offsetX;
    nubY = outlineY + offsetY;
}

double VirtualJoystick::getJoystickPosX() const
{
    return stickPosition(nubX, outlineX, outlineWidth, nubWidth);
}

double VirtualJoystick::getJoystickPosY() const
{
    return stickPosition(nubY, outlineY, outlineHeight, nubHeight);
}

void VirtualJoystick::reset()
{
    touching = false;
    // The half diameter is truncated to whole pixels. For a fixed joystick, setOutlineCenter
    // replaces this point with the corner place anyway.
    const int half = static_cast<int>(outlineWidth / 2.0);
    setOutlineCenter(half + edgeDistLeft, Options::instance()->getHeight() - (half + edgeDistBottom));
    // A centred nub makes both stick positions 0.
    setNubCenter(outlineX, outlineY);
}

void VirtualJoystick::updatePaused()
{
    updateJoystickSize();
    touching = false;
    if (!Options::instance()->getJoystickFloating()) {
        setOutlineCenter(0.0, 0.0);
        setNubCenter(outlineX, outlineY);
    } else {
        // A floating joystick keeps its place, and idleTime jumps to 500.
        idleTime = 500.0;
    }
}

void VirtualJoystick::update()
{
    updateJoystickSize();
    // Each frame, a fixed joystick is put back at its place, following any size change.
    if (!Options::instance()->getJoystickFloating())
        setOutlineCenter(0.0, 0.0);
    const double dt = DOZE::Timer::dt;
    if (touching) {
        idleTime = 0.0;
        const double towardX = touchX - outlineX;
        const double towardY = touchY - outlineY;
        const double distance = std::hypot(towardX, towardY);
        // A finger beyond the rim drags the outline after it.
        if (distance - travel(outlineWidth, nubWidth) > nubWidth / 2.0) {
            // The outline moves OUTLINE_FOLLOW_SPEED × dt pixels toward the finger. distance is
            // positive here, because it exceeds half the nub width.
            const double step = OUTLINE_FOLLOW_SPEED * dt / distance;
            setOutlineCenter(outlineX + towardX * step, outlineY + towardY * step);
        }
        // The nub follows the finger relative to the moved outline and is clamped to its travel.
        setNubCenter(touchX, touchY);
        return;
    }
    double backX = outlineX - nubX;
    double backY = outlineY - nubY;
    // The step is the remaining offset, limited to NUB_RETURN_SPEED × dt, so the nub never
    // overshoots the centre.
    limitLength(backX, backY, NUB_RETURN_SPEED * dt);
    nubX += backX;
    nubY += backY;
    // Idle time grows only once the nub has settled and restarts on any move.
    if (std::hypot(backX, backY) < 0.001)
        idleTime += dt;
    else
        idleTime = 0.0;
}

void VirtualJoystick::draw()
{
    // The outline is drawn first so the nub is drawn over it.
    drawPicture(outlineImage, outlineX, outlineY, outlineWidth, outlineHeight);
    drawPicture(nubImage, nubX, nubY, nubWidth, nubHeight);
}

void VirtualJoystick::drawPicture(const DOZE::ImageMapCellPair* picture, double x, double y, double width,
                                  double height)
{
    if (!picture || !picture->imageMap)
        return;
    picture->setCell();
    picture->imageMap->setBlitColourWhite();
    // The corners are truncated to whole pixels before drawing.
    picture->imageMap->stretchAlphaRect(static_cast<float>(static_cast<int>(x - width / 2.0)),
                                        static_cast<float>(static_cast<int>(y - height / 2.0)),
                                        static_cast<float>(static_cast<int>(x + width / 2.0)),
                                        static_cast<float>(static_cast<int>(y + height / 2.0)), 0.0f, 1.0f, false,
                                        false);
}

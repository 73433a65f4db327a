/*
 * Shows the play clock as a graphic containing a 90 by 36 pixel box window, which holds one
 * centred white label. The two setters store the seconds and rewrite the label text at once:
 * count-up time is truncated and time left is rounded up. The position methods move the whole
 * graphic by changing its alignment and pixel offset.
 */
#include "timerdisplay.h"

#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetime.h"

namespace {

// Pixels below getInGameSafeTop that the two-player positions add, one value for each victory
// type.
constexpr int TWO_PLAYER_GAP_SIZE = 48;
constexpr int TWO_PLAYER_GAP_SPECIALS = 64;

} // namespace

TimerDisplay::TimerDisplay() : box(new DOZE::Window()), timeLabel(new DOZE::Label())
{
    setName("timerdisplay");
    setCellPair(DOZE::ImageMaps::instance()->getPair("timer"));
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setMouseMoveToTop(false);
    setOpacitySelf(1.0);
    setAlign(ALIGN_RIGHT, ALIGN_TOP);
    setPixAlPos(10, 10);

    box->setUseVirtCoordPos(false, false);
    box->setUseVirtCoordDim(false, false);
    box->setAlign(ALIGN_LEFT, ALIGN_TOP);
    box->setPixAlPos(0, 0);
    box->setPixSize(90, 36);
    addWindow(box.get());

    timeLabel->setUseVirtCoordPos(false, false);
    timeLabel->setColour(1.0, 1.0, 1.0, 1.0);
    timeLabel->setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    timeLabel->setPixAlPos(20, 7);
    box->addWindow(timeLabel.get());
    // Gives the label its text for zero seconds before any setter is called.
    setTimeCountUp(0.0);
}

TimerDisplay::~TimerDisplay()
{
    // The unique pointers free the box and label only after this body runs, so both are detached
    // from their parents first.
    box->removeWindow(timeLabel.get());
    removeWindow(box.get());
}

void TimerDisplay::setTimeCountUp(double seconds)
{
    timeCountUp = seconds;
    timeLabel->setText(DOZE::doubleTimeSecondsToSecondDisplay(seconds, false));
}

void TimerDisplay::setTimeLeft(double seconds)
{
    timeLeft = seconds;
    timeLabel->setText(DOZE::doubleTimeSecondsToSecondDisplay(seconds, true));
}

void TimerDisplay::setNormalPos()
{
    setAlign(ALIGN_RIGHT, ALIGN_TOP);
    setPixAlPos(DOZE::Manager::getInGameSafeLeft(), DOZE::Manager::getInGameSafeTop());
}

void TimerDisplay::setTwoPlayerPos(int victoryType)
{
    setAlign(ALIGN_CENTRE, ALIGN_TOP);
    if (victoryType == 0) {
        setPixAlPos(0, DOZE::Manager::getInGameSafeTop() + TWO_PLAYER_GAP_SIZE);
    } else if (victoryType == 1) {
        setPixAlPos(0, DOZE::Manager::getInGameSafeTop() + TWO_PLAYER_GAP_SPECIALS);
    }
}

const std::string& TimerDisplay::getText() const { return timeLabel->getText(); }

/*
 * Builds the panel from a background cell, a size box holding the diameter label, a progress bar,
 * and a countdown box holding the eaten and needed labels. setVictoryBySize and
 * setVictorySpecialEntities swap the background cell and choose which of these parts show. Most
 * setters only store their input. setGooActualArea turns the stored areas and the multilevel's
 * stage index into the bar's fill and the diameter text. clear drops every stored value, including
 * the multilevel pointer, so the game window has to feed them again before the next stage.
 */
#include "levelstatus.h"

#include <algorithm>
#include <cmath>

#include "dozefonts.h"
#include "dozegraphicprogressbar.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozelanguages.h"
#include "dozemanager.h"
#include "dozetext.h"
#include "gamewindow.h"
#include "level.h"
#include "multilevel.h"
#include "unitconverter.h"

namespace {

const char* const SIZE_CELL = "growthbar_back";
const char* const COUNTDOWN_CELL = "growthbar_countdown";
const char* const BAR_LEFT_CELL = "growthbar_progress_bar_left";
// Used to turn the goo's area into a circle's diameter.
constexpr double PI = 3.14159265359;

double clamped(double value, double lo, double hi) { return std::min(std::max(value, lo), hi); }

// A plain window in pixels at (x, y) from the top left of its parent.
void placeBox(DOZE::Window& box, int x, int y, int width, int height)
{
    // Uses pixel coordinates rather than virtual ones, so these sizes do not scale with the
    // window.
    box.setUseVirtCoordPos(false, false);
    box.setUseVirtCoordDim(false, false);
    box.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    box.setPixAlPos(x, y);
    box.setPixSize(width, height);
}

// White text in pixels, aligned inside its box.
void setUpLabel(DOZE::Label& label, int halign, int valign, int x, int y)
{
    label.setUseVirtCoordPos(false, false);
    label.setColour(1.0, 1.0, 1.0, 1.0);
    label.setAlign(halign, valign);
    label.setPixAlPos(x, y);
}

} // namespace

LevelStatus::LevelStatus(GameWindow* owner)
    : gameWindow(owner), sizeBox(new DOZE::Window()), sizeLabel(new DOZE::Label()),
      bar(new DOZE::GraphicProgressBar(BAR_LEFT_CELL,
                                       "growthbar_progress_bar_middle",
                                       "growthbar_progress_bar_right", "", "", "", 0, 0, 0)),
      eatenLabel(new DOZE::Label()), neededLabel(new DOZE::Label()),
      countdownBox(new DOZE::Window())
{
    setName("levelstatus");
    setCellPair(DOZE::ImageMaps::instance()->getPair(SIZE_CELL));
    setMouseMoveToTop(false);
    setOpacitySelf(1.0);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setAlign(ALIGN_LEFT, ALIGN_TOP);
    // Only a starting place; setPosition at the end of the constructor overrides it.
    setPixAlPos(10, 10);

    placeBox(*sizeBox, 0, 0, 226, 16);
    addWindow(sizeBox.get());
    int labelY = 6;
    // The label's y offset depends on the font: 2 for Japanese, 4 for the international font, and
    // 6 otherwise.
    if (DOZE::Languages::instance()->useJapaneseFont()) {
        labelY = 2;
    } else if (DOZE::Languages::instance()->useInternationalFont()) {
        labelY = 4;
    }
    setUpLabel(*sizeLabel, ALIGN_CENTRE, ALIGN_TOP, 0, labelY);
    sizeLabel->setFont(DOZE::Fonts::instance()->getFont(3));
    sizeBox->addWindow(sizeLabel.get());

    bar->setUseVirtCoordPos(false, false);
    bar->setUseVirtCoordDim(false, false);
    bar->setAlign(ALIGN_LEFT, ALIGN_TOP);
    bar->setPixAlPos(20, 30);
    bar->setPixWidth(188);
    // As high as its pictures, so that its box is where it draws.
    if (DOZE::ImageMaps::instance()->pairExists(BAR_LEFT_CELL)) {
        const DOZE::ImageMapCellPair* cell = DOZE::ImageMaps::instance()->getPair(BAR_LEFT_CELL);
        if (cell->imageMap != nullptr) {
            // The left cell is selected before its height is read.
            cell->setCell();
            bar->setPixHeight(cell->imageMap->getCellHeight());
        }
    }
    bar->setActualDisplayRatioFull(0.0);
    addWindow(bar.get());

    placeBox(*countdownBox, 0, 0, 88, 74);
    addWindow(countdownBox.get());
    setUpLabel(*eatenLabel, ALIGN_CENTRE, ALIGN_TOP, 0, 4);
    countdownBox->addWindow(eatenLabel.get());
    // The eaten count sits at the top of the countdown box and the number needed at its bottom,
    // each 4 pixels in.
    setUpLabel(*neededLabel, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 4);
    countdownBox->addWindow(neededLabel.get());
    // Placement runs before clear, which leaves the panel in no mode with the bar and the eaten
    // label hidden.
    setPosition();
    clear();
}

LevelStatus::~LevelStatus()
{
    // Detaches every child, innermost first, before the unique_ptr members delete them.
    countdownBox->removeWindow(neededLabel.get());
    countdownBox->removeWindow(eatenLabel.get());
    removeWindow(countdownBox.get());
    removeWindow(bar.get());
    sizeBox->removeWindow(sizeLabel.get());
    removeWindow(sizeBox.get());
}

void LevelStatus::clear()
{
    victoryBySize = false;
    victoryBySpecials = false;
    specialsNeeded = 0;
    meterPerPix = 0.0;
    sizeText.clear();
    gooArea = 0.0;
    initialArea = 0.0;
    levelComplete = false;
    limitBelowFull = false;
    multiLevel = nullptr;
    // With -1, the next setGooTextSize rewrites the text for any diameter of zero or more.
    shownDiameter = -1.0;
    bar->setActualDisplayRatioFull(0.0);
    // Runs after specialsNeeded is set to 0, so the label reads 0.
    setNumSpecialEaten(0);
    bar->setVisible(false);
    eatenLabel->setVisible(false);
}

void LevelStatus::setVictoryBySize()
{
    setCellPair(DOZE::ImageMaps::instance()->getPair(SIZE_CELL));
    victoryBySize = true;
    victoryBySpecials = false;
    eatenLabel->setVisible(false);
    neededLabel->setVisible(false);
    countdownBox->setVisible(false);
    bar->setVisible(true);
    placeBox(*sizeBox, 0, 0, 226, 16);
    sizeLabel->setVisible(true);
    setPosition();
}

void LevelStatus::setVictorySpecialEntities(int needed)
{
    victoryBySize = false;
    victoryBySpecials = true;
    specialsNeeded = needed;
    setCellPair(DOZE::ImageMaps::instance()->getPair(COUNTDOWN_CELL));
    eatenLabel->setVisible(true);
    neededLabel->setVisible(true);
    countdownBox->setVisible(true);
    neededLabel->setText(DOZE::intToString(needed));
    bar->setVisible(false);
    sizeLabel->setVisible(false);
    // In specials mode the size box moves to 63,7 with size 203×21 while its label stays hidden.
    placeBox(*sizeBox, 63, 7, 203, 21);
    setPosition();
}

double LevelStatus::stageFraction(double area, double initial, double trigger)
{
    const double span = trigger - initial;
    // A span of zero or less, or NaN, has no way to cover, so the stage counts as all or nothing.
    if (!(span > 0.0)) {
        return area >= trigger ? 1.0 : 0.0;
    }
    // The square root front-loads progress. For example, with initial 100, trigger 500 and area
    // 200, the share is 100 / 400 = 0.25, shown as 0.5.
    return std::sqrt(clamped((area - initial) / span, 0.0, 1.0));
}

void LevelStatus::setGooActualArea(double area)
{
    gooArea = area;
    if (victoryBySize) {
        const int index = multiLevel != nullptr ? multiLevel->getCurrentLevelIndex() : 0;
        const int count = multiLevel != nullptr ? multiLevel->getNumLevels() : 0;
        const Level* stage = multiLevel != nullptr ? multiLevel->getCurrentLevel() : nullptr;
        // Without a current stage the stage counts as complete and the diameter text is left
        // unchanged.
        double fraction = 1.0;
        if (stage != nullptr) {
            fraction = stageFraction(gooArea, initialArea, stage->getTriggerArea());
            setGooTextSize();
        }
        // Each stage fills an equal slice of the bar. With 3 stages, index 1 and a fraction of
        // 0.5, the fill is 1/3 + 0.5/3 = 0.5.
        double ratio =
            count > 0 ? clamped(static_cast<double>(index) / count + fraction / count, 0.0, 1.0)
                      : 0.0;
        // A completed level fills the bar even while the limit is set.
        if (levelComplete) {
            ratio = 1.0;
        } else if (limitBelowFull) {
            ratio = std::min(ratio, LIMIT_BELOW_FULL);
        }
        bar->setActualRatioFull(ratio);
    } else if (victoryBySpecials) {
        setGooTextSize();
    }
}

void LevelStatus::setNumSpecialEaten(int count)
{
    // Clamped to 0..needed. For example, with 5 needed, a count of 7 shows 5; with none needed, as
    // after clear, it always shows 0.
    specialsEaten = std::min(std::max(count, 0), std::max(specialsNeeded, 0));
    eatenLabel->setText(DOZE::intToString(specialsEaten));
}

std::string LevelStatus::getEatenText() const { return eatenLabel->getText(); }

double LevelStatus::getRatio() const { return bar->getActualRatioFull(); }

void LevelStatus::setPosition()
{
    if (gameWindow != nullptr && gameWindow->getNumCameras() == 2) {
        setAlign(ALIGN_CENTRE, ALIGN_TOP);
        // With two cameras the panel is centred at the top, below the top safe inset; a negative
        // inset counts as 0.
        setPixAlPos(0, std::max(0, DOZE::Manager::getSafeAreaInsetTopRender()));
    } else {
        setAlign(ALIGN_LEFT, ALIGN_TOP);
        setPixAlPos(DOZE::Manager::getInGameSafeLeft(), DOZE::Manager::getInGameSafeTop());
    }
}

void LevelStatus::setGooTextSize()
{
    // The diameter of a circle of this area, scaled by meterPerPix. For example, an area of 314.16
    // gives a diameter of 20, which is 0.2 at 0.01 per pixel.
    const double diameter = 2.0 * std::sqrt(gooArea / PI) * meterPerPix;
    // Compared exactly, so the label is not reset every frame while the goo keeps its size.
    if (diameter == shownDiameter) {
        return;
    }
    sizeText = UnitConverter::instance()->metersToDisplay(diameter, false);
    sizeLabel->setText(sizeText);
    shownDiameter = diameter;
}

/*
 * Runs the level-complete dialog in phases. setLevelTime fixes the time text and medal,
 * messageActivate zeroes the tally state, and transitionFinished starts counting once the incoming
 * transition ends. Each updateSelf then calls countStep, which advances the running total row by
 * row at a rate scaled to each row's count. drawBetweenWindowAndTransition draws the rows reached
 * so far in a grid, fading in the current one. countStep and drawRow share lastAdded and
 * lastAddedRow: the step records an increase and the next draw turns it into particles. Continue
 * stops counting, leaves for the level selection when that window exists, and saves the totals.
 */
#include "victorywindow.h"

#include <algorithm>

#include "debugfile.h"
#include "dozebramblesteamworks.h"
#include "dozefont.h"
#include "dozegraphic.h"
#include "dozegraphicgroupbox.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetime.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "eatenentities.h"
#include "eatenentitydef.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "leveldefinitions.h"
#include "levelprogress.h"
#include "menuscreens.h"
#include "particleengine.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"
#include "totalentitieseaten.h"

namespace {

// Indexed by medal number 0 to 2; MEDAL_NONE is one past the end and is never used as an index.
const char* const MEDAL_CELLS[] = {"medalgold", "medalsilver", "medalbronze"};
constexpr int MEDAL_NONE = 3;
constexpr int GRID_TOP = 136;
// Fractions of a grid cell: icons are drawn at 90 % of the cell, and the count text is anchored 45
// % right and down from the cell centre.
constexpr double ICON_FACTOR = 0.9;
constexpr double TEXT_FACTOR = 0.45;
constexpr double SHADOW_OFFSET = 5.0;
// Caps the particles fired for one increase, however large the increase.
constexpr int MAX_PARTICLES_PER_STEP = 3;

// Rows per second: normal counting takes about 2 s a row, fast counting 0.02 s.
struct CountSpeed {
    // A row of n items counts at n / divisor per second, clamped to minRate..maxRate. Under normal
    // speed, n = 1000 gives 500/s (2 s), but n = 10 gives 5, which is raised to 30, so the row
    // takes about 0.33 s.
    double divisor;
    double minRate, maxRate;
};
constexpr CountSpeed NORMAL_COUNT{2.0, 30.0, 10000.0};
constexpr CountSpeed FAST_COUNT{0.02, 3000.0, 1000000.0};
// Replaces ROW_DELAY (0.2 s) as the wait before each row once fast counting is on.
constexpr double FAST_ROW_DELAY = 0.001;

// A label in pixels at (x, y) from the top left.
void placeLabel(DOZE::Label& label, int x, int y)
{
    label.setUseVirtCoordPos(false, false);
    label.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    label.setPixAlPos(x, y);
}

} // namespace

VictoryWindow::VictoryWindow()
    : PlayDialog("victorywindow", 400, 600, "victorywindowtitle"),
      continueButton(new DOZE::TextButton(DOZE::TextButton::NORMAL)),
      timeTakenLabel(new DOZE::Label()), timeLabel(new DOZE::Label()),
      totalEatenLabel(new DOZE::Label()), countLabel(new DOZE::Label()),
      tallyBox(new DOZE::GraphicGroupBox(0)), medalGraphic(new DOZE::Graphic())
{
    setForceAllSides(true);
    continueButton->setText(text("continue"));
    continueButton->setTooltip(true, text("victorycontinuetip"));
    place(*continueButton, 250, 0, ALIGN_CENTRE, ALIGN_BOTTOM, 20, 20);
    continueButton->setListener(this);

    timeTakenLabel->setText(text("timetaken"));
    totalEatenLabel->setText(text("totaleaten"));
    // The value labels start 8 px right of the wider caption, so both values line up whatever the
    // captions' lengths.
    const int captionWidth =
        std::max(timeTakenLabel->getTextWidth(), totalEatenLabel->getTextWidth());
    placeLabel(*timeTakenLabel, 40, 66);
    placeLabel(*totalEatenLabel, 40, 96);
    placeLabel(*timeLabel, captionWidth + 48, 66);
    placeLabel(*countLabel, captionWidth + 48, 96);
    medalGraphic->setUseVirtCoordPos(false, false);
    medalGraphic->setAlign(ALIGN_LEFT, ALIGN_TOP);
    // Only a starting place: setLevelTime moves the medal to just right of the time text.
    medalGraphic->setPixAlPos(captionWidth + 103, 62);
    // Mouse presses inside this box switch on fast counting. The grid itself is drawn from
    // GRID_TOP, 136 px below the dialog top.
    place(*tallyBox, 340, 340, ALIGN_CENTRE, ALIGN_TOP, 0, 126);

    for (DOZE::Window* child :
         {static_cast<DOZE::Window*>(continueButton.get()),
          static_cast<DOZE::Window*>(timeTakenLabel.get()),
          static_cast<DOZE::Window*>(totalEatenLabel.get()),
          static_cast<DOZE::Window*>(timeLabel.get()), static_cast<DOZE::Window*>(countLabel.get()),
          static_cast<DOZE::Window*>(medalGraphic.get()),
          static_cast<DOZE::Window*>(tallyBox.get())}) {
        addWindow(child);
    }
    // May be null; countStep checks for that before playing.
    clickSound = SoundEffectSystem::instance()->getSoundEffect("click");
    updateTotalCountLabel();
}

VictoryWindow::~VictoryWindow()
{
    for (DOZE::Window* child :
         {static_cast<DOZE::Window*>(continueButton.get()),
          static_cast<DOZE::Window*>(timeTakenLabel.get()),
          static_cast<DOZE::Window*>(timeLabel.get()),
          static_cast<DOZE::Window*>(totalEatenLabel.get()),
          static_cast<DOZE::Window*>(countLabel.get()), static_cast<DOZE::Window*>(tallyBox.get()),
          static_cast<DOZE::Window*>(medalGraphic.get())}) {
        removeWindow(child);
    }
}

int VictoryWindow::medalFor(int timeMs, const std::string& name, int levelPlayers, bool levelDeadly,
                            int levelTimeMode)
{
    // Only time mode 1 earns medals. Every other mode returns MEDAL_NONE before the catalogue is
    // consulted.
    if (levelTimeMode != 1) {
        return MEDAL_NONE;
    }
    const LevelDefinition* definition =
        LevelDefinitions::instance()->getLevelDefinition(name, levelPlayers, levelDeadly);
    if (definition == nullptr) {
        return MEDAL_NONE;
    }
    const LevelTimes& times = definition->times;
    // The catalogue's thresholds are multiplied by 1000 so they compare with timeMs in
    // milliseconds.
    return LevelDefinitions::getMedalType(timeMs, times[LevelDefinition::TIME_GOLD] * 1000,
                                          times[LevelDefinition::TIME_SILVER] * 1000,
                                          times[LevelDefinition::TIME_BRONZE] * 1000);
}

void VictoryWindow::setLevelTime(int timeMs, const std::string& name, int levelPlayers,
                                 bool levelDeadly, int levelTimeMode)
{
    const int hundredths = DOZE::timeMStoHundredths(timeMs);
    levelName = name;
    players = levelPlayers;
    deadly = levelDeadly;
    timeMode = levelTimeMode;
    medal = medalFor(timeMs, name, levelPlayers, levelDeadly, levelTimeMode);

    timeTakenLabel->setText(text("timetaken"));
    timeLabel->setText(DOZE::timeHundredthsToHundredthsDisplay(hundredths));
    timeLabel->update();
    // The label is updated first so its width matches the new text. The medal then sits at its
    // right edge, 10 px higher.
    medalGraphic->setPixAlPos(timeLabel->getPixAlPosX() + timeLabel->getPixWidth(),
                              timeLabel->getPixAlPosY() - 10);
    DOZE::ImageMapCellPair* pair =
        medal < MEDAL_NONE ? DOZE::ImageMaps::instance()->getPair(MEDAL_CELLS[medal]) : nullptr;
    medalGraphic->setCellPair(pair);
}

void VictoryWindow::setFinishedCountingEntities() { finishedCounting = true; }

void VictoryWindow::updateTotalCountLabel()
{
    countLabel->setText(DOZE::intToCommaString(countedTotal));
}

const std::string& VictoryWindow::getTimeText() const { return timeLabel->getText(); }

const std::string& VictoryWindow::getCountText() const { return countLabel->getText(); }

void VictoryWindow::messageActivate()
{
    // Resets all tally state on each activation, so a reused dialog counts its new tally from the
    // start. Counting stays off until transitionFinished; lastAddedRow -1 matches no row.
    counting = false;
    finishedCounting = false;
    countRemainder = 0.0;
    countRate = 1.0;
    rowTime = 0.0;
    rowIndex = 0;
    rowCounted = 0;
    lastAdded = 0;
    lastAddedRow = -1;
    countedTotal = 0;
    updateTotalCountLabel();
    fastCounting = false;
    // Normal pace again, even if the last showing switched to fast counting.
    rowDelay = ROW_DELAY;
}

void VictoryWindow::transitionFinished(bool in)
{
    // Ending the outgoing transition starts nothing.
    if (!in) {
        return;
    }
    if (DOZE::BrambleSteamworks* steamworks = DOZE::Manager::instance()->getBrambleSteamworks()) {
        steamworks->calculateAndReportAll();
    }
    // A missing or empty tally is marked finished at once and is never counted.
    if (eatenEntities != nullptr && eatenEntities->getNumEntityNums() > 0) {
        counting = true;
    } else {
        setFinishedCountingEntities();
    }
}

void VictoryWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack();
    DOZE::Window::updateSelf();
    if (counting && !finishedCounting) {
        countStep();
    }
}

void VictoryWindow::countStep()
{
    // rows is the tally size; rowIndex past the end yields a null row.
    const int rows = eatenEntities != nullptr ? eatenEntities->getNumEntityNums() : 0;
    const EntityNum* row =
        eatenEntities != nullptr ? eatenEntities->getEntityNumByIndex(rowIndex) : nullptr;
    // No row left, or no tally at all, ends counting.
    if (row == nullptr) {
        counting = false;
        setFinishedCountingEntities();
        return;
    }
    const int n = row->num;
    const CountSpeed& speed = fastCounting ? FAST_COUNT : NORMAL_COUNT;
    // Once fast counting is on, every later row also uses the short delay; only messageActivate
    // turns it off.
    if (fastCounting) {
        rowDelay = FAST_ROW_DELAY;
    }
    // Normal, n = 200: 200 / 2 = 100 per second, within 30..10000. Fast, n = 200: 200 / 0.02 =
    // 10000, within 3000..1000000.
    countRate = n / speed.divisor;
    DOZE::clampDouble(countRate, speed.minRate, speed.maxRate);
    // Fractions carry over between frames. At rate 30 with dt 0.05, 1.5 items are due, so whole =
    // 1 and 0.05 - 1/30 ≈ 0.0167 s remains. The carry is spent every frame, even frames still
    // inside the row delay, which add nothing.
    countRemainder += DOZE::Timer::dt;
    const int whole = static_cast<int>(countRate * countRemainder);
    countRemainder -= whole / countRate;

    rowTime += DOZE::Timer::dt;
    // Each row waits rowDelay from its start before adding. rowTime resets only when a row
    // completes.
    if (rowTime <= rowDelay) {
        return;
    }
    // Clamped so a row never passes n: with rowCounted 8, whole 5 and n 10, add is 2.
    const int add = rowCounted + whole > n ? n - rowCounted : whole;
    lastAdded = add;
    // Read by the next drawRow, which turns it into particles. It is recorded even when add is 0.
    lastAddedRow = row->index;
    countedTotal += add;
    updateTotalCountLabel();
    // Plays only when the click is not already playing, so fast counting does not stack clicks.
    if (add > 0 && clickSound != nullptr && !clickSound->isPlaying()) {
        clickSound->play(1.0f, 0.0f);
    }
    rowCounted += add;
    // A row with n = 0 adds nothing and moves on once its delay has passed.
    if (rowCounted >= n) {
        ++rowIndex;
        rowCounted = 0;
        rowTime = 0.0;
    }
    if (rowIndex >= rows) {
        counting = false;
        setFinishedCountingEntities();
    }
}

void VictoryWindow::gridFor(int rows, int& cellSize, int& columns)
{
    // Zero rows leave both outputs at 0, which the drawing code treats as nothing to draw.
    cellSize = 0;
    columns = 0;
    if (rows < 1) {
        return;
    }
    // Tries k = 1, 2, ...: the cell is GRID_SIZE / k and the columns GRID_SIZE / cell, stopping at
    // the first k with k * columns >= rows. For 5 rows: k = 1 gives 1 cell, k = 2 gives 4, and k =
    // 3 gives a 106 px cell with 3 columns, so 9 places and the loop stops.
    for (int k = 1;; ++k) {
        cellSize = GRID_SIZE / k;
        columns = GRID_SIZE / cellSize;
        if (k * columns >= rows) {
            return;
        }
    }
}

void VictoryWindow::drawBetweenWindowAndTransition()
{
    const int rows = eatenEntities != nullptr ? eatenEntities->getNumEntityNums() : 0;
    int cellSize = 0;
    int columns = 0;
    gridFor(rows, cellSize, columns);
    if (cellSize == 0) {
        return;
    }
    // The first cell's centre: the grid is centred horizontally in the dialog and its top is
    // GRID_TOP below the dialog's top.
    const int x0 = getLeft() + (getPixWidth() - GRID_SIZE) / 2 + cellSize / 2;
    const int y0 = getTop() + cellSize / 2 + GRID_TOP;
    // While counting, rows up to the current one are drawn. The min keeps the index in range when
    // rowIndex has passed the last row.
    const int lastRow = finishedCounting ? rows - 1 : std::min(rowIndex, rows - 1);
    for (int i = 0; i <= lastRow; ++i) {
        // Row-major placement: with 3 columns, i = 4 lands in column 1 of grid row 1.
        drawRow(i, (i % columns) * cellSize + x0, (i / columns) * cellSize + y0, cellSize);
    }
}

void VictoryWindow::drawRow(int i, int x, int y, int cellSize)
{
    const EntityNum* row = eatenEntities->getEntityNumByIndex(i);
    if (row == nullptr) {
        return;
    }
    const boost::shared_ptr<EatenEntityDef> definition =
        EatenEntityDefs::instance()->getDef(row->index);
    const boost::shared_ptr<ElementEntity> entity =
        definition ? definition->getDef() : boost::shared_ptr<ElementEntity>();
    double fade = 1.0;
    int shown = row->num;
    // The row being counted fades in over its delay and shows only its partial count; rowTime 0.1
    // of 0.2 gives half opacity.
    if (i == rowIndex && !finishedCounting) {
        fade = rowDelay > 0.0 ? rowTime / rowDelay : 1.0;
        DOZE::clampDouble(fade, 0.0, 1.0);
        shown = rowCounted;
    }
    const double opacity = getOpacity() * fade;
    const int iconSize = DOZE::roundToInt(ICON_FACTOR * cellSize);
    if (entity) {
        const DOZE::Vector2d centre(x, y);
        // The shadow copy is drawn first, 5 px down and right, so the icon covers it.
        entity->drawToScreen(centre + DOZE::Vector2d(SHADOW_OFFSET, SHADOW_OFFSET), 0.0, iconSize,
                             opacity, true);
        entity->drawToScreen(centre, 0.0, iconSize, opacity, false);
    }
    DOZE::Manager::endBatchDraws();

    DOZE::Font* font = getFont();
    if (font == nullptr) {
        return;
    }
    const std::string count = DOZE::intToString(shown);
    // The count is right-aligned near the cell's lower right, lifted by one line height so its
    // baseline sits above the anchor.
    const int tx = static_cast<int>(x + TEXT_FACTOR * cellSize);
    const int ty = static_cast<int>(y + TEXT_FACTOR * cellSize - font->getHeightPix());
    font->setColour(0.0, 0.0, 0.0, opacity);
    // An outline: black copies at the four diagonal one-pixel offsets, then the white text on top.
    for (const int dx : {-1, 1}) {
        for (const int dy : {-1, 1}) {
            font->drawStringFromRight(count, tx + dx, ty + dy);
        }
    }
    font->setColour(1.0, 1.0, 1.0, opacity);
    font->drawStringFromRight(count, tx, ty);

    // Both fields are cleared after use, so one increase fires its burst once, clamped to 0..3
    // particles.
    if (row->index == lastAddedRow) {
        const DOZE::Manager* manager = DOZE::Manager::instance();
        // The middle of the count text, converted to sprite units for the particle engine.
        const int px = tx - font->getStringWidth(count) / 2;
        const int py = ty + font->getHeightPix() / 2;
        const DOZE::Vector2d point(manager->screenToSpriteX(px), manager->screenToSpriteY(py));
        int burst = lastAdded;
        DOZE::clampInt(burst, 0, MAX_PARTICLES_PER_STEP);
        emitEatenParticles(burst, entity, point);
        lastAdded = 0;
        lastAddedRow = -1;
    }
}

void VictoryWindow::emitEatenParticles(int count, const boost::shared_ptr<ElementEntity>& entity,
                                       const DOZE::Vector2d& point)
{
    ParticleEngine* engine = DOZE::Manager::instance()->getParticleEngine();
    if (engine == nullptr) {
        return;
    }
    const DOZE::Colour colour =
        entity ? entity->getFinalEffectColour() : DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        ParticleEngine::Particle* particle = engine->popInactive();
        // An empty pool skips this particle; the remaining ones are still tried.
        if (particle == nullptr) {
            continue;
        }
        particle->setParticleType(3);
        particle->x = point.x;
        particle->y = point.y;
        // Random speed between 150 and 300, turned to 90 degrees.
        DOZE::Vector2d velocity(DOZE::randomDouble(150.0, 300.0), 0.0);
        velocity.setTheta(90.0);
        particle->vx = velocity.x;
        particle->vy = velocity.y;
        particle->rotation = static_cast<float>(DOZE::randomDouble(0.0, 360.0));
        particle->colour = colour;
        particle->size = static_cast<float>(DOZE::randomDouble(24.0, 30.0));
        particle->life = static_cast<float>(PARTICLE_LIFE);
        engine->pushActive(particle);
    }
}

void VictoryWindow::messageMousePressed(int x, int y, int button)
{
    // The press is converted to this window's coordinates before the box test. Fast counting then
    // lasts until the next activation, and the press still reaches the base handler.
    if (tallyBox->contains(pixParToCurX(x), pixParToCurY(y))) {
        fastCounting = true;
    }
    DOZE::FancyWindow::messageMousePressed(x, y, button);
}

void VictoryWindow::buttonReleased(DOZE::Button* button)
{
    if (button != continueButton.get()) {
        return;
    }
    // Stops counting even mid-tally; the label keeps the partial total.
    counting = false;
    DOZE::Transition* out =
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, 0.25, 90.0, DOZE::Transition::SLIDE_TO);
    // When a level selection window exists, the fade-out is chained to a fade-in on it; otherwise
    // the dialog only fades out.
    if (DOZE::Window* levelSelect = findWindow("levelselect")) {
        DOZE::service<MenuScreens>().showLevelSelectAfterVictory();
        levelSelect->setAlwaysActive(true);
        out->setNextTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, 0.25));
        out->setNextWindow(levelSelect);
    }
    setTransition(out);
    setAlwaysActive(false);

    DebugFile* log = DebugFile::instance();
    log->writeLine("Write TotalEntitiesEaten");
    // A failed save is only logged; the dialog closes regardless.
    if (!TotalEntitiesEaten::instance()->saveActive()) {
        log->writeLine(
            "*** ERROR *** The eaten totals were not saved (no active profile or no write)");
    }
    log->writeLine("Write LevelProgress");
    if (!LevelProgress::instance()->saveActive()) {
        log->writeLine(
            "*** ERROR *** The level progress was not saved (no active profile or no write)");
    }
}

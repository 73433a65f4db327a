/*
 * Keeps the one level catalogue behind a pointer built on first use, and answers questions about
 * it. Table builders append entries with addLevelDefinition and then fill them with setTimes and
 * setLevelLock; lookups then find an entry by a linear search on name, number of players and
 * deadly flag. A medal query chains that lookup, a seconds-to-milliseconds conversion and a
 * comparison in hundredths. The button helpers compute level-select coordinates for a wrapping
 * grid, an arc or a sine wave.
 */
#include "leveldefinitions.h"

#include <cmath>

#include "dozedisplaysettings.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozetime.h"
#include "dozevector2d.h"

// Null until instance() finishes a build, and null again after deleteInstance().
LevelDefinitions* LevelDefinitions::pinstance = nullptr;

namespace {

// With a first x of 217 and steps of 93, x = 1147 is the first value at or past 1103, so each grid
// row holds 11 buttons.
constexpr int BONUS_FIRST_X = 217;
constexpr int BONUS_LAST_X = 1103;
constexpr int BONUS_SPACING = 93;
constexpr int MILLISECONDS_PER_SECOND = 1000;

// The title screen's height as the options store sizes it for the current window.
int getTitleScreenHeight()
{
    const DOZE::DisplaySettings& settings = DOZE::service<DOZE::DisplaySettings>();
    // Either dimension below 1024 x 768 picks the smaller title screen, and the window size is
    // read again on every call.
    const bool smallScreen = settings.getWidth() < 1024 || settings.getHeight() < 768;
    return smallScreen ? 600 : 768;
}

} // namespace

LevelDefinitions* LevelDefinitions::instance()
{
    if (!pinstance) {
        // The catalogue stays in a unique_ptr while the table is built, so a throw destroys it and
        // leaves pinstance null; only a finished catalogue is published.
        auto catalogue = std::make_unique<LevelDefinitions>();
        catalogue->initDownloadableLevelsNew();
        pinstance = catalogue.release();
    }
    return pinstance;
}

void LevelDefinitions::deleteInstance()
{
    // Deleting null does nothing, so a second call is allowed; entry pointers taken from the old
    // catalogue are no longer valid afterwards.
    delete pinstance;
    pinstance = nullptr;
}

LevelDefinitions::LevelDefinitions() = default;

LevelDefinitions::~LevelDefinitions() = default;

LevelDefinition* LevelDefinitions::addLevelDefinition(ListIndex list, const std::string& name,
                                                      bool deadly, int x, int y, int players)
{
    // push_back may reallocate the vector, but each entry lives behind its own unique_ptr, so
    // pointers handed out earlier keep pointing at their entries.
    lists[list].push_back(std::make_unique<LevelDefinition>(name, deadly, x, y, players));
    return lists[list].back().get();
}

void LevelDefinitions::setTimes(LevelDefinition* entry, int gold, int silver, int bronze,
                                int allowance)
{
    entry->times = {gold, silver, bronze, allowance};
}

void LevelDefinitions::setLevelLock(LevelDefinition* entry, int completed, int bronze,
                                    int silver, int gold)
{
    entry->locked = true;
    entry->lockValues = {completed, bronze, silver, gold};
}

int LevelDefinitions::getFirstBonusX()
{
    return BONUS_FIRST_X;
}

void LevelDefinitions::updateBonusCoordinates(int& x, int& y)
{
    // The test is on x before it moves, so the button at 1147 is the last of its row; the call
    // after it sends y down and x back to 217.
    if (x >= BONUS_LAST_X) {
        y += DOZE::minimum(BONUS_SPACING, getTitleScreenHeight() / 7);
        x = BONUS_FIRST_X;
    } else {
        x += BONUS_SPACING;
    }
}

void LevelDefinitions::getButtonPos(double centreX, double centreY, double radius,
                                    double firstAngle, double lastAngle, int count, int index,
                                    int& x, int& y)
{
    // One button has no span to spread over; it takes the first angle.
    const double step = count > 1 ? (lastAngle - firstAngle) / (count - 1) : 0.0;
    // The vector starts at length radius, is given this button's angle and is then shifted by the
    // centre; for example, count 4 with angles 76 to 283 gives a step of 69, so index 2 sits at
    // 214.
    DOZE::Vector2d position(radius, 0.0);
    position.setTheta(index * step + firstAngle);
    position += DOZE::Vector2d(centreX, centreY);
    x = DOZE::roundToInt(position.x);
    y = DOZE::roundToInt(position.y);
}

void LevelDefinitions::getButtonPosSine(int index, int& x, int& y)
{
    // For index 0, x is 80 and the sine is within a hair of -1, so y comes out just above 170 and
    // the cast truncates it to 170.
    x = 100 * index + 80;
    y = static_cast<int>(std::sin(index / 1.570796 + (-1.570795)) * 150.0 + 320.0);
}

const LevelDefinition* LevelDefinitions::getLevelDefinition(const std::string& name,
                                                            int players, bool deadly) const
{
    // The four lists are searched in order and each list from its start, so a duplicate key
    // returns the earliest entry; names must match exactly.
    for (const LevelList& list : lists) {
        for (const std::unique_ptr<LevelDefinition>& entry : list) {
            if (entry->name == name && entry->numPlayers == players &&
                entry->deadly == deadly) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

bool LevelDefinitions::getMedalTimes(const std::string& name, int players, bool deadly,
                                     int& goldMs, int& silverMs, int& bronzeMs) const
{
    const LevelDefinition* entry = getLevelDefinition(name, players, deadly);
    if (!entry) {
        return false;
    }
    // For example, the one-player lab2 gold limit of 35 seconds becomes 35000.
    goldMs = entry->times[LevelDefinition::TIME_GOLD] * MILLISECONDS_PER_SECOND;
    silverMs = entry->times[LevelDefinition::TIME_SILVER] * MILLISECONDS_PER_SECOND;
    bronzeMs = entry->times[LevelDefinition::TIME_BRONZE] * MILLISECONDS_PER_SECOND;
    return true;
}

int LevelDefinitions::getMedalType(int timeMs, int goldMs, int silverMs, int bronzeMs)
{
    // The time and all three limits go through the same conversion, so values that convert to the
    // same count tie, and a tie earns the better medal because each test is <=; for example,
    // limits of 35000, 38000 and 45000 ms with a time of 36000 ms fail gold and pass silver.
    const int time = DOZE::timeMStoHundredths(timeMs);
    if (time <= DOZE::timeMStoHundredths(goldMs)) {
        return MEDAL_GOLD;
    }
    if (time <= DOZE::timeMStoHundredths(silverMs)) {
        return MEDAL_SILVER;
    }
    if (time <= DOZE::timeMStoHundredths(bronzeMs)) {
        return MEDAL_BRONZE;
    }
    return MEDAL_NONE;
}

int LevelDefinitions::getMedalType(const std::string& name, int players, bool deadly,
                                   int timeMs) const
{
    int goldMs = 0;
    int silverMs = 0;
    int bronzeMs = 0;
    // Without limits of its own, a very short time would pass the limits of 0 as gold.
    if (!getMedalTimes(name, players, deadly, goldMs, silverMs, bronzeMs)) {
        return MEDAL_NONE;
    }
    return getMedalType(timeMs, goldMs, silverMs, bronzeMs);
}

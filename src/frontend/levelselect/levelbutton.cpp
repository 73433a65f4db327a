/*
 * Holds one level selection entry. calculateMedal takes the medal times from LevelDefinitions and
 * picks the medal for the best time. lockedButtonUnlocked compares the four lock needs with
 * LevelProgress's timed counts for one or two players.
 */
#include "levelbutton.h"

#include "graphicbuttonhovertext.h"
#include "leveldefinitions.h"
#include "levelprogress.h"

LevelButton::LevelButton(std::string levelName, int players, bool isDeadly, bool isLocked,
                         const std::array<int, 4>& lockNeeds, std::unique_ptr<GraphicButtonHoverText> levelButton)
    : name(std::move(levelName))
    , numPlayers(players)
    , deadly(isDeadly)
    , button(std::move(levelButton))
    , locked(isLocked)
    , needs(lockNeeds)
{
}

LevelButton::~LevelButton() = default;

void LevelButton::calculateMedal()
{
    const LevelDefinition* definition = LevelDefinitions::instance()->getLevelDefinition(name, numPlayers, deadly);
    if (definition == nullptr)
        return;
    for (std::size_t i = 0; i < medalTimes.size(); ++i)
        medalTimes[i] = definition->times[i] * 1000;
    // A level that is not completed never shows a medal, whatever its stored time.
    medal = completed ? LevelDefinitions::getMedalType(time, medalTimes[0], medalTimes[1], medalTimes[2]) : NONE;
}

bool LevelButton::lockedButtonUnlocked() const
{
    const LevelProgress* progress = LevelProgress::instance();
    // Any player count other than 1 uses the two-player counts.
    const bool single = numPlayers == 1;
    const int counts[4] = {
        single ? progress->getNumSingleTimedCompleted() : progress->getNumTwoTimedCompleted(),
        single ? progress->getNumSingleBronzeTimed() : progress->getNumTwoBronzeTimed(),
        single ? progress->getNumSingleSilverTimed() : progress->getNumTwoSilverTimed(),
        single ? progress->getNumSingleGoldTimed() : progress->getNumTwoGoldTimed(),
    };
    for (std::size_t i = 0; i < needs.size(); ++i) {
        // Every one of the four needs must be met; a need of 0 is always met.
        if (counts[i] < needs[i])
            return false;
    }
    return true;
}

/*
 * Replaces a multilevel's time limit, victory type, special-entity count, medal times,
 * failure-text key and four script function names as one undoable command. Properties is a plain
 * value snapshot: read copies everything out of a MultiLevel and apply writes everything back. The
 * command holds two snapshots: the requested one, applied by execute, and one taken at
 * construction, applied by undo.
 */
#include "commandsetmultilevelproperties.h"

#include "commandchecks.h"
#include "multilevel.h"

CommandSetMultiLevelProperties::Properties
CommandSetMultiLevelProperties::Properties::read(const MultiLevel& multiLevel)
{
    // Positional aggregate initialisation: the getters must follow the declaration order of
    // Properties' fields, or values land in the wrong members.
    return {multiLevel.getTimeLimit(),
            multiLevel.getVictoryType(),
            multiLevel.getNumSpecialEntities(),
            multiLevel.getGoldTime(),
            multiLevel.getSilverTime(),
            multiLevel.getBronzeTime(),
            multiLevel.getSmallerFailureStringID(),
            multiLevel.getTipScriptFunction(),
            multiLevel.getComicStartFunction(),
            multiLevel.getComicEndFunction(),
            multiLevel.getMusicLevelFunction()};
}

void CommandSetMultiLevelProperties::Properties::apply(MultiLevel& multiLevel) const
{
    // Every field is written, so applying unchanged values still calls each setter.
    multiLevel.setTimeLimit(timeLimit);
    multiLevel.setVictoryType(victoryType);
    multiLevel.setNumSpecialEntities(numSpecialEntities);
    multiLevel.setGoldTime(goldTime);
    multiLevel.setSilverTime(silverTime);
    multiLevel.setBronzeTime(bronzeTime);
    multiLevel.setSmallerFailureStringID(smallerFailureStringID);
    multiLevel.setTipScriptFunction(tipScriptFunction);
    multiLevel.setComicStartFunction(comicStartFunction);
    multiLevel.setComicEndFunction(comicEndFunction);
    multiLevel.setMusicLevelFunction(musicLevelFunction);
}

CommandSetMultiLevelProperties::CommandSetMultiLevelProperties(MultiLevel* multiLevel,
                                                               const Properties& properties)
    : multiLevel(multiLevel), newProperties(properties)
{
    setName("Set MultiLevel Properties");
    if (multiLevel != nullptr) {
        // A null multilevel leaves oldProperties at its defaults; execute refuses that case.
        oldProperties = Properties::read(*multiLevel);
    }
}

bool CommandSetMultiLevelProperties::execute()
{
    if (multiLevel == nullptr) {
        return refuseCommand(*this, "no multilevel");
    }
    newProperties.apply(*multiLevel);
    return true;
}

// Restores the construction-time snapshot, not values current at execute.
void CommandSetMultiLevelProperties::undo() { oldProperties.apply(*multiLevel); }

/*
 * Builds the list of levels that have online score tables from the level catalogue, one entry per
 * definition, list after list, and names each one through the installed display-name source when
 * there is one. The singleton is made lazily from the catalogue's own singleton, so
 * LevelDefinitions must be usable before the first instance(). Lookups go by index or by the exact
 * triple of name, player count and deadly flag.
 */
#include "highscorelevels.h"

#include "leveldefinitions.h"
#include "scoreprotocol.h"

HighScoreLevels* HighScoreLevels::pinstance = nullptr;
HighScoreLevels::DisplayNameSource HighScoreLevels::displayNameSource;
// Registered with the service slots under this name; its check reports whether a display-name
// source has been installed.
const DOZE::ServiceSlots::Entry HighScoreLevels::displayNameSlot(
    "HighScoreLevels::DisplayNameSource", [] { return static_cast<bool>(displayNameSource); });

void HighScoreLevels::setDisplayNameSource(DisplayNameSource source)
{
    displayNameSource = std::move(source);
}

HighScoreLevels* HighScoreLevels::instance()
{
    if (pinstance == nullptr)
        pinstance = new HighScoreLevels(*LevelDefinitions::instance());
    return pinstance;
}

void HighScoreLevels::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

HighScoreLevels::HighScoreLevels(const LevelDefinitions& catalogue)
{
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list) {
        for (const auto& definition :
             catalogue.getList(static_cast<LevelDefinitions::ListIndex>(list)))
            addLevel(definition->name, definition->deadly, definition->numPlayers);
    }
}

void HighScoreLevels::addLevel(const std::string& levelName, bool deadly, int numPlayers)
{
    HighScoreLevel level;
    level.levelName = levelName;
    level.numPlayers = numPlayers;
    level.deadly = deadly;
    level.levelType = ScoreProtocol::levelTypeText(numPlayers, deadly);
    // The source is read at each add, so a source installed after construction names only the
    // levels added later; the earlier ones keep their level name.
    if (displayNameSource) {
        level.displayName = displayNameSource(levelName, deadly);
    } else {
        displayNameSlot.standInUsed();
        level.displayName = levelName;
    }
    levels.push_back(std::move(level));
}

const HighScoreLevel* HighScoreLevels::getLevel(int index) const
{
    if (index < 0 || index >= getNumLevels())
        return nullptr;
    return &levels[static_cast<std::size_t>(index)];
}

int HighScoreLevels::findLevelIndex(const std::string& levelName, int numPlayers, bool deadly) const
{
    // A linear search in which the first match wins, so when a triple is duplicated its lower
    // index is the one found.
    for (int i = 0; i < getNumLevels(); ++i) {
        const HighScoreLevel& level = levels[static_cast<std::size_t>(i)];
        if (level.levelName == levelName && level.numPlayers == numPlayers &&
            level.deadly == deadly)
            return i;
    }
    return -1;
}

/*
 * Moves the name into place and gives every new entry the same default times, which setTimes later
 * overwrites.
 */
#include "leveldefinition.h"

#include <utility>

LevelDefinition::LevelDefinition(std::string levelName, bool deadlyVariant, int x, int y,
                                 int players)
    : name(std::move(levelName)),
      deadly(deadlyVariant),
      buttonX(x),
      buttonY(y),
      numPlayers(players),
      times{50, 70, 90, 120}
{
}

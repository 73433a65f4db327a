#ifndef LEVELDISPLAYNAME_H
#define LEVELDISPLAYNAME_H

#include <string>

// The name of a level as the player reads it: the string-table text of the level's name
// followed by "_level"; a deadly level passes the text of "deadlyname" as its argument, a plain
// one nothing, and the name keeps single blanks between its words and none at its ends.
std::string levelDisplayName(const std::string& levelName, bool deadly);

#endif

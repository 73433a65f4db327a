#ifndef HIGHSCORELIMIT_H
#define HIGHSCORELIMIT_H

#include <string>

// A best time that the score server allows a level: local best times stored by a game
// version below beforeGameVersion may not be faster than limitTimeMs.
struct HighScoreLimit {
    std::string levelName;
    int numPlayers = 1;
    bool deadly = false;
    int beforeGameVersion = 0;
    int limitTimeMs = 0;
};

#endif

#ifndef HIGHSCORELEVEL_H
#define HIGHSCORELEVEL_H

#include <string>

// A level with an online high-score table: what the score server names it by and what the
// player reads.
struct HighScoreLevel {
    std::string displayName;
    std::string levelName;
    // "one" or "two", then "_deadly" for a deadly level.
    std::string levelType;
    int numPlayers = 1;
    bool deadly = false;
};

#endif

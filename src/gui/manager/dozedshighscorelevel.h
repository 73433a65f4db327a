#ifndef DOZE_DSHIGHSCORELEVEL_H
#define DOZE_DSHIGHSCORELEVEL_H

#include <string>
#include <utility>

namespace DOZE {

// One level entry of a leaderboard achievement.
class DSHighScoreLevel {
public:
    DSHighScoreLevel(std::string levelName, bool levelFlag, int levelValue)
        : name(std::move(levelName)), flag(levelFlag), value(levelValue)
    {
    }

    std::string name;
    bool flag;
    int value;
};

} // namespace DOZE

#endif

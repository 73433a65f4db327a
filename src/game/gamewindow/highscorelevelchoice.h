#ifndef HIGHSCORELEVELCHOICE_H
#define HIGHSCORELEVELCHOICE_H

#include <string>

// The online high-score table's choice of level: the game window names each level it
// loads, so that the table opens on the level last played. The online layer installs its
// table window through DOZE::Service<HighScoreLevelChoice> at start-up; the Null (tests,
// tools) ignores the level. Main thread only.
class HighScoreLevelChoice {
public:
    class Null;
    virtual ~HighScoreLevelChoice() = default;

    // A level as the game names it; one without an online table is no choice.
    virtual void setSelectedLevel(const std::string& levelName, int numPlayers, bool deadly) = 0;
};

class HighScoreLevelChoice::Null : public HighScoreLevelChoice {
public:
    void setSelectedLevel(const std::string&, int, bool) override {}
};

#endif

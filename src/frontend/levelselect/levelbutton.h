#ifndef LEVELBUTTON_H
#define LEVELBUTTON_H

#include <array>
#include <memory>
#include <string>

class GraphicButtonHoverText;

// One level listed on the level selection: its catalogue key, its button, whether it is
// completed and its best time, the medal that time earns, and its lock.
class LevelButton {
public:
    enum Medal { GOLD = 0, SILVER = 1, BRONZE = 2, NONE = 3 };

    // needs: timed levels completed, at least bronze, at least silver and gold, all counted
    // in timed mode for the level's number of players. The button is owned.
    LevelButton(std::string name, int numPlayers, bool deadly, bool locked, const std::array<int, 4>& needs,
                std::unique_ptr<GraphicButtonHoverText> button);
    ~LevelButton();
    LevelButton(const LevelButton&) = delete;
    LevelButton& operator=(const LevelButton&) = delete;

    // The medal times from the catalogue and, for a completed level, the medal of the best
    // time; a level the catalogue lacks keeps both.
    void calculateMedal();
    // Whether the level selection's progress counters meet all four lock numbers.
    bool lockedButtonUnlocked() const;

    int medal = NONE;
    std::string name;
    int numPlayers;
    bool deadly;
    std::unique_ptr<GraphicButtonHoverText> button;
    bool completed = false;
    // Best time, milliseconds.
    int time = 0;
    // Gold, silver, bronze and the time allowance, milliseconds.
    std::array<int, 4> medalTimes{};
    bool locked;
    std::array<int, 4> needs;
};

#endif

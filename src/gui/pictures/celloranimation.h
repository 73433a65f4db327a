#ifndef CELLORANIMATION_H
#define CELLORANIMATION_H

#include <string>

// Names what a picture shows: nothing, a named image-map cell pair, or a named animation
// definition. A plain value, copied freely.
class CellOrAnimation {
public:
    enum Type { NONE = 0, CELL_PAIR = 1, ANIMATION_DEF = 2 };

    int getType() const { return type; }
    std::string getCellPairName() const { return cellPairName; }
    std::string getAnimationDefName() const { return animationDefName; }

    // Each stores its name and sets the type; the other name stays as it was.
    void setCellPairName(const std::string& name)
    {
        cellPairName = name;
        type = CELL_PAIR;
    }
    void setAnimationDefName(const std::string& name)
    {
        animationDefName = name;
        type = ANIMATION_DEF;
    }

private:
    int type = NONE;
    std::string cellPairName;
    std::string animationDefName;
};

#endif

#ifndef CELLORANIMATION_H
#define CELLORANIMATION_H

#include <string>

// Names what a picture shows: nothing, a named image-map cell pair, or a named animation
// definition. A plain value, copied freely.
class CellOrAnimation {
public:
    enum Type { kNone = 0, kCellPair = 1, kAnimationDef = 2 };

    int getType() const { return type; }
    std::string getCellPairName() const { return cellPairName; }
    std::string getAnimationDefName() const { return animationDefName; }

    // Each stores its name and sets the type; the other name stays as it was.
    void setCellPairName(const std::string& name)
    {
        cellPairName = name;
        type = kCellPair;
    }
    void setAnimationDefName(const std::string& name)
    {
        animationDefName = name;
        type = kAnimationDef;
    }

private:
    int type = kNone;
    std::string cellPairName;
    std::string animationDefName;
};

#endif

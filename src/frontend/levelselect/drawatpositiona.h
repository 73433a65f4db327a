#ifndef DRAWATPOSITIONA_H
#define DRAWATPOSITIONA_H

#include "dozewindow.h"

class LevelSelect;

// The level selection's top layer: draws the medals, the glow, the bonus-page button and
// the frame above the level buttons. Never takes the mouse.
class DrawAtPositionA : public DOZE::Window {
public:
    explicit DrawAtPositionA(LevelSelect& levelSelect);
    ~DrawAtPositionA() override;

    bool contains(double, double) const override { return false; }
    bool contains(int, int) const override { return false; }
    void draw() override;

private:
    LevelSelect& levelSelect;
};

#endif

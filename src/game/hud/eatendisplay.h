#ifndef EATENDISPLAY_H
#define EATENDISPLAY_H

#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "boxextents.h"
#include "dozecolour.h"
#include "dozegraphic.h"
#include "dozelistener.h"

class ElementEntity;
class GameWindow;

namespace DOZE {
class Label;
class Transition;
} // namespace DOZE

// The panel of play ("eatendisplay"), bottom left, that slides in whenever a goo eats
// something: a slowly turning picture of the creature and its name (on two lines when it is
// wide), tinted a pale version of the creature's colour. It slides away 4 s after the last
// meal; it counts only while play is not paused and draws nothing with two cameras.
class EatenDisplay : public DOZE::Graphic, public DOZE::Listener {
public:
    static constexpr int MAX_DISP_SIZE = 50;   // the picture's size, pixels
    static constexpr double SHOW_TIME = 4.0;   // seconds after the last meal
    static constexpr double SPIN_SPEED = 30.0; // degrees per second
    static constexpr int ONE_LINE_WIDTH = 150; // pixels of name on one line
    static constexpr double SLIDE_TIME = 0.2;
    // The names' box within the panel, pixels from its top-left corner, and their colour.
    static constexpr int TEXT_BOX_X = 60;
    static constexpr int TEXT_BOX_Y = 8;
    static constexpr int TEXT_BOX_WIDTH = 170;
    static constexpr int TEXT_BOX_HEIGHT = 48;
    static const DOZE::Colour NAME_COLOUR;

    // The game window (may be null: one camera, never paused).
    explicit EatenDisplay(GameWindow* gameWindow);
    ~EatenDisplay() override;

    // The creature just eaten: its definition's picture in its colour, its name; slides
    // in when hidden (after a running slide-out), else only restarts the 4 s.
    void setEatenEntity(const boost::shared_ptr<ElementEntity>& entity);
    // Type 8 (slide in) with opacity fade in, 0.2 s, from below.
    static DOZE::Transition* makeInTransition();
    // The panel's tint for an eaten creature of this effect colour: a pale version of it.
    static DOZE::Colour panelTint(const DOZE::Colour& effectColour);
    void slideIn();
    void slideOut();

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;

    double getSpinAngle() const { return spinAngle; }
    double getTimeShown() const { return timeShown; }
    const boost::shared_ptr<ElementEntity>& getShownEntity() const { return shownEntity; }
    // The three labels' texts: the whole name, or the two lines of a wide one.
    std::string getNameText() const;
    std::string getTopText() const;
    std::string getBottomText() const;
    // With two cameras the panel draws nothing.
    bool twoCameras() const;
    // Where the panel shows once it has slid in, in the game window's pixels, even while
    // it is hidden.
    BoxExtents getRestingBox() const;

private:
    std::unique_ptr<DOZE::Window> textBox;
    std::unique_ptr<DOZE::Label> nameLabel;
    std::unique_ptr<DOZE::Label> topLabel;
    std::unique_ptr<DOZE::Label> bottomLabel;
    GameWindow* gameWindow;
    DOZE::Colour entityColour;
    DOZE::Colour effectColour;
    double spinAngle = 0.0;
    boost::shared_ptr<ElementEntity> shownEntity;
    double timeShown = 0.0;
};

#endif

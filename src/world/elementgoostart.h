#ifndef ELEMENTGOOSTART_H
#define ELEMENTGOOSTART_H

#include <memory>

#include "elementrect.h"

namespace DOZE {
class Sprite;
}

// Where a player's goo begins a level and how large it is there (an area, converted to and
// from a width by GooSizeRule). Flags say for which game the start counts: the one-player
// game, or player 1 or 2 of the two-player game. It has no binary record; it draws its
// picture ("goo1" at its size) only while WorldDebugFlags::getShowGooStarts (the level
// editor), and nothing in play.
//
// XML ("goostart"): "x", "y", "area", "singleplayer", "multiplayer1", "multiplayer2",
// "priority".
class ElementGooStart : public ElementRect {
public:
    static constexpr double DEFAULT_AREA = 10.0;
    // Width and height of a new start point (not the width of a goo of DEFAULT_AREA).
    static constexpr double INITIAL_SIZE = 10.0;
    static constexpr double DEFAULT_WIDTH = 100.0;

    // A picture of the cell pair "goo1", area, width and height 10, single-player only.
    ElementGooStart();
    ElementGooStart(const ElementGooStart& other);
    ~ElementGooStart() override;

    std::string getDebugName() override { return "Goo Start"; }
    void scaleFromCurrent(double factor) override { setWidth(width * factor); }
    void rotateFromCurrent(double degrees) override { setAngle(getAngle() + degrees); }
    // The height follows the width.
    void calcOtherVars() override { height = width; }
    int getElementType() const override { return TYPE_GOO_START; }
    // Position from "x" and "y" (0 when missing), the area ("area", 10 when missing) with
    // its width and height; flags and priority keep their values when missing.
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) override;
    void draw(SpriteToScreen* view) override;
    boost::shared_ptr<Element> clone() override;

    virtual void setDefaultSize() { setWidth(DEFAULT_WIDTH); }
    // Also sets the area of a goo that wide; the height waits for calcOtherVars.
    void setWidth(double w) override;
    virtual void setArea(double a);
    virtual double getArea() const { return area; }
    virtual bool getSinglePlayer() const { return singlePlayer; }
    virtual bool getMultiPlayer1() const { return multiPlayer1; }
    virtual bool getMultiPlayer2() const { return multiPlayer2; }
    virtual void setSinglePlayer(bool b) { singlePlayer = b; }
    virtual void setMultiPlayer1(bool b) { multiPlayer1 = b; }
    virtual void setMultiPlayer2(bool b) { multiPlayer2 = b; }
    // "x", "y", "area" and the shadow offsets 3, 3.
    virtual void writeFlashXML(DOZE::XmlElement& element);

    const DOZE::Sprite* getSprite() const { return sprite.get(); }

private:
    friend struct GooStartProperties;

    std::unique_ptr<DOZE::Sprite> sprite;
    double area = DEFAULT_AREA;
    bool singlePlayer = true;
    bool multiPlayer1 = false;
    bool multiPlayer2 = false;
};

#endif

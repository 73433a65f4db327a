#ifndef ELEMENTDECORATION_H
#define ELEMENTDECORATION_H

#include <memory>
#include <optional>
#include <string>

#include "celloranimation.h"
#include "dozecolour.h"
#include "dozesprite.h"
#include "element.h"

namespace DOZE {
class ImageMapCellPair;
} // namespace DOZE

// Scenery: one image cell or a looping animation at a position, angle and size, optionally
// flipped, clipped (source pixels cut from each side) and tinted. Never updated on its own
// and never part of physics. A decoration owns its sprite unless the element engine has
// handed it a shared one (setSharedSprite), which the engine advances once per frame.
//
// Binary record (deltas through LevelRecordState::shared()): picture kind (unsigned char:
// 0 the previous record's cell, 1 a cell index follows, 2 an animation name follows,
// NO_PICTURE none); the index or name; x, y as round(v x 100) minus the previous record's;
// round(angle x 100); an extras flag with the flips and the four clips; four colour bytes;
// round(width x 100), round(height x 100); the priority minus the previous record's.
// A cell index outside the file's table, or a name the registries do not know, is logged
// and read as no picture.
class ElementDecoration : public Element {
public:
    // The picture kinds of the binary record. The reader reads any other value as "no
    // picture"; the writer uses NO_PICTURE for a decoration without one.
    enum PictureKind : unsigned char {
        SAME_CELL = 0,
        CELL_INDEX = 1,
        ANIMATION_NAME = 2,
        NO_PICTURE = 3
    };
    static constexpr double DEFAULT_SIZE = 50.0;

    ElementDecoration();
    // Shares the source's sprite when that is shared, copies an owned one.
    ElementDecoration(const ElementDecoration& other);
    ~ElementDecoration() override;

    std::string getDebugName() override;
    void setNeededImages() override;
    DOZE::Vector2d getPos() const override { return position; }
    void setPos(DOZE::Vector2d pos) override { position = pos; }
    double getAngle() const override { return angle; }
    void setAngle(double degrees) override { angle = degrees; }
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    void scaleFromCurrent(double factor) override { setWidth(width * factor); }
    void rotateFromCurrent(double degrees) override { setAngle(angle + degrees); }
    // With a picture the height follows its aspect; the radius is half the diagonal.
    void calcOtherVars() override;
    double getExtentX1() const override { return position.x - radius; }
    double getExtentX2() const override { return position.x + radius; }
    double getExtentY1() const override { return position.y - radius; }
    double getExtentY2() const override { return position.y + radius; }
    double getExtentCenterX() const override { return position.x; }
    double getExtentCenterY() const override { return position.y; }
    double getExtentBigDim() const override { return 2 * radius; }
    double getDiameter() const override { return 2 * radius; }
    double getRadius() const override { return radius; }
    double getBiggerDim() const override;
    int getElementType() const override { return TYPE_DECORATION; }
    bool getRemoveFromEngine() const override { return false; }
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) override;
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) override;
    int getUpdateType() override { return UPDATE_NEVER; }
    void update() override {}
    void draw(SpriteToScreen* view) override { draw2(view); }
    void drawNormal1(SpriteToScreen* view) override { draw1(view); }
    boost::shared_ptr<Element> clone() override;

    // The sprite drawn, owned or shared; null without a picture.
    virtual DOZE::Sprite* getSprite() const { return sprite; }
    // Drops the own sprite and draws the shared one from now on (not owned; the caller
    // keeps it alive while this decoration lives). Sets the central-update flag.
    virtual void setSharedSprite(DOZE::Sprite* shared);
    // Hands the own sprite over (null when it is shared or there is none); the decoration
    // keeps drawing it, as shared, when keepDrawing is set.
    virtual std::unique_ptr<DOZE::Sprite> releaseSprite(bool keepDrawing);
    virtual bool getCentralAnimUpdate() const { return centralAnimUpdate; }
    // Type 1 shows the named cell pair, type 2 plays the named animation, 0 does nothing.
    virtual void setCellOrAnimation(const CellOrAnimation& picture);
    // Each replaces the picture; an unknown name leaves none (logged).
    virtual void setImageName(const std::string& name);
    virtual void setImagePair(const DOZE::ImageMapCellPair* pair);
    virtual void setAnimationName(const std::string& name);
    // Clips wider (or taller) than the picture are both set to 0.
    virtual void setClip(int left, int top, int right, int bottom);
    virtual void setFlipX(bool flip) { flipX = flip; }
    virtual void setFlipY(bool flip) { flipY = flip; }
    virtual void setWidth(double w) { width = w; }
    // The picture's own width; nothing without a picture.
    virtual void setNaturalWidth();
    virtual void setColour(const DOZE::Colour& c) { colour = c; }
    virtual int getClipLeft() const { return clipLeft; }
    virtual int getClipTop() const { return clipTop; }
    virtual int getClipRight() const { return clipRight; }
    virtual int getClipBottom() const { return clipBottom; }
    virtual bool getFlipX() const { return flipX; }
    virtual bool getFlipY() const { return flipY; }
    virtual DOZE::Colour getColour() const { return colour; }
    // What the sprite shows; type 0 without one.
    virtual CellOrAnimation getCellOrAnimation() const;
    virtual void draw1(SpriteToScreen* view) { drawSprite(view); }
    virtual void draw2(SpriteToScreen* view) { drawSprite(view); }

    void setHeight(double h) { height = h; }

private:
    friend struct DecorationProperties;

    // The picture becomes an own sprite, new or a copy of source; none with removeSprite.
    DOZE::Sprite& newOwnSprite();
    void copyOwnSprite(const DOZE::Sprite& source);
    void removeSprite();
    void drawSprite(SpriteToScreen* view);
    // The cell-pair index that a record of this decoration names; -1 for none.
    int cellIndexForWriting() const;

    DOZE::Vector2d position;
    // Held in the decoration itself: a level makes them by the thousand.
    std::optional<DOZE::Sprite> ownSprite;
    DOZE::Sprite* sprite = nullptr;
    bool centralAnimUpdate = false;
    double angle = 0.0;
    bool flipX = false;
    bool flipY = false;
    int clipLeft = 0;
    int clipRight = 0;
    int clipTop = 0;
    int clipBottom = 0;
    DOZE::Colour colour;
    double width = DEFAULT_SIZE;
    double height = DEFAULT_SIZE;
    double radius;
};

#endif

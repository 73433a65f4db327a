/*
 * Declares TestElement, a square element for quadtree and engine tests. Its extents, diameter and
 * radius all come from pos and side, and its angle is always 0, so its bounds are axis-aligned.
 * Every entity query returns a public field that a test sets directly, and clearReferences and
 * update only increase counters, so the tree's calls can be checked afterwards. makeElement wraps
 * construction in a shared pointer, and the free helpers give each test its own files and a fixed
 * set of pictures.
 */
#ifndef WORLDTESTELEMENTS_H
#define WORLDTESTELEMENTS_H

#include <string>
#include <vector>

#include "elemententitybase.h"

namespace worldtest {

// A square element of side `size` centred on its position, that remembers its quadtree
// node. It reports itself as an entity unless given another type, and counts the calls the
// tree makes on it.
class TestElement : public ElementEntityBase {
public:
    // The type defaults to TYPE_ENTITY, and a different type can be given to act as another
    // element kind.
    TestElement(double x, double y, double size, int type = TYPE_ENTITY)
        : pos(x, y), side(size), elementType(type)
    {
    }

    DOZE::Vector2d getPos() const override { return pos; }
    void setPos(DOZE::Vector2d p) override { pos = p; }
    double getAngle() const override { return 0; }
    double getWidth() const override { return side; }
    double getHeight() const override { return side; }
    void calcOtherVars() override {}
    // For pos (10, 20) and size 4, x runs from 8 to 12 and y from 18 to 22.
    double getExtentX1() const override { return pos.x - side / 2; }
    double getExtentX2() const override { return pos.x + side / 2; }
    double getExtentY1() const override { return pos.y - side / 2; }
    double getExtentY2() const override { return pos.y + side / 2; }
    double getExtentCenterX() const override { return pos.x; }
    double getExtentCenterY() const override { return pos.y; }
    double getExtentBigDim() const override { return side; }
    double getDiameter() const override { return side; }
    double getRadius() const override { return side / 2; }
    double getBiggerDim() const override { return side; }
    int getElementType() const override { return elementType; }
    // The engine's removal follows removeMe, which only a test sets.
    bool getRemoveFromEngine() const override { return removeMe; }
    void clearReferences() override { ++clearCalls; }
    // The node is only remembered, not owned. Copies carry it over, so EngineTestEntity clears it
    // on copy.
    void setQuadtree(Quadtree* q) override { node = q; }
    Quadtree* getQuadtree() const override { return node; }
    void update() override { ++updateCalls; }
    void draw(SpriteToScreen*) override {}
    boost::shared_ptr<Element> clone() override
    {
        // The copy keeps the counters, flags and quadtree node of the source.
        return boost::shared_ptr<Element>(new TestElement(*this));
    }

    double getActualArea() const override { return area; }
    bool isDead() const override { return dead; }
    bool getBeingEaten() const override { return beingEaten; }
    bool hasEntityEmitter() const override { return emitter; }
    bool recentlyEmitted() const override { return justEmitted; }
    double getOutOfBoundsFor() const override { return outOfBoundsFor; }
    int getTransferLevels() const override { return transferLevels; }
    bool isPlayer() const override { return player; }
    bool getGoThroughEdge() const override { return goThroughEdge; }

    DOZE::Vector2d pos;
    double side;
    int elementType;
    // The area stays 100 whatever side is: a side of 4 still reports 100 until a test changes it.
    double area = 100;
    bool dead = false;
    bool beingEaten = false;
    bool emitter = false;
    bool justEmitted = false;
    double outOfBoundsFor = 0;
    int transferLevels = 0;
    bool player = false;
    bool goThroughEdge = false;
    bool removeMe = false;
    Quadtree* node = nullptr;
    int clearCalls = 0;
    int updateCalls = 0;
};

inline boost::shared_ptr<TestElement> makeElement(double x, double y, double size,
                                                  int type = Element::TYPE_ENTITY)
{
    return boost::shared_ptr<TestElement>(new TestElement(x, y, size, type));
}

// A fresh file name below the test's private HOME.
std::string scratchPath(const std::string& name);
// Returns an empty vector when the file cannot be opened or fully read.
std::vector<unsigned char> readBytes(const std::string& path);
// Registers the cell pairs "rock" and "tree" and the animation "worldtest_swirl" once.
void installTestPictures();

} // namespace worldtest

#endif

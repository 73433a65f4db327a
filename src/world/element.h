#ifndef ELEMENT_H
#define ELEMENT_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "priorityslot.h"
#include "quadtreeslot.h"

class b2World;
class Quadtree;
class SpriteToScreen;

namespace DOZE {
class BinaryFile;
class XmlElement;
} // namespace DOZE

// Everything placed in a level: entities, decorations, goo start points, position markers,
// walls and paths. Always owned through boost::shared_ptr<Element>; quadtree nodes, update
// and draw lists and the editor hold references to the same objects.
//
// Positions and extents are sprite units (y down), angles degrees. The calling order over
// an element's life: construction or clone, readXML or readBinary, added to a layer; in play
// setb2world and then createB2Body; postAddElement; after a whole level is loaded
// initPostLoadVars and postAddElement; setNeededImages and setNeededSounds when the level
// is prepared; update every world update unless getRemoveFromEngine; drawShadow1 then
// drawNormal1 (sorted layers) or draw (unsorted layers); clearReferences when the engine's
// sweep removes it; the destructor when the last reference goes.
class Element {
public:
    // Values of getElementType.
    enum ElementType {
        TYPE_ENTITY = 0,
        TYPE_DECORATION = 1,
        TYPE_GOO_START = 2,
        TYPE_POSITION = 3,
        TYPE_WALL = 4,
        TYPE_PATH = 5
    };
    // Values of getUpdateType; a layer treats any other value as UPDATE_ALWAYS.
    enum UpdateType {
        UPDATE_ALWAYS = 0,       // every world update
        UPDATE_WHEN_VISIBLE = 1, // only while a camera sees it
        UPDATE_NEVER = 2
    };
    // The area a layer's root quadtree covers: -WORLD_LIMIT < x, y < WORLD_LIMIT.
    static constexpr double WORLD_LIMIT = 32768.0;

    Element();
    Element(const Element& other);
    Element& operator=(const Element&) = delete;
    virtual ~Element();
    // Elements of every kind made and not yet deleted, in the whole program.
    static long getLiveCount() { return liveCount; }

    virtual std::string getDebugName() { return "No Debug Name"; }
    // Marks the image maps the element draws from as needed.
    virtual void setNeededImages() {}
    // Marks the sounds the element plays as needed.
    virtual void setNeededSounds() {}

    virtual DOZE::Vector2d getPos() const = 0;
    virtual void setPos(DOZE::Vector2d pos) = 0;
    // True exactly inside the root quadtree's square (both bounds excluded).
    virtual bool validPos(DOZE::Vector2d pos);
    virtual double getAngle() const = 0;
    virtual void setAngle(double degrees) {}
    virtual double getWidth() const = 0;
    virtual double getHeight() const = 0;
    virtual void scaleFromCurrent(double factor) {}
    virtual void rotateFromCurrent(double degrees) {}
    // Recomputes the derived values (extents, body) after a change of position, size or angle.
    virtual void calcOtherVars() = 0;

    // Axis-aligned bounds: X1 left, X2 right, Y1 top, Y2 bottom.
    virtual double getExtentX1() const = 0;
    virtual double getExtentX2() const = 0;
    virtual double getExtentY1() const = 0;
    virtual double getExtentY2() const = 0;
    virtual double getExtentCenterX() const = 0;
    virtual double getExtentCenterY() const = 0;
    // The larger side of the bounds; chooses the quadtree depth.
    virtual double getExtentBigDim() const = 0;
    virtual double getDiameter() const = 0;
    virtual double getRadius() const = 0;
    // The larger of width and height.
    virtual double getBiggerDim() const = 0;

    virtual int getElementType() const = 0;
    // True marks the element for removal by the engine's sweep.
    virtual bool getRemoveFromEngine() const = 0;
    // Drops references to other elements; called when the sweep removes the element.
    virtual void clearReferences() {}

    int getDrawPriority() const { return drawPriority; }
    void setDrawPriority(int priority) { drawPriority = priority; }

    // Elements that own a physics body (walls, entities) keep the world and a weak
    // reference to self, whose address becomes the body's user data.
    virtual void setb2world(const boost::shared_ptr<b2World>& world,
                            const boost::shared_ptr<Element>& self)
    {
    }
    virtual void createB2Body() {}

    // The node that holds the element; only kinds that track it answer non-null.
    virtual void setQuadtree(Quadtree* node) {}
    virtual Quadtree* getQuadtree() const { return nullptr; }
    // Moves the element to the right node of its tree after it moved.
    void putInRightQuad();
    // The tree's own record of where it holds the element (see QuadtreeSlot).
    QuadtreeSlot& getQuadtreeSlot() { return quadtreeSlot; }
    const QuadtreeSlot& getQuadtreeSlot() const { return quadtreeSlot; }
    // The layer's own record of its priority-table entry (see PrioritySlot).
    PrioritySlot& getPrioritySlot() { return prioritySlot; }
    // A mark that a walk over a list of elements sets on each and clears again before it
    // ends (the editor's check that no element is listed twice); false outside such walks.
    bool getListMark() const { return listMark; }
    void setListMark(bool on) { listMark = on; }

    virtual void readXML(DOZE::XmlElement& element) {}
    virtual void writeXML(DOZE::XmlElement& element) {}
    virtual void readBinary(DOZE::BinaryFile& file, int version) {}
    virtual void writeBinary(DOZE::BinaryFile& file, int version) {}

    // Once, after the whole level is loaded.
    virtual void initPostLoadVars(bool editing) {}
    // After the element was added to the engine.
    virtual void postAddElement() {}
    // Entities choose their active picture here.
    virtual void initActiveVisualRep() {}
    // Asks for the memory that initActiveVisualRep reads, ahead of it; no effect otherwise.
    // First the element's own fields, then (once they have come) what they point to.
    virtual void prefetchActiveVisualRep(bool pointedTo) const {}
    virtual int getUpdateType() { return UPDATE_ALWAYS; }

    virtual void update() = 0;
    virtual void draw(SpriteToScreen* view) = 0;
    // The editor's highlight of a selected element.
    virtual void drawSelected(SpriteToScreen* view) {}
    virtual void drawNormal1(SpriteToScreen* view) { draw(view); }
    virtual void drawShadow1(SpriteToScreen* view) {}
    // A new element made by the kind's copy constructor.
    virtual boost::shared_ptr<Element> clone() = 0;

protected:
    // "priority" into the draw priority; a missing attribute keeps it.
    void readDrawPriorityXML(const DOZE::XmlElement& element);

private:
    static long liveCount;

    // Lower values are drawn first (below).
    int drawPriority = 0;
    bool listMark = false;
    QuadtreeSlot quadtreeSlot;
    PrioritySlot prioritySlot;
};

// True when a is drawn before b (lower draw priority). Sorts using these are unstable.
bool ElementVisualCmp(const boost::shared_ptr<Element>& a, const boost::shared_ptr<Element>& b);
bool ElementPointerVisualCmp(const Element* a, const Element* b);

// An element with the index of its layer; the editor keeps pasted elements so.
struct ElementLayerPair {
    ElementLayerPair(const boost::shared_ptr<Element>& e, int layerIndex)
        : element(e), layer(layerIndex)
    {
    }
    boost::shared_ptr<Element> element;
    int layer;
};
bool ElementLayerPairVisualCmp(const ElementLayerPair& a, const ElementLayerPair& b);

// Two points; no stored format holds it.
struct LevelEdge {
    DOZE::Vector2d p1;
    DOZE::Vector2d p2;
};

#endif

#ifndef LAYER_H
#define LAYER_H

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "priorityslot.h"
#include "quadtreeslot.h"

class Element;
class ElementEngine;
struct EntitySearch;
class Level;
class Quadtree;
class SpriteCamera;
class SpriteToScreen;

namespace DOZE {
class BinaryFile;
class ConvexPolygon;
class XmlElement;
} // namespace DOZE

// One drawing plane of a level: a named set of elements with its own parallax, drawn as a
// whole (sorted by draw priority, shadows first, or in quadtree order) in the normal or in
// the draw-above group. Its elements live in three quadtrees, one per update type, so the
// engine gathers each type without visiting the others.
//
// In play every element added gets the engine's physics world and builds its body, and
// every element read from a level file gets PLAY_PRIORITY_OFFSET added to its priority.
// In editing mode the layer keeps a table from draw priority to element instead.
//
// Rectangles are sprite units (x1 left, y1 top, x2 right, y2 bottom); an element is listed
// when its extents overlap the rectangle. Listings append to what the caller's vector
// holds; the sorted forms then sort the whole vector (unstable among equal priorities).
class Layer {
public:
    static constexpr int PLAY_PRIORITY_OFFSET = 1000;

    explicit Layer(ElementEngine* engine);
    // The quadtrees release their elements (each gets clearReferences).
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void setName(const std::string& newName) { name = newName; }
    const std::string& getName() const { return name; }
    void setEditing(bool on) { editing = on; }
    bool getEditing() const { return editing; }
    void setSortedDraw(bool on) { sortedDraw = on; }
    bool getSortedDraw() const { return sortedDraw; }
    void setDrawAbove(bool on) { drawAbove = on; }
    bool getDrawAbove() const { return drawAbove; }
    void setParallax(double x, double y);
    double getParallaxX() const { return parallaxX; }
    double getParallaxY() const { return parallaxY; }

    // Into the quadtree of its update type; in play with its physics body, in editing mode
    // into the priority table (when its priority's entry is free).
    void addElement(const boost::shared_ptr<Element>& e);
    // The same, taking the reference over; beside the neighbours it had in its quadtree node
    // when they are still in the layer (see Quadtree::addElement).
    void addElement(boost::shared_ptr<Element>&& e, const QuadtreeNeighbours& beside = {});
    // The quadtree for e's update type (any unknown type: the always-updated one).
    Quadtree* getUpdateRoot(Element* e) const;
    // One more than the highest priority the layer has seen: a new front-most priority.
    int createNewFrontPriority();
    // Editing mode: the element stored at that priority; empty when none.
    boost::shared_ptr<Element> getElementWithPriority(int priority) const;
    // Editing mode: the lowest and the highest priority that hold an element; 0 when none
    // does.
    int getLowestUsedPriority() const;
    int getHighestUsedPriority() const;
    // Editing mode: e goes to priority to; every stored element between e's priority
    // (excluded) and to (included) moves one priority toward e's, and e's own entry is
    // taken over whatever it held. Priorities are renumbered on the elements as they move.
    void moveDrawPriority(const boost::shared_ptr<Element>& e, int to);
    // Entries of the priority table: a priority and the element stored there.
    using PrioritySlots = std::vector<std::pair<int, boost::shared_ptr<Element>>>;
    // Editing mode: the entries with priorities in [low, high], lowest first.
    PrioritySlots getPrioritySlots(int low, int high) const;
    // Editing mode: the entries in [low, high] become those of slots that lie in the range,
    // each element taking its entry's priority.
    void setPrioritySlots(int low, int high, const PrioritySlots& slots);
    bool findElement(Element* e, Quadtree*& node) const;
    bool removeElement(const boost::shared_ptr<Element>& e, std::list<Quadtree*>& touched,
                       int slack);
    void removeElementsAt(const DOZE::Vector2d& p, double radius,
                          std::list<boost::shared_ptr<Element>>& removed,
                          std::list<Quadtree*>& touched);
    // Takes e out of node, one of this layer's nodes, and answers its neighbours there; false
    // when the node does not hold it. The node is left for the caller to prune.
    bool removeElementFromNode(const boost::shared_ptr<Element>& e, Quadtree* node,
                               QuadtreeNeighbours& neighbours);
    // The same for old, after which e (when not empty) is added as addElement(e, beside) adds
    // it; e takes over old's entry of the priority table when both have the same priority.
    // Nothing changes when the node does not hold old.
    bool replaceElement(const boost::shared_ptr<Element>& old, Quadtree* node,
                        QuadtreeNeighbours& neighbours, boost::shared_ptr<Element>&& e,
                        const QuadtreeNeighbours& beside = {});
    // In play adds PLAY_PRIORITY_OFFSET to e's priority; nothing in editing mode.
    void addExtraPriorityGap(Element& e) const;
    void removeRemoveFromEngines(int x1, int y1, int x2, int y2, std::list<Quadtree*>& touched);
    Quadtree* findQuadtreeWithElement(int x1, int y1, int x2, int y2,
                                      const boost::shared_ptr<Element>& e) const;
    int getNumElements() const;
    bool isEmpty() const;
    bool noEmptyLeafQuadtree() const;
    void getAllEntities(std::vector<boost::shared_ptr<Element>>& out) const;

    // Listings.
    void getUnsortedElements(int x1, int y1, int x2, int y2, std::vector<Element*>& out) const;
    void getSortedElements(int x1, int y1, int x2, int y2, std::vector<Element*>& out) const;
    void getUnsortedElements(int x1, int y1, int x2, int y2,
                             std::vector<boost::shared_ptr<Element>>& out) const;
    void getSortedElements(int x1, int y1, int x2, int y2,
                           std::vector<boost::shared_ptr<Element>>& out) const;
    void getUnsortedAlwaysUpdateElements(int x1, int y1, int x2, int y2,
                                         std::vector<boost::shared_ptr<Element>>& out) const;
    void getAllUnsortedAlwaysUpdateElements(std::vector<Element*>& out) const;
    void getUnsortedVisUpdateElements(int x1, int y1, int x2, int y2,
                                      std::vector<boost::shared_ptr<Element>>& out) const;
    void getUnsortedNeverUpdateRoot(int x1, int y1, int x2, int y2,
                                    std::vector<boost::shared_ptr<Element>>& out) const;
    void getAllUnsortedNeverUpdateElements(std::vector<Element*>& out) const;
    // Entities carried over at least stage stage changes, sorted.
    void getSortedElementsTransfers(int stage, int x1, int y1, int x2, int y2,
                                    std::vector<boost::shared_ptr<Element>>& out) const;
    // What the camera shows of this layer in the screen area (x, y, w, h).
    void getUnsortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                                std::vector<boost::shared_ptr<Element>>& out) const;
    void getSortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                              std::vector<boost::shared_ptr<Element>>& out) const;

    // Queries (the always, visible and never trees; entity searches skip the never tree,
    // which holds only decorations).
    void getElementsAt(const DOZE::Vector2d& p, double radius, bool limit,
                       std::vector<boost::shared_ptr<Element>>& out) const;
    void getVisualIntersecting(int x1, int y1, int x2, int y2, DOZE::ConvexPolygon& rect,
                               std::list<boost::shared_ptr<Element>>& out) const;
    void getClosestEntity(EntitySearch& search) const;
    void getClosestEntityWithArea(EntitySearch& search) const;
    void getClosestTouch(EntitySearch& search) const;
    void getEntitiesInRadius(EntitySearch& search) const;

    // Whole-layer passes over the always, visible and never trees.
    void initPostLoadVars(bool editingMode);
    void initPostAddElement(bool editingMode);
    // The two passes above in one walk. (A level read in play shares its decorations' tile
    // animations as it reads them.)
    void initAfterLoad(bool editingMode);
    void setNeededImages();
    void setNeededSounds();
    void initEntityVisualReps();
    void updateAll();
    void update(int x1, int y1, int x2, int y2);

    // The screen area (x, y, w, h) in which the camera's view is drawn.
    void draw(const SpriteCamera* camera, int x, int y, int w, int h);
    void drawTransfers(int stage, const SpriteCamera* camera, int x, int y, int w, int h);
    void drawGrid(const SpriteCamera* camera, int x, int y, int w, int h);

    // Attributes and goo-start children; goo starts also go to level (may be null).
    void readXML(DOZE::XmlElement& layerElement, Level* level);
    void writeXML(DOZE::XmlElement& layerElement) const;
    // The four counted lists: walls, paths, entities, decorations. False when the file is
    // corrupt or names an entity definition that is not registered: what could be read is
    // kept and the rest of the file cannot be located, so the caller stops reading.
    bool readBinary(DOZE::BinaryFile& file, int version, Level* level);
    void writeBinary(DOZE::BinaryFile& file, int version) const;

private:
    // Calls visit on the always, visible and never roots in that order.
    template <class Visit>
    void forEachRoot(Visit&& visit) const;
    // The layer's transform for the camera and the world rectangle it shows, rounded.
    void cameraView(const SpriteCamera* camera, int x, int y, int w, int h, SpriteToScreen& view,
                    int rect[4]) const;
    // Reads one counted list; makeAndRead builds and reads one record, null to stop.
    template <class ReadRecord>
    bool readList(DOZE::BinaryFile& file, const char* listName, ReadRecord&& readRecord);
    bool readEntity(DOZE::BinaryFile& file, int version, Level* level);
    // Editing mode: empties e's priority entry when e holds it.
    void releasePriority(const boost::shared_ptr<Element>& e);
    // The entry of the table that e holds, found through its slot; end when none.
    PriorityTable::iterator entryOf(Element& e);
    // The entries go; their elements forget them.
    void eraseEntries(PriorityTable::iterator first, PriorityTable::iterator last);
    // e (not empty) takes the entry of that priority; the element held there forgets it.
    void setEntry(int priority, const boost::shared_ptr<Element>& e);
    // Records in the slot of the entry's element that it holds the entry.
    void hold(PriorityTable::iterator entry);
    // addElement of a non-empty e; hasEntry: e holds its priority's entry already.
    void insert(boost::shared_ptr<Element>&& e, const QuadtreeNeighbours& beside, bool hasEntry);

    std::string name = "Unnamed Layer";
    bool editing = false;
    std::unique_ptr<Quadtree> alwaysRoot;
    std::unique_ptr<Quadtree> visibleRoot;
    std::unique_ptr<Quadtree> neverRoot;
    bool sortedDraw = true;
    bool drawAbove = false;
    double parallaxX = 1.0;
    double parallaxY = 1.0;
    ElementEngine* engine;
    // Editing mode: draw priority to element, and the next front-most priority.
    PriorityTable priorityTable;
    int frontPriority = 0;
    // The draw list of one sorted draw, kept to avoid allocating per frame.
    std::vector<Element*> drawArray;
};

#endif

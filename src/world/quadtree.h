#ifndef QUADTREE_H
#define QUADTREE_H

#include <list>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "quadtreeslot.h"

class Element;
class ElementEntityBase;
class EntityAffectTest;
class SpriteToScreen;

namespace DOZE {
class ConvexPolygon;
}

// A level's edges, for searches that keep to the level (strictly inside).
struct LevelBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The parameters and the result of one entity search. The caller fills what the search
// reads, starts closestEnt / closestDist at its own best, runs the search on each root it
// wants searched and reads the best back. A search that finds nothing leaves them as they
// were. Searches are reentrant: each carries its own parameters.
struct EntitySearch {
    // The search box (sprite units).
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // Never a candidate itself; its position, radius and area are the reference.
    ElementEntityBase* searcher = nullptr;
    // Must accept a candidate; none accepts every candidate.
    EntityAffectTest* controller = nullptr;
    bool ignoreJustEmitted = false;
    // In: the score to beat; out: the best score found.
    double closestDist = 0;
    // In: the current best; out: the best found.
    boost::shared_ptr<ElementEntityBase> closestEnt;
    // A candidate's actual area must be below it.
    double maxArea = 0;
    // A candidate's edge distance must be below it.
    double withinRadius = 0;
    // A candidate must lie strictly inside these edges; none sets no limit.
    const LevelBounds* withinLevel = nullptr;
    // Distances of the touch search are measured from it.
    DOZE::Vector2d touchPoint;
    // The centre of the gather.
    DOZE::Vector2d point;
    // Where the gather appends.
    std::list<ElementEntityBase*>* entities = nullptr;
};

// A node of the loose quadtree that indexes one layer's elements by extent centre and size.
// Node squares are integer [left, right) x [top, bottom); a search tests a node by its loose
// square, widened by one side length on every side, so an element reaching up to one side
// out of its node is still found.
//
// An element descends from the root toward its extent centre while the node is at least
// MIN_SPLIT_SIZE wide and wider than twice the element's big dimension. Children are made
// on demand in the quadrant order 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
// (a point on a centre line goes right or down), which is also the order of every walk.
// A node owns its children; the tree holds shared references to its elements, and each
// element remembers its node through Element::setQuadtree (cleared on removal). The tree
// also keeps its own record in each element (Element::getQuadtreeSlot: the node and the
// list entry), through which it finds and takes out an element without a walk. Removal
// leaves empty nodes in place until the caller prunes the touched nodes (prune). The root
// keeps the memory of its tree's nodes and element lists in pools, so that filling a tree
// (a level load) does not go to the heap for every node and element.
// Main thread only.
class Quadtree {
public:
    using ElementList = QuadtreeElementList;

    static constexpr int ROOT_SIZE = 65536;
    static constexpr int ROOT_CORNER = -32768;
    // Nodes this wide or wider may get children.
    static constexpr int MIN_SPLIT_SIZE = 401;

    Quadtree(Quadtree* parent, int size, int x, int y);
    // Calls clearReferences on every element of the subtree.
    ~Quadtree();
    Quadtree(const Quadtree&) = delete;
    Quadtree& operator=(const Quadtree&) = delete;

    // A root over [-32768, 32768) on both axes.
    static std::unique_ptr<Quadtree> createRoot();

    Quadtree* getParent() const { return parent; }
    Quadtree* getRoot();
    Quadtree* getChild(int quadrant) const { return children[quadrant]; }
    // Destroys child when it is one of this node's children; anything else does nothing.
    void deleteChild(Quadtree* child);
    // No element here and no child.
    bool isEmpty() const;
    // Every leaf of the subtree is a root or holds an element.
    bool noEmptyLeafQuadtree() const;
    // Elements here and below (the root keeps the count of its tree).
    int getNumElements() const;

    int getSize() const { return size; }
    int getLeft() const { return left; }
    int getTop() const { return top; }
    int getRight() const { return left + size; }
    int getBottom() const { return top + size; }
    // This node's own elements in arrival order.
    const ElementList& getElements() const { return elements; }

    // Inserts at the element's extent centre with its big dimension.
    void addElement(const boost::shared_ptr<Element>& e);
    // The same, taking the reference over; answers the reference the tree now holds. Called on
    // the root with the neighbours that e had in its node: e goes before the next one when
    // that lies in this tree, else after the previous one when that does, else to the end of
    // its own node.
    const boost::shared_ptr<Element>& addElement(boost::shared_ptr<Element>&& e,
                                                 const QuadtreeNeighbours& beside = {});
    // Inserts at (x, y) with that big dimension; a point outside the root descends along
    // the nearest edge.
    void addElement(const boost::shared_ptr<Element>& e, double x, double y, double bigDim);
    // The element's extent centre lies in this square and its big dimension below the size.
    bool elementContained(const Element* e) const;
    // The node below (or at) this one that holds e, searched from here through the nodes
    // whose square (edges included) holds e's extent centre; false when none.
    bool findElement(const Element* e, Quadtree*& node);
    // Takes e out of this node only; an empty reference when it is not here.
    boost::shared_ptr<Element> removeElementInThis(const Element* e);
    // The same, answering the elements that were before and after e in this node; false
    // when e is not here.
    bool removeElementInThis(const Element* e, QuadtreeNeighbours& neighbours);
    // Searches nodes whose square widened by size x widen holds e's extent centre and
    // removes e; the node it left is appended to touched.
    bool removeElement(const boost::shared_ptr<Element>& e, std::list<Quadtree*>& touched,
                       int widen);
    // Removes every element whose position lies within radius of point.
    void removeElementsAt(const DOZE::Vector2d& point, double radius,
                          std::list<boost::shared_ptr<Element>>& removed,
                          std::list<Quadtree*>& touched);
    // Removes the elements flagged getRemoveFromEngine (after clearReferences) in nodes whose
    // loose square overlaps the rectangle; their quadtree link is left as it was.
    void removeRemoveFromEngines(int x1, int y1, int x2, int y2, std::list<Quadtree*>& touched);
    // Deletes node and its ancestors as far as they are empty; a root is never deleted.
    static void prune(Quadtree* node);

    // Visitors over the subtree: own list, then children 0 to 3, depth first.
    void initPostLoadVars(bool editing);
    void initPostAddElement(bool unused);
    // Both of the above in one walk: each element's initPostLoadVars, then its
    // postAddElement.
    void initAfterLoad(bool editing);
    void setNeededImages();
    void setNeededSounds();
    void initEntityVisualReps();
    void updateAll();

    // Rectangles are (left x1, top y1, right x2, bottom y2).
    // Updates the elements overlapping the rectangle, each held by a reference meanwhile.
    void update(int x1, int y1, int x2, int y2);
    void drawUnsorted(SpriteToScreen* view, int x1, int y1, int x2, int y2);
    void drawSorted(SpriteToScreen* view, int x1, int y1, int x2, int y2);
    void drawGrid(SpriteToScreen* view, int x1, int y1, int x2, int y2);
    void drawHighlight(SpriteToScreen* view, float r, float g, float b, float a);

    // Entity searches (only elements of TYPE_ENTITY are candidates). Ties keep the
    // candidate met first in walk order.
    // The nearest edge-to-edge entity below closestDist.
    void getClosestEntity(EntitySearch& search);
    // The best score (searcher area / candidate area) x 100 + edge distance.
    void getClosestEntityWithArea(EntitySearch& search);
    // The best touch score (area ratio x 100 + distance from touchPoint to the edge).
    void getClosestTouch(EntitySearch& search);
    // Appends to search.entities every entity near search.point.
    void getEntitiesInRadius(EntitySearch& search);

    // Listings of elements whose extents overlap the rectangle strictly, appended in walk
    // order; the output grows as needed.
    void getUnsortedElements(int x1, int y1, int x2, int y2, std::vector<Element*>& out);
    void getUnsortedElements(int x1, int y1, int x2, int y2,
                             std::vector<boost::shared_ptr<Element>>& out);
    void getAllUnsortedElements(std::vector<Element*>& out);
    // The listing sorted by draw priority (unstable among equals).
    void getSortedElements(int x1, int y1, int x2, int y2,
                           std::vector<boost::shared_ptr<Element>>& out);
    // Only entities carried over at least minTransfers stage changes.
    void getUnsortedElementsTransfers(int minTransfers, int x1, int y1, int x2, int y2,
                                      std::vector<boost::shared_ptr<Element>>& out);
    void getAllEntities(std::vector<boost::shared_ptr<Element>>& out);
    // Every element of the nodes near point, or (limitToRadius) those whose position lies
    // within radius.
    void getElementsAt(const DOZE::Vector2d& point, double radius, bool limitToRadius,
                       std::vector<boost::shared_ptr<Element>>& out);
    // Elements whose bounds rectangle intersects the polygon (placed by its caller).
    void getVisualIntersecting(int x1, int y1, int x2, int y2, DOZE::ConvexPolygon& polygon,
                               std::list<boost::shared_ptr<Element>>& out);
    // The node holding e among the nodes that pass the rectangle test; null when none.
    Quadtree* findQuadtreeWithElement(int x1, int y1, int x2, int y2,
                                      const boost::shared_ptr<Element>& e);

private:
    // The loose square strictly overlaps the box.
    bool looseOverlaps(double boxLeft, double boxTop, double boxRight, double boxBottom) const;
    bool looseOverlaps(int x1, int y1, int x2, int y2) const;
    // The pools of one tree, owned by its root.
    struct Pools;

    int centreX() const { return left + size / 2; }
    int centreY() const { return top + size / 2; }
    int quadrantOf(double x, double y) const;
    // The node that an element at (x, y) with that big dimension goes to, made as needed.
    Quadtree* nodeFor(double x, double y, double bigDim);
    // The point lies in the square (far edges excluded).
    bool holdsPoint(double x, double y) const;
    Quadtree* childFor(int quadrant);
    // Destroys the child in slot (if any) and empties the slot.
    void destroyChild(Quadtree*& slot);
    // Calls visit on each element of the subtree in walk order.
    template <class Visit>
    void forEach(Visit&& visit);
    // Calls visit on each element of the nodes whose loose square passes the test.
    template <class NodeTest, class Visit>
    void forEachIn(const NodeTest& test, Visit&& visit);
    template <class Visit>
    void forEachOverlapping(int x1, int y1, int x2, int y2, Visit&& visit);
    // Calls visit on each element of the nodes whose loose square overlaps the search box.
    template <class Visit>
    void forEachInSearchBox(const EntitySearch& search, Visit&& visit);
    // The walk of the closest-entity searches: each other entity in the search box whose
    // circle may come within reach (read at each candidate) of the searcher's and that
    // passes keep goes to take with its gap to the searcher, edge to edge.
    template <class Keep, class Take>
    void forEachEntityWithin(EntitySearch& search, const double& reach, Keep keep, Take take);

    // The square; the rest of its geometry is derived, which keeps nodes small.
    const int size;
    const int left;
    const int top;
    Quadtree* const parent;
    // Records in e's slot that this node holds it at entry.
    void hold(ElementList::iterator entry);
    // Takes the entry out of this node's list, clearing its element's slot when it is the
    // one recorded there; answers the entry after it.
    ElementList::iterator erase(ElementList::iterator entry);
    // The node of this tree that e's slot names; null when e is in no node of this tree.
    Quadtree* slotNodeInTree(const Element* e) const;

    // The tree's pools: made and deleted by the root, after its lists and nodes.
    Pools* const pools;
    Quadtree* children[4] = {};
    ElementList elements;
};

#endif

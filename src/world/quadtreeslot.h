#ifndef QUADTREESLOT_H
#define QUADTREESLOT_H

#include <list>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "blockpool.h"

class Element;
class Quadtree;

// The elements of one quadtree node, in arrival order.
using QuadtreeElementList =
    std::list<boost::shared_ptr<Element>, BlockPoolAllocator<boost::shared_ptr<Element>>>;

// Where an element is held in a quadtree: the node and its entry in the node's list, so that
// the tree finds and takes it out without a walk. Only the tree writes it (on insertion and
// removal); a copy of an element is in no tree, so copying gives an empty slot.
struct QuadtreeSlot {
    QuadtreeSlot() = default;
    QuadtreeSlot(const QuadtreeSlot&) {}
    QuadtreeSlot& operator=(const QuadtreeSlot&) { return *this; }

    Quadtree* node = nullptr;
    QuadtreeElementList::iterator entry;
};

// Where an element lay among the elements of its node: the one before and the one after it
// (empty at either end). Putting it back beside them restores the node's order, which is the
// order in which level files list a layer's elements.
struct QuadtreeNeighbours {
    boost::weak_ptr<Element> previous;
    boost::weak_ptr<Element> next;
};

#endif

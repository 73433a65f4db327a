#ifndef QUADTREEWALK_H
#define QUADTREEWALK_H

// The walks of Quadtree, shared by its two source files.
#include "element.h"
#include "quadtree.h"

template <class Visit>
void Quadtree::forEach(Visit&& visit)
{
    for (const boost::shared_ptr<Element>& e : elements) {
        visit(e);
    }
    for (Quadtree* const child : children) {
        if (child) {
            child->forEach(visit);
        }
    }
}

template <class NodeTest, class Visit>
void Quadtree::forEachIn(const NodeTest& test, Visit&& visit)
{
    if (!test(*this)) {
        return;
    }
    for (const boost::shared_ptr<Element>& e : elements) {
        visit(e);
    }
    for (Quadtree* const child : children) {
        if (child) {
            child->forEachIn(test, visit);
        }
    }
}

// Elements whose extents overlap the rectangle strictly, in nodes whose loose square does.
template <class Visit>
void Quadtree::forEachOverlapping(int x1, int y1, int x2, int y2, Visit&& visit)
{
    const auto nodeTest = [=](const Quadtree& node) { return node.looseOverlaps(x1, y1, x2, y2); };
    forEachIn(nodeTest, [&](const boost::shared_ptr<Element>& e) {
        if (y1 < e->getExtentY2() && e->getExtentY1() < y2 && x1 < e->getExtentX2() &&
            e->getExtentX1() < x2) {
            visit(e);
        }
    });
}

template <class Visit>
void Quadtree::forEachInSearchBox(const EntitySearch& search, Visit&& visit)
{
    const auto nodeTest = [&search](const Quadtree& node) {
        return node.looseOverlaps(search.left, search.top, search.right, search.bottom);
    };
    forEachIn(nodeTest, visit);
}

#endif

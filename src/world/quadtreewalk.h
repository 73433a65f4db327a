#ifndef QUADTREEWALK_H
#define QUADTREEWALK_H

// The walks of Quadtree, shared by its two source files.
#include "element.h"
#include "quadtree.h"

// Inline: every walk tests each node it meets.
inline bool Quadtree::looseOverlaps(double boxLeft, double boxTop, double boxRight,
                                    double boxBottom) const
{
    return boxTop < top + 2 * size && top - size < boxBottom && boxLeft < left + 2 * size &&
           left - size < boxRight;
}

inline bool Quadtree::looseOverlaps(int x1, int y1, int x2, int y2) const
{
    return y1 < top + 2 * size && top - size < y2 && x1 < left + 2 * size && left - size < x2;
}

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

namespace quadtreewalk {

// Hands the elements of a walk on in batches, asking for each element's memory as it joins
// one: the candidates of a search lie scattered over the heap, and waiting for them one at a
// time was most of a search. Before a batch is visited, prepare sees each of its elements
// twice, in two rounds (to ask for more of their memory, then for the memory it points to). The
// order stays the walk's; the visits must leave the tree as it is.
struct NoPreparation {
    void operator()(const Element&, int) const {}
};

template <class Visit, class Prepare = NoPreparation>
class Batches {
public:
    explicit Batches(Visit& v, Prepare p = Prepare()) : visit(v), prepare(p) {}
    Batches(const Batches&) = delete;
    Batches& operator=(const Batches&) = delete;

    void operator()(const boost::shared_ptr<Element>& e)
    {
        __builtin_prefetch(e.get());
        batch[count++] = &e;
        if (count == SIZE) {
            flush();
        }
    }
    void flush()
    {
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < count; ++i) {
                prepare(**batch[i], round);
            }
        }
        for (int i = 0; i < count; ++i) {
            visit(*batch[i]);
        }
        count = 0;
    }

private:
    static constexpr int SIZE = 16;
    Visit& visit;
    Prepare prepare;
    const boost::shared_ptr<Element>* batch[SIZE];
    int count = 0;
};

} // namespace quadtreewalk

template <class Visit>
void Quadtree::forEachInSearchBox(const EntitySearch& search, Visit&& visit)
{
    const auto nodeTest = [&search](const Quadtree& node) {
        return node.looseOverlaps(search.left, search.top, search.right, search.bottom);
    };
    quadtreewalk::Batches<Visit> batches(visit);
    forEachIn(nodeTest, batches);
    batches.flush();
}

#endif

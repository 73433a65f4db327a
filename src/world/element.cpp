/*
 * Keeps a program-wide count of live elements, checks positions against the root quadtree's
 * square, and moves an element to the right quadtree node after it has moved. It also holds the
 * draw-priority comparisons used for sorting, and reads the draw priority from XML.
 */
#include "element.h"

#include "dozexmlelement.h"
#include "quadtree.h"

// Each constructor adds one and the destructor takes one away, so a copy made through clone counts
// too.
long Element::liveCount = 0;

Element::Element() { ++liveCount; }

// Member by member; the slots copy as empty (no quadtree node, no priority table).
Element::Element(const Element& other)
    : drawPriority(other.drawPriority), listMark(other.listMark), quadtreeSlot(other.quadtreeSlot),
      prioritySlot(other.prioritySlot)
{
    ++liveCount;
}

Element::~Element() { --liveCount; }

bool Element::validPos(DOZE::Vector2d pos)
{
    return -WORLD_LIMIT < pos.x && pos.x < WORLD_LIMIT && -WORLD_LIMIT < pos.y &&
           pos.y < WORLD_LIMIT;
}

void Element::putInRightQuad()
{
    Quadtree* const node = getQuadtree();
    if (!node || node->elementContained(this)) {
        return;
    }
    // The root is read while the node is known to exist; only the root is used after prune.
    Quadtree* const root = node->getRoot();
    // This reference keeps the element alive between its removal and its re-adding; when the node
    // did not hold it, nothing is re-added.
    const boost::shared_ptr<Element> self = node->removeElementInThis(this);
    Quadtree::prune(node);
    if (self) {
        root->addElement(self);
    }
}

bool ElementVisualCmp(const boost::shared_ptr<Element>& a, const boost::shared_ptr<Element>& b)
{
    return a->getDrawPriority() < b->getDrawPriority();
}

bool ElementPointerVisualCmp(const Element* a, const Element* b)
{
    return a->getDrawPriority() < b->getDrawPriority();
}

bool ElementLayerPairVisualCmp(const ElementLayerPair& a, const ElementLayerPair& b)
{
    return ElementVisualCmp(a.element, b.element);
}

void Element::readDrawPriorityXML(const DOZE::XmlElement& element)
{
    element.queryIntAttribute("priority", drawPriority);
}

/*
 * Builds, fills and empties the loose quadtree of one layer, and runs the visitors that walk every
 * element. Insertion goes through nodeFor, which descends from the root (or from near the last
 * insertion) and makes children in blocks from the root's node pool. hold then records the node
 * and list entry in the element's slot, and erase undoes that record and the root's element count.
 * Removal either uses that slot directly or searches nodes by extent centre or position, appending
 * each node it took an element from to touched so that the caller can prune them afterwards. All
 * nodes of one tree share the root's Pools, which is also how a node tells whether an element's
 * slot names a node of its own tree.
 */
#include "quadtree.h"

#include <algorithm>
#include <iterator>

#include "dozeshapes.h"
#include "elemententitybase.h"
#include "quadtreewalk.h"

namespace {

// Blocks per chunk: about 8 KB of nodes, 8 KB of list entries.
constexpr std::size_t NODES_PER_CHUNK = 64;
constexpr std::size_t ENTRIES_PER_CHUNK = 256;
// An element list entry: two links and the reference.
constexpr std::size_t LIST_ENTRY_SIZE = 2 * sizeof(void*) + sizeof(boost::shared_ptr<Element>);

} // namespace

// Shared by every node of one tree through the pools pointer; the root makes it in its constructor
// and deletes it in its destructor.
struct Quadtree::Pools {
    // Node blocks are sized for a whole Quadtree because childFor constructs each child in one
    // with placement new and destroyChild hands it back.
    BlockPool nodes{sizeof(Quadtree), NODES_PER_CHUNK};
    BlockPool listEntries{LIST_ENTRY_SIZE, ENTRIES_PER_CHUNK};
    // Where the last insertion from the root ended; forgotten when any node goes. Level
    // files list their elements in walk order, so the next one often belongs near it.
    Quadtree* lastInsertion = nullptr;
    // Elements in the whole tree.
    int elementCount = 0;
};

// A null parent makes a root with fresh Pools, while a child shares its parent's; pools is
// declared before elements, so it is already set when the list's allocator reads
// pools->listEntries.
Quadtree::Quadtree(Quadtree* parentNode, int sideLength, int x, int y)
    : size(sideLength), left(x), top(y), parent(parentNode),
      pools(parentNode ? parentNode->pools : new Pools()),
      elements(BlockPoolAllocator<boost::shared_ptr<Element>>(pools->listEntries))
{
}

Quadtree::~Quadtree()
{
    // Elements go from the back one at a time, each cleared first, and erase keeps the root's
    // count and each element's slot in step.
    while (!elements.empty()) {
        elements.back()->clearReferences();
        erase(std::prev(elements.end()));
    }
    // Children go after this node's own elements, each through destroyChild, so every block is
    // back in the node pool before the root deletes the pools.
    for (Quadtree*& child : children) {
        destroyChild(child);
    }
    // The list is empty now and gives nothing more back to the pools.
    if (!parent) {
        delete pools;
    }
}

void Quadtree::destroyChild(Quadtree*& slot)
{
    // The slot is emptied before the child is destroyed, and lastInsertion is forgotten because it
    // may name the child or a node below it. The child lives in a pool block, so it gets an
    // explicit destructor call and its block is released rather than deleted.
    if (slot) {
        Quadtree* const child = slot;
        slot = nullptr;
        pools->lastInsertion = nullptr;
        child->~Quadtree();
        pools->nodes.release(child);
    }
}

std::unique_ptr<Quadtree> Quadtree::createRoot()
{
    // Corner -32768 with side 65536 puts the centre at 0, so the first split is at the origin.
    return std::make_unique<Quadtree>(nullptr, ROOT_SIZE, ROOT_CORNER, ROOT_CORNER);
}

Quadtree* Quadtree::getRoot()
{
    Quadtree* node = this;
    while (node->parent) {
        node = node->parent;
    }
    return node;
}

void Quadtree::deleteChild(Quadtree* child)
{
    if (!child) {
        return;
    }
    // A pointer that is not in one of the four slots, a grandchild for instance, leaves the tree
    // untouched.
    for (Quadtree*& slot : children) {
        if (slot == child) {
            destroyChild(slot);
            return;
        }
    }
}

bool Quadtree::isEmpty() const
{
    return elements.empty() && std::none_of(std::begin(children), std::end(children),
                                            [](const Quadtree* c) { return c != nullptr; });
}

bool Quadtree::noEmptyLeafQuadtree() const
{
    // A node without children is a leaf and passes only when it is the root or holds an element; a
    // node with children passes when every child's subtree does, whatever its own list holds.
    bool hasChild = false;
    for (Quadtree* const child : children) {
        if (child) {
            hasChild = true;
            if (!child->noEmptyLeafQuadtree()) {
                return false;
            }
        }
    }
    return hasChild || !parent || !elements.empty();
}

int Quadtree::getNumElements() const
{
    // Only the root answers from the pooled count that hold and erase keep; any other node counts
    // its subtree by walking it.
    if (!parent) {
        return pools->elementCount;
    }
    int count = static_cast<int>(elements.size());
    for (Quadtree* const child : children) {
        if (child) {
            count += child->getNumElements();
        }
    }
    return count;
}

int Quadtree::quadrantOf(double x, double y) const
{
    // Example: in the root (centre 0), (-5, 3) gives 0 + 2 = 2, bottom-left; a point exactly on x
    // = 0 counts as right. A point outside the square still gets a quadrant, which is how it
    // slides along the nearest edge.
    return (x < centreX() ? 0 : 1) + (y < centreY() ? 0 : 2);
}

Quadtree* Quadtree::childFor(int quadrant)
{
    // Bit 0 of the quadrant picks the right half and bit 1 the bottom half. Example: quadrant 3 of
    // the root becomes the node of side 32768 with its corner at (0, 0).
    Quadtree*& slot = children[quadrant];
    if (!slot) {
        const int half = size / 2;
        const int x = (quadrant & 1) ? centreX() : left;
        const int y = (quadrant & 2) ? centreY() : top;
        slot = new (pools->nodes.allocate()) Quadtree(this, half, x, y);
    }
    return slot;
}

void Quadtree::addElement(const boost::shared_ptr<Element>& e)
{
    addElement(e, e->getExtentCenterX(), e->getExtentCenterY(), e->getExtentBigDim());
}

const boost::shared_ptr<Element>& Quadtree::addElement(boost::shared_ptr<Element>&& e,
                                                       const QuadtreeNeighbours& beside)
{
    Quadtree* node = nullptr;
    ElementList::iterator at;
    // Neighbours are weak references; one that has gone, or that lies in no node of this tree, is
    // passed over.
    boost::shared_ptr<Element> neighbour = beside.next.lock();
    // Going before next puts e back where it stood between both neighbours, and after previous is
    // the fallback. Either way e joins the neighbour's node, not a node chosen from e's own
    // extent; only the last case goes through nodeFor.
    if (neighbour && (node = slotNodeInTree(neighbour.get()))) {
        at = neighbour->getQuadtreeSlot().entry;
    } else if ((neighbour = beside.previous.lock()) && (node = slotNodeInTree(neighbour.get()))) {
        at = std::next(neighbour->getQuadtreeSlot().entry);
    } else {
        node = nodeFor(e->getExtentCenterX(), e->getExtentCenterY(), e->getExtentBigDim());
        at = node->elements.end();
    }
    // e is moved from here, so the caller reads the tree's reference from the return value.
    const auto held = node->elements.insert(at, std::move(e));
    node->hold(held);
    return *held;
}

void Quadtree::hold(ElementList::iterator entry)
{
    // Every insertion path ends here, which keeps the root's elementCount equal to the number of
    // held entries.
    ++pools->elementCount;
    QuadtreeSlot& slot = (*entry)->getQuadtreeSlot();
    slot.node = this;
    slot.entry = entry;
    (*entry)->setQuadtree(this);
}

Quadtree::ElementList::iterator Quadtree::erase(ElementList::iterator entry)
{
    QuadtreeSlot& slot = (*entry)->getQuadtreeSlot();
    // When the slot names a different node or entry for this element, it is left as it is for that
    // one; the count drops either way.
    if (slot.node == this && slot.entry == entry) {
        slot.node = nullptr;
    }
    --pools->elementCount;
    return elements.erase(entry);
}

Quadtree* Quadtree::slotNodeInTree(const Element* e) const
{
    Quadtree* const node = e->getQuadtreeSlot().node;
    // Every node of a tree shares the root's pools, so a matching pools pointer shows the node
    // belongs here, and a slot from another tree fails.
    return node && node->pools == pools ? node : nullptr;
}

bool Quadtree::holdsPoint(double x, double y) const
{
    return left <= x && x < getRight() && top <= y && y < getBottom();
}

void Quadtree::addElement(const boost::shared_ptr<Element>& e, double x, double y, double bigDim)
{
    Quadtree* const node = nodeFor(x, y, bigDim);
    // No neighbour position is used here: the entry always goes to the end of the node's list.
    node->hold(node->elements.insert(node->elements.end(), e));
}

Quadtree* Quadtree::nodeFor(double x, double y, double bigDim)
{
    Quadtree* node = this;
    // From the root, the descent passes through a node when the point lies in its square and
    // its parent is still more than twice as wide as the element: the walk may start at the
    // lowest such node above the previous insertion's.
    if (!parent && pools->lastInsertion && holdsPoint(x, y)) {
        node = pools->lastInsertion;
        while (node->parent && !(node->holdsPoint(x, y) &&
                                 static_cast<double>(node->parent->size) > 2.0 * bigDim)) {
            node = node->parent;
        }
    }
    // Example: bigDim 100 descends through 65536, 32768, down to 512, then to 256, which is below
    // MIN_SPLIT_SIZE and so stays a leaf; bigDim 300 stops at 512, since 512 is not more than 600.
    // No node is ever narrower than 256.
    while (node->size >= MIN_SPLIT_SIZE && static_cast<double>(node->size) > 2.0 * bigDim) {
        node = node->childFor(node->quadrantOf(x, y));
    }
    // Only a descent begun at the root records its end, matching the shortcut above, which is only
    // taken from the root.
    if (!parent) {
        pools->lastInsertion = node;
    }
    return node;
}

bool Quadtree::elementContained(const Element* e) const
{
    const double cx = e->getExtentCenterX();
    const double cy = e->getExtentCenterY();
    // Half-open like holdsPoint, but the big dimension only has to be below the full side, not
    // half of it as in nodeFor.
    return left <= cx && cx < getRight() && top <= cy && cy < getBottom() &&
           e->getExtentBigDim() < static_cast<double>(size);
}

bool Quadtree::findElement(const Element* e, Quadtree*& node)
{
    // A search through the squares that hold e's extent centre (edges included) from here
    // ends at the node that e's slot names exactly when that node lies below this one and
    // its square holds the centre (then so do the squares above it).
    Quadtree* const holder = slotNodeInTree(e);
    const double cx = e->getExtentCenterX();
    const double cy = e->getExtentCenterY();
    // The holder's square is tested with its far edges included, unlike holdsPoint.
    if (!holder || cx < holder->left || cx > holder->getRight() || cy < holder->top ||
        cy > holder->getBottom()) {
        return false;
    }
    if (!parent) {
        // Every node of the tree lies below its root.
        node = holder;
        return true;
    }
    // Climbs from the holder; reaching this node shows the holder lies at or below it.
    for (const Quadtree* above = holder; above; above = above->parent) {
        if (above == this) {
            node = holder;
            return true;
        }
    }
    return false;
}

boost::shared_ptr<Element> Quadtree::removeElementInThis(const Element* e)
{
    // When the slot names this node, its entry is taken at once; otherwise the list is searched by
    // pointer.
    const auto it =
        e->getQuadtreeSlot().node == this
            ? e->getQuadtreeSlot().entry
            : std::find_if(elements.begin(), elements.end(),
                           [e](const boost::shared_ptr<Element>& held) { return held.get() == e; });
    if (it == elements.end()) {
        return boost::shared_ptr<Element>();
    }
    // The copy keeps the element alive after erase drops the list's reference, and it is what the
    // caller gets back.
    boost::shared_ptr<Element> held = *it;
    held->setQuadtree(nullptr);
    erase(it);
    return held;
}

bool Quadtree::removeElementInThis(const Element* e, QuadtreeNeighbours& neighbours)
{
    // In this case no neighbours are read, and neighbours keeps whatever it held before.
    if (e->getQuadtreeSlot().node != this) {
        return removeElementInThis(e) != nullptr;
    }
    const auto it = e->getQuadtreeSlot().entry;
    // Neighbours come from this node's list only; an element at either end gets an empty reference
    // on that side.
    if (it != elements.begin()) {
        neighbours.previous = *std::prev(it);
    } else {
        neighbours.previous.reset();
    }
    if (std::next(it) != elements.end()) {
        neighbours.next = *std::next(it);
    } else {
        neighbours.next.reset();
    }
    (*it)->setQuadtree(nullptr);
    erase(it);
    return true;
}

bool Quadtree::removeElement(const boost::shared_ptr<Element>& e, std::list<Quadtree*>& touched,
                             int widen)
{
    const double cx = e->getExtentCenterX();
    const double cy = e->getExtentCenterY();
    // Example: size 512 with widen 1 accepts centres up to 512 beyond each edge, and widen 0 keeps
    // to the square with its edges.
    const double w = static_cast<double>(size) * widen;
    if (cy < top - w || cy > getBottom() + w || cx < left - w || cx > getRight() + w) {
        return false;
    }
    // The list is searched by reference, not through the slot, and the first match ends the whole
    // search, children included.
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (*it == e) {
            e->setQuadtree(nullptr);
            erase(it);
            touched.push_back(this);
            return true;
        }
    }
    for (Quadtree* const child : children) {
        if (child && child->removeElement(e, touched, widen)) {
            return true;
        }
    }
    return false;
}

void Quadtree::removeElementsAt(const DOZE::Vector2d& point, double radius,
                                std::list<boost::shared_ptr<Element>>& removed,
                                std::list<Quadtree*>& touched)
{
    // Nodes are chosen by their loose square against the box around the circle, but elements are
    // picked by getPos, not by extent centre.
    if (!looseOverlaps(point.x - radius, point.y - radius, point.x + radius, point.y + radius)) {
        return;
    }
    for (auto it = elements.begin(); it != elements.end();) {
        if (((*it)->getPos() - point).getLength() <= radius) {
            // touched gets one entry per removed element, so one node may appear in it several
            // times.
            touched.push_back(this);
            removed.push_back(*it);
            (*it)->setQuadtree(nullptr);
            it = erase(it);
        } else {
            ++it;
        }
    }
    for (Quadtree* const child : children) {
        if (child) {
            child->removeElementsAt(point, radius, removed, touched);
        }
    }
}

void Quadtree::removeRemoveFromEngines(int x1, int y1, int x2, int y2,
                                       std::list<Quadtree*>& touched)
{
    if (!looseOverlaps(x1, y1, x2, y2)) {
        return;
    }
    for (auto it = elements.begin(); it != elements.end();) {
        if ((*it)->getRemoveFromEngine()) {
            // As in removeElementsAt, touched gets one entry per removed element.
            touched.push_back(this);
            (*it)->clearReferences();
            it = erase(it);
        } else {
            ++it;
        }
    }
    for (Quadtree* const child : children) {
        if (child) {
            child->removeRemoveFromEngines(x1, y1, x2, y2, touched);
        }
    }
}

void Quadtree::prune(Quadtree* node)
{
    // The parent is read before deleteChild destroys the node. The climb stops at the first node
    // that still holds something, or at the root.
    while (node && node->isEmpty() && node->parent) {
        Quadtree* const parentNode = node->parent;
        parentNode->deleteChild(node);
        node = parentNode;
    }
}

void Quadtree::initPostLoadVars(bool editing)
{
    forEach([editing](const boost::shared_ptr<Element>& e) { e->initPostLoadVars(editing); });
}

// The flag is not read.
void Quadtree::initPostAddElement(bool)
{
    forEach([](const boost::shared_ptr<Element>& e) { e->postAddElement(); });
}

void Quadtree::initAfterLoad(bool editing)
{
    // Each element finishes initPostLoadVars and then its postAddElement before the walk moves on,
    // so a postAddElement may run before a later element's initPostLoadVars. That differs from
    // running the two visitors in turn.
    forEach([&](const boost::shared_ptr<Element>& e) {
        e->initPostLoadVars(editing);
        e->postAddElement();
    });
}

void Quadtree::setNeededImages()
{
    forEach([](const boost::shared_ptr<Element>& e) { e->setNeededImages(); });
}

void Quadtree::setNeededSounds()
{
    forEach([](const boost::shared_ptr<Element>& e) { e->setNeededSounds(); });
}

void Quadtree::initEntityVisualReps()
{
    // The entities, their settings and pictures lie scattered over the heap: their memory is
    // asked for a batch ahead.
    const auto place = [](const boost::shared_ptr<Element>& e) {
        // Only entities get a visual rep placed.
        if (e->getElementType() == Element::TYPE_ENTITY) {
            e->initActiveVisualRep();
        }
    };
    // The batches pass in the round; round 1 asks for the prefetch with true.
    const auto prepare = [](const Element& e, int round) { e.prefetchActiveVisualRep(round == 1); };
    quadtreewalk::Batches<decltype(place), decltype(prepare)> batches(place, prepare);
    forEach(batches);
    batches.flush();
}

void Quadtree::updateAll()
{
    // Updates may move elements between nodes, so the walk runs over a snapshot.
    std::vector<boost::shared_ptr<Element>> all;
    forEach([&all](const boost::shared_ptr<Element>& e) { all.push_back(e); });
    for (const boost::shared_ptr<Element>& e : all) {
        e->update();
    }
}

void Quadtree::update(int x1, int y1, int x2, int y2)
{
    std::vector<boost::shared_ptr<Element>> listed;
    // The listing holds references, so an element that an update takes out of the tree stays alive
    // until the loop ends.
    getUnsortedElements(x1, y1, x2, y2, listed);
    for (const boost::shared_ptr<Element>& e : listed) {
        e->update();
    }
}

void Quadtree::drawUnsorted(SpriteToScreen* view, int x1, int y1, int x2, int y2)
{
    // Draws straight from the walk in walk order, with no listing in between.
    forEachOverlapping(x1, y1, x2, y2,
                       [view](const boost::shared_ptr<Element>& e) { e->draw(view); });
}

void Quadtree::drawSorted(SpriteToScreen* view, int x1, int y1, int x2, int y2)
{
    std::vector<boost::shared_ptr<Element>> listed;
    // The listing is drawn in ElementVisualCmp order instead of walk order.
    getSortedElements(x1, y1, x2, y2, listed);
    for (const boost::shared_ptr<Element>& e : listed) {
        e->draw(view);
    }
}

void Quadtree::drawGrid(SpriteToScreen* view, int x1, int y1, int x2, int y2)
{
    // A node whose loose square misses the view is skipped together with its whole subtree.
    if (!looseOverlaps(x1, y1, x2, y2)) {
        return;
    }
    DOZE::Shapes::instance()->drawRectEdge(view, left, top, getRight(), getBottom(), 1.0, 0.0, 0.0,
                                           0.3);
    for (Quadtree* const child : children) {
        if (child) {
            child->drawGrid(view, x1, y1, x2, y2);
        }
    }
}

void Quadtree::drawHighlight(SpriteToScreen* view, float r, float g, float b, float a)
{
    // Fills this node's own square, not its loose square.
    DOZE::Shapes::instance()->drawFillRect(view, left, top, getRight(), getBottom(), r, g, b, a);
}

/*
 * Holds a level layer's elements in three quadtrees chosen by update type (always, when visible,
 * never), and a table from draw priority to element. Most queries, updates and draws walk all
 * three roots; the closest and radius entity searches skip the never-update root. While editing,
 * insert gives each element a table entry and records that entry in the element's PrioritySlot, so
 * removal and replacement find it without a search. In play, insert instead gives the element a
 * physics body, and loaded priorities are raised by PLAY_PRIORITY_OFFSET. Binary data is four
 * counted lists in fixed order (walls, paths, entities, decorations), and a bad count or an
 * unreadable entity stops reading.
 */
#include "layer.h"

#include <algorithm>
#include <limits>

#include <boost/make_shared.hpp>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozexmlelement.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententitybase.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entityrecordfactory.h"
#include "level.h"
#include "levelrecordstate.h"
#include "pathengine.h"
#include "quadtree.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "xmlproperty.h"

namespace {

// The rectangle that stands for "everything" in whole-layer listings.
constexpr int EVERYWHERE = 10000000;
// Every record holds at least one int; a count beyond what is left is corrupt.
constexpr int MIN_RECORD_BYTES = 4;

const char* const ATTR_NAME = "name";
const char* const ATTR_SORTED_DRAW = "sorteddraw";
const char* const ATTR_DRAW_ABOVE = "drawabove";
const char* const ATTR_PARALLAX_X = "parx";
const char* const ATTR_PARALLAX_Y = "pary";
const char* const GOO_START = "goostart";

} // namespace

// Each root starts empty. owner may be null, in which case inserted elements in play get no
// physics body.
Layer::Layer(ElementEngine* owner)
    : alwaysRoot(Quadtree::createRoot()), visibleRoot(Quadtree::createRoot()),
      neverRoot(Quadtree::createRoot()), engine(owner)
{
}

Layer::~Layer()
{
    // Elements may outlive the layer: none keeps a record of its table.
    eraseEntries(priorityTable.begin(), priorityTable.end());
}

// Visits the roots in a fixed order: always, visible, never. Listings built through it follow that
// order.
template <class Visit>
void Layer::forEachRoot(Visit&& visit) const
{
    visit(*alwaysRoot);
    visit(*visibleRoot);
    visit(*neverRoot);
}

void Layer::setParallax(double x, double y)
{
    parallaxX = x;
    parallaxY = y;
}

void Layer::addElement(const boost::shared_ptr<Element>& e)
{
    // Copies the pointer so the rvalue overload can take it, with that overload's default
    // neighbour hint.
    addElement(boost::shared_ptr<Element>(e));
}

void Layer::addElement(boost::shared_ptr<Element>&& e, const QuadtreeNeighbours& beside)
{
    // A null element is ignored.
    if (e) {
        insert(std::move(e), beside, false);
    }
}

void Layer::insert(boost::shared_ptr<Element>&& e, const QuadtreeNeighbours& beside, bool hasEntry)
{
    // The root is chosen by the element's update type at insert time. findElement, removeElement
    // and findQuadtreeWithElement look in the root of the element's current type, so that type
    // must not change while the element is held.
    Quadtree* const root = getUpdateRoot(e.get());
    // e is moved from here; held is the tree's own pointer and is the only one used after.
    const boost::shared_ptr<Element>& held = root->addElement(std::move(e), beside);
    if (editing) {
        const int priority = held->getDrawPriority();
        const int top = std::numeric_limits<int>::max();
        // frontPriority is kept above every inserted priority, saturating at the int maximum. For
        // example, inserting priority 7 with frontPriority 5 raises it to 8.
        frontPriority = std::max(frontPriority, priority < top ? priority + 1 : top);
        // Negative priorities have no entry; a taken entry stays with its element.
        if (!hasEntry && priority >= 0) {
            // try_emplace keeps the first element at a priority. A later element at the same
            // priority gets no entry, and its slot is left untouched.
            const auto [entry, added] = priorityTable.try_emplace(priority, held);
            if (added) {
                hold(entry);
            }
        }
    } else if (engine) {
        // In play the element joins the engine's physics world, with held passed as its own self
        // pointer, and builds its body at once.
        held->setb2world(engine->getB2World(), held);
        held->createB2Body();
    }
}

Quadtree* Layer::getUpdateRoot(Element* e) const
{
    switch (e->getUpdateType()) {
    case Element::UPDATE_WHEN_VISIBLE:
        return visibleRoot.get();
    case Element::UPDATE_NEVER:
        return neverRoot.get();
    default:
        return alwaysRoot.get();
    }
}

int Layer::createNewFrontPriority()
{
    // At the top of the range every new element shares the last priority.
    return frontPriority < std::numeric_limits<int>::max() ? frontPriority++ : frontPriority;
}

boost::shared_ptr<Element> Layer::getElementWithPriority(int priority) const
{
    const auto it = priorityTable.find(priority);
    // Empty pointer when no entry holds that priority.
    return it == priorityTable.end() ? boost::shared_ptr<Element>() : it->second;
}

int Layer::getLowestUsedPriority() const
{
    // An empty table gives 0, the same answer as a table whose only entry is at 0.
    return priorityTable.empty() ? 0 : priorityTable.begin()->first;
}

int Layer::getHighestUsedPriority() const
{
    return priorityTable.empty() ? 0 : priorityTable.rbegin()->first;
}

void Layer::moveDrawPriority(const boost::shared_ptr<Element>& e, int to)
{
    const int from = e->getDrawPriority();
    if (from == to) {
        return;
    }
    // The entry at from is dropped before the shift, and e's new entry is set after it.
    const auto at = priorityTable.find(from);
    if (at != priorityTable.end()) {
        eraseEntries(at, std::next(at));
    }
    // The entries strictly between, and the one at to, each shift one step toward from.
    const bool up = to > from;
    // Example with entries 2, 3, 4 and 5: moving e up from 2 to 4 takes the range (2,4], so 3 and
    // 4 become 2 and 3 and e takes 4. Moving down from 4 to 2 takes [2,4), so 2 and 3 become 3 and
    // 4.
    const auto first = up ? priorityTable.upper_bound(from) : priorityTable.lower_bound(to);
    const auto last = up ? priorityTable.upper_bound(to) : priorityTable.lower_bound(from);
    // Copied before erasing, so each shifted element can be entered again under its new key with
    // its slot pointing at the new node.
    const PrioritySlots shifted(first, last);
    eraseEntries(first, last);
    for (const auto& entry : shifted) {
        const int priority = up ? entry.first - 1 : entry.first + 1;
        entry.second->setDrawPriority(priority);
        setEntry(priority, entry.second);
    }
    e->setDrawPriority(to);
    setEntry(to, e);
}

Layer::PrioritySlots Layer::getPrioritySlots(int low, int high) const
{
    // Bounds are inclusive; an inverted range gives nothing.
    if (low > high) {
        return PrioritySlots();
    }
    return PrioritySlots(priorityTable.lower_bound(low), priorityTable.upper_bound(high));
}

// Replaces the whole inclusive range with slots, skipping slots whose key is outside it or that
// have no element. Each element kept gets its slot's key as its draw priority.
void Layer::setPrioritySlots(int low, int high, const PrioritySlots& slots)
{
    if (low > high) {
        return;
    }
    eraseEntries(priorityTable.lower_bound(low), priorityTable.upper_bound(high));
    for (const auto& slot : slots) {
        if (slot.first >= low && slot.first <= high && slot.second) {
            slot.second->setDrawPriority(slot.first);
            setEntry(slot.first, slot.second);
        }
    }
}

PriorityTable::iterator Layer::entryOf(Element& e)
{
    const PrioritySlot& slot = e.getPrioritySlot();
    // A slot counts only when it points into this layer's table; a cleared slot or one from
    // another layer gives end().
    return slot.table == &priorityTable ? slot.entry : priorityTable.end();
}

// Clears the slot of each element whose slot points at an entry being erased, so no element keeps
// an iterator to a freed node. An element listed here but owning a different entry keeps its slot.
void Layer::eraseEntries(PriorityTable::iterator first, PriorityTable::iterator last)
{
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second && entryOf(*entry->second) == entry) {
            entry->second->getPrioritySlot().table = nullptr;
        }
    }
    priorityTable.erase(first, last);
}

// Inserts or overwrites the entry at priority. An overwritten element loses its slot if the slot
// was this entry, and e's slot then points here.
void Layer::setEntry(int priority, const boost::shared_ptr<Element>& e)
{
    const auto entry = priorityTable.lower_bound(priority);
    if (entry != priorityTable.end() && entry->first == priority) {
        if (entry->second && entryOf(*entry->second) == entry) {
            entry->second->getPrioritySlot().table = nullptr;
        }
        entry->second = e;
        hold(entry);
    } else {
        hold(priorityTable.emplace_hint(entry, priority, e));
    }
}

// entry->second must be non-null. Any entry the slot pointed to before is not erased.
void Layer::hold(PriorityTable::iterator entry)
{
    PrioritySlot& slot = entry->second->getPrioritySlot();
    slot.table = &priorityTable;
    slot.entry = entry;
}

bool Layer::findElement(Element* e, Quadtree*& node) const
{
    // Searches only the root of e's current update type.
    return getUpdateRoot(e)->findElement(e, node);
}

bool Layer::removeElement(const boost::shared_ptr<Element>& e, std::list<Quadtree*>& touched,
                          int slack)
{
    // The priority is released only after the tree removal succeeds; slack goes on to the quadtree
    // unchanged.
    if (!getUpdateRoot(e.get())->removeElement(e, touched, slack)) {
        return false;
    }
    releasePriority(e);
    return true;
}

bool Layer::removeElementFromNode(const boost::shared_ptr<Element>& e, Quadtree* node,
                                  QuadtreeNeighbours& neighbours)
{
    // Removal is replacement with nothing: the node drops old and old's entry is released.
    return replaceElement(e, node, neighbours, boost::shared_ptr<Element>());
}

bool Layer::replaceElement(const boost::shared_ptr<Element>& old, Quadtree* node,
                           QuadtreeNeighbours& neighbours, boost::shared_ptr<Element>&& e,
                           const QuadtreeNeighbours& beside)
{
    if (!node->removeElementInThis(old.get(), neighbours)) {
        return false;
    }
    bool hasEntry = false;
    // While editing, a replacement at the same priority takes over old's table entry in place. The
    // key stays, and insert is told not to add another entry.
    if (editing && e && e->getDrawPriority() == old->getDrawPriority()) {
        const auto it = entryOf(*old);
        if (it != priorityTable.end()) {
            old->getPrioritySlot().table = nullptr;
            it->second = e;
            hold(it);
            hasEntry = true;
        }
    }
    // Otherwise old's entry goes, and insert gives e a fresh entry unless another element already
    // holds its priority.
    if (!hasEntry) {
        releasePriority(old);
    }
    if (e) {
        insert(std::move(e), beside, hasEntry);
    }
    return true;
}

void Layer::releasePriority(const boost::shared_ptr<Element>& e)
{
    // Outside editing nothing is erased here.
    if (editing) {
        const auto it = entryOf(*e);
        if (it != priorityTable.end()) {
            eraseEntries(it, std::next(it));
        }
    }
}

void Layer::removeElementsAt(const DOZE::Vector2d& p, double radius,
                             std::list<boost::shared_ptr<Element>>& removed,
                             std::list<Quadtree*>& touched)
{
    // removed is filled from all three roots before any priority is released.
    forEachRoot([&](Quadtree& root) { root.removeElementsAt(p, radius, removed, touched); });
    for (const boost::shared_ptr<Element>& e : removed) {
        releasePriority(e);
    }
}

void Layer::addExtraPriorityGap(Element& e) const
{
    // In play each loaded priority is raised by PLAY_PRIORITY_OFFSET. With an offset k of 2 or
    // more, 5 becomes 5 + k, while the int maximum minus 1 becomes the int maximum. Editing leaves
    // priorities as stored.
    if (!editing) {
        // Saturating: a stored priority near the top of the range stays at the top.
        const int priority = e.getDrawPriority();
        e.setDrawPriority(priority > std::numeric_limits<int>::max() - PLAY_PRIORITY_OFFSET
                              ? std::numeric_limits<int>::max()
                              : priority + PLAY_PRIORITY_OFFSET);
    }
}

void Layer::removeRemoveFromEngines(int x1, int y1, int x2, int y2, std::list<Quadtree*>& touched)
{
    forEachRoot([&](Quadtree& root) { root.removeRemoveFromEngines(x1, y1, x2, y2, touched); });
}

Quadtree* Layer::findQuadtreeWithElement(int x1, int y1, int x2, int y2,
                                         const boost::shared_ptr<Element>& e) const
{
    return getUpdateRoot(e.get())->findQuadtreeWithElement(x1, y1, x2, y2, e);
}

int Layer::getNumElements() const
{
    int count = 0;
    // Sums the counts of the three roots.
    forEachRoot([&count](Quadtree& root) { count += root.getNumElements(); });
    return count;
}

bool Layer::isEmpty() const
{
    return alwaysRoot->isEmpty() && visibleRoot->isEmpty() && neverRoot->isEmpty();
}

bool Layer::noEmptyLeafQuadtree() const
{
    return alwaysRoot->noEmptyLeafQuadtree() && visibleRoot->noEmptyLeafQuadtree() &&
           neverRoot->noEmptyLeafQuadtree();
}

void Layer::getAllEntities(std::vector<boost::shared_ptr<Element>>& out) const
{
    forEachRoot([&](Quadtree& root) { root.getAllEntities(out); });
}

void Layer::getUnsortedElements(int x1, int y1, int x2, int y2, std::vector<Element*>& out) const
{
    forEachRoot([&](Quadtree& root) { root.getUnsortedElements(x1, y1, x2, y2, out); });
}

void Layer::getSortedElements(int x1, int y1, int x2, int y2, std::vector<Element*>& out) const
{
    getUnsortedElements(x1, y1, x2, y2, out);
    // out is sorted as a whole, so anything it held before the call is sorted in with the new
    // elements.
    std::sort(out.begin(), out.end(), ElementPointerVisualCmp);
}

void Layer::getUnsortedElements(int x1, int y1, int x2, int y2,
                                std::vector<boost::shared_ptr<Element>>& out) const
{
    forEachRoot([&](Quadtree& root) { root.getUnsortedElements(x1, y1, x2, y2, out); });
}

void Layer::getSortedElements(int x1, int y1, int x2, int y2,
                              std::vector<boost::shared_ptr<Element>>& out) const
{
    getUnsortedElements(x1, y1, x2, y2, out);
    std::sort(out.begin(), out.end(), ElementVisualCmp);
}

void Layer::getUnsortedAlwaysUpdateElements(int x1, int y1, int x2, int y2,
                                            std::vector<boost::shared_ptr<Element>>& out) const
{
    // Looks only in the always-update root.
    alwaysRoot->getUnsortedElements(x1, y1, x2, y2, out);
}

void Layer::getAllUnsortedAlwaysUpdateElements(std::vector<Element*>& out) const
{
    alwaysRoot->getAllUnsortedElements(out);
}

void Layer::getUnsortedVisUpdateElements(int x1, int y1, int x2, int y2,
                                         std::vector<boost::shared_ptr<Element>>& out) const
{
    visibleRoot->getUnsortedElements(x1, y1, x2, y2, out);
}

void Layer::getUnsortedNeverUpdateRoot(int x1, int y1, int x2, int y2,
                                       std::vector<boost::shared_ptr<Element>>& out) const
{
    neverRoot->getUnsortedElements(x1, y1, x2, y2, out);
}

void Layer::getAllUnsortedNeverUpdateElements(std::vector<Element*>& out) const
{
    neverRoot->getAllUnsortedElements(out);
}

void Layer::getSortedElementsTransfers(int stage, int x1, int y1, int x2, int y2,
                                       std::vector<boost::shared_ptr<Element>>& out) const
{
    // Elements of one transfer stage from all roots, sorted together by ElementVisualCmp.
    forEachRoot(
        [&](Quadtree& root) { root.getUnsortedElementsTransfers(stage, x1, y1, x2, y2, out); });
    std::sort(out.begin(), out.end(), ElementVisualCmp);
}

void Layer::cameraView(const SpriteCamera* camera, int x, int y, int w, int h, SpriteToScreen& view,
                       int rect[4]) const
{
    // Sets view to the camera's sight of this layer, then rounds the view's sprite-space edges to
    // the query rectangle: left, top, right, bottom.
    view.setToCameraLayer(camera, this, x, y, w, h);
    rect[0] = DOZE::roundToInt(view.getSpriteLeft());
    rect[1] = DOZE::roundToInt(view.getSpriteTop());
    rect[2] = DOZE::roundToInt(view.getSpriteRight());
    rect[3] = DOZE::roundToInt(view.getSpriteBottom());
}

void Layer::getUnsortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                                   std::vector<boost::shared_ptr<Element>>& out) const
{
    SpriteToScreen view;
    int rect[4];
    cameraView(camera, x, y, w, h, view, rect);
    getUnsortedElements(rect[0], rect[1], rect[2], rect[3], out);
}

void Layer::getSortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                                 std::vector<boost::shared_ptr<Element>>& out) const
{
    getUnsortedElementsCam(camera, x, y, w, h, out);
    std::sort(out.begin(), out.end(), ElementVisualCmp);
}

void Layer::getElementsAt(const DOZE::Vector2d& p, double radius, bool limit,
                          std::vector<boost::shared_ptr<Element>>& out) const
{
    forEachRoot([&](Quadtree& root) { root.getElementsAt(p, radius, limit, out); });
}

void Layer::getVisualIntersecting(int x1, int y1, int x2, int y2, DOZE::ConvexPolygon& rect,
                                  std::list<boost::shared_ptr<Element>>& out) const
{
    forEachRoot([&](Quadtree& root) { root.getVisualIntersecting(x1, y1, x2, y2, rect, out); });
}

void Layer::getClosestEntity(EntitySearch& search) const
{
    // The never-update root is left out of the entity searches.
    alwaysRoot->getClosestEntity(search);
    visibleRoot->getClosestEntity(search);
}

void Layer::getClosestEntityWithArea(EntitySearch& search) const
{
    alwaysRoot->getClosestEntityWithArea(search);
    visibleRoot->getClosestEntityWithArea(search);
}

void Layer::getClosestTouch(EntitySearch& search) const
{
    alwaysRoot->getClosestTouch(search);
    visibleRoot->getClosestTouch(search);
}

void Layer::getEntitiesInRadius(EntitySearch& search) const
{
    alwaysRoot->getEntitiesInRadius(search);
    visibleRoot->getEntitiesInRadius(search);
}

void Layer::initPostLoadVars(bool editingMode)
{
    forEachRoot([&](Quadtree& root) { root.initPostLoadVars(editingMode); });
}

void Layer::initPostAddElement(bool editingMode)
{
    forEachRoot([&](Quadtree& root) { root.initPostAddElement(editingMode); });
}

void Layer::initAfterLoad(bool editingMode)
{
    forEachRoot([&](Quadtree& root) { root.initAfterLoad(editingMode); });
}

void Layer::setNeededImages()
{
    forEachRoot([&](Quadtree& root) { root.setNeededImages(); });
}

void Layer::setNeededSounds()
{
    forEachRoot([&](Quadtree& root) { root.setNeededSounds(); });
}

void Layer::initEntityVisualReps()
{
    forEachRoot([&](Quadtree& root) { root.initEntityVisualReps(); });
}

void Layer::updateAll()
{
    forEachRoot([&](Quadtree& root) { root.updateAll(); });
}

void Layer::update(int x1, int y1, int x2, int y2)
{
    forEachRoot([&](Quadtree& root) { root.update(x1, y1, x2, y2); });
}

void Layer::draw(const SpriteCamera* camera, int x, int y, int w, int h)
{
    SpriteToScreen view;
    int rect[4];
    cameraView(camera, x, y, w, h, view, rect);
    // All drawing of the layer happens between the begin and end of one batch.
    DOZE::Manager::beginBatchDraws();
    // A sorted layer gathers raw pointers into the reused drawArray and draws in two passes. An
    // unsorted layer lets each root draw its own elements.
    if (sortedDraw) {
        drawArray.clear();
        getSortedElements(rect[0], rect[1], rect[2], rect[3], drawArray);
        // Every shadow of the layer lies below every element of the layer.
        for (Element* e : drawArray) {
            // Elements marked for removal are skipped in both passes.
            if (!e->getRemoveFromEngine()) {
                e->drawShadow1(&view);
            }
        }
        for (Element* e : drawArray) {
            if (!e->getRemoveFromEngine()) {
                e->drawNormal1(&view);
            }
        }
    } else {
        forEachRoot(
            [&](Quadtree& root) { root.drawUnsorted(&view, rect[0], rect[1], rect[2], rect[3]); });
    }
    DOZE::Manager::endBatchDraws();
}

// Draws one transfer stage with each element's plain draw, not the shadow and normal passes, and
// outside a batch.
void Layer::drawTransfers(int stage, const SpriteCamera* camera, int x, int y, int w, int h)
{
    SpriteToScreen view;
    int rect[4];
    cameraView(camera, x, y, w, h, view, rect);
    std::vector<boost::shared_ptr<Element>> listed;
    getSortedElementsTransfers(stage, rect[0], rect[1], rect[2], rect[3], listed);
    for (const boost::shared_ptr<Element>& e : listed) {
        if (!e->getRemoveFromEngine()) {
            e->draw(&view);
        }
    }
}

void Layer::drawGrid(const SpriteCamera* camera, int x, int y, int w, int h)
{
    SpriteToScreen view;
    int rect[4];
    cameraView(camera, x, y, w, h, view, rect);
    forEachRoot([&](Quadtree& root) { root.drawGrid(&view, rect[0], rect[1], rect[2], rect[3]); });
}

// Reads the layer attributes, leaving any that are absent at their current values, then makes a
// goo start for each goostart child.
void Layer::readXML(DOZE::XmlElement& layerElement, Level* level)
{
    layerElement.queryStringAttribute(ATTR_NAME, name);
    layerElement.queryBoolAttribute(ATTR_SORTED_DRAW, sortedDraw);
    layerElement.queryBoolAttribute(ATTR_DRAW_ABOVE, drawAbove);
    xmlproperty::query(layerElement, ATTR_PARALLAX_X, parallaxX);
    xmlproperty::query(layerElement, ATTR_PARALLAX_Y, parallaxY);
    // Resets the child cursor so the loop starts at the first goostart child.
    layerElement.resetIterateChildren();
    for (DOZE::XmlElement child = layerElement.iterateChildren(GOO_START); child.isValid();
         child = layerElement.iterateChildren(GOO_START)) {
        const auto start = boost::make_shared<ElementGooStart>();
        start->readXML(child);
        // The gap is added before insert, so the element enters the tree with its final priority.
        addExtraPriorityGap(*start);
        addElement(start);
        if (level) {
            level->addGooStart(start);
        }
    }
}

// XML holds only the layer attributes and its goo starts; every other element is written only to
// the binary file.
void Layer::writeXML(DOZE::XmlElement& layerElement) const
{
    layerElement.setAttribute(ATTR_NAME, name);
    layerElement.setBoolAttribute(ATTR_SORTED_DRAW, sortedDraw);
    layerElement.setBoolAttribute(ATTR_DRAW_ABOVE, drawAbove);
    layerElement.setDoubleAttribute(ATTR_PARALLAX_X, parallaxX);
    layerElement.setDoubleAttribute(ATTR_PARALLAX_Y, parallaxY);
    std::vector<boost::shared_ptr<Element>> all;
    // The query rectangle spans plus and minus EVERYWHERE on both axes to list the whole layer.
    getUnsortedElements(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE, all);
    for (const boost::shared_ptr<Element>& e : all) {
        if (e->getElementType() == Element::TYPE_GOO_START) {
            DOZE::XmlElement child(GOO_START);
            e->writeXML(child);
            layerElement.insertEndChild(child);
        }
    }
}

// Reads a count, then that many records through readRecord. A false result means the rest of the
// file can no longer be located, and the caller stops.
template <class ReadRecord>
bool Layer::readList(DOZE::BinaryFile& file, const char* listName, ReadRecord&& readRecord)
{
    // Deltas restart at each list, matching writeBinary, which resets them before each count.
    LevelRecordState::shared().resetDeltas();
    const int count = file.readInt();
    // A count larger than the remaining bytes allow, at 4 bytes per record, is rejected: with 40
    // bytes left, at most 10 records are accepted.
    if (!file.isGood() || count < 0 || count > file.bytesLeft() / MIN_RECORD_BYTES) {
        DebugFile::instance()->writeFormat(
            "Level file: layer \"%s\": bad %s count %d; the rest of the file is skipped",
            name.c_str(), listName, count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // readRecord returns false only when it cannot tell where its record ends, and it has
        // reported this itself.
        if (!readRecord()) {
            return false;
        }
        if (!file.isGood()) {
            DebugFile::instance()->writeFormat(
                "Level file: layer \"%s\": %s record %d of %d is cut short; the rest of "
                "the file is skipped",
                name.c_str(), listName, i + 1, count);
            return false;
        }
    }
    return true;
}

// An entity record is the definition name, then the fields that the definition's copy reads.
bool Layer::readEntity(DOZE::BinaryFile& file, int version, Level* level)
{
    const std::string definition = file.readString();
    EntityRecordFactory* const factory = EntityRecordFactory::get();
    // Without a factory, or when the name read failed, the entity is empty and the file stops
    // here.
    boost::shared_ptr<Element> entity = factory && file.isGood()
                                            ? factory->createEntity(definition, level)
                                            : boost::shared_ptr<Element>();
    if (!entity) {
        // The record's length depends on its definition: nothing after it can be found.
        DebugFile::instance()->writeFormat(
            "Level file: layer \"%s\": entity definition \"%s\" is not registered; the "
            "rest of the file is skipped",
            name.c_str(), definition.c_str());
        return false;
    }
    entity->readBinary(file, version);
    if (!file.isGood()) {
        return true; // readList reports the short record
    }
    // entityRead runs before the priority gap and the insert.
    factory->entityRead(*entity);
    addExtraPriorityGap(*entity);
    addElement(std::move(entity));
    return true;
}

// Reads the four lists in writeBinary's order. && stops at the first list that fails, leaving the
// layer with what was read so far.
bool Layer::readBinary(DOZE::BinaryFile& file, int version, Level* level)
{
    // In play a decoration joins the engine's shared tile animations as it arrives, while
    // it is still at hand.
    const bool shareAnimations = !editing && engine;
    // A record cut short is dropped, not added half read.
    const auto readRecord = [&](boost::shared_ptr<Element> e) {
        e->readBinary(file, version);
        // Returns true even for a short record, so readList is the one that reports it and stops.
        if (file.isGood()) {
            addExtraPriorityGap(*e);
            // A reference is taken before the move, since e is empty afterwards; the element stays
            // alive in the tree.
            Element& added = *e;
            addElement(std::move(e));
            if (shareAnimations) {
                engine->shareTileAnimation(added);
            }
        }
        return true;
    };
    const auto readPath = [&] {
        const auto path = boost::make_shared<ElementPath>();
        path->readBinary(file, version);
        if (file.isGood()) {
            addExtraPriorityGap(*path);
            addElement(path);
            // A path also joins the level's path engine when a level is given.
            if (level) {
                level->getPathEngine()->addPath(path);
            }
        }
        return true;
    };
    return readList(file, "wall", [&] { return readRecord(boost::make_shared<ElementWall>()); }) &&
           readList(file, "path", readPath) &&
           readList(file, "entity", [&] { return readEntity(file, version, level); }) &&
           readList(file, "decoration",
                    [&] { return readRecord(boost::make_shared<ElementDecoration>()); });
}

void Layer::writeBinary(DOZE::BinaryFile& file, int version) const
{
    std::vector<boost::shared_ptr<Element>> all;
    // Goo starts and any other type outside the four lists are not written here.
    getUnsortedElements(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE, all);
    // Walls, paths, entities, decorations, each in the gathered order.
    static const int LIST_TYPES[] = {Element::TYPE_WALL, Element::TYPE_PATH, Element::TYPE_ENTITY,
                                     Element::TYPE_DECORATION};
    for (const int type : LIST_TYPES) {
        LevelRecordState::shared().resetDeltas();
        // Each type is counted before its records are written, because the count must come first
        // in the file.
        const int count = static_cast<int>(
            std::count_if(all.begin(), all.end(), [type](const boost::shared_ptr<Element>& e) {
                return e->getElementType() == type;
            }));
        file.writeInt(count);
        for (const boost::shared_ptr<Element>& e : all) {
            if (e->getElementType() == type) {
                e->writeBinary(file, version);
            }
        }
    }
}

/*
 * Holds the layers, the physics world and the animation sprites shared by decorations. Element
 * insertion, removal and replacement go to a layer, and the quadtree nodes those calls leave empty
 * are then pruned. Each world update steps physics, sweeps removed elements from time to time,
 * collects the always-updated elements plus those the cameras see, updates them, and then advances
 * the shared animations once. Drawing goes through per-layer masks. Levels are read and written as
 * XML layer children, or as a binary file that starts with a table of cell-pair names and whose
 * records depend on LevelRecordState::shared().
 */
#include "elementengine.h"

#include <algorithm>

#include "celloranimation.h"
#include "debugfile.h"
#include "dozeanimation.h"
#include "dozeanimationdefs.h"
#include "dozebinaryfile.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozesprite.h"
#include "dozetimer.h"
#include "dozexmlelement.h"
#include "elementdecoration.h"
#include "layer.h"
#include "levelrecordstate.h"
#include "options.h"
#include "physicsworld.h"
#include "quadtree.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "worlddebugflags.h"

namespace {

const char* const LAYER = "layer";
// A cell-pair name holds at least its length and its terminating zero.
constexpr int MIN_NAME_BYTES = 5;
// Removal tries on one layer, with search slack 0 to 9.
constexpr int REMOVE_TRIES = 10;

// The world rectangle a camera shows on the whole game screen, rounded outwards.
void cameraRectangle(const SpriteCamera* camera, int rect[4])
{
    // The rectangle is left, top, right, bottom; rounding outwards keeps partly covered units
    // inside it.
    SpriteToScreen view;
    view.setToCamera(camera, 1.0, 1.0, 0, 0, Options::instance()->getGameWidth(),
                     Options::instance()->getGameHeight());
    rect[0] = DOZE::roundDownToInt(view.getSpriteLeft());
    rect[1] = DOZE::roundDownToInt(view.getSpriteTop());
    rect[2] = DOZE::roundUpToInt(view.getSpriteRight());
    rect[3] = DOZE::roundUpToInt(view.getSpriteBottom());
}

// Every occurrence is removed, since a node can be listed more than once.
void removeAll(std::list<Quadtree*>& nodes, Quadtree* node) { nodes.remove(node); }

} // namespace

ElementEngine::ElementEngine(DOZE::Window* shownIn, GameWindowServices* game)
    : window(shownIn), gameWindow(game), physics(new PhysicsWorld())
{
}

// The physics world is released last, so that it is still there while elements destroy their
// bodies.
ElementEngine::~ElementEngine()
{
    // The elements destroy their bodies as the layers release them.
    physics->prepareToRemoveAll();
    layers.clear();
    // The shared sprites go after the layers have released their decorations, which draw through
    // them.
    tileAnimations.clear();
    physics.reset();
}

const boost::shared_ptr<b2World>& ElementEngine::getB2World() const
{
    return physics->getWorld();
}

Layer* ElementEngine::addLayer()
{
    // A new layer takes the engine's editing mode; an inserted layer keeps its own.
    layers.emplace_back(new Layer(this));
    layers.back()->setEditing(editing);
    return layers.back().get();
}

void ElementEngine::addLayer(int i, std::unique_ptr<Layer> layer)
{
    // Out-of-range indices are clamped: -3 inserts first, and any index past the end appends.
    const int at = std::clamp(i, 0, getNumLayers());
    layers.insert(layers.begin() + at, std::move(layer));
}

std::unique_ptr<Layer> ElementEngine::removeLayer(int i)
{
    if (!validLayer(i)) {
        return nullptr;
    }
    // Ownership goes to the caller; deleteLayer drops the result, which destroys the layer.
    std::unique_ptr<Layer> taken = std::move(layers[static_cast<std::size_t>(i)]);
    layers.erase(layers.begin() + i);
    return taken;
}

void ElementEngine::deleteLayer(int i) { removeLayer(i); }

void ElementEngine::setLayer(int i, std::unique_ptr<Layer> layer)
{
    // Precondition: i must already be a valid index; there is no bounds check.
    layers[static_cast<std::size_t>(i)] = std::move(layer);
}

void ElementEngine::addElement(const boost::shared_ptr<Element>& e, int layer)
{
    // A null element or a bad layer index is ignored.
    if (!e || !validLayer(layer)) {
        return;
    }
    getLayer(layer)->addElement(e);
    // postAddElement runs only once the element is in a layer.
    e->postAddElement();
}

int ElementEngine::removeElement(const boost::shared_ptr<Element>& e)
{
    // Every layer is searched with slack 0 before any is searched with slack 1. The result is the
    // layer the element left, or getNumLayers() when none held it.
    for (int slack = 0; slack <= 1; ++slack) {
        for (int i = 0; i < getNumLayers(); ++i) {
            std::list<Quadtree*> touched;
            if (getLayer(i)->removeElement(e, touched, slack)) {
                // Touched nodes are pruned only after a removal that succeeded.
                removeEmptyQuadtrees(touched);
                return i;
            }
        }
    }
    return getNumLayers();
}

bool ElementEngine::removeElement(const boost::shared_ptr<Element>& e, int layer)
{
    if (!validLayer(layer)) {
        return false;
    }
    // One layer is tried with slack 0 to 9; the touched nodes are pruned after each try, even a
    // failed one.
    for (int slack = 0; slack < REMOVE_TRIES; ++slack) {
        std::list<Quadtree*> touched;
        const bool removed = getLayer(layer)->removeElement(e, touched, slack);
        removeEmptyQuadtrees(touched);
        if (removed) {
            return true;
        }
    }
    return false;
}

void ElementEngine::removeElementsAt(const DOZE::Vector2d& p, int layer, double radius,
                                     std::list<boost::shared_ptr<Element>>& removed)
{
    if (!validLayer(layer)) {
        return;
    }
    std::list<Quadtree*> touched;
    getLayer(layer)->removeElementsAt(p, radius, removed, touched);
    removeEmptyQuadtrees(touched);
}

ElementPlace ElementEngine::removeElementKeepPlace(const boost::shared_ptr<Element>& e)
{
    int layer = -1;
    Quadtree* node = nullptr;
    // The place is found by searching for the element itself, not by its position.
    if (e && findElement(e.get(), layer, node)) {
        return removeElementKeepPlace(e, layer, node);
    }
    return removeElementPlaceUnknown(e);
}

ElementPlace ElementEngine::removeElementKeepPlace(const boost::shared_ptr<Element>& e, int layer,
                                                   Quadtree* node)
{
    return replaceElement(e, layer, node, boost::shared_ptr<Element>());
}

ElementPlace ElementEngine::replaceElement(const boost::shared_ptr<Element>& old, int layer,
                                           Quadtree* node, const boost::shared_ptr<Element>& e,
                                           const QuadtreeNeighbours& beside)
{
    ElementPlace place;
    // The fallback removes old wherever it is, and then adds e at the given layer with the given
    // neighbours. When the layer is invalid, restoreElement ignores it.
    if (!validLayer(layer) || !node ||
        !getLayer(layer)->replaceElement(old, node, place.neighbours, boost::shared_ptr<Element>(e),
                                         beside)) {
        place = removeElementPlaceUnknown(old);
        if (e) {
            restoreElement(e, ElementPlace{layer, beside});
        }
        return place;
    }
    // Pruned only now: e may have gone to the same node.
    removeEmptyQuadtree(node);
    if (e) {
        e->postAddElement();
    }
    place.layer = layer;
    return place;
}

// Gives layer -1 when no layer held the element, and empty neighbours in every case.
ElementPlace ElementEngine::removeElementPlaceUnknown(const boost::shared_ptr<Element>& e)
{
    // Not where its position says: removed wherever it is.
    const int left = e ? removeElement(e) : getNumLayers();
    ElementPlace place;
    place.layer = left < getNumLayers() ? left : -1;
    return place;
}

void ElementEngine::restoreElement(const boost::shared_ptr<Element>& e, const ElementPlace& place)
{
    if (!e || !validLayer(place.layer)) {
        return;
    }
    // The neighbours let the layer put the element back at its earlier place in its lists.
    getLayer(place.layer)->addElement(boost::shared_ptr<Element>(e), place.neighbours);
    e->postAddElement();
}

bool ElementEngine::findElement(Element* e, int& layer, Quadtree*& node) const
{
    // The first layer that holds the element wins; node is filled in by that layer.
    for (int i = 0; i < getNumLayers(); ++i) {
        if (getLayer(i)->findElement(e, node)) {
            layer = i;
            return true;
        }
    }
    layer = -1;
    return false;
}

int ElementEngine::findElementLayer(Element* e) const
{
    int layer = -1;
    Quadtree* node = nullptr;
    findElement(e, layer, node);
    return layer;
}

int ElementEngine::getNumElements() const
{
    int count = 0;
    for (const std::unique_ptr<Layer>& layer : layers) {
        count += layer->getNumElements();
    }
    return count;
}

bool ElementEngine::isEmpty() const
{
    return std::all_of(layers.begin(), layers.end(),
                       [](const std::unique_ptr<Layer>& layer) { return layer->isEmpty(); });
}

void ElementEngine::getAllEntities(std::vector<boost::shared_ptr<Element>>& out) const
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getAllEntities(out);
    }
}

void ElementEngine::getUnsortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                                           std::vector<boost::shared_ptr<Element>>& out) const
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getUnsortedElementsCam(camera, x, y, w, h, out);
    }
}

void ElementEngine::getSortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                                         std::vector<boost::shared_ptr<Element>>& out) const
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getSortedElementsCam(camera, x, y, w, h, out);
    }
}

void ElementEngine::removeEmptyQuadtrees(std::list<Quadtree*>& touched)
{
    while (!touched.empty()) {
        Quadtree* node = touched.front();
        // A node with no parent is the root and is never deleted.
        if (node->isEmpty() && node->getParent()) {
            // Every copy of the node leaves the list before it is deleted, so no deleted node is
            // visited later.
            removeAll(touched, node);
            Quadtree* parent = node->getParent();
            parent->deleteChild(node);
            // Emptiness climbs the tree. For example, when A is the only child holding anything
            // under P, deleting A leaves P empty, so P is deleted from its own parent, and so on
            // up to a non-empty node or the root.
            while (parent->isEmpty() && parent->getParent()) {
                removeAll(touched, parent);
                Quadtree* const grandparent = parent->getParent();
                grandparent->deleteChild(parent);
                parent = grandparent;
            }
        } else {
            // Only nodes that are not deleted are popped here; deleted ones were removed from the
            // list by removeAll.
            touched.pop_front();
        }
    }
}

void ElementEngine::removeEmptyQuadtree(Quadtree* node)
{
    if (node) {
        Quadtree::prune(node);
    }
}

void ElementEngine::initPostLoadVars(bool editingMode)
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->initPostLoadVars(editingMode);
    }
    // Shared tile animations are only set up outside the editor, where decorations keep their own
    // sprites.
    if (!editingMode) {
        initTileAnimations();
    }
}

void ElementEngine::initPostAddElement(bool editingMode)
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->initPostAddElement(editingMode);
    }
}

void ElementEngine::initAfterLoad(bool editingMode)
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->initAfterLoad(editingMode);
    }
}

void ElementEngine::setNeededImages()
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->setNeededImages();
    }
}

void ElementEngine::setNeededSounds()
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->setNeededSounds();
    }
}

void ElementEngine::initEntityVisualReps()
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->initEntityVisualReps();
    }
}

void ElementEngine::initTileAnimations()
{
    // Only decorations live in the never-updated trees, and nothing leaves them here.
    std::vector<Element*> scenery;
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getAllUnsortedNeverUpdateElements(scenery);
    }
    // The list is collected first and only then are sprites shared, so the layers are not walked
    // while their elements change.
    for (Element* const e : scenery) {
        shareTileAnimation(*e);
    }
}

void ElementEngine::shareTileAnimation(Element& e)
{
    // Only decorations have sprites that can be shared.
    if (e.getElementType() != Element::TYPE_DECORATION) {
        return;
    }
    ElementDecoration& decoration = static_cast<ElementDecoration&>(e);
    DOZE::Sprite* const sprite = decoration.getSprite();
    // An element with no animation, or one that already uses a shared sprite, is left alone.
    if (!sprite || !sprite->getAnimation() || decoration.getCentralAnimUpdate()) {
        return;
    }
    const std::string name =
        DOZE::AnimationDefs::instance()->getName(sprite->getAnimation()->getAnimationDef());
    const auto shared = tileAnimations.find(name);
    // The first decoration with a given animation gives its sprite to the engine and keeps drawing
    // it. Later ones with the same animation drop their own sprite and draw the same one, so all
    // play in step.
    if (shared != tileAnimations.end()) {
        decoration.setSharedSprite(shared->second.get());
    } else {
        tileAnimations[name] = decoration.releaseSprite(true);
    }
}

void ElementEngine::readXML(DOZE::XmlElement& engineElement, Level* level)
{
    engineElement.resetIterateChildren();
    // One layer is appended per layer child, in document order, after any layers already present.
    for (DOZE::XmlElement child = engineElement.iterateChildren(LAYER); child.isValid();
         child = engineElement.iterateChildren(LAYER)) {
        addLayer()->readXML(child, level);
    }
}

void ElementEngine::writeXML(DOZE::XmlElement& engineElement) const
{
    for (const std::unique_ptr<Layer>& layer : layers) {
        // Each layer becomes a child element, in layer order, which readXML restores.
        DOZE::XmlElement child(LAYER);
        layer->writeXML(child);
        engineElement.insertEndChild(child);
    }
}

bool ElementEngine::readBinary(DOZE::BinaryFile& file, int version, Level* level)
{
    LevelRecordState& state = LevelRecordState::shared();
    // The state is cleared before and after, so deltas and indices from another file do not leak
    // into this one.
    state.clear();
    const int names = file.readInt();
    // Each name needs at least MIN_NAME_BYTES, so with 100 bytes left at most 20 names are
    // accepted.
    if (!file.isGood() || names < 0 || names > file.bytesLeft() / MIN_NAME_BYTES) {
        DebugFile::instance()->writeFormat("Level file: bad cell-pair count %d; no elements read",
                                           names);
        return false;
    }
    for (int i = 0; i < names; ++i) {
        const std::string name = file.readString();
        // Unknown names stay in the table as none, so that later indices keep their place.
        state.usedCellPairs.push_back(DOZE::ImageMaps::instance()->getPair(name));
    }
    // The stored layer count is not used: the layers made from the XML file read their
    // blocks.
    file.readInt();
    bool complete = file.isGood();
    for (const std::unique_ptr<Layer>& layer : layers) {
        // Reading stops at the first layer that fails; the later layers read nothing.
        if (!complete) {
            break;
        }
        complete = layer->readBinary(file, version, level);
    }
    state.clear();
    return complete;
}

void ElementEngine::writeBinary(DOZE::BinaryFile& file, int version) const
{
    LevelRecordState& state = LevelRecordState::shared();
    state.clear();
    std::vector<boost::shared_ptr<Element>> all;
    for (const std::unique_ptr<Layer>& layer : layers) {
        // Every element of every layer is collected, in order to gather the cell names the records
        // will use.
        layer->getUnsortedElements(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE, all);
    }
    for (const boost::shared_ptr<Element>& e : all) {
        if (e->getElementType() != Element::TYPE_DECORATION) {
            continue;
        }
        const CellOrAnimation picture = static_cast<ElementDecoration&>(*e).getCellOrAnimation();
        if (picture.getType() == CellOrAnimation::CELL_PAIR) {
            state.cellPairMapping[picture.getCellPairName()] = 0;
        }
    }
    file.writeInt(static_cast<int>(state.cellPairMapping.size()));
    int index = 0;
    // Indices follow the mapping's iteration order, and the names are written in that same order,
    // so index i names the i-th string the reader reads.
    for (auto& entry : state.cellPairMapping) {
        entry.second = index++;
        file.writeString(entry.first);
    }
    // The reader skips this count and reads one block for each layer it already has.
    file.writeInt(getNumLayers());
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->writeBinary(file, version);
    }
    state.clear();
}

void ElementEngine::sweep()
{
    std::list<Quadtree*> touched;
    for (const std::unique_ptr<Layer>& layer : layers) {
        // Elements marked for removal are taken out of the whole world area; the emptied nodes are
        // pruned afterwards.
        layer->removeRemoveFromEngines(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE, touched);
    }
    removeEmptyQuadtrees(touched);
}

void ElementEngine::gatherVisible(SpriteCamera* const* cameras, int count)
{
    int rect[4];
    // A single camera appends straight to the update list with no sort or deduplication.
    if (count == 1) {
        cameraRectangle(cameras[0], rect);
        for (const std::unique_ptr<Layer>& layer : layers) {
            layer->getUnsortedVisUpdateElements(rect[0], rect[1], rect[2], rect[3], updateList);
        }
        return;
    }
    visibleList.clear();
    for (int c = 0; c < count; ++c) {
        cameraRectangle(cameras[c], rect);
        for (const std::unique_ptr<Layer>& layer : layers) {
            layer->getUnsortedVisUpdateElements(rect[0], rect[1], rect[2], rect[3], visibleList);
        }
    }
    // By priority; the address orders equal priorities only so that repeats meet.
    std::sort(visibleList.begin(), visibleList.end(),
              [](const boost::shared_ptr<Element>& a, const boost::shared_ptr<Element>& b) {
                  // Sorting by priority and then by address puts repeats of the same element next
                  // to each other, so that unique removes an element seen by two cameras. For
                  // example, an element in both views is updated once.
                  return a->getDrawPriority() != b->getDrawPriority()
                             ? a->getDrawPriority() < b->getDrawPriority()
                             : a.get() < b.get();
              });
    visibleList.erase(std::unique(visibleList.begin(), visibleList.end()), visibleList.end());
    // Visible elements go after the always-updated ones in the update list.
    updateList.insert(updateList.end(), visibleList.begin(), visibleList.end());
    visibleList.clear();
}

void ElementEngine::update(SpriteCamera* const* cameras, int count)
{
    DebugFile::instance()->writeLine("");
    // Physics steps and contacts run before any element update in the same call.
    physics->step(DOZE::Timer::fdt);
    physics->runContacts();

    sweepTimer += DOZE::Timer::dt;
    // The timer is set back to 0, not reduced by the period, so any time past SWEEP_PERIOD is
    // dropped.
    if (sweepTimer >= SWEEP_PERIOD) {
        sweepTimer = 0.0;
        sweep();
    }

    // The physics debug drawing is switched only when the flag changes.
    if (WorldDebugFlags::getDebugDraw() != debugDrawOn) {
        debugDrawOn = WorldDebugFlags::getDebugDraw();
        physics->setDebugDraw(debugDrawOn);
    }

    // The list is filled again on every call.
    updateList.clear();
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getUnsortedAlwaysUpdateElements(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE,
                                               updateList);
    }
    if (cameras && count > 0) {
        gatherVisible(cameras, count);
    }
    // The list holds every element until the loop ends, so an update may remove others.
    for (const boost::shared_ptr<Element>& e : updateList) {
        // A marked element is skipped here but stays in its layer until the next sweep.
        if (!e->getRemoveFromEngine()) {
            e->update();
        }
    }
    updateList.clear();

    // Each shared sprite advances once per update, however many decorations draw it.
    for (auto& animation : tileAnimations) {
        animation.second->update();
    }
}

void ElementEngine::draw(const SpriteCamera* camera, int x, int y, int w, int h,
                         const std::vector<bool>& mask)
{
    // A mask shorter than the layer list treats the missing entries as off.
    const auto enabled = [&mask](std::size_t i) { return i < mask.size() && mask[i]; };
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (enabled(i)) {
            layers[i]->draw(camera, x, y, w, h);
        }
    }
    // The grid is drawn after all the layers, so it shows on top of them; the physics debug
    // drawing comes last of all.
    if (WorldDebugFlags::getQuadtreeGrid()) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (enabled(i)) {
                layers[i]->drawGrid(camera, x, y, w, h);
            }
        }
    }
    SpriteToScreen view;
    view.setToCamera(camera, 1.0, 1.0, x, y, w, h);
    physics->drawDebug(view);
}

void ElementEngine::draw(const SpriteCamera* camera, int x, int y, int w, int h)
{
    draw(camera, x, y, w, h, std::vector<bool>(layers.size(), true));
}

void ElementEngine::drawDrawAboveLayers(const SpriteCamera* camera, int x, int y, int w, int h)
{
    std::vector<bool> mask;
    for (const std::unique_ptr<Layer>& layer : layers) {
        // The two masks are complements, so drawing with both covers each layer exactly once.
        mask.push_back(layer->getDrawAbove());
    }
    draw(camera, x, y, w, h, mask);
}

void ElementEngine::drawDontDrawAboveLayers(const SpriteCamera* camera, int x, int y, int w, int h)
{
    std::vector<bool> mask;
    for (const std::unique_ptr<Layer>& layer : layers) {
        mask.push_back(!layer->getDrawAbove());
    }
    draw(camera, x, y, w, h, mask);
}

void ElementEngine::drawTransfers(int stage, const SpriteCamera* camera, int x, int y, int w, int h)
{
    // Every layer is called, with no mask.
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->drawTransfers(stage, camera, x, y, w, h);
    }
}

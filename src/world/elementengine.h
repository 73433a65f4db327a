#ifndef ELEMENTENGINE_H
#define ELEMENTENGINE_H

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "quadtreeslot.h"

class Element;
class ElementEntityBase;
class EntityAffectTest;
class GameWindowServices;
class Layer;
class Level;
class LookAheadSubject;
class PhysicsWorld;
class Quadtree;
class SpriteCamera;
class b2World;

namespace DOZE {
class BinaryFile;
class Sprite;
class Window;
class XmlElement;
} // namespace DOZE

// Where an element lay in the engine: its layer (-1: none) and its neighbours in its quadtree
// node (empty: unknown). Level files list a layer's elements in quadtree order, so putting an
// element back beside them writes the same file as before it left.
struct ElementPlace {
    int layer = -1;
    QuadtreeNeighbours neighbours;
};

// The world of one stage: its layers (drawing and update order is the layer order), its
// physics world with the contact filter and queue, and the shared tile-animation sprites.
// The game window calls update once per frame with its cameras and then draws the layers;
// the level files reach the layers through the read and write operations; the editor adds,
// removes and finds elements and layers. Main thread only.
class ElementEngine {
public:
    // Game-time seconds between two sweeps of the elements flagged for removal.
    static constexpr double SWEEP_PERIOD = 10.0;
    // The rectangle that stands for "everywhere" in whole-world listings.
    static constexpr int EVERYWHERE = 1000000;

    // window shows the level, gameWindow plays it (each may be null); the level's elements
    // reach the game through GameWindowServices::of.
    explicit ElementEngine(DOZE::Window* window, GameWindowServices* gameWindow = nullptr);
    // Deletes the layers (releasing their elements, whose bodies go in time linear in
    // their number) and the tile-animation sprites, then the physics world's listener and
    // filter; the world goes with its last reference.
    ~ElementEngine();
    ElementEngine(const ElementEngine&) = delete;
    ElementEngine& operator=(const ElementEngine&) = delete;

    void setEditing(bool on) { editing = on; }
    bool getEditing() const { return editing; }
    DOZE::Window* getWindow() const { return window; }
    GameWindowServices* getGameWindow() const { return gameWindow; }
    const boost::shared_ptr<b2World>& getB2World() const;
    PhysicsWorld& getPhysics() { return *physics; }
    // Seconds since the last sweep.
    double getSweepTimer() const { return sweepTimer; }

    // Layers. Indices are not checked by getLayer and setLayer: pass one below
    // getNumLayers().
    Layer* addLayer();
    // Inserts before index i (clamped to the end).
    void addLayer(int i, std::unique_ptr<Layer> layer);
    // Takes layer i out and hands it over; null for an index out of range.
    std::unique_ptr<Layer> removeLayer(int i);
    void deleteLayer(int i);
    int getNumLayers() const { return static_cast<int>(layers.size()); }
    Layer* getLayer(int i) const { return layers[static_cast<std::size_t>(i)].get(); }
    void setLayer(int i, std::unique_ptr<Layer> layer);

    // Elements.
    // Into that layer (in play with its body), then the element's postAddElement. A layer
    // out of range adds nothing.
    void addElement(const boost::shared_ptr<Element>& e, int layer);
    // The index of the layer it left; the number of layers when no layer held it.
    int removeElement(const boost::shared_ptr<Element>& e);
    // Tries that layer with growing search slack; true when it was removed.
    bool removeElement(const boost::shared_ptr<Element>& e, int layer);
    void removeElementsAt(const DOZE::Vector2d& p, int layer, double radius,
                          std::list<boost::shared_ptr<Element>>& removed);
    // Removes e and answers where it lay (layer -1 when no layer held it).
    ElementPlace removeElementKeepPlace(const boost::shared_ptr<Element>& e);
    // The same for an element that findElement found on layer in node.
    ElementPlace removeElementKeepPlace(const boost::shared_ptr<Element>& e, int layer,
                                        Quadtree* node);
    // In one step, old (found on layer in node) removed as removeElementKeepPlace removes it,
    // then e (when not empty) added to that layer as restoreElement adds it beside those
    // neighbours, or as addElement when there are none. Answers old's place.
    ElementPlace replaceElement(const boost::shared_ptr<Element>& old, int layer, Quadtree* node,
                                const boost::shared_ptr<Element>& e,
                                const QuadtreeNeighbours& beside = {});
    // Adds e (as addElement) at the place removeElementKeepPlace answered. With the layer as
    // it was just after the removal, e takes its old place among its node's elements.
    void restoreElement(const boost::shared_ptr<Element>& e, const ElementPlace& place);
    bool findElement(Element* e, int& layer, Quadtree*& node) const;
    // -1 when no layer holds it.
    int findElementLayer(Element* e) const;
    int getNumElements() const;
    bool isEmpty() const;
    void getAllEntities(std::vector<boost::shared_ptr<Element>>& out) const;
    void getUnsortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                                std::vector<boost::shared_ptr<Element>>& out) const;
    void getSortedElementsCam(const SpriteCamera* camera, int x, int y, int w, int h,
                              std::vector<boost::shared_ptr<Element>>& out) const;

    // Deletes the touched nodes that became empty, and their ancestors as far as they
    // became empty; a root is never deleted. The list is emptied.
    static void removeEmptyQuadtrees(std::list<Quadtree*>& touched);
    static void removeEmptyQuadtree(Quadtree* node);

    // Whole-level passes over every layer in order.
    // Every element's initPostLoadVars, then in play the shared tile animations.
    void initPostLoadVars(bool editingMode);
    void initPostAddElement(bool editingMode);
    // After a level load: both passes above in one walk, each element getting its
    // initPostLoadVars and then its postAddElement. (A level read in play has shared its
    // tile animations while its layers were read.)
    void initAfterLoad(bool editingMode);
    void setNeededImages();
    void setNeededSounds();
    void initEntityVisualReps();
    // Decorations showing the same animation definition share one sprite, advanced once
    // per update.
    void initTileAnimations();
    // One element: a decoration playing an animation shares the
    // sprite of the first such decoration, which the engine takes over.
    void shareTileAnimation(Element& e);
    int getNumTileAnimations() const { return static_cast<int>(tileAnimations.size()); }

    // Files. readXML makes one layer per "layer" child; the binary part fills the layers
    // that exist. readBinary answers false when it stopped early on corrupt data or an
    // unregistered entity definition (logged); what it read before stays.
    void readXML(DOZE::XmlElement& engineElement, Level* level);
    void writeXML(DOZE::XmlElement& engineElement) const;
    bool readBinary(DOZE::BinaryFile& file, int version, Level* level);
    void writeBinary(DOZE::BinaryFile& file, int version) const;

    // One world update: the physics step, the queued contacts' effects, the periodic sweep,
    // then update on the always-updated elements and on the visible-update elements that a
    // camera sees (each once), then the tile animations.
    void update(SpriteCamera* const* cameras, int count);

    // Drawing through a camera into the screen area (x, y, w, h); mask enables layers.
    void draw(const SpriteCamera* camera, int x, int y, int w, int h,
              const std::vector<bool>& mask);
    void draw(const SpriteCamera* camera, int x, int y, int w, int h);
    void drawDrawAboveLayers(const SpriteCamera* camera, int x, int y, int w, int h);
    void drawDontDrawAboveLayers(const SpriteCamera* camera, int x, int y, int w, int h);
    void drawTransfers(int stage, const SpriteCamera* camera, int x, int y, int w, int h);

    // Queries (sprite units). The entity searches take the asking entity and the test its
    // controller applies; the best over all layers wins, the first found on equal scores.
    void getElementsAt(const DOZE::Vector2d& p, int layer, double radius, bool limit,
                       std::vector<boost::shared_ptr<Element>>& out) const;
    void getElementsAtAllLayers(const DOZE::Vector2d& p, double radius, bool limit,
                                std::vector<boost::shared_ptr<Element>>& out) const;
    // Elements whose visual bounds meet the rectangle, on the layers mask enables; outLayers
    // gets the layer of every element added, in step with out.
    void getVisualIntersecting(int x1, int y1, int x2, int y2,
                               std::list<boost::shared_ptr<Element>>& out,
                               std::list<int>& outLayers, const std::vector<bool>& mask) const;
    // The nearest entity (edge to edge) closer than distance.
    boost::shared_ptr<ElementEntityBase> getClosestEntity(ElementEntityBase* self,
                                                          EntityAffectTest* test, double distance,
                                                          bool skipJustEmitted) const;
    // The best by area ratio and distance, below maxArea and strictly inside the level's
    // edges (none: no edge limit). minArea bounds nothing.
    boost::shared_ptr<ElementEntityBase>
    getClosestEntityWithArea(ElementEntityBase* self, EntityAffectTest* test, double distance,
                             const Level* level, double minArea, double maxArea) const;
    // The best smaller entity near a touch point.
    boost::shared_ptr<ElementEntityBase> getClosestTouch(ElementEntityBase* self,
                                                         EntityAffectTest* test,
                                                         const DOZE::Vector2d& touchPoint,
                                                         double radius) const;
    void getEntitiesInRadius(const DOZE::Vector2d& p, double radius, double maxArea,
                             std::list<ElementEntityBase*>& out) const;
    // Three rays ahead of the subject's entity (centre, side A, side B); the hit with the
    // smallest forward distance wins, a side ray over the centre and B over A on a tie.
    // Without a body or a hit, hit is empty and hitPoint and hitNormal keep their values.
    void intersectFuture(LookAheadSubject& subject, double lookAheadTime, double minimumDistance,
                         boost::shared_ptr<Element>& hit, DOZE::Vector2d& hitPoint,
                         DOZE::Vector2d& hitNormal) const;

private:
    // Appends the visible-update elements that any of the cameras sees, each once.
    void gatherVisible(SpriteCamera* const* cameras, int count);
    void sweep();
    bool validLayer(int i) const { return i >= 0 && i < getNumLayers(); }
    ElementPlace removeElementPlaceUnknown(const boost::shared_ptr<Element>& e);

    DOZE::Window* window;
    GameWindowServices* gameWindow;
    bool editing = false;
    double sweepTimer = 1000.0;
    std::vector<std::unique_ptr<Layer>> layers;
    std::map<std::string, std::unique_ptr<DOZE::Sprite>> tileAnimations;
    std::unique_ptr<PhysicsWorld> physics;
    bool debugDrawOn = false;
    // The update lists of one update; kept to avoid allocating per frame.
    std::vector<boost::shared_ptr<Element>> updateList;
    std::vector<boost::shared_ptr<Element>> visibleList;
};

#endif

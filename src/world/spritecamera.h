#ifndef SPRITECAMERA_H
#define SPRITECAMERA_H

#include <list>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "boxextents.h"
#include "camerapan.h"
#include "dozevector2d.h"

class Element;
class InjureOverlay;

// One player's view of the world: the centre of the view in sprite units, a velocity and a
// zoom in sprite units per screen pixel (a larger zoom shows more). Once per frame the game
// window sets the velocity and the desired zoom and calls update, which slows the camera
// near the level limits, moves it, eases the zoom toward the desired zoom, keeps a
// rectangle (the goo) and then the limits in view, moves the goos out from under the
// panels drawn over the view, and advances the injury flash. Drawing code turns a camera
// into a SpriteToScreen with setToCamera or setToCameraLayer.
class SpriteCamera {
public:
    // Fastest approach toward a limit, and the distance over which it falls to 0.
    static constexpr double EDGE_SPEED = 1200.0;
    static constexpr double EDGE_SLOW_DISTANCE = 200.0;

    SpriteCamera();
    ~SpriteCamera();
    SpriteCamera(const SpriteCamera&) = delete;
    SpriteCamera& operator=(const SpriteCamera&) = delete;

    // 0 or 1 choose a set of zoom accelerations; any other value is only stored.
    void setZoomType(int type);
    int getZoomType() const { return zoomType; }
    // The current type's zoom-out acceleration again (after a stage change raised it).
    void resetZoomOutAccel();
    void setZoomOutAccel(double a) { zoomOutAccel = a; }
    double getZoomOutAccel() const { return zoomOutAccel; }
    double getZoomInAccel() const { return zoomInAccel; }

    void setPos(const DOZE::Vector2d& p) { pos = p; }
    const DOZE::Vector2d& getPos() const { return pos; }
    void setVel(const DOZE::Vector2d& v) { vel = v; }
    const DOZE::Vector2d& getVel() const { return vel; }
    void moveCameraBy(double dx, double dy);
    void setZoom(double z) { zoom = z; }
    double getZoom() const { return zoom; }
    void setZoomVel(double v) { zoomVel = v; }
    double getZoomVel() const { return zoomVel; }
    void setDesiredZoom(double z) { desiredZoom = z; }
    double getDesiredZoom() const { return desiredZoom; }
    void setMaxZoomSpeed(double s) { maxZoomSpeed = s; }
    // True when the last update had to shrink the zoom (or held it).
    bool getZoomingIn() const { return zoomingIn; }
    void setOpacity(double o) { opacity = o; }
    double getOpacity() const { return opacity; }
    void setIsLevelEditor(bool b) { levelEditor = b; }
    bool getIsLevelEditor() const { return levelEditor; }

    // Starts a pan; false and no change while one is under way. update does not move along
    // it: callers end it with moveCameraToDest and stopCameraPan.
    bool panCameraTo(const DOZE::Vector2d& destination, double speed, bool easing);
    void stopCameraPan() { pan.panning = false; }
    bool isPanning() const { return pan.panning; }
    // While panning, jumps to the destination (the pan stays under way).
    void moveCameraToDest();
    const DOZE::Vector2d& getPanDestination() const { return pan.destination; }
    double getPanHeading() const { return pan.heading; }

    // The per-frame step. Edges are the stage's; with keepRectInView the rectangle (left,
    // right, top, bottom) is kept in view unless the limits forbid it. cameraIndex and
    // cameraCount place the safe-area insets in split screen.
    void update(double edgeLeft, double edgeRight, double edgeTop, double edgeBottom,
                bool keepRectInView, double rectLeft, double rectRight, double rectTop,
                double rectBottom, int cameraIndex, int cameraCount);

    // The panels drawn over the view (boxes in pixels from its top left) and the world
    // boxes (the goos) that update keeps out from under them (PanelClearance), the view
    // passing the limits where it must. Kept until set again; none at first.
    void setPanels(const std::vector<BoxExtents>& viewBoxes, const std::vector<BoxExtents>& keptClear);

    void addDontDrawElement(const boost::shared_ptr<Element>& e) { dontDraw.push_back(e); }
    void addDontDrawElements(const std::list<boost::shared_ptr<Element>>& elements);
    void clearDontDrawElements() { dontDraw.clear(); }
    const std::list<boost::shared_ptr<Element>>& getDontDrawElements() const { return dontDraw; }

    // The camera keeps ownership.
    InjureOverlay* getInjureOverlay() const { return injureOverlay.get(); }
    void drawColourOverlay(int left, int top, int right, int bottom) const;

private:
    void easeZoom(double dt, double maxZoom);

    double zoomInAccel0 = 0.2;
    double zoomOutAccel0 = 0.2;
    double zoomInAccel1 = 0.3;
    double zoomOutAccel1 = 0.3;
    DOZE::Vector2d pos;
    DOZE::Vector2d vel;
    double zoom = 1.0;
    double zoomVel = 0.0;
    double desiredZoom = 1.0;
    double maxZoomSpeed = 2.0;
    double zoomOutAccel = 0.2;
    double zoomInAccel = 0.2;
    bool zoomingIn = false;
    int zoomType = 0;
    double opacity = 1.0;
    CameraPan pan{false, DOZE::Vector2d(), 0.0, 10.0, false, 0.0};
    bool levelEditor = false;
    std::unique_ptr<InjureOverlay> injureOverlay;
    std::list<boost::shared_ptr<Element>> dontDraw;
    std::vector<BoxExtents> panels;
    std::vector<BoxExtents> clearOfPanels;
};

#endif

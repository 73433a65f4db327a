#ifndef SPRITETOSCREEN_H
#define SPRITETOSCREEN_H

class Element;

// Maps sprite (world) space onto a rectangle of the screen: a scale and an offset per axis,
// no rotation. Both spaces grow rightwards and downwards. A transform is a cheap value, set
// for the draws of one layer or view and then dropped; it must be set (set, setToScreen,
// setToView or setToCamera) before it converts anything, and a zero sprite or display size
// leaves the conversions undefined.
class SpriteToScreen
{
public:
    SpriteToScreen() = default;

    // The sprite rectangle (left, top)-(right, bottom) fills the display rectangle.
    void set(double left, double top, double right, double bottom, int displayLeft, int displayTop,
             int displayWidth, int displayHeight);
    // Recomputes the scales and offsets from the two rectangles.
    void updateSpriteCoords();
    // The identity view of the game area (the options store's game width and height).
    void setToScreen();
    // A view centred on (centreX, centreY) × parallax, zoom sprite units per screen pixel;
    // the parallax factors move the centre only, not the zoom.
    void setToView(double centreX, double centreY, double zoom, double parallaxX, double parallaxY,
                   int displayLeft, int displayTop, int displayWidth, int displayHeight);
    // The view of a game camera (getPos, getZoom, getOpacity, getIsLevelEditor), with its
    // opacity and editor flag. A template so that this layer does not depend on the world
    // model that defines the camera and the layer.
    template <class Camera>
    void setToCamera(const Camera* camera, double parallaxX, double parallaxY, int displayLeft,
                     int displayTop, int displayWidth, int displayHeight)
    {
        opacity = camera->getOpacity();
        isLevelEditor = camera->getIsLevelEditor();
        setToView(camera->getPos().x, camera->getPos().y, camera->getZoom(), parallaxX, parallaxY,
                  displayLeft, displayTop, displayWidth, displayHeight);
    }
    template <class Camera, class Layer>
    void setToCameraLayer(const Camera* camera, const Layer* layer, int displayLeft, int displayTop,
                          int displayWidth, int displayHeight)
    {
        setToCamera(camera, layer->getParallaxX(), layer->getParallaxY(), displayLeft, displayTop,
                    displayWidth, displayHeight);
    }

    double spriteToScreenX(double x) const { return x * scaleX - offsetX; }
    double spriteToScreenY(double y) const { return y * scaleY - offsetY; }
    double spriteToScreenWidth(double w) const { return w * scaleX; }
    double spriteToScreenHeight(double h) const { return h * scaleY; }
    double screenToSpriteX(double sx) const;
    double screenToSpriteY(double sy) const;
    double screenToSpriteWidth(double w) const { return w / displayWidth * spriteWidth; }
    double screenToSpriteHeight(double h) const { return h / displayHeight * spriteHeight; }

    double getSpriteLeft() const { return spriteLeft; }
    double getSpriteTop() const { return spriteTop; }
    double getSpriteRight() const { return spriteRight; }
    double getSpriteBottom() const { return spriteBottom; }
    int getDisplayLeft() const { return displayLeft; }
    int getDisplayTop() const { return displayTop; }
    int getDisplayRight() const { return displayLeft + displayWidth; }
    int getDisplayBottom() const { return displayTop + displayHeight; }

    // Pictures multiply their alpha by it.
    double getOpacity() const { return opacity; }
    void setOpacity(double newOpacity) { opacity = newOpacity; }
    // Entities draw extra marks in the level editor's view.
    void setIsLevelEditor(bool b) { isLevelEditor = b; }
    bool getIsLevelEditor() const { return isLevelEditor; }
    bool shouldDrawElement(const Element*) const { return true; }

private:
    double spriteLeft = 0, spriteRight = 0, spriteTop = 0, spriteBottom = 0;
    double spriteWidth = 0, spriteHeight = 0;
    int displayLeft = 0, displayTop = 0, displayWidth = 0, displayHeight = 0;
    double scaleX = 1, offsetX = 1, scaleY = 1, offsetY = 1;
    double opacity = 1.0;
    bool isLevelEditor = false;
};

#endif

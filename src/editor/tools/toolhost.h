#ifndef TOOLHOST_H
#define TOOLHOST_H

// What the tool base needs of the level editor: screen pixels converted into the sprite
// coordinates of the layer selected in the editor (through the editor camera and the layer's
// parallax). The level editor implements it; a test double can.
class ToolHost {
public:
    ToolHost() = default;
    ToolHost(const ToolHost&) = delete;
    ToolHost& operator=(const ToolHost&) = delete;
    virtual ~ToolHost() = default;

    virtual double screenToSpriteCurrentLayerX(double x) const = 0;
    virtual double screenToSpriteCurrentLayerY(double y) const = 0;
};

#endif

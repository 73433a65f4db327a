#ifndef ELEMENTWALL_H
#define ELEMENTWALL_H

#include <string>

#include <boost/weak_ptr.hpp>

#include "elementrect.h"

class ElementEntityBase;
class ShapeDefs;
class b2Body;

// A static obstacle: collision shapes (in units of the width) at a position, which become
// one static body in the level's physics world. Its type decides which entities it stops.
// Draws only while the debug-draw flag is on.
//
// Binary record: doubles x, y, width, height; the type name (empty for another type); an
// unsigned char, 0 when a shape-set record follows; the shape set; the int draw priority.
// XML: "posx", "posy", "width", "height", "walltype", a "shapes" child, "priority".
class ElementWall : public ElementRect {
public:
    enum WallType { GOO_ONLY = 0, EVERYTHING = 1, EDGE = 2 };
    static constexpr double BODY_DAMPING = 4.0;

    ElementWall();
    // Copies the placement, type and priority, with its own copies of the shapes; no world,
    // self reference or body.
    ElementWall(const ElementWall& other);
    ~ElementWall() override;

    // "goo_only", "everything", "edge"; any other text is EVERYTHING.
    static int wallTypeStringToInt(const std::string& name);
    // The names above; empty for any other value.
    static std::string wallTypeIntToString(int type);

    std::string getDebugName() override { return "Wall"; }
    void scaleFromCurrent(double factor) override;
    // Rebuilds the body, if there is one, so that a change reaches the physics world.
    void calcOtherVars() override;
    int getElementType() const override { return TYPE_WALL; }
    void setb2world(const boost::shared_ptr<b2World>& world,
                    const boost::shared_ptr<Element>& self) override;
    // Nothing without a world or a shape set; replaces any body the wall had.
    void createB2Body() override;
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) override;
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) override;
    void draw(SpriteToScreen* view) override;
    boost::shared_ptr<Element> clone() override;

    // Width and height 50, type EVERYTHING, no body, an empty shape set.
    virtual void init();
    virtual void setWallType(int type) { wallType = type; }
    virtual int getWallType() const { return wallType; }
    // Destroys the body in the world (with its user data); the body pointer is cleared.
    virtual void deleteB2Body();
    virtual b2Body* getB2Body() const { return body; }
    virtual bool shouldCollideEntity(const ElementEntityBase* entity) const;

    // The wall's shapes; null after setShapes(null).
    const boost::shared_ptr<ShapeDefs>& getShapes() const { return shapes; }
    void setShapes(const boost::shared_ptr<ShapeDefs>& newShapes) { shapes = newShapes; }

private:
    int wallType = EVERYTHING;
    b2Body* body = nullptr;
    boost::shared_ptr<b2World> world;
    boost::weak_ptr<Element> self;
    boost::shared_ptr<ShapeDefs> shapes;
};

#endif

/*
 * Holds a wall's type, its shape definitions and the static physics body built from them. Types
 * map to and from a name and a debug colour through one table, and unknown names read as
 * "everything". A body is built only once setb2world has supplied the world and the owning element
 * and createB2Body has run. calcOtherVars rebuilds an existing body so that size changes reach
 * physics, and the destructor removes it. shouldCollideEntity decides, per type, which entities
 * the wall stops.
 */
#include "elementwall.h"

#include <boost/make_shared.hpp>

#include "dozebinaryfile.h"
#include "dozecolour.h"
#include "dozexmlelement.h"
#include "elemententitybase.h"
#include "physicsadapter.h"
#include "shapedefs.h"
#include "worlddebugflags.h"

namespace {

struct WallTypeInfo {
    const char* name;
    DOZE::Colour debugColour;
};

// clang-format off
const WallTypeInfo WALL_TYPES[] = {
    // name          debug colour
    {"goo_only",   DOZE::Colour(0.0f, 0.0f, 1.0f, 0.3f)},
    {"everything", DOZE::Colour(1.0f, 1.0f, 1.0f, 0.3f)},
    {"edge",       DOZE::Colour(0.0f, 1.0f, 0.0f, 0.3f)},
};
// clang-format on
const DOZE::Colour OTHER_TYPE_COLOUR(1.0f, 1.0f, 1.0f, 0.3f);
// The index into WALL_TYPES is the stored type number, so the table order sets which name each
// number reads and writes as.
constexpr int WALL_TYPE_COUNT = static_cast<int>(sizeof WALL_TYPES / sizeof WALL_TYPES[0]);
// The no-shapes marker of the binary record.
constexpr unsigned char SHAPES_FOLLOW = 0;
// readBinary takes any byte other than SHAPES_FOLLOW to mean that no shape record follows.
constexpr unsigned char NO_SHAPES = 1;

} // namespace

ElementWall::ElementWall() { init(); }

// Each shape is cloned, so the copy shares no shape definitions with the original.
ElementWall::ElementWall(const ElementWall& other)
    : ElementRect(other), wallType(other.wallType), shapes(new ShapeDefs())
{
    if (other.shapes) {
        for (const boost::shared_ptr<ShapeDef>& shape : other.shapes->getShapes()) {
            shapes->addShape(shape->clone());
        }
    }
}

// Removes the body from the world before the wall goes away.
ElementWall::~ElementWall() { deleteB2Body(); }

int ElementWall::wallTypeStringToInt(const std::string& name)
{
    for (int type = 0; type < WALL_TYPE_COUNT; ++type) {
        if (name == WALL_TYPES[type].name) {
            return type;
        }
    }
    // An unknown name falls back to EVERYTHING, so a misspelt type gives a wall that stops every
    // entity.
    return EVERYTHING;
}

std::string ElementWall::wallTypeIntToString(int type)
{
    // An out-of-range type is written as an empty name, which both readers skip, leaving the
    // wall's type unchanged.
    return type >= 0 && type < WALL_TYPE_COUNT ? WALL_TYPES[type].name : "";
}

void ElementWall::init()
{
    width = DEFAULT_SIZE;
    height = DEFAULT_SIZE;
    wallType = EVERYTHING;
    body = nullptr;
    shapes = boost::make_shared<ShapeDefs>();
}

void ElementWall::scaleFromCurrent(double factor)
{
    setWidth(width * factor);
    setHeight(height * factor);
}

void ElementWall::calcOtherVars()
{
    // Only a body that already exists is rebuilt, so a wall not yet given a world stays without
    // one.
    if (body) {
        deleteB2Body();
        createB2Body();
    }
}

void ElementWall::setb2world(const boost::shared_ptr<b2World>& newWorld,
                             const boost::shared_ptr<Element>& newSelf)
{
    world = newWorld;
    self = newSelf;
}

void ElementWall::createB2Body()
{
    // Without shapes or a world nothing is built, and any existing body is left in place.
    if (!shapes || !world) {
        return;
    }
    // The old body is removed first, so repeated calls never leave two bodies.
    deleteB2Body();
    ShapeDefs::BodyOptions options;
    options.position = position;
    options.linearDamping = BODY_DAMPING;
    options.angularDamping = BODY_DAMPING;
    // Only the width scales the shapes; the height has no effect on the body.
    options.scale = width;
    options.isStatic = true;
    body = shapes->createB2Body(*world, self, options);
}

void ElementWall::deleteB2Body()
{
    // body is cleared even when there is no world, so a later createB2Body starts fresh.
    if (world && body) {
        PhysicsAdapter::destroyBody(*world, body);
    }
    body = nullptr;
}

bool ElementWall::shouldCollideEntity(const ElementEntityBase* entity) const
{
    // GOO_ONLY stops only players, and EDGE stops every entity not allowed through edges. Any type
    // outside the three stops nothing. The entity must not be null.
    switch (wallType) {
    case GOO_ONLY:
        return entity->isPlayer();
    case EVERYTHING:
        return true;
    case EDGE:
        return !entity->getGoThroughEdge();
    default:
        return false;
    }
}

void ElementWall::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    readPlacementXML(element);
    std::string type;
    // The type changes only when the query returns 0 and the name is not empty.
    if (element.queryStringAttribute("walltype", type) == 0 && !type.empty()) {
        wallType = wallTypeStringToInt(type);
    }
    element.resetIterateChildren();
    // Only the first "shapes" child is read.
    DOZE::XmlElement shapesElement = element.iterateChildren("shapes");
    if (shapesElement.isValid() && shapes) {
        shapes->readXML(shapesElement);
    }
    readDrawPriorityXML(element);
}

void ElementWall::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    writePlacementXML(element);
    element.setAttribute("walltype", wallTypeIntToString(wallType));
    if (shapes) {
        DOZE::XmlElement shapesElement("shapes");
        shapes->writeXML(shapesElement);
        element.insertEndChild(shapesElement);
    }
    element.setAttribute("priority", getDrawPriority());
}

void ElementWall::readBinary(DOZE::BinaryFile& file, int)
{
    readPlacementBinary(file);
    const std::string type = file.readString();
    if (!type.empty()) {
        wallType = wallTypeStringToInt(type);
    }
    // The shape set is recreated if it is missing, so a record with shapes always loads them.
    if (file.readUnsignedChar() == SHAPES_FOLLOW) {
        if (!shapes) {
            shapes = boost::make_shared<ShapeDefs>();
        }
        shapes->readBinary(file);
    }
    setDrawPriority(file.readInt());
}

void ElementWall::writeBinary(DOZE::BinaryFile& file, int)
{
    writePlacementBinary(file);
    file.writeString(wallTypeIntToString(wallType));
    // Mirrors readBinary: 0 comes before a shape record, 1 means no shapes.
    file.writeUnsignedChar(shapes ? SHAPES_FOLLOW : NO_SHAPES);
    if (shapes) {
        shapes->writeBinary(file);
    }
    file.writeInt(getDrawPriority());
}

void ElementWall::draw(SpriteToScreen* view)
{
    if (!WorldDebugFlags::getDebugDraw()) {
        return;
    }
    drawDebugRect(view);
    if (!shapes) {
        return;
    }
    // Types outside the table draw in the fallback white.
    const DOZE::Colour colour = wallType >= 0 && wallType < WALL_TYPE_COUNT
                                    ? WALL_TYPES[wallType].debugColour
                                    : OTHER_TYPE_COLOUR;
    for (const boost::shared_ptr<ShapeDef>& shape : shapes->getShapes()) {
        // Each shape is drawn at the position with angle 0 and scaled by the width, the same scale
        // createB2Body gives the body.
        shape->draw(view, position, 0.0, width, false, colour, true);
    }
}

boost::shared_ptr<Element> ElementWall::clone()
{
    return boost::shared_ptr<Element>(new ElementWall(*this));
}

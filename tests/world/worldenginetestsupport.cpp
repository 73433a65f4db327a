#include "worldenginetestsupport.h"

#include <sys/stat.h>

#include <boost/make_shared.hpp>
#include <box2d/box2d.h>

#include "dozebinaryfile.h"
#include "elementwall.h"
#include "levelrecordstate.h"
#include "physicsadapter.h"
#include "shapedefcircle.h"
#include "shapedefs.h"

namespace worldtest {

EngineTestEntity::EngineTestEntity(const std::string& definitionName, double x, double y,
                                   double size)
    : TestElement(x, y, size), definition(definitionName)
{
}

EngineTestEntity::EngineTestEntity(const EngineTestEntity& other)
    : TestElement(other), definition(other.definition), withBody(other.withBody),
      staticBody(other.staticBody)
{
    // The base copy brings along the source's quadtree node, which is cleared here. Members
    // missing from the list above (body, world, self, draws, afterLoad) take their defaults, so a
    // clone has no body until setb2world and createB2Body run.
    node = nullptr;
}

EngineTestEntity::~EngineTestEntity()
{
    // Only an entity that was given a world and then built a body destroys it. The shared world
    // pointer keeps the b2World alive until that point.
    if (world && body) {
        PhysicsAdapter::destroyBody(*world, body);
    }
}

void EngineTestEntity::setb2world(const boost::shared_ptr<b2World>& newWorld,
                                  const boost::shared_ptr<Element>& newSelf)
{
    world = newWorld;
    // self is held as a weak_ptr, so an entity that stores itself does not keep itself alive.
    self = newSelf;
}

void EngineTestEntity::createB2Body()
{
    // With no body, body stays null, and setVelocity and getBodyPos must not be called.
    if (!withBody || !world) {
        return;
    }
    PhysicsBodyDef def;
    def.position = pos;
    def.owner = self;
    PhysicsShape circle;
    // The circle's diameter equals side: a side of 10 gives a radius of 5.
    circle.radius = side / 2;
    def.shapes.push_back(circle);
    body = PhysicsAdapter::createBody(*world, std::move(def));
}

void EngineTestEntity::readBinary(DOZE::BinaryFile& file, int)
{
    LevelRecordState& state = LevelRecordState::shared();
    // The definition name that writeBinary writes first is not read here.
    pos.x = file.readDouble();
    pos.y = file.readDouble();
    side = file.readDouble();
    // Wrapping, as the game's records do: a stored delta may be anything.
    state.lastPriority = LevelRecordState::addDelta(state.lastPriority, file.readInt());
    setDrawPriority(state.lastPriority);
}

void EngineTestEntity::writeBinary(DOZE::BinaryFile& file, int)
{
    LevelRecordState& state = LevelRecordState::shared();
    file.writeString(definition);
    file.writeDouble(pos.x);
    file.writeDouble(pos.y);
    file.writeDouble(side);
    // Each delta is taken against the priority left by the previous record, and lastPriority then
    // moves on to this entity's value.
    file.writeInt(LevelRecordState::deltaFrom(state.lastPriority, getDrawPriority()));
    state.lastPriority = getDrawPriority();
}

boost::shared_ptr<Element> EngineTestEntity::clone()
{
    return boost::make_shared<EngineTestEntity>(*this);
}

void EngineTestEntity::setVelocity(const DOZE::Vector2d& v)
{
    // Box2D works in metres, so the sprite-unit velocity is scaled on the way in and getBodyPos
    // scales back. Both need a body.
    body->SetLinearVelocity(b2Vec2(static_cast<float>(v.x * PhysicsUnits::SPRITE_TO_METRES),
                                   static_cast<float>(v.y * PhysicsUnits::SPRITE_TO_METRES)));
}

DOZE::Vector2d EngineTestEntity::getBodyPos() const
{
    return DOZE::Vector2d(body->GetPosition().x * PhysicsUnits::METRES_TO_SPRITE,
                          body->GetPosition().y * PhysicsUnits::METRES_TO_SPRITE);
}

boost::shared_ptr<EngineTestEntity> makeEntity(const std::string& definition, double x, double y,
                                               double size)
{
    return boost::shared_ptr<EngineTestEntity>(new EngineTestEntity(definition, x, y, size));
}

boost::shared_ptr<ElementWall> circleWall(double x, double y, double diameter, int type)
{
    boost::shared_ptr<ElementWall> wall(new ElementWall());
    wall->setPos(DOZE::Vector2d(x, y));
    wall->setWidth(diameter);
    wall->setHeight(diameter);
    wall->setWallType(type);
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    // The radius is a fixed 0.5, while width and height both take the diameter, so the wall's
    // dimensions set the circle's size.
    circle->setRadius(0.5);
    wall->getShapes()->addShape(circle);
    return wall;
}

// Only one factory is installed at a time. Destroying it clears the global, so it must outlive any
// level read.
TestEntityFactory::TestEntityFactory() { EntityRecordFactory::install(this); }

TestEntityFactory::~TestEntityFactory() { EntityRecordFactory::install(nullptr); }

void TestEntityFactory::addDefinition(const std::string& name, double size)
{
    // Adding the same name again replaces the earlier prototype.
    prototypes[name] = makeEntity(name, 0, 0, size);
}

boost::shared_ptr<Element> TestEntityFactory::createEntity(const std::string& definitionName,
                                                           Level*)
{
    const auto it = prototypes.find(definitionName);
    // An unknown name gives a null pointer. A known name gives a clone, so the new entity shares
    // no body or call log with its prototype.
    return it == prototypes.end() ? boost::shared_ptr<Element>() : it->second->clone();
}

TestContactRules::TestContactRules() { ContactRules::install(this); }

TestContactRules::~TestContactRules() { ContactRules::install(nullptr); }

void TestContactRules::runEffect(const boost::shared_ptr<ElementEntityBase>& a,
                                 const boost::shared_ptr<ElementEntityBase>& b)
{
    // These are raw pointers, valid only while both entities are alive.
    ran.emplace_back(a.get(), b.get());
}

std::string levelsFolder(const std::string& name)
{
    const std::string folder = scratchPath(name) + "/";
    // Permissions 0700 keep both folders private to the user. scratchPath has already created the
    // parent.
    mkdir(folder.c_str(), 0700);
    mkdir((folder + "multilevels").c_str(), 0700);
    return folder;
}

} // namespace worldtest

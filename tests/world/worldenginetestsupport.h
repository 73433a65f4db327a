#ifndef WORLDENGINETESTSUPPORT_H
#define WORLDENGINETESTSUPPORT_H

// Stand-ins for the entities layer: an entity with a record and an optional physics body,
// the definition registry that the level reader asks, and contact rules that record what
// they are asked. Each installs itself for the lifetime of the object.
#include <map>
#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/weak_ptr.hpp>

#include "contactrules.h"
#include "entityrecordfactory.h"
#include "worldtestelements.h"

class ElementWall;
class b2Body;

namespace worldtest {

// A square entity named after its definition. Its record: the definition name, then x, y,
// side (doubles) and the draw priority coded against the previous record's (like the
// entity records of the game). With a body it builds a circle of diameter side in play.
class EngineTestEntity : public TestElement {
public:
    EngineTestEntity(const std::string& definitionName, double x, double y, double size);
    EngineTestEntity(const EngineTestEntity& other);
    ~EngineTestEntity() override;

    int getUpdateType() override { return staticBody ? UPDATE_WHEN_VISIBLE : UPDATE_ALWAYS; }
    void setb2world(const boost::shared_ptr<b2World>& world,
                    const boost::shared_ptr<Element>& self) override;
    void createB2Body() override;
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) override;
    boost::shared_ptr<Element> clone() override;
    void draw(SpriteToScreen*) override { ++draws; }
    void initPostLoadVars(bool editing) override
    {
        afterLoad.push_back(editing ? "initPostLoadVars editing" : "initPostLoadVars");
    }
    void postAddElement() override { afterLoad.push_back("postAddElement"); }

    // Sets the body's velocity in sprite units per second.
    void setVelocity(const DOZE::Vector2d& v);
    DOZE::Vector2d getBodyPos() const;

    std::string definition;
    bool withBody = false;
    bool staticBody = false;
    int draws = 0;
    // The calls that follow a load (and any addElement), in order; copies start empty.
    boost::container::small_vector<const char*, 4> afterLoad;
    b2Body* body = nullptr;
    boost::shared_ptr<b2World> world;
    boost::weak_ptr<Element> self;
};

boost::shared_ptr<EngineTestEntity> makeEntity(const std::string& definition, double x, double y,
                                               double size);

// A wall of that type: one circle of the given diameter centred at (x, y).
boost::shared_ptr<ElementWall> circleWall(double x, double y, double diameter, int type);

// The definitions the level reader may create: copies of the prototypes by name.
class TestEntityFactory : public EntityRecordFactory {
public:
    TestEntityFactory();
    ~TestEntityFactory() override;

    void addDefinition(const std::string& name, double size);
    boost::shared_ptr<Element> createEntity(const std::string& definitionName,
                                            Level* level) override;
    void entityRead(Element& entity) override { ++entitiesRead; }

    std::map<std::string, boost::shared_ptr<EngineTestEntity>> prototypes;
    int entitiesRead = 0;
};

// One combined effect for every pair; records each pair run and how many pairs the
// listener still held when the effects ran.
class TestContactRules : public ContactRules {
public:
    TestContactRules();
    ~TestContactRules() override;

    Effect getEffect(ElementEntityBase& a, ElementEntityBase& b) override
    {
        ++effectQueries;
        return effect;
    }
    void runEffect(const boost::shared_ptr<ElementEntityBase>& a,
                   const boost::shared_ptr<ElementEntityBase>& b) override;

    Effect effect;
    std::vector<std::pair<ElementEntityBase*, ElementEntityBase*>> ran;
    int effectQueries = 0;
};

// A fresh empty folder for level files (ends with a slash), with a "multilevels" folder.
std::string levelsFolder(const std::string& name);

} // namespace worldtest

#endif

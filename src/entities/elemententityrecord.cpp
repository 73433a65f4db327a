// ElementEntity: the level record (binary and XML) and the set-up after loading.
#include "elemententity.h"

#include "dozebinaryfile.h"
#include "dozemath.h"
#include "dozetext.h"
#include "dozestringtable.h"
#include "dozexmlelement.h"
#include "entitycontroller.h"
#include "levelrecordstate.h"
#include "physicsbody.h"
#include "worldlog.h"

namespace {

// Velocities and angles are stored in hundredths.
constexpr double HUNDREDTHS = 100.0;
constexpr int CAT_TITLES = 6;
constexpr int CAT_NAMES = 24;

struct PartRecord {
    EntityPart::Kind kind;
    const char* xmlName;
};
// In record order.
const PartRecord PART_RECORDS[] = {
    {EntityPart::MOVE_DIRECTION, "movedir"},
    {EntityPart::PATH_FOLLOW, "pathfol"},
    {EntityPart::EMITTER, "entemit"},
};

int hundredths(double value)
{
    return DOZE::roundToInt(value * HUNDREDTHS);
}

} // namespace

void ElementEntity::readAreaFromRecord(double area)
{
    setActualArea(area);
    setDisplayArea(area);
    calcOtherVars();
}

void ElementEntity::readBinary(DOZE::BinaryFile& file, int version)
{
    LevelRecordState& state = LevelRecordState::shared();
    state.lastPosX += file.readInt();
    state.lastPosY += file.readInt();
    position = DOZE::Vector2d(state.lastPosX, state.lastPosY);
    identity.transferLevels = file.readInt();
    identity.special = file.readInt();
    motion.initialVel.x = file.readInt() / HUNDREDTHS;
    motion.initialVel.y = file.readInt() / HUNDREDTHS;
    motion.initialAngularVel = file.readInt() / HUNDREDTHS;
    angle = file.readInt() / HUNDREDTHS;
    if (file.readUnsignedChar() != 0) {
        look.flipY = file.readBoolean();
        look.clipLeft = file.readInt();
        look.clipRight = file.readInt();
        look.clipTop = file.readInt();
        look.clipBottom = file.readInt();
    }
    look.colour.readBinary(file);
    readAreaFromRecord(file.readDouble());
    state.lastPriority += file.readInt();
    setDrawPriority(state.lastPriority);
    for (const PartRecord& record : PART_RECORDS) {
        if (!file.readBoolean()) {
            continue;
        }
        boost::shared_ptr<EntityPart> part = EntityPart::create(record.kind);
        if (!part) {
            worldLog("Entity %s: no reader for its \"%s\" record; the rest of the record is lost",
                     identity.name.c_str(), record.xmlName);
            return;
        }
        setPart(record.kind, part);
        part->readBinary(file, version);
    }
}

void ElementEntity::writeBinary(DOZE::BinaryFile& file, int version)
{
    LevelRecordState& state = LevelRecordState::shared();
    file.writeString(identity.name);
    const int x = DOZE::roundToInt(position.x);
    const int y = DOZE::roundToInt(position.y);
    file.writeInt(x - state.lastPosX);
    file.writeInt(y - state.lastPosY);
    state.lastPosX = x;
    state.lastPosY = y;
    file.writeInt(identity.transferLevels);
    file.writeInt(identity.special);
    file.writeInt(hundredths(motion.initialVel.x));
    file.writeInt(hundredths(motion.initialVel.y));
    file.writeInt(hundredths(motion.initialAngularVel));
    file.writeInt(hundredths(angle));
    const bool flipOrClip =
        look.flipY || look.clipLeft != 0 || look.clipRight != 0 || look.clipTop != 0 || look.clipBottom != 0;
    file.writeUnsignedChar(flipOrClip ? 1 : 0);
    if (flipOrClip) {
        file.writeBoolean(look.flipY);
        file.writeInt(look.clipLeft);
        file.writeInt(look.clipRight);
        file.writeInt(look.clipTop);
        file.writeInt(look.clipBottom);
    }
    look.colour.writeBinary(file);
    file.writeDouble(size.actualArea);
    file.writeInt(getDrawPriority() - state.lastPriority);
    state.lastPriority = getDrawPriority();
    for (const PartRecord& record : PART_RECORDS) {
        const boost::shared_ptr<EntityPart>& part = parts[record.kind];
        file.writeBoolean(static_cast<bool>(part));
        if (part) {
            part->writeBinary(file, version);
        }
    }
}

void ElementEntity::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.setAttribute("entitydef", identity.name);
    element.setDoubleAttribute("posx", position.x);
    element.setDoubleAttribute("posy", position.y);
    element.setAttribute("tranlevs", identity.transferLevels);
    element.setAttribute("special", identity.special);
    element.setDoubleAttribute("initvelx", motion.initialVel.x);
    element.setDoubleAttribute("initvely", motion.initialVel.y);
    element.setDoubleAttribute("initangvel", motion.initialAngularVel);
    element.setDoubleAttribute("angle", angle);
    element.setDoubleAttribute("scale", look.drawScale);
    element.setBoolAttribute("flipy", look.flipY);
    element.setAttribute("clipleft", look.clipLeft);
    element.setAttribute("clipright", look.clipRight);
    element.setAttribute("cliptop", look.clipTop);
    element.setAttribute("clipbottom", look.clipBottom);
    element.setFloatAttribute("r", look.colour.r);
    element.setFloatAttribute("g", look.colour.g);
    element.setFloatAttribute("b", look.colour.b);
    element.setFloatAttribute("a", look.colour.a);
    element.setDoubleAttribute("width", size.width);
    element.setDoubleAttribute("height", size.height);
    element.setDoubleAttribute("area", size.actualArea);
    element.setAttribute("priority", getDrawPriority());
    for (const PartRecord& record : PART_RECORDS) {
        if (const boost::shared_ptr<EntityPart>& part = parts[record.kind]) {
            DOZE::XmlElement child(record.xmlName);
            part->writeXML(child);
            element.insertEndChild(child);
        }
    }
}

void ElementEntity::readPartXML(DOZE::XmlElement& element, const char* name, EntityPart::Kind kind)
{
    element.resetIterateChildren();
    DOZE::XmlElement child = element.iterateChildren(name);
    if (!child.isValid()) {
        return;
    }
    boost::shared_ptr<EntityPart> part = EntityPart::create(kind);
    if (!part) {
        worldLog("Entity %s: no reader for its \"%s\" record; skipped", identity.name.c_str(), name);
        return;
    }
    setPart(kind, part);
    part->readXML(child);
}

// A colour attribute that is missing keeps that component of the definition's colour.
void ElementEntity::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    element.queryDoubleAttribute("posx", x);
    element.queryDoubleAttribute("posy", y);
    position = DOZE::Vector2d(x, y);
    element.queryIntAttribute("tranlevs", identity.transferLevels);
    element.queryIntAttribute("special", identity.special);
    motion.initialVel = DOZE::Vector2d();
    element.queryDoubleAttribute("initvelx", motion.initialVel.x);
    element.queryDoubleAttribute("initvely", motion.initialVel.y);
    element.queryDoubleAttribute("initangvel", motion.initialAngularVel);
    element.queryDoubleAttribute("angle", angle);
    element.queryDoubleAttribute("scale", look.drawScale);
    element.queryBoolAttribute("flipy", look.flipY);
    element.queryIntAttribute("clipleft", look.clipLeft);
    element.queryIntAttribute("clipright", look.clipRight);
    element.queryIntAttribute("cliptop", look.clipTop);
    element.queryIntAttribute("clipbottom", look.clipBottom);
    element.queryFloatAttribute("r", look.colour.r);
    element.queryFloatAttribute("g", look.colour.g);
    element.queryFloatAttribute("b", look.colour.b);
    element.queryFloatAttribute("a", look.colour.a);
    double area = 0.0;
    element.queryDoubleAttribute("area", area);
    readAreaFromRecord(area);
    int priority = getDrawPriority();
    element.queryIntAttribute("priority", priority);
    setDrawPriority(priority);
    for (const PartRecord& record : PART_RECORDS) {
        readPartXML(element, record.xmlName, record.kind);
    }
}

void ElementEntity::initPostLoadVars(bool editing)
{
    if (editing) {
        return;
    }
    for (EntityPart::Kind kind : {EntityPart::PATH_FOLLOW, EntityPart::MOVE_DIRECTION}) {
        if (parts[kind]) {
            if (boost::shared_ptr<EntityController> controller = parts[kind]->makeController(level)) {
                addController(controller);
            }
        }
    }
    for (const boost::shared_ptr<EntityController>& controller : controllers) {
        controller->initPostLoadVars(false);
    }
}

void ElementEntity::postAddElement()
{
    for (const boost::shared_ptr<EntityController>& controller : controllers) {
        controller->postAddElement();
    }
    if (identity.randomCatName) {
        const int title = DOZE::randomInt(1, CAT_TITLES + 1);
        const int name = DOZE::randomInt(1, CAT_NAMES + 1);
        DOZE::StringTable* table = DOZE::StringTable::instance();
        identity.displayName = table->getString("cattitle" + DOZE::intToString(title),
                                                table->getString("catname" + DOZE::intToString(name)));
    }
    if (body) {
        PhysicsBody::setAngularVelocity(body, motion.initialAngularVel);
        PhysicsBody::setLinearVelocity(body, motion.initialVel * size.width);
    }
    life.justAdded = true;
}

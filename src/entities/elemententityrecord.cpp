// ElementEntity: the level record (binary and XML) and the set-up after loading.
#include "elemententity.h"

#include <vector>

#include "dozebinaryfile.h"
#include "dozemath.h"
#include "dozetext.h"
#include "dozestringtable.h"
#include "dozexmlelement.h"
#include "entitycontroller.h"
#include "levelrecordstate.h"
#include "physicsbody.h"
#include "debugfile.h"

namespace {

// Velocities and angles are stored in hundredths.
constexpr double HUNDREDTHS = 100.0;
// Counts of the numbered "cattitle" and "catname" string-table keys that postAddElement picks a
// random display name from.
constexpr int CAT_TITLES = 6;
constexpr int CAT_NAMES = 24;

// Pairs a part kind with its XML child name; the table's order is also the order of parts in the
// binary record, so reading and writing must share it.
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

// Converts to the stored whole number of hundredths: 1.234 becomes 123.4 and rounds to 123, which
// reads back as 1.23, so precision past two decimals is lost.
int hundredths(double value)
{
    return DOZE::roundToInt(value * HUNDREDTHS);
}

} // namespace

// Sets the actual and the display area to the same recorded value, then calcOtherVars recomputes
// what depends on them; the display area is never stored separately.
void ElementEntity::readAreaFromRecord(double area)
{
    setActualArea(area);
    setDisplayArea(area);
    calcOtherVars();
}

// Reads the fields in the order writeBinary writes them, except the leading name string, which
// this method does not read.
void ElementEntity::readBinary(DOZE::BinaryFile& file, int version)
{
    LevelRecordState& state = LevelRecordState::shared();
    // Positions are stored as deltas from the previous entity's, kept in the shared
    // LevelRecordState that writeBinary advances the same way, so records must be read in the
    // order written and from the same starting state.
    state.lastPosX = LevelRecordState::addDelta(state.lastPosX, file.readInt());
    state.lastPosY = LevelRecordState::addDelta(state.lastPosY, file.readInt());
    position = DOZE::Vector2d(state.lastPosX, state.lastPosY);
    settings.edit().identity.transferLevels = file.readInt();
    settings.edit().identity.special = file.readInt();
    settings.edit().motion.initialVel.x = file.readInt() / HUNDREDTHS;
    settings.edit().motion.initialVel.y = file.readInt() / HUNDREDTHS;
    settings.edit().motion.initialAngularVel = file.readInt() / HUNDREDTHS;
    angle = file.readInt() / HUNDREDTHS;
    // A nonzero flag byte means the flip and clip block follows; writeBinary sets it only when
    // flipY or a clip edge is set, and when the block is absent these settings keep their current
    // values.
    if (file.readUnsignedChar() != 0) {
        settings.edit().look.flipY = file.readBoolean();
        settings.edit().look.clipLeft = file.readInt();
        settings.edit().look.clipRight = file.readInt();
        settings.edit().look.clipTop = file.readInt();
        settings.edit().look.clipBottom = file.readInt();
    }
    settings.edit().look.colour.readBinary(file);
    readAreaFromRecord(file.readDouble());
    state.lastPriority = LevelRecordState::addDelta(state.lastPriority, file.readInt());
    setDrawPriority(state.lastPriority);
    // Each part, in table order, is preceded by a presence boolean; an absent part leaves whatever
    // part the entity already has.
    for (const PartRecord& record : PART_RECORDS) {
        if (!file.readBoolean()) {
            continue;
        }
        boost::shared_ptr<EntityPart> part = EntityPart::create(record.kind);
        // A present part whose object cannot be made cannot have its bytes consumed, so reading
        // stops here and the later parts in the table stay unread.
        if (!part) {
            DebugFile::instance()->writeFormat(
                "Entity %s: no reader for its \"%s\" record; the rest of the record is lost",
                settings->identity.name.c_str(), record.xmlName);
            return;
        }
        setPart(record.kind, part);
        part->readBinary(file, version);
    }
}

// Writes the definition name first, then the fields readBinary reads in the same order, advancing
// the shared delta state as it goes.
void ElementEntity::writeBinary(DOZE::BinaryFile& file, int version)
{
    LevelRecordState& state = LevelRecordState::shared();
    file.writeString(settings->identity.name);
    // Position is rounded to whole units before delta coding, so fractional positions are not
    // kept.
    const int x = DOZE::roundToInt(position.x);
    const int y = DOZE::roundToInt(position.y);
    file.writeInt(LevelRecordState::deltaFrom(state.lastPosX, x));
    file.writeInt(LevelRecordState::deltaFrom(state.lastPosY, y));
    state.lastPosX = x;
    state.lastPosY = y;
    file.writeInt(settings->identity.transferLevels);
    file.writeInt(settings->identity.special);
    file.writeInt(hundredths(settings->motion.initialVel.x));
    file.writeInt(hundredths(settings->motion.initialVel.y));
    file.writeInt(hundredths(settings->motion.initialAngularVel));
    file.writeInt(hundredths(angle));
    // The flip and clip block is written only when flipY is set or a clip edge is nonzero.
    const bool flipOrClip = settings->look.flipY || settings->look.clipLeft != 0 ||
                            settings->look.clipRight != 0 || settings->look.clipTop != 0 ||
                            settings->look.clipBottom != 0;
    file.writeUnsignedChar(flipOrClip ? 1 : 0);
    if (flipOrClip) {
        file.writeBoolean(settings->look.flipY);
        file.writeInt(settings->look.clipLeft);
        file.writeInt(settings->look.clipRight);
        file.writeInt(settings->look.clipTop);
        file.writeInt(settings->look.clipBottom);
    }
    settings->look.colour.writeBinary(file);
    // Only the actual area is stored; drawScale and the display area are absent from the binary
    // record.
    file.writeDouble(size.actualArea);
    file.writeInt(LevelRecordState::deltaFrom(state.lastPriority, getDrawPriority()));
    state.lastPriority = getDrawPriority();
    for (const PartRecord& record : PART_RECORDS) {
        const boost::shared_ptr<EntityPart>& part = getPart(record.kind);
        file.writeBoolean(static_cast<bool>(part));
        if (part) {
            part->writeBinary(file, version);
        }
    }
}

// The attributes read and written alike, in the order they are written.
std::vector<ElementEntity::XmlAttribute> ElementEntity::xmlAttributes()
{
    using A = XmlAttribute;
    // Read and written through the same pointers: the settings become this entity's own.
    EntitySettings& own = settings.edit();
    // Each entry points at a field of this entity or of its own settings, so writeXML reads
    // through the pointers and readXML writes through them in place; the list is rebuilt on every
    // call.
    return {
        A::ofDouble("posx", position.x),
        A::ofDouble("posy", position.y),
        A::ofInt("tranlevs", own.identity.transferLevels),
        A::ofInt("special", own.identity.special),
        A::ofDouble("initvelx", own.motion.initialVel.x),
        A::ofDouble("initvely", own.motion.initialVel.y),
        A::ofDouble("initangvel", own.motion.initialAngularVel),
        A::ofDouble("angle", angle),
        A::ofDouble("scale", own.look.drawScale),
        A::ofBool("flipy", own.look.flipY),
        A::ofInt("clipleft", own.look.clipLeft),
        A::ofInt("clipright", own.look.clipRight),
        A::ofInt("cliptop", own.look.clipTop),
        A::ofInt("clipbottom", own.look.clipBottom),
        A::ofFloat("r", own.look.colour.r),
        A::ofFloat("g", own.look.colour.g),
        A::ofFloat("b", own.look.colour.b),
        A::ofFloat("a", own.look.colour.a),
    };
}

void ElementEntity::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.setAttribute("entitydef", settings->identity.name);
    // Each attribute carries one typed pointer; the chain tests double, int and float in turn and
    // treats the rest as bool.
    for (const XmlAttribute& attribute : xmlAttributes()) {
        if (attribute.doubleValue) {
            element.setDoubleAttribute(attribute.key, *attribute.doubleValue);
        } else if (attribute.intValue) {
            element.setAttribute(attribute.key, *attribute.intValue);
        } else if (attribute.floatValue) {
            element.setFloatAttribute(attribute.key, *attribute.floatValue);
        } else {
            element.setBoolAttribute(attribute.key, *attribute.boolValue);
        }
    }
    // Width, height and area are all written, but readXML reads only area and derives the size
    // from it.
    element.setDoubleAttribute("width", size.width);
    element.setDoubleAttribute("height", size.height);
    element.setDoubleAttribute("area", size.actualArea);
    element.setAttribute("priority", getDrawPriority());
    for (const PartRecord& record : PART_RECORDS) {
        if (const boost::shared_ptr<EntityPart>& part = getPart(record.kind)) {
            DOZE::XmlElement child(record.xmlName);
            part->writeXML(child);
            element.insertEndChild(child);
        }
    }
}

void ElementEntity::readPartXML(DOZE::XmlElement& element, const char* name, EntityPart::Kind kind)
{
    // Restarting the child iteration makes each part's search begin at the first child, whatever
    // earlier searches left; only the first child with the name is read.
    element.resetIterateChildren();
    DOZE::XmlElement child = element.iterateChildren(name);
    if (!child.isValid()) {
        return;
    }
    boost::shared_ptr<EntityPart> part = EntityPart::create(kind);
    // Unlike the binary reader, a part that cannot be made is only skipped, since each part's XML
    // element stands on its own.
    if (!part) {
        DebugFile::instance()->writeFormat("Entity %s: no reader for its \"%s\" record; skipped",
                                           settings->identity.name.c_str(), name);
        return;
    }
    setPart(kind, part);
    part->readXML(child);
}

// Position and initial velocity are 0 when missing; a missing colour attribute keeps that
// component of the definition's colour; the other attributes keep their values.
void ElementEntity::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    position = DOZE::Vector2d();
    settings.edit().motion.initialVel = DOZE::Vector2d();
    for (const XmlAttribute& attribute : xmlAttributes()) {
        if (attribute.doubleValue) {
            element.queryDoubleAttribute(attribute.key, *attribute.doubleValue);
        } else if (attribute.intValue) {
            element.queryIntAttribute(attribute.key, *attribute.intValue);
        } else if (attribute.floatValue) {
            element.queryFloatAttribute(attribute.key, *attribute.floatValue);
        } else {
            element.queryBoolAttribute(attribute.key, *attribute.boolValue);
        }
    }
    // A missing area attribute leaves 0, which readAreaFromRecord then applies as the size.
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

// Outside the editor, builds controllers from the path-follow and move-direction parts and then
// prepares every controller in the list; in the editor nothing is built or prepared.
void ElementEntity::initPostLoadVars(bool editing)
{
    if (editing) {
        return;
    }
    // Path-follow is offered before move-direction; a part may yield no controller, and then none
    // is added for it.
    for (EntityPart::Kind kind : {EntityPart::PATH_FOLLOW, EntityPart::MOVE_DIRECTION}) {
        if (const boost::shared_ptr<EntityPart>& part = getPart(kind)) {
            if (boost::shared_ptr<EntityController> controller = part->makeController(level)) {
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
    // Builds "cattitle" and "catname" keys from random numbers starting at 1, and fetches the
    // title with the name string as its second argument.
    if (randomCatName) {
        const int title = DOZE::randomInt(1, CAT_TITLES + 1);
        const int name = DOZE::randomInt(1, CAT_NAMES + 1);
        DOZE::StringTable* table = DOZE::StringTable::instance();
        setDisplayName(table->getString("cattitle" + DOZE::intToString(title),
                                        table->getString("catname" + DOZE::intToString(name))));
    }
    // Initial velocity is multiplied by the width before it reaches the body: (2, 0) at width 50
    // becomes (100, 0); angular velocity goes in unscaled.
    if (body) {
        PhysicsBody::setAngularVelocity(body, settings->motion.initialAngularVel);
        PhysicsBody::setLinearVelocity(body, settings->motion.initialVel * size.width);
    }
    // Marks the first update after adding, in which updateActiveVisualRep randomizes the animation
    // position; update clears the flag at its end.
    justAdded = true;
}

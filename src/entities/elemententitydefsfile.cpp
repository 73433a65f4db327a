// The intersections file of the entity-definition registry: "entityintersections.xml", its
// binary twin and the export of the definitions.
#include "elemententitydefs.h"

#include <filesystem>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozedebugoutput.h"
#include "dozefilenames.h"
#include "dozeimagemaps.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "elemententity.h"
#include "shapedefs.h"
#include "soundeffectsystem.h"

namespace {

constexpr const char* ROOT = "entityintersections";
// The name of each definition's element, in the intersections file and in the Flash export alike;
// readIntersectionsXML skips children of any other name.
constexpr const char* ENTRY = "entitydef";
// The root element of the Flash export, which writeIntersectionsFlashXML builds.
constexpr const char* FLASH_ROOT = "entitydefs";
// Definitions whose names begin so are the player's and stay out of the export.
constexpr const char* FLASH_SKIPPED_PREFIX = "goo";
// Parts of the names of boxy things, which the export gives a rectangular touch shape.
const char* const RECT_NAME_PARTS[] = {"box",   "crate", "block", "brick",    "book",  "table",
                                       "shelf", "door",  "truck", "building", "house", "container",
                                       "sign",  "panel", "pad"};

// What the file holds of one definition, with the values that stand for missing ones.
struct Intersections {
    double coverage = 0.5;
    int naturalWidth = 0;
    int naturalHeight = 0;
    double aspectRatio = 1.0;
    double naturalDiameter = 1.0;
    std::string shadowType;
    std::string shadowShape;
    double shadowOpacity = 0.3;
    double shadowSourceOffsetX = 0.0, shadowSourceOffsetY = 0.0;
    double shadowOffsetX = 0.0, shadowOffsetY = 0.0;
    double shadowWidth = 1.0;
    double shadowHeight = 1.0;

    // Copies every field from a definition. The shadow pair becomes its image-map name, or an
    // empty string when the definition has none, so it can be stored as text.
    static Intersections of(const ElementEntity& definition)
    {
        Intersections values;
        values.coverage = definition.getAreaCoverage();
        values.naturalWidth = definition.getNaturalWidth();
        values.naturalHeight = definition.getNaturalHeight();
        values.aspectRatio = definition.getAspectRatio();
        values.naturalDiameter = definition.getNaturalDiameter();
        values.shadowType = ElementEntity::shadowTypeIntToString(definition.getShadowType());
        values.shadowShape = definition.getShadowPair()
            ? DOZE::ImageMaps::instance()->getPairName(definition.getShadowPair())
            : std::string();
        values.shadowOpacity = definition.getShadowOpacity();
        values.shadowSourceOffsetX = definition.getShadowSourceOffsetEnt().x;
        values.shadowSourceOffsetY = definition.getShadowSourceOffsetEnt().y;
        values.shadowOffsetX = definition.getShadowOffsetEnt().x;
        values.shadowOffsetY = definition.getShadowOffsetEnt().y;
        values.shadowWidth = definition.getShadowWidthEnt();
        values.shadowHeight = definition.getShadowHeightEnt();
        return values;
    }

    // The inverse of of(). An empty shadow shape sets a null pair rather than looking up an empty
    // name. The shadow type goes back through shadowTypeStringToInt.
    void applyTo(ElementEntity& definition) const
    {
        definition.setAreaCoverage(coverage);
        definition.setNaturalWidth(naturalWidth);
        definition.setNaturalHeight(naturalHeight);
        definition.setAspectRatio(aspectRatio);
        definition.setNaturalDiameter(naturalDiameter);
        definition.setShadowType(ElementEntity::shadowTypeStringToInt(shadowType));
        definition.setShadowPair(shadowShape.empty() ? nullptr : DOZE::ImageMaps::instance()->getPair(shadowShape));
        definition.setShadowOpacity(shadowOpacity);
        definition.setShadowSourceOffsetEnt(DOZE::Vector2d(shadowSourceOffsetX, shadowSourceOffsetY));
        definition.setShadowOffsetEnt(DOZE::Vector2d(shadowOffsetX, shadowOffsetY));
        definition.setShadowWidthEnt(shadowWidth);
        definition.setShadowHeightEnt(shadowHeight);
    }

    // The attribute names here must match those in the XML write below, or values written out are
    // not read back.
    void read(const DOZE::XmlElement& element)
    {
        element.queryDoubleAttribute("coverage", coverage);
        element.queryIntAttribute("natwidth", naturalWidth);
        element.queryIntAttribute("natheight", naturalHeight);
        element.queryDoubleAttribute("ar", aspectRatio);
        element.queryDoubleAttribute("natdiam", naturalDiameter);
        element.queryStringAttribute("shadowtype", shadowType);
        element.queryStringAttribute("shadowshape", shadowShape);
        element.queryDoubleAttribute("shadopacity", shadowOpacity);
        element.queryDoubleAttribute("shadsourceoffx", shadowSourceOffsetX);
        element.queryDoubleAttribute("shadsourceoffy", shadowSourceOffsetY);
        element.queryDoubleAttribute("shadoffx", shadowOffsetX);
        element.queryDoubleAttribute("shadoffy", shadowOffsetY);
        element.queryDoubleAttribute("shadwidth", shadowWidth);
        element.queryDoubleAttribute("shadheight", shadowHeight);
    }

    void write(DOZE::XmlElement& element) const
    {
        element.setDoubleAttribute("coverage", coverage);
        element.setAttribute("natwidth", naturalWidth);
        element.setAttribute("natheight", naturalHeight);
        element.setDoubleAttribute("ar", aspectRatio);
        element.setDoubleAttribute("natdiam", naturalDiameter);
        element.setAttribute("shadowtype", shadowType);
        element.setAttribute("shadowshape", shadowShape);
        element.setDoubleAttribute("shadopacity", shadowOpacity);
        element.setDoubleAttribute("shadsourceoffx", shadowSourceOffsetX);
        element.setDoubleAttribute("shadsourceoffy", shadowSourceOffsetY);
        element.setDoubleAttribute("shadoffx", shadowOffsetX);
        element.setDoubleAttribute("shadoffy", shadowOffsetY);
        element.setDoubleAttribute("shadwidth", shadowWidth);
        element.setDoubleAttribute("shadheight", shadowHeight);
    }

    // The binary record has no tags. It holds a double, two ints, two doubles, two strings and
    // then seven doubles. This order must match the binary write exactly, or every later field and
    // record is read from the wrong place.
    void read(DOZE::BinaryFile& file)
    {
        coverage = file.readDouble();
        naturalWidth = file.readInt();
        naturalHeight = file.readInt();
        aspectRatio = file.readDouble();
        naturalDiameter = file.readDouble();
        shadowType = file.readString();
        shadowShape = file.readString();
        // The seven shadow doubles, in the same order as the value list in the binary write.
        for (double* value : {&shadowOpacity, &shadowSourceOffsetX, &shadowSourceOffsetY, &shadowOffsetX,
                              &shadowOffsetY, &shadowWidth, &shadowHeight}) {
            *value = file.readDouble();
        }
    }

    void write(DOZE::BinaryFile& file) const
    {
        file.writeDouble(coverage);
        file.writeInt(naturalWidth);
        file.writeInt(naturalHeight);
        file.writeDouble(aspectRatio);
        file.writeDouble(naturalDiameter);
        file.writeString(shadowType);
        file.writeString(shadowShape);
        // This order must stay identical to the pointer list in the binary read.
        for (double value : {shadowOpacity, shadowSourceOffsetX, shadowSourceOffsetY, shadowOffsetX, shadowOffsetY,
                             shadowWidth, shadowHeight}) {
            file.writeDouble(value);
        }
    }
};

} // namespace

void ElementEntityDefs::applyIntersections(ElementEntity& definition, DOZE::XmlElement& element)
{
    // A fresh Intersections means a field missing from the element takes the struct's default. It
    // does not keep the definition's current value.
    Intersections values;
    values.read(element);
    values.applyTo(definition);
    // The file holds the whole shape set: a name given twice keeps the later shapes.
    definition.getShapes()->clearShapes();
    definition.getShapes()->readXML(element);
}

// Resets the failure flag and tries the light scan first. The whole document is loaded only when
// the scan fails. Entries without a name, or naming an unregistered definition, change nothing.
void ElementEntityDefs::readIntersectionsXML()
{
    intersectionsReadFailed = false;
    const auto apply = [this](DOZE::XmlElement& entry) {
        std::string name;
        // A non-zero result means the entry has no name attribute; such an entry is ignored.
        if (entry.queryStringAttribute("name", name) != 0) {
            return;
        }
        // getDefRawPointer gives null for an unregistered name, so the entry is skipped.
        if (ElementEntity* definition = getDefRawPointer(name)) {
            applyIntersections(*definition, entry);
        }
    };
    // A plain file is checked whole by a light scan, then each entry is parsed alone: far
    // cheaper than the whole document's tree.
    std::vector<DOZE::XmlLazyElement> entries;
    // On this path intersectionsReadFailed stays false. A single entry that fails to parse is
    // logged, and the remaining entries are still applied.
    if (DOZE::XmlDocument::scanRootChildren(intersectionsXmlPath, entries)) {
        for (const DOZE::XmlLazyElement& entry : entries) {
            if (entry.getName() == ENTRY && !entry.parse(apply)) {
                DebugFile::instance()->writeLine("*** ERROR *** Cannot read an entry of " +
                                                 intersectionsXmlPath);
            }
        }
        return;
    }
    DOZE::XmlDocument document;
    document.loadFile(intersectionsXmlPath);
    DOZE::XmlElement root = document.getRoot();
    if (!document.isLoadOkay() || !root.isValid()) {
        // A missing file is not a failure. The flag is set only when the file exists but cannot be
        // loaded, and the definitions then keep the values they already had.
        intersectionsReadFailed = DOZE::fileExists(intersectionsXmlPath);
        if (intersectionsReadFailed)
            DebugFile::instance()->writeLine("*** ERROR *** Cannot read " + intersectionsXmlPath +
                                             "; the definitions keep their built-in values");
        return;
    }
    // The loop relies on each call to iterateChildren(ENTRY) stepping to the next entitydef child,
    // and on an invalid element after the last one.
    for (DOZE::XmlElement entry = root.iterateChildren(ENTRY); entry.isValid(); entry = root.iterateChildren(ENTRY)) {
        apply(entry);
    }
}

namespace {

// Shared by writeIntersectionsXML and intersectionsXmlText, so the saved file and the text are
// built alike. Each entry holds the name, the intersection attributes, and then the shapes as
// child content.
void buildIntersectionsDocument(const ElementEntityDefs::DefTable& defs,
                                DOZE::XmlDocument& document)
{
    DOZE::XmlElement root(ROOT);
    for (const auto& entry : defs) {
        const ElementEntity& definition = *entry.second;
        // A definition that uses another's intersection values is left out.
        if (definition.getUseOthersInterVars()) {
            continue;
        }
        DOZE::XmlElement child(ENTRY);
        child.setAttribute("name", entry.first);
        Intersections::of(definition).write(child);
        definition.getShapes()->writeXML(child);
        root.insertEndChild(child);
    }
    document.setRoot(root);
}

} // namespace

// Returns the result of saveFile; nothing is logged here.
bool ElementEntityDefs::writeIntersectionsXML() const
{
    DOZE::XmlDocument document;
    buildIntersectionsDocument(defs, document);
    return document.saveFile(intersectionsXmlPath);
}

std::string ElementEntityDefs::intersectionsXmlText() const
{
    DOZE::XmlDocument document;
    buildIntersectionsDocument(defs, document);
    std::string text;
    // An empty string stands for a failed save.
    return document.saveText(text) ? text : std::string();
}

// Does nothing when the file cannot be opened. The header is a version int and a record count, and
// records are applied one at a time as they are read.
void ElementEntityDefs::readIntersectionsBinary()
{
    DOZE::BinaryFile file;
    if (!file.openReadFile(intersectionsBinaryPath)) {
        return;
    }
    // The version is read only to move past it; its value is not checked.
    file.readInt(); // version
    const int count = file.readInt();
    // The isGood test stops at a truncated file. Definitions read before that point keep their new
    // values, and the rest keep their old ones.
    for (int i = 0; i < count && file.isGood(); ++i) {
        const std::string name = file.readString();
        Intersections values;
        values.read(file);
        // A record of an unregistered name is read into a scratch set so that the next
        // record starts where it should.
        ShapeDefs scratch;
        ElementEntity* definition = getDefRawPointer(name);
        ShapeDefs& shapes = definition ? *definition->getShapes() : scratch;
        // Checked after the name and values but before the shapes, so a record cut short here
        // leaves its definition untouched.
        if (!file.isGood()) {
            break;
        }
        // Cleared first, as in the XML path, so the record's shapes replace the old ones instead
        // of being added to them.
        shapes.clearShapes();
        shapes.readBinary(file);
        if (definition) {
            values.applyTo(*definition);
        }
    }
    file.close();
}

// The counting pass must use the same skip test as the writing loop. Otherwise the count in the
// header would not match the number of records that readIntersectionsBinary loops over.
bool ElementEntityDefs::writeIntersectionsBinary() const
{
    DOZE::BinaryFile file;
    if (!file.openWriteFile(intersectionsBinaryPath)) {
        return false;
    }
    int count = 0;
    for (const auto& entry : defs) {
        count += entry.second->getUseOthersInterVars() ? 0 : 1;
    }
    // The version is written as 0; the reader ignores it.
    file.writeInt(0);
    file.writeInt(count);
    for (const auto& entry : defs) {
        const ElementEntity& definition = *entry.second;
        if (definition.getUseOthersInterVars()) {
            continue;
        }
        file.writeString(entry.first);
        Intersections::of(definition).write(file);
        definition.getShapes()->writeBinary(file);
    }
    // Returns the result of close, so a failure on closing shows as false.
    return file.close();
}

// A case-sensitive substring match anywhere in the name, where the first part found wins. For
// example, "bookshelf" contains "book" and gives "rect", while "fish" matches no part and gives
// "circle".
std::string ElementEntityDefs::getReactShape(const std::string& name)
{
    for (const char* part : RECT_NAME_PARTS) {
        if (name.find(part) != std::string::npos) {
            return "rect";
        }
    }
    return "circle";
}

std::string ElementEntityDefs::getFlashXmlPath() const
{
    // Only '/' counts as a separator here.
    const std::string::size_type slash = intersectionsXmlPath.find_last_of('/');
    // The folder keeps its trailing slash. A path without a slash gives an empty folder, so the
    // export path becomes relative.
    const std::string folder = slash == std::string::npos ? std::string() : intersectionsXmlPath.substr(0, slash + 1);
    return folder + FLASH_FOLDER + FLASH_FILE;
}

namespace {

// Writes the attributes for identity, turning, touch shape, picture, sounds and effect colour. It
// then appends the shape child, one reaction child per rule, and the default reaction last.
void writeFlashEntity(const ElementEntity& definition, DOZE::XmlElement& element)
{
    const SoundEffectSystem* soundSystem = SoundEffectSystem::instance();
    element.setAttribute("name", definition.getName());
    element.setAttribute("displayname", definition.getDisplayName());
    element.setDoubleAttribute("maxangularvel", definition.getMaxAngularVel());
    element.setBoolAttribute("smoothturn", definition.getSmoothTurn());
    element.setBoolAttribute("movetoturn", definition.getMoveToTurn());
    element.setDoubleAttribute("turnradius", definition.getTurnRadius());
    element.setAttribute("reactshape", ElementEntityDefs::getReactShape(definition.getName()));
    const CellOrAnimation picture = definition.getCellOrAnimation();
    // Only an animation or a cell pair is exported; any other picture type writes neither
    // attribute.
    if (picture.getType() == CellOrAnimation::ANIMATION_DEF) {
        element.setAttribute("animationdef", picture.getAnimationDefName());
    } else if (picture.getType() == CellOrAnimation::CELL_PAIR) {
        element.setAttribute("imagemap", picture.getCellPairName());
    }
    element.setBoolAttribute("directedtravel", definition.getDirectedTravel());
    element.setDoubleAttribute("aspectratio", definition.getAspectRatio());
    element.setDoubleAttribute("areacoverage", definition.getAreaCoverage());
    element.setAttribute("eatensound", soundSystem->getSoundEffectName(definition.getEatenSound()));
    element.setAttribute("attacksound", soundSystem->getSoundEffectName(definition.getAttackSound()));
    element.setAttribute("damagesound", soundSystem->getSoundEffectName(definition.getDamageSound()));
    element.setAttribute("loopsound", soundSystem->getSoundEffectLoopName(definition.getLoopSound()));
    element.setAttribute("firstLoopSound", soundSystem->getSoundEffectLoopName(definition.getFirstLoopSound()));
    const DOZE::Colour& effect = definition.getEffectColour();
    element.setDoubleAttribute("effectr", effect.r);
    element.setDoubleAttribute("effectg", effect.g);
    element.setDoubleAttribute("effectb", effect.b);
    element.setDoubleAttribute("effecta", effect.a);

    DOZE::XmlElement shapes("intersectionshapes");
    definition.getShapes()->writeFlashXML(shapes);
    element.insertEndChild(shapes);
    const EntityReactions& reactions = definition.getEntityReactions();
    for (int i = 0; i < reactions.getNumReactions(); ++i) {
        const EntityReaction& rule = reactions.getReaction(i);
        DOZE::XmlElement reaction("reaction");
        // A rule for all entities is written as "all", otherwise as its AI category name.
        reaction.setAttribute("entitydef", rule.allEntities ? std::string("all") : rule.aiCategoryName);
        reaction.setAttribute("condition", Condition::intToStringCondition(rule.condition));
        reaction.setAttribute("effect", EntityReaction::intToStringReaction(rule.reaction));
        element.insertEndChild(reaction);
    }
    // What touches every other entity.
    DOZE::XmlElement fallback("reaction");
    // Appended after every rule, so each exported entity ends with a default slide reaction.
    fallback.setAttribute("entitydef", "default");
    fallback.setAttribute("effect", EntityReaction::intToStringReaction(REACTION_SLIDE));
    element.insertEndChild(fallback);
}

} // namespace

bool ElementEntityDefs::writeIntersectionsFlashXML() const
{
    const std::string path = getFlashXmlPath();
    std::error_code error;
    // This overload reports errors through the error_code and does not throw. A folder that cannot
    // be made shows up as a failed saveFile below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    DOZE::XmlElement root(FLASH_ROOT);
    for (const auto& entry : defs) {
        // Compares the first three characters against "goo". For example, "goober" is skipped,
        // while "agoo" and "go" are kept.
        if (entry.first.compare(0, std::string(FLASH_SKIPPED_PREFIX).size(), FLASH_SKIPPED_PREFIX) == 0) {
            continue;
        }
        DOZE::XmlElement child(ENTRY);
        writeFlashEntity(*entry.second, child);
        root.insertEndChild(child);
    }
    DOZE::XmlDocument document;
    document.setRoot(root);
    if (!document.saveFile(path)) {
        DOZE::debugOutput("ElementEntityDefs: could not write " + path);
        return false;
    }
    return true;
}

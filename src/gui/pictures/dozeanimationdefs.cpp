/*
 * Keeps the registry of named animation definitions, owned by one lazily created instance. On
 * creation it reads the XML file. Normally it only scans the root elements and gives each
 * definition a reader that parses its own element at first use; when scanning fails, it parses the
 * whole file at once. It writes the XML or binary form to a temporary file that is renamed over
 * the real one, and readBinary adds definitions from the binary form. namesVersion is bumped on
 * every add, rename, delete and destruction of the registry.
 */
#include "dozeanimationdefs.h"

#include "debugfile.h"
#include "dozeanimationdef.h"
#include "dozebinaryfile.h"
#include "dozefilenames.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozeloadprogress.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozexmldocument.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace DOZE
{

AnimationDefs* AnimationDefs::pinstance = nullptr;
// setDataPaths overrides the paths used by the next instance. An empty path falls back to the
// editable-assets folder.
std::string AnimationDefs::dataXmlPath;
std::string AnimationDefs::dataBinaryPath;
unsigned AnimationDefs::namesVersion = 0;

namespace
{

// One load-progress step per 200 definitions read from XML, and per 800 read from the binary file.
constexpr int XML_LOAD_BAR_STEP = 200;
constexpr int BINARY_LOAD_BAR_STEP = 800;
// Frame kinds of the binary file.
constexpr int FRAME_NAMED_CELL = 0;
// Written as the first int of each binary frame, choosing between a cell name and a map name with
// a cell index.
constexpr int FRAME_MAP_AND_INDEX = 1;

// Files are written beside their final name and renamed over it, so a failed write never
// leaves a half-written file in place of the old one.
bool replaceFile(const std::string& temporary, const std::string& path)
{
    if (std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // The failed rename leaves the temporary behind, so it is deleted and false is returned.
    std::remove(temporary.c_str());
    DebugFile::instance()->writeLine("*** ERROR *** Cannot replace " + path);
    return false;
}

void readFrame(AnimationDef& definition, XmlElement& element, ImageMap* defaultMap)
{
    std::string cellName, mapName;
    // Starting values for the frame's fields. A priority of -1 makes the frame use the
    // definition's priority.
    int cell = 0, priority = -1;
    double time = 1.0, offsetX = 0, offsetY = 0;
    bool flipX = false, flipY = false, interpolate = false, smoothIn = false, smoothOut = false;
    float angle = 0, scale = 1, opacity = 1;
    element.queryIntAttribute("cell", cell);
    element.queryDoubleAttribute("time", time);
    element.queryBoolAttribute("flipx", flipX);
    element.queryBoolAttribute("flipy", flipY);
    element.queryDoubleAttribute("offsetx", offsetX);
    element.queryDoubleAttribute("offsety", offsetY);
    element.queryFloatAttribute("angle", angle);
    element.queryFloatAttribute("scale", scale);
    element.queryFloatAttribute("opacity", opacity);
    element.queryBoolAttribute("interpolate", interpolate);
    element.queryBoolAttribute("smoothin", smoothIn);
    element.queryBoolAttribute("smoothout", smoothOut);
    element.queryIntAttribute("priority", priority);
    // A cellname attribute wins over cell and imagemap. An unknown name is logged, and the frame
    // is dropped.
    if (element.queryStringAttribute("cellname", cellName) == 0) {
        if (!definition.addFrame(cellName, time, flipX, flipY, offsetX, offsetY, angle, scale,
                                 opacity, interpolate, smoothIn, smoothOut, priority))
            DebugFile::instance()->writeLine(
                "*** ERROR *** Animation frame dropped: no image cell named " + cellName);
        return;
    }
    ImageMap* imageMap = defaultMap;
    // The frame's own map replaces the definition's default only when a map of that name exists;
    // otherwise the default stays, and it may be null.
    if (element.queryStringAttribute("imagemap", mapName) == 0 && ImageMaps::get(mapName))
        imageMap = ImageMaps::get(mapName);
    definition.addFrame(imageMap, cell, time, flipX, flipY, offsetX, offsetY, angle, scale, opacity,
                        interpolate, smoothIn, smoothOut, priority);
}

void readDefinition(AnimationDef& definition, XmlElement& element)
{
    std::string mapName;
    ImageMap* defaultMap = nullptr;
    // The definition's imagemap attribute gives the default map for frames that name none.
    if (element.queryStringAttribute("imagemap", mapName) == 0)
        defaultMap = ImageMaps::get(mapName);
    bool looping = false;
    int priority = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double centreX = 0.5, centreY = 0.5, time = 1.0;
    element.queryBoolAttribute("looping", looping);
    element.queryIntAttribute("priority", priority);
    element.queryDoubleAttribute("centerx", centreX);
    element.queryDoubleAttribute("centery", centreY);
    element.queryIntAttribute("extentx1", x1);
    element.queryIntAttribute("extentx2", x2);
    element.queryIntAttribute("extenty1", y1);
    element.queryIntAttribute("extenty2", y2);
    element.queryDoubleAttribute("time", time);
    definition.setLooping(looping);
    definition.setPriority(priority);
    definition.setCustomCenterX(centreX);
    definition.setCustomCenterY(centreY);
    definition.setExtent(x1, x2, y1, y2);
    definition.setTime(time);
    for (XmlElement frame = element.iterateChildren("frame"); frame.isValid();
         frame = element.iterateChildren("frame"))
        readFrame(definition, frame, defaultMap);
    // Runs after every frame is read, so the weights become shares over the whole list.
    definition.normalizeTimes();
}

XmlElement writeDefinition(const std::string& name, const AnimationDef& definition)
{
    ImageMaps* imageMaps = ImageMaps::instance();
    XmlElement element("animationdef");
    element.setAttribute("name", name);
    element.setDoubleAttribute("time", definition.getTime());
    element.setBoolAttribute("looping", definition.getLooping());
    element.setAttribute("priority", definition.getPriority());
    element.setDoubleAttribute("centerx", definition.getCustomCenterX());
    element.setDoubleAttribute("centery", definition.getCustomCenterY());
    element.setAttribute("extentx1", definition.getExtentX1());
    element.setAttribute("extentx2", definition.getExtentX2());
    element.setAttribute("extenty1", definition.getExtentY1());
    element.setAttribute("extenty2", definition.getExtentY2());
    for (int i = 0; i < definition.getNumFrames(); ++i) {
        const AnimationFrame& frame = *definition.getFrame(i);
        XmlElement child("frame");
        // Mirrors readFrame: a named cell is saved by name, and any other frame by its map name
        // and cell index.
        if (frame.cellPair) {
            child.setAttribute("cellname", imageMaps->getPairName(frame.cellPair));
        } else {
            child.setAttribute("cell", frame.cell);
            child.setAttribute("imagemap", imageMaps->getName(frame.imageMap));
        }
        // Saves the weight, not the share; reading normalizes the weights again.
        child.setDoubleAttribute("time", frame.time);
        child.setBoolAttribute("flipx", frame.flipX);
        child.setBoolAttribute("flipy", frame.flipY);
        child.setDoubleAttribute("offsetx", frame.offsetX);
        child.setDoubleAttribute("offsety", frame.offsetY);
        child.setDoubleAttribute("angle", frame.angle);
        child.setDoubleAttribute("scale", frame.scale);
        child.setDoubleAttribute("opacity", frame.opacity);
        child.setBoolAttribute("interpolate", frame.interpolate);
        child.setBoolAttribute("smoothin", frame.smoothIn);
        child.setBoolAttribute("smoothout", frame.smoothOut);
        child.setAttribute("priority", frame.priority);
        element.insertEndChild(child);
    }
    return element;
}

} // namespace

AnimationDefs* AnimationDefs::instance()
{
    if (!pinstance) {
        // Only the first call builds the registry and reads the XML. The binary file is read only
        // by readBinary.
        pinstance = new AnimationDefs();
        pinstance->readXML();
    }
    return pinstance;
}

void AnimationDefs::deleteInstance()
{
    // The next instance() call builds a new registry and reads the XML again.
    delete pinstance;
    pinstance = nullptr;
}

void AnimationDefs::setDataPaths(const std::string& xml, const std::string& binary)
{
    dataXmlPath = xml;
    dataBinaryPath = binary;
}

AnimationDefs::AnimationDefs()
{
    const std::string folder = Pathnames::instance()->getEditableAssets();
    // Paths set by setDataPaths win; otherwise the fixed file names in the editable-assets folder
    // are used.
    setPaths(dataXmlPath.empty() ? folder + "animationdefs.xml" : dataXmlPath,
             dataBinaryPath.empty() ? folder + "animationdefs.bin" : dataBinaryPath);
}

AnimationDefs::~AnimationDefs() { ++namesVersion; }

void AnimationDefs::setPaths(const std::string& xml, const std::string& binary)
{
    xmlPath = xml;
    binaryPath = binary;
}

AnimationDef* AnimationDefs::get(const std::string& name)
{
    // Goes through instance(), so the first lookup creates and reads the registry.
    return (*instance())[name];
}

AnimationDef* AnimationDefs::operator[](const std::string& name) const
{
    const auto it = definitions.find(name);
    // Each lookup is reported with whether it found the name, unlike animationExists.
    NameLookups::report(NameLookups::ANIMATION, name, it != definitions.end());
    return it == definitions.end() ? nullptr : it->second.get();
}

bool AnimationDefs::animationExists(const std::string& name) const
{
    return definitions.count(name) != 0;
}

std::vector<std::string> AnimationDefs::getNames() const
{
    std::vector<std::string> names;
    names.reserve(definitions.size());
    for (const auto& entry : definitions)
        names.push_back(entry.first);
    return names;
}

std::string AnimationDefs::getName(const AnimationDef* definition) const
{
    // A linear scan by pointer; an unknown definition gives an empty name.
    for (const auto& entry : definitions)
        if (entry.second.get() == definition)
            return entry.first;
    return "";
}

bool AnimationDefs::changeName(const AnimationDef* definition, const std::string& newName)
{
    // An empty or taken name is refused, including the definition's current name.
    if (newName.empty() || animationExists(newName))
        return false;
    for (auto it = definitions.begin(); it != definitions.end(); ++it)
        if (it->second.get() == definition) {
            // The definition is moved out before erase so it is not destroyed, and it keeps its
            // address under the new name.
            std::unique_ptr<AnimationDef> moved = std::move(it->second);
            definitions.erase(it);
            definitions[newName] = std::move(moved);
            ++namesVersion;
            return true;
        }
    return false;
}

void AnimationDefs::add(const std::string& name, std::unique_ptr<AnimationDef> definition)
{
    // A definition already under this name is replaced and destroyed.
    definitions[name] = std::move(definition);
    ++namesVersion;
}

void AnimationDefs::addAnimation(const std::string& name)
{
    if (!animationExists(name))
        add(name, std::make_unique<AnimationDef>());
}

void AnimationDefs::addCopiedAnimation(const std::string& name, const AnimationDef* source)
{
    if (source && !animationExists(name))
        add(name, std::make_unique<AnimationDef>(*source));
}

void AnimationDefs::deleteAnimation(const std::string& name)
{
    // namesVersion changes only when a definition was actually removed.
    if (definitions.erase(name) != 0)
        ++namesVersion;
}

void AnimationDefs::readXML()
{
    // Kept only when the whole file reads. A plain file is only scanned here: each definition
    // reads its element at its first use (the frames, their cells and their log lines).
    std::vector<std::pair<std::string, std::unique_ptr<AnimationDef>>> read;
    int count = 0;
    // Counts each animationdef element, named or not, and steps the load bar every
    // XML_LOAD_BAR_STEP of them.
    const auto counted = [&count] {
        if (++count % XML_LOAD_BAR_STEP == 0)
            service<LoadProgress>().step();
    };
    std::vector<XmlLazyElement> children;
    bool readOkay = XmlDocument::scanRootChildren(xmlPath, children);
    // Shared so each reader closure holds the path for its error message without its own copy of
    // the string.
    const auto path = std::make_shared<const std::string>(xmlPath);
    read.reserve(children.size());
    for (const XmlLazyElement& element : children) {
        std::string name;
        if (element.getName() != "animationdef")
            continue;
        if (element.queryStringAttribute("name", name) == 0) {
            auto definition = std::make_unique<AnimationDef>();
            // The closure copies the lazy element. At first use it parses that element into the
            // definition; when parsing fails, it logs the name, and the definition is left without
            // frames.
            definition->setPendingRead([element, path](AnimationDef& unread) {
                if (element.parse([&unread](XmlElement& e) { readDefinition(unread, e); }))
                    return;
                std::string unreadName;
                element.queryStringAttribute("name", unreadName);
                DebugFile::instance()->writeLine("*** ERROR *** Cannot read animation " +
                                                 unreadName + " in " + *path + "; it has no frames");
            });
            read.emplace_back(name, std::move(definition));
        }
        counted();
    }
    // When scanning fails, the file is read in full, and each definition is parsed at once with no
    // pending reader.
    if (!readOkay)
        readOkay = XmlDocument::forEachRootChild(xmlPath, [&](XmlElement& element) {
            std::string name;
            if (element.getName() != "animationdef")
                return;
            if (element.queryStringAttribute("name", name) == 0) {
                auto definition = std::make_unique<AnimationDef>();
                readDefinition(*definition, element);
                read.emplace_back(name, std::move(definition));
            }
            counted();
        });
    // A missing file leaves loadFailed false; only a file that exists but cannot be read sets it.
    loadFailed = false;
    if (!readOkay) {
        loadFailed = fileExists(xmlPath);
        DebugFile::instance()->writeLine("*** ERROR *** Cannot read " + xmlPath +
                                         "; no animations");
        return;
    }
    // Definitions reach the registry only after the whole file read; a failed read adds none.
    for (auto& entry : read)
        add(entry.first, std::move(entry.second));
}

void AnimationDefs::buildDocument(XmlDocument& document) const
{
    XmlElement root("animationdefs");
    for (const auto& entry : definitions) {
        XmlElement element = writeDefinition(entry.first, *entry.second);
        root.insertEndChild(element);
    }
    document.setRoot(root);
}

std::string AnimationDefs::xmlText() const
{
    XmlDocument document;
    buildDocument(document);
    std::string text;
    // A failed save gives an empty string.
    return document.saveText(text) ? text : std::string();
}

bool AnimationDefs::writeXML() const
{
    XmlDocument document;
    buildDocument(document);
    const std::string temporary = xmlPath + ".tmp";
    if (!document.saveFile(temporary)) {
        DebugFile::instance()->writeLine("*** ERROR *** Cannot write " + xmlPath);
        // A failed write removes the temporary, and the old file is left untouched.
        std::remove(temporary.c_str());
        return false;
    }
    return replaceFile(temporary, xmlPath);
}

bool AnimationDefs::writeBinary() const
{
    const std::string temporary = binaryPath + ".tmp";
    BinaryFile file;
    if (!file.openWriteFile(temporary))
        return false;
    ImageMaps* imageMaps = ImageMaps::instance();
    // The layout from here on must match readBinary field for field, since nothing in the file
    // names the fields.
    file.writeInt(0); // version
    file.writeInt(static_cast<int>(definitions.size()));
    for (const auto& entry : definitions) {
        const AnimationDef& definition = *entry.second;
        file.writeString(entry.first);
        file.writeDouble(definition.getTime());
        file.writeBoolean(definition.getLooping());
        file.writeInt(definition.getPriority());
        file.writeDouble(definition.getCustomCenterX());
        file.writeDouble(definition.getCustomCenterY());
        file.writeInt(definition.getExtentX1());
        file.writeInt(definition.getExtentX2());
        file.writeInt(definition.getExtentY1());
        file.writeInt(definition.getExtentY2());
        file.writeInt(definition.getNumFrames());
        for (int i = 0; i < definition.getNumFrames(); ++i) {
            const AnimationFrame& frame = *definition.getFrame(i);
            if (frame.cellPair) {
                file.writeInt(FRAME_NAMED_CELL);
                file.writeString(imageMaps->getPairName(frame.cellPair));
            } else {
                file.writeInt(FRAME_MAP_AND_INDEX);
                file.writeInt(frame.cell);
                file.writeString(imageMaps->getName(frame.imageMap));
            }
            file.writeDouble(frame.time);
            file.writeBoolean(frame.flipX);
            file.writeBoolean(frame.flipY);
            file.writeDouble(frame.offsetX);
            file.writeDouble(frame.offsetY);
            // The angle, scale and opacity floats are stored as doubles, and readBinary narrows
            // them back.
            file.writeDouble(frame.angle);
            file.writeDouble(frame.scale);
            file.writeDouble(frame.opacity);
            file.writeBoolean(frame.interpolate);
            file.writeBoolean(frame.smoothIn);
            file.writeBoolean(frame.smoothOut);
            file.writeInt(frame.priority);
        }
    }
    // The stream state is checked once after all writes, so any failed write drops the whole file.
    const bool written = file.isGood();
    file.close();
    if (!written) {
        std::remove(temporary.c_str());
        return false;
    }
    return replaceFile(temporary, binaryPath);
}

void AnimationDefs::readBinary()
{
    BinaryFile file;
    // A missing or unopenable file leaves the registry unchanged.
    if (!file.openReadFile(binaryPath))
        return;
    file.readInt(); // version, not checked
    const int count = file.readInt();
    // A short or corrupt file fails the reads; the loops stop at the first failure.
    for (int d = 0; d < count && file.isGood(); ++d) {
        const std::string name = file.readString();
        auto definition = std::make_unique<AnimationDef>();
        definition->setTime(file.readDouble());
        definition->setLooping(file.readBoolean());
        definition->setPriority(file.readInt());
        definition->setCustomCenterX(file.readDouble());
        definition->setCustomCenterY(file.readDouble());
        const int x1 = file.readInt(), x2 = file.readInt(), y1 = file.readInt(),
                  y2 = file.readInt();
        definition->setExtent(x1, x2, y1, y2);
        const int frameCount = file.readInt();
        for (int f = 0; f < frameCount && file.isGood(); ++f) {
            const int kind = file.readInt();
            std::string cellName, mapName;
            int cell = 0;
            // An unknown kind reads no cell data, and its frame is not added below.
            if (kind == FRAME_NAMED_CELL) {
                cellName = file.readString();
            } else if (kind == FRAME_MAP_AND_INDEX) {
                cell = file.readInt();
                mapName = file.readString();
            }
            const double time = file.readDouble();
            const bool flipX = file.readBoolean(), flipY = file.readBoolean();
            const double offsetX = file.readDouble(), offsetY = file.readDouble();
            const float angle = static_cast<float>(file.readDouble());
            const float scale = static_cast<float>(file.readDouble());
            const float opacity = static_cast<float>(file.readDouble());
            const bool interpolate = file.readBoolean(), smoothIn = file.readBoolean();
            const bool smoothOut = file.readBoolean();
            const int priority = file.readInt();
            // A frame whose fields did not all read is not added.
            if (!file.isGood())
                break;
            if (kind == FRAME_NAMED_CELL)
                definition->addFrame(cellName, time, flipX, flipY, offsetX, offsetY, angle, scale,
                                     opacity, interpolate, smoothIn, smoothOut, priority);
            else if (kind == FRAME_MAP_AND_INDEX)
                definition->addFrame(ImageMaps::get(mapName), cell, time, flipX, flipY, offsetX,
                                     offsetY, angle, scale, opacity, interpolate, smoothIn,
                                     smoothOut, priority);
        }
        // A definition cut short is not added, and reading stops. Definitions read before it stay
        // in the registry.
        if (!file.isGood()) {
            DebugFile::instance()->writeLine("*** ERROR *** " + binaryPath + " is cut short at " +
                                             name);
            break;
        }
        definition->normalizeTimes();
        // A definition read earlier, for example from the XML, under the same name is replaced.
        add(name, std::move(definition));
        if ((d + 1) % BINARY_LOAD_BAR_STEP == 0)
            service<LoadProgress>().step();
    }
}

} // namespace DOZE

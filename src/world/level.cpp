/*
 * Loads a level from a pair of files in a folder, saves that pair together, and draws the level
 * edge and the black fill outside it. Loading needs an element engine set through setElementEngine
 * first. It reads the XML attributes, hands the engine element to the engine's readXML, and then
 * reads the binary file: a version followed by the engine's blocks, with no bytes left over.
 * loadProblem collects the reasons noted while loading, and loadFailed keeps the outcome. Saving
 * builds both files in memory, commits them in one FileCommit, and clears the load state through
 * savedAs.
 */
#include "level.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozefilecommit.h"
#include "dozefilenames.h"
#include "dozehighperftimer.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozeshapes.h"
#include "dozexmldocument.h"
#include "dozexmlreadcheck.h"
#include "elementengine.h"
#include "elementgoostart.h"
#include "options.h"
#include "pathengine.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "xmlproperty.h"

namespace {

// fillDocument writes these names and readLevelXML reads them, so a change to one name changes
// both.
const char* const ROOT = "level";
const char* const ENGINE = "elementengine";
const char* const ATTR_SIDE_VIEW = "sidescroll";
const char* const ATTR_WATER_LEVEL = "waterlevel";
const char* const ATTR_EDGE_LEFT = "edgeleft";
const char* const ATTR_EDGE_TOP = "edgetop";
const char* const ATTR_EDGE_RIGHT = "edgeright";
const char* const ATTR_EDGE_BOTTOM = "edgebottom";
const char* const ATTR_GROWTH_RATE = "growthrate";

// The black fill fades in over the last third of the camera's opacity.
constexpr double FILL_OPACITY_START = 0.6666666666666667;

// Lookup table for getAreaDisplayType, which scans it in order and takes the first key that
// matches.
struct AreaName {
    const char* area;
    const char* display;
};
// clang-format off
const AreaName AREA_NAMES[] = {
    {"laboratory",  "Laboratory"},
    {"outside",     "Outside"},
    {"picnictable", "Picnic Table"},
    {"ocean",       "Ocean"},
    {"park",        "Park"},
    {"city",        "City"},
    {"sky",         "Sky"},
    {"orbit",       "Orbit"},
    {"cosmos",      "Cosmos"},
    {"endurance",   "Endurance"},
};
// clang-format on

// Reads name + "ta" with timeAttack when present, else name.
template <class Value, class Query>
int queryTimeAttack(bool timeAttack, DOZE::XmlElement& element, const std::string& name,
                    Value& value, Query query)
{
    // A result of 0 from the query member ends the search with the time-attack value. Any other
    // result falls back to the plain name, and that second result is what the caller gets.
    if (timeAttack && (element.*query)(Level::getTimeAttackName(name), value) == 0) {
        return 0;
    }
    return (element.*query)(name, value);
}

} // namespace

// elementEngine stays empty until setElementEngine is called, and loadFromFolder reads nothing
// without it.
Level::Level() : pathEngine(new PathEngine()) {}

Level::~Level() = default;

void Level::setElementEngine(std::unique_ptr<ElementEngine> engine)
{
    elementEngine = std::move(engine);
}

void Level::addGooStart(const boost::shared_ptr<ElementGooStart>& start)
{
    gooStarts.push_back(start);
}

void Level::setEdges(double left, double right, double top, double bottom)
{
    edgeLeft = left;
    edgeRight = right;
    edgeTop = top;
    edgeBottom = bottom;
}

void Level::setMeterPerPix(double mpp)
{
    // The scale is only replaced by a value strictly above MIN_METRES_PER_PIXEL; a value equal to
    // the minimum is ignored too, and the old scale stays.
    if (mpp > MIN_METRES_PER_PIXEL) {
        metresPerPixel = mpp;
    }
}

void Level::load(const std::string& name, bool editing)
{
    loadFromFolder(DOZE::Pathnames::instance()->getLevels(), name, editing);
}

void Level::loadFromFolder(const std::string& folder, const std::string& name, bool editing)
{
    // When it returns here, filename, loadFailed and loadProblem keep whatever the previous load
    // left.
    if (!elementEngine) {
        DebugFile::instance()->writeFormat("Level \"%s\": no element engine; not loaded",
                                           name.c_str());
        return;
    }
    DOZE::FileCommit::recover(folder);
    DOZE::HighPerfTimer timer;
    timer.start();
    // Cleared before reading so that noteProblem collects only the problems of this load.
    loadProblem.clear();
    const bool xmlRead = readLevelXML(folder + name + ".xml");
    timer.stop();
    timer.debugPrintElapsedMicroseconds(name + "Read XML");
    timer.start();
    // Runs even when the XML read failed. The binary blocks are read into the layers that the XML
    // read made, so a failed XML read leaves them nowhere to go.
    const bool binaryRead = readLevelBinary(folder + name + ".bin");
    loadFailed = !xmlRead || !binaryRead;
    std::string lookupFailure;
    // Decides how a failure is reported: a refused lookup replaces every earlier problem with one,
    // and a level with neither file counts as not made yet, so it carries no problem.
    const FilesThere there = filesThere(folder, name, &lookupFailure);
    if (!lookupFailure.empty()) {
        // A name the file system refuses (too long, a folder that may not be searched): a
        // level that cannot load, not one to be made.
        DebugFile::instance()->writeFormat("Level \"%s\": its files cannot be looked up (%s)",
                                           name.c_str(), lookupFailure.c_str());
        loadProblem.clear();
        noteProblem(folder + name + ".xml", "cannot be looked up (" + lookupFailure + ")");
    } else if (loadFailed && there == FilesThere::NONE) {
        // Neither file there: a level not made yet, not a damaged one.
        loadProblem.clear();
    }
    timer.stop();
    timer.debugPrintElapsedMicroseconds(name + "Read Binary");
    // Set whether or not the load succeeded.
    filename = name;
    if (DOZE::NameLookups::isListening())
        DOZE::NameLookups::report(DOZE::NameLookups::LEVEL, name, there == FilesThere::BOTH);
    // Runs after a failed load as well, on whatever was read.
    elementEngine->initAfterLoad(editing);
}

Level::FilesThere Level::filesThere(const std::string& folder, const std::string& name,
                                    std::string* lookupFailure)
{
    const bool xml = DOZE::pathExists(folder + name + ".xml", lookupFailure);
    const bool binary = DOZE::pathExists(folder + name + ".bin", lookupFailure);
    // BOTH when both files exist, ONE when exactly one does, NONE otherwise.
    return xml && binary ? FilesThere::BOTH : xml || binary ? FilesThere::ONE : FilesThere::NONE;
}

bool Level::readLevelXML(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    DOZE::XmlElement root = document.getRoot();
    if (!document.isLoadOkay() || !root.isValid()) {
        DebugFile::instance()->writeFormat(
            "Level file %s: missing or unreadable; the level has no layers", path.c_str());
        noteProblem(path, "is missing or unreadable");
        return false;
    }
    // Values that do not read as their type leave what was there (the game plays on), but
    // the level is damaged.
    const DOZE::XmlReadCheck check;
    root.queryBoolAttribute(ATTR_SIDE_VIEW, sideView);
    // Read through a local that starts at 0. When the query leaves the local unchanged, waterLevel
    // becomes 0 instead of keeping its earlier value, unlike the edge attributes.
    int water = 0;
    root.queryIntAttribute(ATTR_WATER_LEVEL, water);
    waterLevel = water;
    xmlproperty::query(root, ATTR_EDGE_LEFT, edgeLeft);
    xmlproperty::query(root, ATTR_EDGE_TOP, edgeTop);
    xmlproperty::query(root, ATTR_EDGE_RIGHT, edgeRight);
    xmlproperty::query(root, ATTR_EDGE_BOTTOM, edgeBottom);
    xmlproperty::query(root, ATTR_GROWTH_RATE, growthRate);
    // Resets iteration so the search starts at the first child; only the first engine element is
    // read.
    root.resetIterateChildren();
    DOZE::XmlElement engineElement = root.iterateChildren(ENGINE);
    if (!engineElement.isValid()) {
        DebugFile::instance()->writeFormat(
            "Level file %s: no \"%s\" element; the level has no layers", path.c_str(), ENGINE);
        noteProblem(path, "has no layers");
        return false;
    }
    // this is passed so that the goo starts found in the layers reach the level.
    elementEngine->readXML(engineElement, this);
    // Checked after the engine has read, so the values already read are kept even though the read
    // reports failure.
    if (!check.getUnreadable().empty()) {
        DebugFile::instance()->writeFormat("Level file %s: values not of their type: %s",
                                           path.c_str(), check.describe().c_str());
        noteProblem(path, "has values not of their type (" + check.describe() + ")");
        return false;
    }
    return true;
}

bool Level::readLevelBinary(const std::string& path)
{
    DOZE::BinaryFile file;
    if (!file.openReadFile(path)) {
        DebugFile::instance()->writeFormat(
            "Level file %s: missing; the layers stay without walls, paths, entities and "
            "decorations",
            path.c_str());
        noteProblem(path, "is missing");
        return false;
    }
    // The version comes first, matching writeBinary, and is passed to every layer's block.
    const int version = file.readInt();
    if (!elementEngine->readBinary(file, version, this)) {
        DebugFile::instance()->writeFormat("Level file %s: read only in part", path.c_str());
        noteProblem(path, "was read only in part");
        return false;
    }
    // Bytes past the blocks of the layers the XML file names: a layer or more is missing
    // there, or the file was added to.
    if (const std::int64_t left = file.bytesLeft(); left > 0) {
        DebugFile::instance()->writeFormat(
            "Level file %s: %lld bytes after the blocks of the level's %d layers", path.c_str(),
            static_cast<long long>(left), elementEngine->getNumLayers());
        noteProblem(path, "holds " + std::to_string(left) +
                              " bytes more than the layers of the .xml file read");
        return false;
    }
    return true;
}

bool Level::save(const std::string& name, std::string* failure)
{
    return saveToFolder(DOZE::Pathnames::instance()->getLevels(), name, failure);
}

void Level::fillDocument(DOZE::XmlDocument& document) const
{
    DOZE::XmlElement root(ROOT);
    root.setBoolAttribute(ATTR_SIDE_VIEW, sideView);
    // Rounded on write, so a fractional water level comes back from a save and a reload as a whole
    // number.
    root.setAttribute(ATTR_WATER_LEVEL, DOZE::roundToInt(waterLevel));
    root.setDoubleAttribute(ATTR_EDGE_LEFT, edgeLeft);
    root.setDoubleAttribute(ATTR_EDGE_TOP, edgeTop);
    root.setDoubleAttribute(ATTR_EDGE_RIGHT, edgeRight);
    root.setDoubleAttribute(ATTR_EDGE_BOTTOM, edgeBottom);
    root.setDoubleAttribute(ATTR_GROWTH_RATE, growthRate);
    DOZE::XmlElement engineElement(ENGINE);
    // The engine element is written even without an engine, so readLevelXML still finds one.
    if (elementEngine) {
        elementEngine->writeXML(engineElement);
    }
    root.insertEndChild(engineElement);
    document.setRoot(root);
}

void Level::writeBinary(DOZE::BinaryFile& file) const
{
    // The version is written even without an engine, and it is the one readLevelBinary reads
    // first.
    file.writeInt(BINARY_VERSION);
    if (elementEngine) {
        elementEngine->writeBinary(file, BINARY_VERSION);
    }
}

bool Level::saveToFolder(const std::string& folder, const std::string& name, std::string* failure)
{
    DOZE::FileCommit commit(folder);
    std::string unmade = "its files could not be made";
    // Short-circuit: commit() is not attempted when building the files failed.
    if (!addToCommit(commit, name, &unmade) || !commit.commit()) {
        // The commit's own error is preferred; when building failed before any commit, unmade
        // holds saveToMemory's reason or the default text.
        const std::string reason = commit.getError().empty() ? unmade : commit.getError();
        DebugFile::instance()->writeFormat("Level %s%s: not saved (%s); its files are as they were",
                                           folder.c_str(), name.c_str(), reason.c_str());
        if (failure != nullptr)
            *failure = reason;
        return false;
    }
    // Only after a successful commit does the load failure state clear.
    savedAs(name);
    return true;
}

bool Level::addToCommit(DOZE::FileCommit& commit, const std::string& name,
                        std::string* failure) const
{
    LevelFiles files;
    if (!saveToMemory(files, failure))
        return false;
    commit.add(name + ".xml", files.xml);
    commit.add(name + ".bin", files.bin);
    return true;
}

void Level::savedAs(const std::string& name)
{
    filename = name;
    loadFailed = false;
    loadProblem.clear();
}

void Level::addLoadProblem(std::string& problems, const std::string& path, const std::string& what)
{
    if (!problems.empty())
        problems += ", ";
    // Only the file name is kept. For example, "dir/a.xml" with "is missing" appends "a.xml" in
    // quotes followed by " is missing", and a second problem is preceded by ", ".
    problems += "\"" + std::filesystem::path(path).filename().string() + "\" " + what;
}

bool Level::saveToMemory(LevelFiles& files, std::string* failure) const
{
    DOZE::XmlDocument document;
    {
        // Scoped to fillDocument alone; writing the binary is not checked.
        const DOZE::XmlReadCheck check;
        fillDocument(document);
        if (!check.getUnreadable().empty()) {
            DebugFile::instance()->writeFormat("Level %s: values no level file can hold: %s",
                                               filename.c_str(), check.describe().c_str());
            if (failure != nullptr)
                *failure = "it holds values no level file can hold (" + check.describe() + ")";
            return false;
        }
    }
    DOZE::BinaryFile file;
    file.openWriteMemory();
    writeBinary(file);
    file.close();
    // Taken after close, so the buffer holds everything writeBinary wrote.
    files.bin = file.takeWritten();
    // files.bin is already filled even when this returns false.
    return document.saveText(files.xml);
}

void Level::initPostLoadVars(bool editing)
{
    // This and the forwarders below do nothing when no engine is set.
    if (elementEngine) {
        elementEngine->initPostLoadVars(editing);
    }
}

void Level::initPostAddElement(bool editing)
{
    if (elementEngine) {
        elementEngine->initPostAddElement(editing);
    }
}

void Level::setNeededImages()
{
    if (elementEngine) {
        elementEngine->setNeededImages();
    }
}

void Level::setNeededSounds()
{
    if (elementEngine) {
        elementEngine->setNeededSounds();
    }
}

void Level::initEntityVisualReps()
{
    if (elementEngine) {
        elementEngine->initEntityVisualReps();
    }
}

void Level::readEnd(DOZE::XmlElement& element)
{
    // Each call sets endComic and appends the same fixed frame, so two calls leave two frames.
    endComic = true;
    endingComic.push_back(ComicFrame{"comic10.png.xml", "comic10textoverlay.xml"});
    element.queryBoolAttribute("creditsonly", creditsOnly);
}

std::string Level::getAreaDisplayType(const std::string& area)
{
    for (const AreaName& entry : AREA_NAMES) {
        if (area == entry.area) {
            return entry.display;
        }
    }
    // An area not in the table gives an empty display name.
    return std::string();
}

void Level::queryIntAttribute(bool timeAttack, DOZE::XmlElement& element, const std::string& name,
                              int& value)
{
    // The query result is dropped here and in the double and bool forms; only queryStringAttribute
    // returns it.
    queryTimeAttack(timeAttack, element, name, value, &DOZE::XmlElement::queryIntAttribute);
}

void Level::queryDoubleAttribute(bool timeAttack, DOZE::XmlElement& element,
                                 const std::string& name, double& value)
{
    queryTimeAttack(timeAttack, element, name, value, &DOZE::XmlElement::queryDoubleAttribute);
}

void Level::queryBoolAttribute(bool timeAttack, DOZE::XmlElement& element, const std::string& name,
                               bool& value)
{
    queryTimeAttack(timeAttack, element, name, value, &DOZE::XmlElement::queryBoolAttribute);
}

int Level::queryStringAttribute(bool timeAttack, DOZE::XmlElement& element, const std::string& name,
                                std::string& value)
{
    return queryTimeAttack(timeAttack, element, name, value,
                           &DOZE::XmlElement::queryStringAttribute);
}

void Level::drawLevelEdge(SpriteToScreen* view) const
{
    DOZE::Shapes::instance()->drawRectEdge(view, edgeLeft, edgeTop, edgeRight, edgeBottom, 0.5, 0.5,
                                           1.0, 1.0);
}

void Level::drawFillBlackOutsideLevelEdge(const SpriteCamera* camera, bool onlyIfDrawnBefore)
{
    // A repeat call draws only when the last full call drew something.
    if (onlyIfDrawnBefore && !blackFillDrawn) {
        return;
    }
    bool drawn = false;
    const bool anyInset =
        DOZE::Manager::getSafeAreaInsetLeft() > 0 || DOZE::Manager::getSafeAreaInsetTop() > 0 ||
        DOZE::Manager::getSafeAreaInsetRight() > 0 || DOZE::Manager::getSafeAreaInsetBottom() > 0;
    // Without any safe-area inset nothing is filled, and drawn stays false.
    if (anyInset) {
        const Options* const options = Options::instance();
        SpriteToScreen view;
        // The edge is converted to screen coordinates through a new view of the camera over the
        // game size, set up outside the level editor.
        view.setToCamera(camera, 1.0, 1.0, 0, 0, options->getGameWidth(), options->getGameHeight());
        view.setIsLevelEditor(false);
        const double left = view.spriteToScreenX(edgeLeft);
        const double top = view.spriteToScreenY(edgeTop);
        const double right = view.spriteToScreenX(edgeRight);
        const double bottom = view.spriteToScreenY(edgeBottom);
        // For example, a camera opacity of 1.0 gives (1 − 0.6667) × 3 = 1.0, an opacity of 0.8333
        // gives 0.5, and anything at or below 0.6667 gives 0.
        const double alpha =
            std::clamp((camera->getOpacity() - FILL_OPACITY_START) * 3.0, 0.0, 1.0);
        const double w = options->getWidth();
        const double h = options->getHeight();
        DOZE::Shapes* const shapes = DOZE::Shapes::instance();
        const auto fill = [&](double x1, double y1, double x2, double y2) {
            shapes->drawFillRect(nullptr, x1, y1, x2, y2, 0.0, 0.0, 0.0, alpha);
            drawn = true;
        };
        // The left and right strips run the full height. The top and bottom strips span only
        // between the clamped left and right, so the corners are not filled twice. For example,
        // with w = 800, left = −50 and right = 700, the top strip runs from 0 to 700.
        if (left > 0) {
            fill(0, 0, left, h);
        }
        if (right < w) {
            fill(right, 0, w, h);
        }
        if (top > 0) {
            fill(std::max(0.0, left), 0, std::min(w, right), top);
        }
        if (bottom < h) {
            fill(std::max(0.0, left), bottom, std::min(w, right), h);
        }
    }
    // Only a full call records whether it drew; repeat calls leave the flag as it was.
    if (!onlyIfDrawnBefore) {
        blackFillDrawn = drawn;
    }
}

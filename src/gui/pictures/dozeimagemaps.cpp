#include "dozeimagemaps.h"

#include "debugfile.h"
#include "dozecell.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeloadprogress.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozesingleton.h"
#include "dozexmldocument.h"

#include <string_view>

namespace DOZE
{

std::string ImageMaps::cataloguePath;

namespace
{

// What one child element of a catalogue map adds to the map.
struct CatalogueChild {
    // OUTSIDE_PICTURE: a cell not inside its map's picture, or a grid of cells larger than a
    // picture; refused, it adds nothing.
    enum Kind { NOTHING, GRID, PADDED_GRID, CELL, FULL_IMAGE_CELL, OUTSIDE_PICTURE };
    Kind kind = NOTHING;
    int width = 0, height = 0, number = -1; // a grid's
    // A cell's.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int cropOffsetX = 0, cropOffsetY = 0, origWidth = -1, origHeight = -1;
    std::string_view cellName; // empty when the cell has none; valid while its element lives
};

// The cell's name: a view into the scanned text, or into storage for a parsed element.
std::string_view cellName(const xmlscan::StartTag& tag, std::string&)
{
    const std::string_view* name = tag.find("name");
    return name ? *name : std::string_view();
}

std::string_view cellName(const XmlElement& element, std::string& storage)
{
    element.queryStringAttribute("name", storage);
    return storage;
}

// Reads a child of a catalogue map: an XmlElement, or a scanned start tag, which answers the
// same queries alike. Malformed children (a grid without its size, a cell without a corner)
// and other elements add nothing.
template <typename Element>
CatalogueChild readChild(std::string_view kind, const Element& element, std::string& nameStorage,
                         const ImageMap& imageMap)
{
    CatalogueChild child;
    if (kind == "cellgrid" || kind == "cellgridpadded") {
        if (element.queryIntAttribute("width", child.width) != 0 ||
            element.queryIntAttribute("height", child.height) != 0)
            return child;
        element.queryIntAttribute("number", child.number);
        child.kind = kind == "cellgrid" ? CatalogueChild::GRID : CatalogueChild::PADDED_GRID;
        if (!Cell::rectangleFits(0, 0, child.width, child.height, -1, -1))
            child.kind = CatalogueChild::OUTSIDE_PICTURE;
    } else if (kind == "cell") {
        if (element.queryIntAttribute("x1", child.x1) != 0 ||
            element.queryIntAttribute("y1", child.y1) != 0 ||
            element.queryIntAttribute("x2", child.x2) != 0 ||
            element.queryIntAttribute("y2", child.y2) != 0)
            return child;
        element.queryIntAttribute("cropoffsetx", child.cropOffsetX);
        element.queryIntAttribute("cropoffsety", child.cropOffsetY);
        element.queryIntAttribute("origwidth", child.origWidth);
        element.queryIntAttribute("origheight", child.origHeight);
        child.cellName = cellName(element, nameStorage);
        const bool fits = Cell::rectangleFits(child.x1, child.y1, child.x2, child.y2,
                                              imageMap.getWidth(), imageMap.getHeight()) &&
                          Cell::frameFits(child.cropOffsetX, child.cropOffsetY, child.origWidth,
                                          child.origHeight);
        child.kind = fits ? CatalogueChild::CELL : CatalogueChild::OUTSIDE_PICTURE;
    } else if (kind == "fullimagecell") {
        child.kind = CatalogueChild::FULL_IMAGE_CELL;
    }
    return child;
}

// How many cells the child adds to the map as it is now.
int cellCount(const ImageMap& imageMap, const CatalogueChild& child)
{
    switch (child.kind) {
    case CatalogueChild::GRID:
    case CatalogueChild::PADDED_GRID:
        return imageMap.gridCellCount(child.width, child.height, child.number,
                                      child.kind == CatalogueChild::PADDED_GRID);
    case CatalogueChild::CELL:
    case CatalogueChild::FULL_IMAGE_CELL:
        return 1;
    case CatalogueChild::NOTHING:
    case CatalogueChild::OUTSIDE_PICTURE:
        break;
    }
    return 0;
}

void addCells(ImageMap& imageMap, const CatalogueChild& child)
{
    switch (child.kind) {
    case CatalogueChild::GRID:
        imageMap.cellGrid(child.width, child.height, child.number);
        break;
    case CatalogueChild::PADDED_GRID:
        imageMap.cellGridPadded(child.width, child.height, child.number);
        break;
    case CatalogueChild::CELL:
        imageMap.addCell(child.x1, child.y1, child.x2, child.y2, child.cropOffsetX,
                         child.cropOffsetY, child.origWidth, child.origHeight);
        break;
    case CatalogueChild::FULL_IMAGE_CELL:
        // The declared size, as while the catalogue is read no texture is loaded: a map read
        // at its first use may have its texture by then.
        imageMap.addCell(0, 0, imageMap.getWidth(), imageMap.getHeight(), 0, 0, -1, -1);
        break;
    case CatalogueChild::NOTHING:
    case CatalogueChild::OUTSIDE_PICTURE:
        break;
    }
}

// A new map from a catalogue element's own attributes (an XmlElement or a scanned start tag);
// null without a name.
template <typename Element>
std::unique_ptr<ImageMap> newImageMap(const Element& element)
{
    std::string name;
    if (element.queryStringAttribute("name", name) != 0)
        return nullptr;
    auto imageMap = std::make_unique<ImageMap>(name);
    bool alwaysNeeded = false;
    element.queryBoolAttribute("alwaysneeded", alwaysNeeded);
    imageMap->setAlwaysNeeded(alwaysNeeded);
    int width = -1, height = -1;
    element.queryIntAttribute("width", width);
    element.queryIntAttribute("height", height);
    imageMap->setDim(width, height);
    return imageMap;
}

// Walks a catalogue map's children, handed as (kind, element) by forEachChild: each named cell
// goes to registerPair with the index it has among the map's cells, and the cells are made
// too unless they are left to the map's first use. Each refused child is logged, naming the
// catalogue and the child.
template <typename ForEachChild>
void readChildren(ImageMap& imageMap, const ForEachChild& forEachChild,
                  const std::function<void(std::string_view name, int cell)>& registerPair,
                  bool makeCells, const std::string& cataloguePath)
{
    int cells = 0;
    int childIndex = 0;
    forEachChild([&](std::string_view kind, const auto& element) {
        std::string nameStorage;
        const CatalogueChild child = readChild(kind, element, nameStorage, imageMap);
        if (child.kind == CatalogueChild::OUTSIDE_PICTURE) {
            const std::string named =
                child.cellName.empty() ? "" : " \"" + std::string(child.cellName) + "\"";
            DebugFile::instance()->writeLine("*** ERROR *** " + cataloguePath + ": image map " +
                                             imageMap.getFilename() + ", child " +
                                             std::to_string(childIndex) + " (" +
                                             std::string(kind) + named +
                                             ") lies outside its picture; skipped");
        }
        ++childIndex;
        if (child.kind == CatalogueChild::CELL && !child.cellName.empty())
            registerPair(child.cellName, cells);
        cells += cellCount(imageMap, child);
        if (makeCells)
            addCells(imageMap, child);
    });
}

// Hands each child's start tag of a scanned element to visit as (kind, tag).
auto childTags(const XmlLazyElement& element)
{
    return [&element](const auto& visit) {
        element.forEachChildTag([&visit](const xmlscan::StartTag& tag) { visit(tag.name, tag); });
    };
}

} // namespace

DOZE_DEFINE_SINGLETON(ImageMaps)

unsigned ImageMaps::pairNamesVersion = 0;

ImageMaps::ImageMaps()
{
    readCatalogue(cataloguePath.empty() ? Pathnames::instance()->getGraphics() + "imagemaps.xml"
                                        : cataloguePath);
    for (auto& entry : imageMaps)
        if (entry.second->getAlwaysNeeded()) {
            entry.second->loadAllGraphics();
            service<LoadProgress>().step();
        }
    service<LoadProgress>().step();
}

ImageMaps::~ImageMaps()
{
    imageMaps.clear();
    pairs.clear();
    ++pairNamesVersion;
}

void ImageMaps::readCatalogue(const std::string& path)
{
    // A plain file is only scanned: each map's named cells are registered with their indices
    // and its cells made at its first use. Any other is read one map at a time; a file that
    // does not read whole leaves none.
    bool readOkay = XmlDocument::scanRootChildren(path, catalogue);
    for (const XmlLazyElement& element : catalogue)
        if (element.getName() == "imagemap")
            scanImageMap(element, path);
    if (!readOkay)
        readOkay = XmlDocument::forEachRootChild(path, [this, &path](XmlElement& element) {
            if (element.getName() == "imagemap")
                readImageMap(element, path);
        });
    if (!readOkay) {
        imageMaps.clear();
        pairs.clear();
        ++pairNamesVersion;
        DebugFile::instance()->writeLine("*** ERROR *** Cannot read " + path + "; no image maps");
        return;
    }
    addNullPiece();
}

void ImageMaps::scanImageMap(const XmlLazyElement& element, const std::string& path)
{
    std::unique_ptr<ImageMap> imageMap = newImageMap(element.getStartTag());
    if (!imageMap)
        return;
    ImageMap* const scanned = imageMap.get();
    readChildren(
        *imageMap, childTags(element),
        [this, scanned](std::string_view name, int cell) { addScannedPair(name, scanned, cell); },
        false, path);
    imageMap->setPendingRead([element](ImageMap& unread) {
        childTags(element)([&unread](std::string_view kind, const xmlscan::StartTag& tag) {
            std::string nameStorage;
            addCells(unread, readChild(kind, tag, nameStorage, unread));
        });
    });
    addImageMap(std::move(imageMap));
}

void ImageMaps::readImageMap(XmlElement& element, const std::string& path)
{
    std::unique_ptr<ImageMap> imageMap = newImageMap(element);
    if (!imageMap)
        return;
    const auto forEachChild = [&element](const auto& visit) {
        for (XmlElement child = element.iterateChildren(); child.isValid();
             child = element.iterateChildren())
            visit(child.getName(), child);
    };
    ImageMap* const read = imageMap.get();
    readChildren(
        *imageMap, forEachChild,
        [this, read](std::string_view name, int cell) { addPair(std::string(name), read, cell); },
        true, path);
    addImageMap(std::move(imageMap));
}

void ImageMaps::addNullPiece()
{
    auto nullPiece = std::make_unique<ImageMap>(NULL_PIECE_NAME);
    nullPiece->setNullPiece(true);
    nullPiece->addCell(0, 0, 10, 10, 0, 0, -1, -1);
    ImageMap* registered = nullPiece.get();
    addImageMap(std::move(nullPiece));
    addPair(NULL_PIECE_NAME, registered, 0);
}

void ImageMaps::addImageMap(std::unique_ptr<ImageMap> imageMap)
{
    std::unique_ptr<ImageMap>& slot = imageMaps[imageMap->getFilename()];
    if (slot) {
        // Named cells of the map being replaced would point at freed memory.
        for (auto it = pairs.begin(); it != pairs.end();)
            it = it->second->imageMap == slot.get() ? pairs.erase(it) : std::next(it);
        ++pairNamesVersion;
    }
    slot = std::move(imageMap);
}

void ImageMaps::addPair(const std::string& name, ImageMap* imageMap, int cell)
{
    addScannedPair(*ownedNames.insert(name).first, imageMap, cell);
}

void ImageMaps::addScannedPair(std::string_view name, ImageMap* imageMap, int cell)
{
    pairs[name] = std::make_unique<ImageMapCellPair>(imageMap, cell);
    ++pairNamesVersion;
}

ImageMap* ImageMaps::get(const std::string& name)
{
    return (*instance())[name];
}

ImageMap* ImageMaps::operator[](const std::string& name) const
{
    const auto it = imageMaps.find(name);
    NameLookups::report(NameLookups::IMAGE_MAP, name, it != imageMaps.end());
    return it == imageMaps.end() ? nullptr : it->second.get();
}

bool ImageMaps::imageMapCellExists(const std::string& name) const
{
    return pairs.count(name) != 0;
}

bool ImageMaps::pairExists(const std::string& name) const
{
    return imageMapCellExists(name);
}

ImageMapCellPair* ImageMaps::getPair(const std::string& name) const
{
    const auto it = pairs.find(name);
    NameLookups::report(NameLookups::IMAGE_CELL, name, it != pairs.end());
    if (it != pairs.end())
        return it->second.get();
    if (reportedMissing.insert(name).second)
        DebugFile::instance()->writeLine("*** ERROR *** No image cell named " + name);
    return nullptr;
}

std::string ImageMaps::getName(const ImageMap* imageMap) const
{
    for (const auto& entry : imageMaps)
        if (entry.second.get() == imageMap)
            return entry.first;
    return "";
}

std::vector<std::string> ImageMaps::getPairNames() const
{
    std::vector<std::string> names;
    names.reserve(pairs.size());
    for (const auto& entry : pairs)
        names.emplace_back(entry.first);
    return names;
}

std::string ImageMaps::getPairName(const ImageMapCellPair* pair) const
{
    for (const auto& entry : pairs)
        if (entry.second.get() == pair)
            return std::string(entry.first);
    return "";
}

ImageMapCellPair* ImageMaps::getPairFromImageAndCell(const ImageMap* imageMap, int cell) const
{
    for (const auto& entry : pairs)
        if (entry.second->imageMap == imageMap && entry.second->cell == cell)
            return entry.second.get();
    return nullptr;
}

void ImageMaps::setAllNeeded(bool needed)
{
    for (auto& entry : imageMaps)
        entry.second->setNeeded(needed);
}

void ImageMaps::loadUnloadNeeded()
{
    for (auto& entry : imageMaps)
        if (!entry.second->getNeeded()) {
            entry.second->unloadAllGraphics();
            service<LoadProgress>().step();
        }
    for (auto& entry : imageMaps)
        if (entry.second->getNeeded()) {
            entry.second->loadAllGraphics();
            service<LoadProgress>().step();
        }
    service<LoadProgress>().step();
}

int ImageMaps::getTotalPixelsInMemory() const
{
    // Wraps like the 32-bit sum it reports instead of overflowing.
    unsigned int total = 0;
    for (const auto& entry : imageMaps)
        if (entry.second->getLoaded())
            total += static_cast<unsigned int>(entry.second->getWidth()) *
                     static_cast<unsigned int>(entry.second->getHeight());
    return static_cast<int>(total);
}

} // namespace DOZE

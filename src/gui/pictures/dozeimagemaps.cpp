#include "dozeimagemaps.h"


#include "debugfile.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeloadprogress.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozesingleton.h"
#include "dozexmldocument.h"

namespace DOZE
{

std::string ImageMaps::cataloguePath;

namespace
{

void addCellGrid(ImageMap& imageMap, XmlElement& element, bool padded)
{
    int width = 0, height = 0, number = -1;
    if (element.queryIntAttribute("width", width) != 0 ||
        element.queryIntAttribute("height", height) != 0)
        return;
    element.queryIntAttribute("number", number);
    if (padded)
        imageMap.cellGridPadded(width, height, number);
    else
        imageMap.cellGrid(width, height, number);
}

// Appends the cell; returns its name (empty when it has none) or false when malformed.
bool addCellElement(ImageMap& imageMap, XmlElement& element, std::string& cellName)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (element.queryIntAttribute("x1", x1) != 0 || element.queryIntAttribute("y1", y1) != 0 ||
        element.queryIntAttribute("x2", x2) != 0 || element.queryIntAttribute("y2", y2) != 0)
        return false;
    int cropOffsetX = 0, cropOffsetY = 0, origWidth = -1, origHeight = -1;
    element.queryIntAttribute("cropoffsetx", cropOffsetX);
    element.queryIntAttribute("cropoffsety", cropOffsetY);
    element.queryIntAttribute("origwidth", origWidth);
    element.queryIntAttribute("origheight", origHeight);
    element.queryStringAttribute("name", cellName);
    imageMap.addCell(x1, y1, x2, y2, cropOffsetX, cropOffsetY, origWidth, origHeight);
    return true;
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
    // One image map at a time; a file that does not read whole leaves none.
    const bool readOkay = XmlDocument::forEachRootChild(path, [this](XmlElement& element) {
        if (element.getName() == "imagemap")
            readImageMap(element);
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

void ImageMaps::readImageMap(XmlElement& element)
{
    std::string name;
    if (element.queryStringAttribute("name", name) != 0)
        return;
    auto imageMap = std::make_unique<ImageMap>(name);
    bool alwaysNeeded = false;
    element.queryBoolAttribute("alwaysneeded", alwaysNeeded);
    imageMap->setAlwaysNeeded(alwaysNeeded);
    int width = -1, height = -1;
    element.queryIntAttribute("width", width);
    element.queryIntAttribute("height", height);
    imageMap->setDim(width, height);

    for (XmlElement child = element.iterateChildren(); child.isValid();
         child = element.iterateChildren()) {
        const std::string kind = child.getName();
        std::string cellName;
        if (kind == "cellgrid" || kind == "cellgridpadded")
            addCellGrid(*imageMap, child, kind == "cellgridpadded");
        else if (kind == "cell" && addCellElement(*imageMap, child, cellName) && !cellName.empty())
            addPair(cellName, imageMap.get(), imageMap->getNumCells() - 1);
        else if (kind == "fullimagecell")
            imageMap->addFullImageCell();
    }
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
        names.push_back(entry.first);
    return names;
}

std::string ImageMaps::getPairName(const ImageMapCellPair* pair) const
{
    for (const auto& entry : pairs)
        if (entry.second.get() == pair)
            return entry.first;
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

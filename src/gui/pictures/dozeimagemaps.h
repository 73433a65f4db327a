#ifndef DOZE_IMAGEMAPS_H
#define DOZE_IMAGEMAPS_H

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace DOZE
{

class ImageMap;
class ImageMapCellPair;
class XmlElement;
class XmlLazyElement;

// The registry of image maps and of named cells, read once from "imagemaps.xml" in the
// graphics folder: every map and named cell is registered at once, while a map of a plain
// catalogue (see XmlDocument::scanRootChildren) makes its cells, and logs what they log, at
// its first use. Both are ordered by name (byte order); every walk over all maps goes in
// that order. Lookups never add entries. Singleton; created on first use, when it reads the
// catalogue and loads the always-needed maps, and deleted by the GUI manager.
//
// Textures follow the needed flags: a screen clears them (setAllNeeded(false)), marks what
// it shows with ImageMap::setNeeded(true) and calls loadUnloadNeeded.
class ImageMaps
{
public:
    // The placeholder that every missing picture can name; it draws nothing.
    static constexpr const char* NULL_PIECE_NAME = "0null";

    static ImageMaps* instance();
    static void deleteInstance();
    // The catalogue that the next created registry reads; empty (the default) means
    // "imagemaps.xml" in the graphics folder. For tools and tests.
    static void setCataloguePath(const std::string& path) { cataloguePath = path; }
    ImageMaps(const ImageMaps&) = delete;
    ImageMaps& operator=(const ImageMaps&) = delete;

    // The map of that name, or null.
    static ImageMap* get(const std::string& name);
    ImageMap* operator[](const std::string& name) const;
    // Whether a named cell of that name exists (both ask the same thing).
    bool imageMapCellExists(const std::string& name) const;
    bool pairExists(const std::string& name) const;
    // The named cell, or null; an unknown name is noted in the debug file, once per name.
    ImageMapCellPair* getPair(const std::string& name) const;
    // Registered names; empty when not registered.
    std::string getName(const ImageMap* imageMap) const;
    std::string getPairName(const ImageMapCellPair* pair) const;
    // Every named pair's name, in name order.
    std::vector<std::string> getPairNames() const;
    // Changes whenever the pair names may have changed, in any registry made so far, so that
    // a window listing them refills only when it differs from the one it listed.
    static unsigned getPairNamesVersion() { return pairNamesVersion; }
    // The first named cell, in name order, on that map with that index; null when none.
    ImageMapCellPair* getPairFromImageAndCell(const ImageMap* imageMap, int cell) const;

    void setAllNeeded(bool needed);
    // Unloads the maps that are not needed, then loads the needed ones, drawing the start-up
    // loading bar after each map and once at the end.
    void loadUnloadNeeded();
    // Declared width × height summed over the loaded maps.
    int getTotalPixelsInMemory() const;

    // Registers a map under its name, replacing (and deleting) any map of that name; named
    // cells of the replaced map go with it.
    void addImageMap(std::unique_ptr<ImageMap> imageMap);
    // Registers a named cell, replacing any of that name.
    void addPair(const std::string& name, ImageMap* imageMap, int cell);

private:
    ImageMaps();
    ~ImageMaps();
    void readCatalogue(const std::string& path);
    // Adds the image map that the catalogue element (of the file at path) describes, with its
    // named cells; a scanned one reads its cells at its first use.
    void scanImageMap(const XmlLazyElement& element, const std::string& path);
    void readImageMap(XmlElement& element, const std::string& path);
    void addNullPiece();
    // addPair under a name that lies in the scanned catalogue's text, kept without a copy.
    void addScannedPair(std::string_view name, ImageMap* imageMap, int cell);

    static ImageMaps* pinstance;
    static std::string cataloguePath;
    static unsigned pairNamesVersion;

    std::map<std::string, std::unique_ptr<ImageMap>> imageMaps;
    // The scanned catalogue's elements: their text holds the names of its named cells.
    std::vector<XmlLazyElement> catalogue;
    // The names of the named cells registered otherwise.
    std::set<std::string, std::less<>> ownedNames;
    // Named cells by name; a name views the catalogue's text or ownedNames.
    std::map<std::string_view, std::unique_ptr<ImageMapCellPair>> pairs;
    // The unknown names already noted: a picture drawn every frame notes its miss once.
    mutable std::set<std::string, std::less<>> reportedMissing;
};

} // namespace DOZE

#endif

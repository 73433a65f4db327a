#ifndef CATALOGUE_H
#define CATALOGUE_H

#include <set>
#include <string>
#include <vector>

class AssetWriter;

// One frame of a demo animation: a named cell, or a cell index on an image map.
struct AnimationFrameEntry {
    std::string cellName;
    std::string imageMap;
    int cell = 0;
    double time = 1.0; // relative weight
};

// One "animationdef" of the demo data.
struct AnimationEntry {
    std::string name;
    double time = 1.0; // seconds
    bool looping = false;
    int priority = 0;
    double centreX = 0.5, centreY = 0.5;
    int extentX1 = 0, extentX2 = 0, extentY1 = 0, extentY2 = 0;
    std::vector<AnimationFrameEntry> frames;
};

// The demo data's two catalogues, filled by the picture families while they run and
// written by writeCatalogues, which runs after them.
class Catalogue
{
public:
    static Catalogue& instance();

    // An "imagemap" element and the names of its named cells.
    void addImageMap(std::string entry, const std::vector<std::string>& cellNames = {});
    void addAnimation(AnimationEntry animation);

    bool hasImageMap(const std::string& name) const { return imageMapNames.count(name) != 0; }
    bool hasCell(const std::string& name) const { return cellNames.count(name) != 0; }
    bool hasAnimation(const std::string& name) const { return animationNames.count(name) != 0; }

    std::string imageMapsXml() const;
    std::string animationDefsXml() const;

private:
    Catalogue() = default;

    std::vector<std::string> imageMaps;
    std::vector<AnimationEntry> animations;
    std::set<std::string> imageMapNames;
    std::set<std::string> cellNames;
    std::set<std::string> animationNames;
};

// Numbers as the game's files write them: "%f" for doubles.
std::string xmlNumber(double value);

#endif

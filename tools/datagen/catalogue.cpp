/*
 * Collects image map and animation entries in one process-wide Catalogue while the picture
 * generators run. Their names are kept in sets for the has* lookups, and both lists are later
 * written out as XML in the order they were added. writeCatalogues writes the two resulting files.
 */
#include "catalogue.h"

#include "assetwriter.h"
#include "generators.h"

#include <cstdio>

namespace
{

std::string attribute(const char* name, const std::string& value)
{
    // The value is inserted as given, with a leading space so attributes can be chained one after
    // another.
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::string xmlNumber(double value)
{
    char text[64];
    // "%f" writes six decimals, e.g. 0.5 becomes "0.500000".
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

void Catalogue::addImageMap(std::string entry, const std::vector<std::string>& names)
{
    const std::string key = "name=\"";
    // The name is the text between the first name=" and the next quote. An entry without one is
    // still written but is not found by hasImageMap.
    const size_t from = entry.find(key);
    if (from != std::string::npos)
        imageMapNames.insert(entry.substr(from + key.size(), entry.find('"', from + key.size()) - from - key.size()));
    imageMaps.push_back(std::move(entry));
    cellNames.insert(names.begin(), names.end());
}

void Catalogue::addAnimation(AnimationEntry animation)
{
    animationNames.insert(animation.name);
    animations.push_back(std::move(animation));
}

Catalogue& Catalogue::instance()
{
    // A function-local static, created on the first call and shared by every later call.
    static Catalogue catalogue;
    return catalogue;
}

std::string Catalogue::imageMapsXml() const
{
    std::string xml = "<?xml version=\"1.0\" ?>\n<imagemaps>\n";
    for (const std::string& entry : imageMaps)
        xml += entry;
    return xml + "</imagemaps>\n";
}

std::string Catalogue::animationDefsXml() const
{
    std::string xml = "<?xml version=\"1.0\" ?>\n<animationdefs>\n";
    for (const AnimationEntry& animation : animations) {
        xml += "  <animationdef" + attribute("name", animation.name) +
               attribute("time", xmlNumber(animation.time)) +
               attribute("looping", boolText(animation.looping)) +
               attribute("priority", std::to_string(animation.priority)) +
               attribute("centerx", xmlNumber(animation.centreX)) +
               attribute("centery", xmlNumber(animation.centreY)) +
               attribute("extentx1", std::to_string(animation.extentX1)) +
               attribute("extentx2", std::to_string(animation.extentX2)) +
               attribute("extenty1", std::to_string(animation.extentY1)) +
               attribute("extenty2", std::to_string(animation.extentY2)) + ">\n";
        for (const AnimationFrameEntry& frame : animation.frames) {
            xml += "    <frame";
            // A named cell takes precedence; otherwise the frame gives a cell index on an image
            // map.
            if (!frame.cellName.empty())
                xml += attribute("cellname", frame.cellName);
            else
                xml += attribute("cell", std::to_string(frame.cell)) +
                       attribute("imagemap", frame.imageMap);
            xml += attribute("time", xmlNumber(frame.time)) + "/>\n";
        }
        xml += "  </animationdef>\n";
    }
    return xml + "</animationdefs>\n";
}

bool writeCatalogues(const AssetWriter& writer)
{
    const Catalogue& catalogue = Catalogue::instance();
    // && short-circuits: if the image maps fail to write, the animation file is not attempted.
    return writer.writeText("graphics/imagemaps.xml", catalogue.imageMapsXml()) &&
           writer.writeText("animationdefs.xml", catalogue.animationDefsXml());
}

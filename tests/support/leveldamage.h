#ifndef LEVELDAMAGE_H
#define LEVELDAMAGE_H

#include <regex>
#include <string>

// Damage done to the texts of a level's two files, as a user's editor or a broken copy leaves
// them.
namespace leveldamage {

// The .xml text without its "layer" elements (each with what it holds); the .bin keeps the
// layers' blocks.
inline std::string withoutLayers(const std::string& xml)
{
    static const std::regex layer(R"(<layer\b[^>]*/>|<layer\b[^>]*>[\s\S]*?</layer>)");
    return std::regex_replace(xml, layer, "");
}

// The .xml text with the first attribute of that name given the text value.
inline std::string withAttribute(const std::string& xml, const std::string& name,
                                 const std::string& value)
{
    const std::regex attribute("\\b" + name + "=\"[^\"]*\"");
    return std::regex_replace(xml, attribute, name + "=\"" + value + "\"",
                              std::regex_constants::format_first_only);
}

} // namespace leveldamage

#endif

// "strings.xml": the hand-written table, then a row for every key the game asks for that
// the table lacks, its text made from the key's words ("alphadon_disp" -> "Alphadon",
// "level_complete" -> "Level complete", "dinopart1_level" -> "Dinosaurs Part 1 %1%", the
// argument being the deadly variant's word).
#include "assetwriter.h"
#include "demomanifest.h"
#include "generators.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace
{

// Marker before every cell's text. textsOf searches for it and row writes it, so both must use the
// same form.
constexpr const char* DATA_OPEN = "<Data ss:Type=\"String\">";
// New rows go just before the line holding the last tag of this form.
constexpr const char* TABLE_CLOSE = "</Table>";
constexpr const char* DISPLAY_SUFFIX = "_disp";
constexpr const char* LEVEL_SUFFIX = "_level";
// The words of the level names' first parts.
const struct {
    // Matched only at the start of a level name. The first matching row wins and its prefix is
    // removed.
    const char* prefix;
    const char* words;
} LEVEL_AREAS[] = {
    {"lab", "Laboratory"}, {"dino", "Dinosaurs"}, {"egypt", "Egypt"}, {"rome", "Rome"},
    {"japan", "Japan"},    {"future", "Future"},  {"bone", "Bones"},
};

bool endsWith(const std::string& text, const std::string& end)
{
    // Strictly longer, so a key that is only the suffix does not match, and stripping a suffix
    // never leaves an empty key.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "dinopart1" -> "Dinosaurs Part 1 %1%": the area's words, then each further word and
// number capitalised.
std::string levelTitle(const std::string& level)
{
    std::string rest = level;
    std::string title;
    for (const auto& area : LEVEL_AREAS)
        if (rest.rfind(area.prefix, 0) == 0) {
            title = area.words;
            rest.erase(0, std::string(area.prefix).size());
            break;
        }
    bool wordStart = true;
    char previous = ' ';
    for (char c : rest) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        // A word starts at each underscore, which is dropped, and wherever letters and digits
        // meet. previous starts as a space, so the first character never counts as a change. With
        // no known area, "xyz2b" becomes "Xyz 2 B %1%", and "lab_intro" becomes "Laboratory Intro
        // %1%".
        if (c == '_' || (digit != (std::isdigit(static_cast<unsigned char>(previous)) != 0) && previous != ' '))
            wordStart = true;
        previous = c;
        if (c == '_')
            continue;
        // No leading space when no area matched and this is the first word.
        if (wordStart && !title.empty())
            title += ' ';
        title += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return title + " %1%";
}

// The first two cells' texts of every row: the keys of the table and their texts.
std::map<std::string, std::string> textsOf(const std::string& xml)
{
    std::map<std::string, std::string> texts;
    const std::string data = DATA_OPEN;
    // Finds the next data marker at or after at and returns the text up to the next '<', moving at
    // to that '<'. With no marker left it returns an empty string and leaves at unchanged.
    const auto cellText = [&](size_t& at) {
        const size_t begin = xml.find(data, at);
        if (begin == std::string::npos)
            return std::string();
        const size_t from = begin + data.size();
        at = xml.find('<', from);
        return xml.substr(from, at - from);
    };
    // Each row's key is its first cell text and its value the next one. A repeated key keeps the
    // last row's text, and texts are kept exactly as they appear, entity references included.
    for (size_t row = xml.find("<Row"); row != std::string::npos; row = xml.find("<Row", row + 1)) {
        size_t at = row;
        const std::string key = cellText(at);
        // at is npos when no '<' followed the key's text.
        if (at == std::string::npos)
            break;
        texts[key] = cellText(at);
    }
    return texts;
}

std::string handWrittenXml()
{
    // Read as raw bytes. An unreadable file gives an empty string, which generateStrings reports
    // because it then finds no closing table tag.
    std::ifstream in(DatagenInputs::instance().handWrittenFolder + "/strings.xml",
                     std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string textOfKey(std::string key)
{
    // Level keys take the title path and skip the capitalisation below.
    if (endsWith(key, LEVEL_SUFFIX))
        return levelTitle(key.substr(0, key.size() - std::string(LEVEL_SUFFIX).size()));
    const bool displayName = endsWith(key, DISPLAY_SUFFIX);
    if (displayName)
        key.erase(key.size() - std::string(DISPLAY_SUFFIX).size());
    std::string text;
    bool wordStart = true;
    // Underscores become spaces: "game_over_disp" gives "Game Over", while "press_any_key" gives
    // "Press any key".
    for (char c : key) {
        if (c == '_') {
            text += ' ';
            wordStart = true;
            continue;
        }
        // Names are capitalised word by word, other texts only at their start.
        const bool capital = wordStart && (displayName || text.empty());
        text += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return text;
}

std::string row(const std::string& key, const std::string& text)
{
    // A two-cell Row in the form textsOf reads back, with the key first and the text second.
    return std::string("   <Row>\n    <Cell>") + DATA_OPEN + key + "</Data></Cell>\n    <Cell>" + DATA_OPEN +
           text + "</Data></Cell>\n   </Row>\n";
}

} // namespace

DatagenInputs& DatagenInputs::instance()
{
    // Created on the first call and shared by every caller.
    static DatagenInputs inputs;
    return inputs;
}

std::string demoText(const std::string& key)
{
    // Parsed once on the first call; later calls reuse the same map.
    static const std::map<std::string, std::string> handWritten = textsOf(handWrittenXml());
    const auto found = handWritten.find(key);
    // Keys missing from the hand-written table get the text textOfKey builds, the same text
    // generateStrings writes for them.
    return found != handWritten.end() ? found->second : textOfKey(key);
}

bool generateStrings(const AssetWriter& writer)
{
    std::string xml = handWrittenXml();
    const size_t tableEnd = xml.rfind(TABLE_CLOSE);
    if (tableEnd == std::string::npos) {
        std::fprintf(stderr, "datagen: cannot read the hand-written texts in %s\n",
                     DatagenInputs::instance().handWrittenFolder.c_str());
        return false;
    }
    // Start of the line holding the last closing tag, so the new rows sit before it and the tag
    // keeps its own line.
    const size_t lineStart = xml.rfind('\n', tableEnd) + 1;
    const std::map<std::string, std::string> handWritten = textsOf(xml);
    std::string rows;
    // Only keys the table lacks get a row, in the manifest's order, so hand-written texts are
    // never replaced.
    for (const std::string& key : DemoManifest::instance().names("string"))
        if (handWritten.count(key) == 0)
            rows += row(key, textOfKey(key));
    xml.insert(lineStart, rows);
    return writer.writeText("strings.xml", xml);
}

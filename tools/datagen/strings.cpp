// "strings.xml": the hand-written table, then a row for every key the game asks for that
// the table lacks, its text made from the key's words ("alphadon_disp" -> "Alphadon",
// "level_complete" -> "Level complete").
#include "assetwriter.h"
#include "demomanifest.h"
#include "generators.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace
{

constexpr const char* DATA_OPEN = "<Data ss:Type=\"String\">";
constexpr const char* TABLE_CLOSE = "</Table>";
constexpr const char* DISPLAY_SUFFIX = "_disp";

// The first cell's text of every row: the keys of the table.
std::set<std::string> keysOf(const std::string& xml)
{
    std::set<std::string> keys;
    const std::string data = DATA_OPEN;
    for (size_t row = xml.find("<Row"); row != std::string::npos; row = xml.find("<Row", row + 1)) {
        const size_t begin = xml.find(data, row);
        if (begin == std::string::npos)
            break;
        const size_t from = begin + data.size();
        keys.insert(xml.substr(from, xml.find('<', from) - from));
    }
    return keys;
}

std::string textOfKey(std::string key)
{
    const size_t suffix = key.rfind(DISPLAY_SUFFIX);
    const bool displayName = suffix != std::string::npos && suffix + 5 == key.size();
    if (displayName)
        key.erase(suffix);
    std::string text;
    bool wordStart = true;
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
    return std::string("   <Row>\n    <Cell>") + DATA_OPEN + key + "</Data></Cell>\n    <Cell>" + DATA_OPEN +
           text + "</Data></Cell>\n   </Row>\n";
}

} // namespace

DatagenInputs& DatagenInputs::instance()
{
    static DatagenInputs inputs;
    return inputs;
}

bool generateStrings(const AssetWriter& writer)
{
    const std::string path = DatagenInputs::instance().handWrittenFolder + "/strings.xml";
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string xml = buffer.str();
    const size_t tableEnd = xml.rfind(TABLE_CLOSE);
    if (!in || tableEnd == std::string::npos) {
        std::fprintf(stderr, "datagen: cannot read the hand-written texts %s\n", path.c_str());
        return false;
    }
    const size_t lineStart = xml.rfind('\n', tableEnd) + 1;
    const std::set<std::string> handWritten = keysOf(xml);
    std::string rows;
    for (const std::string& key : DemoManifest::instance().names("string"))
        if (handWritten.count(key) == 0)
            rows += row(key, textOfKey(key));
    xml.insert(lineStart, rows);
    return writer.writeText("strings.xml", xml);
}

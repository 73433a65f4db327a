/*
 * Loads the string table from a SpreadsheetML file into a sorted map and answers lookups with
 * placeholder substitution. readXML walks the first Worksheet's first Table row by row, takes the
 * key and text from the first two cells, rewrites line breaks and the ellipsis, and stores the
 * pair; reload clears the map first, since readXML only adds. getString reports each lookup to
 * NameLookups and logs missing keys, and getAllStringsFromAllLanguages changes the current
 * language for a while and reloads under each.
 */
#include "dozestringtable.h"


#include "debugfile.h"
#include "dozelanguages.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozesingleton.h"
#include "dozetext.h"
#include "dozexmldocument.h"

namespace DOZE {

namespace {

const char* const OVERRIDE_ENDING = "_kan";

// The Data text of the row's cell number cellIndex (0 or 1); empty when missing.
std::string cellText(XmlElement& row, int cellIndex)
{
    // The child iteration is kept by the row itself, so it is reset before counting cells and
    // again afterwards, leaving the row ready for the next call; cell 1 is reached by taking two
    // Cell children in turn.
    row.resetIterateChildren();
    XmlElement cell;
    for (int i = 0; i <= cellIndex; ++i) {
        cell = row.iterateChildren("Cell");
        if (!cell.isValid()) {
            return std::string();
        }
    }
    row.resetIterateChildren();
    const XmlElement data = cell.iterateChildren("Data");
    return data.isValid() ? data.getContent() : std::string();
}

// First child element of that name, invalid when none.
XmlElement firstChild(XmlElement parent, const char* name)
{
    return parent.isValid() ? parent.iterateChildren(name) : XmlElement();
}

} // namespace

const char* const StringTable::MISSING_TEXT = "#####";

DOZE_DEFINE_SINGLETON(StringTable)

StringTable::StringTable()
    : path(Pathnames::instance()->getEditableAssets() + "strings.xml")
{
    readXML();
}

void StringTable::readXML()
{
    XmlDocument document;
    document.loadFile(path);
    XmlElement table;
    if (document.isLoadOkay()) {
        // firstChild of an invalid element is invalid, so a missing Worksheet or Table ends here
        // as one invalid table.
        table = firstChild(firstChild(document.getRoot(), "Worksheet"), "Table");
    }
    if (!table.isValid()) {
        DebugFile::instance()->writeLine("StringTable: no worksheet table in " + path +
                                         "; texts stay as they were");
        return;
    }
    for (XmlElement row = table.iterateChildren("Row"); row.isValid();
         row = table.iterateChildren("Row")) {
        const std::string key = cellText(row, 0);
        std::string text = cellText(row, 1);
        if (key.empty()) {
            continue;
        }
        searchAndReplace(text, "<br>", "\n");
        searchAndReplace(text, "\xE2\x80\xA6", "...");
        const std::size_t ending = key.find(OVERRIDE_ENDING);
        // Only an ending of exactly four characters at the very end counts, and find gives its
        // first place: "name_kan" (size 8, found at 4) overrides "name" by assignment, while
        // "a_kan_x" stays a plain key. Plain keys use emplace, which keeps the first row of a key.
        if (ending != std::string::npos && ending + 4 == key.size()) {
            strings[key.substr(0, ending)] = text;
        } else {
            strings.emplace(key, text);
        }
    }
}

void StringTable::reload()
{
    strings.clear();
    readXML();
}

std::string StringTable::getString(const std::string& key, const std::string& a1,
                                   const std::string& a2, const std::string& a3,
                                   const std::string& a4, const std::string& a5) const
{
    const auto found = strings.find(key);
    NameLookups::report(NameLookups::STRING, key, found != strings.end());
    if (found == strings.end()) {
        DebugFile::instance()->writeLine(std::string(MISSING_TEXT) + " " + key +
                                         " not found in string table.");
        return MISSING_TEXT;
    }
    std::string text = found->second;
    const std::string* const arguments[MAX_ARGUMENTS] = {&a1, &a2, &a3, &a4, &a5};
    // Each placeholder is replaced at its first occurrence only, and a missing one ends the loop:
    // with text "%1% of %3%" and a1 "2", %1% becomes "2", %2% is not found, and %3% stays.
    for (std::size_t i = 0; i < MAX_ARGUMENTS; ++i) {
        const std::string placeholder = "%" + std::to_string(i + 1) + "%";
        const std::size_t at = text.find(placeholder);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, placeholder.size(), *arguments[i]);
    }
    return text;
}

bool StringTable::stringExists(const std::string& key) const
{
    return strings.count(key) != 0;
}

std::vector<std::string> StringTable::getAllStrings() const
{
    std::vector<std::string> texts;
    texts.reserve(strings.size());
    for (const auto& entry : strings) {
        texts.push_back(entry.second);
    }
    return texts;
}

std::vector<std::string> StringTable::getAllStringsFromAllLanguages()
{
    Languages* const languages = Languages::instance();
    const int current = languages->getCurrentLanguage();
    std::vector<std::string> texts;
    // Languages 0 to 7 without Japanese give seven reloads, their texts appended in that order.
    for (int language = Languages::ENGLISH; language <= Languages::SPANISH; ++language) {
        if (language == Languages::JAPANESE) {
            continue;
        }
        languages->setOverrideCurrentLanguage(language);
        reload();
        const std::vector<std::string> translated = getAllStrings();
        texts.insert(texts.end(), translated.begin(), translated.end());
    }
    languages->setOverrideCurrentLanguage(current);
    reload();
    return texts;
}

} // namespace DOZE

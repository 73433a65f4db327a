#ifndef DOZE_STRINGTABLE_H
#define DOZE_STRINGTABLE_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct lua_State;

namespace DOZE {

// Every text the player reads, by key, from "strings.xml" in the editable-assets folder:
// a SpreadsheetML workbook whose first worksheet's first table holds one row per text,
// the key in the first cell's Data and the text in the second's. In texts, "<br>" becomes
// a line feed and the ellipsis character three full stops. A key ending in "_kan"
// overrides the plain key's text; otherwise the first row of a key wins.
// Singleton, read at its first use.
class StringTable {
public:
    static const char* const MISSING_TEXT; // "#####"

    static StringTable* instance();
    static void deleteInstance();

    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // Adds the file's rows to the table; a file that does not load adds nothing.
    void readXML();
    // Empties the table and reads the file again.
    void reload();
    // The file that readXML reads ("strings.xml" in the editable-assets folder at first).
    void setPath(const std::string& fileName) { path = fileName; }
    const std::string& getPath() const { return path; }

    // The key's text with %1% .. %5% replaced by the arguments in turn; the chain stops
    // at the first placeholder that is missing. A key not in the table logs a line to the
    // debug file and gives "#####".
    std::string getString(const std::string& key, const std::string& a1 = std::string(),
                          const std::string& a2 = std::string(),
                          const std::string& a3 = std::string(),
                          const std::string& a4 = std::string(),
                          const std::string& a5 = std::string()) const;
    bool stringExists(const std::string& key) const;
    // Every text, in key order.
    std::vector<std::string> getAllStrings() const;
    // Every text of the table as read under each language but Japanese (the table is
    // reloaded per language, in language order), then the current language is restored and
    // the table reloaded once more.
    std::vector<std::string> getAllStringsFromAllLanguages();

    // Script function getString(key [, a1 .. a5]), bound to the instance by the script
    // host: arguments that are texts or numbers fill the placeholders, others count as
    // empty. Pushes the text; one result.
    int luaGetString(lua_State* state);

private:
    // Placeholders %1% .. %5%.
    static constexpr std::size_t MAX_ARGUMENTS = 5;

    StringTable();
    ~StringTable() = default;

    static StringTable* pinstance;

    std::string path;
    std::map<std::string, std::string> strings;
};

} // namespace DOZE

#endif

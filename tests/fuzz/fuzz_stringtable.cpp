// Reads untrusted bytes as "strings.xml" (a SpreadsheetML workbook) into the string table,
// then fills the placeholders of the texts of the keys the game's start asks for.
#include "dozestringtable.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    DOZE::StringTable& table = *DOZE::StringTable::instance();
    table.setPath(fuzz::writeScratch("strings.xml", data, size));
    table.reload();
    table.getAllStrings();
    for (const char* key : {"player1name", "startgameloading", "numfrancsplural", "digitgroupseparator"}) {
        if (table.stringExists(key))
            table.getString(key, "1", "two", "%3%", "", "%1%");
    }
    return 0;
}

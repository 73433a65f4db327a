#include "leveldisplayname.h"

#include "dozestringtable.h"
#include "dozetext.h"

std::string levelDisplayName(const std::string& levelName, bool deadly)
{
    DOZE::StringTable* strings = DOZE::StringTable::instance();
    // A plain level gives its text's %1% nothing: the blank before it goes too.
    return DOZE::singleSpaced(strings->getString(
        levelName + "_level", deadly ? strings->getString("deadlyname") : std::string()));
}

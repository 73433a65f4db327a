#include "leveldisplayname.h"

#include "dozestringtable.h"

std::string levelDisplayName(const std::string& levelName, bool deadly)
{
    DOZE::StringTable* strings = DOZE::StringTable::instance();
    return strings->getString(levelName + "_level", deadly ? strings->getString("deadlyname") : std::string());
}

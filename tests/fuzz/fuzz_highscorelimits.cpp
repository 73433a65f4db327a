// Reads untrusted bytes as "highscorelimits.xml" (a damaged file is read again up to its
// fault), applies the limits to a progress, then checks that the list saved at shutdown reads
// back whole with the same limits.
#include "dozepathnames.h"
#include "fuzzgui.h"
#include "fuzzsettings.h"
#include "fuzzsupport.h"
#include "highscorelimits.h"
#include "leveldefinitions.h"
#include "levelprogress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool sameNumbers(const HighScoreLimit& a, const HighScoreLimit& b)
{
    return a.numPlayers == b.numPlayers && a.deadly == b.deadly &&
           a.beforeGameVersion == b.beforeGameVersion && a.limitTimeMs == b.limitTimeMs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    fuzz::installFixedScreen();
    const std::string path =
        DOZE::Pathnames::instance()->getPreferences() + HighScoreLimits::FILE_NAME;
    fuzz::writeFile(path, data, size);

    LevelProgress& progress = *LevelProgress::instance();
    progress.init("", "");
    progress.setProgressVars(1, "lab1", 1, false, true, 30000);
    progress.getLevelProgressItem(1, "lab1", 1, false)->gameVersion = 0;
    const std::vector<HighScoreLimit> read = HighScoreLimits::instance()->getLimits();
    HighScoreLimits::instance()->runLimiter();
    const int limited = progress.getLevelProgressItem(1, "lab1", 1, false)->time;
    if (limited < 30000)
        std::abort();
    // No limit raises a best time past the level's bronze time.
    int goldMs = 0, silverMs = 0, bronzeMs = 0;
    LevelDefinitions::instance()->getMedalTimes("lab1", 1, false, goldMs, silverMs, bronzeMs);
    if (limited > 30000 && limited > bronzeMs)
        std::abort();
    HighScoreLimits::deleteInstance();

    fuzz::requireWholeFile(path);
    const std::vector<HighScoreLimit>& again = HighScoreLimits::instance()->getLimits();
    if (again.size() != read.size())
        std::abort();
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!sameNumbers(read[i], again[i]))
            std::abort();
    }
    HighScoreLimits::deleteInstance();
    return 0;
}

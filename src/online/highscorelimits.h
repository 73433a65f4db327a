#ifndef HIGHSCORELIMITS_H
#define HIGHSCORELIMITS_H

#include "highscorelimit.h"

#include <string>
#include <vector>

class LevelProgress;

// The score server's best-time limits, kept in "highscorelimits.xml" in the preferences
// folder: loaded by the first instance(), saved by deleteInstance() at shutdown. A new list
// is taken from the server once per run (the connect-and-sync window); runLimiter applies
// the list to the timed results of the active progress. Main thread only.
class HighScoreLimits {
public:
    static constexpr const char* FILE_NAME = "highscorelimits.xml";

    // Made on first use, from the file.
    static HighScoreLimits* instance();
    // Saves the list, then deletes the singleton; nothing when there is none.
    static void deleteInstance();

    HighScoreLimits(const HighScoreLimits&) = delete;
    HighScoreLimits& operator=(const HighScoreLimits&) = delete;

    // Appends the file's limits. A missing file adds none; a damaged one adds what stands
    // before the fault; a file of another root adds none (each logged).
    void load();
    // Writes the whole list, also an empty one; false (logged) when it cannot.
    bool save() const;
    void resetLimits() { limits.clear(); }
    // Appended as given; duplicates are allowed.
    void addLimit(const std::string& levelName, int numPlayers, bool deadly, int beforeGameVersion,
                  int limitTimeMs);
    // Takes a list from the server in place of the one held, when every limit is plausible
    // and no level has two; otherwise the list is refused whole (logged) and false.
    bool replaceLimits(const std::vector<HighScoreLimit>& received);
    // A limit the feature can mean: for a level the catalogue knows, on times stored by an
    // older game version than this one, and no slower than the level's bronze time.
    static bool isPlausible(const HighScoreLimit& limit);
    const std::vector<HighScoreLimit>& getLimits() const { return limits; }

    // True until doneFetching in this run; never stored.
    bool shouldFetchNewLimits() const { return !fetched; }
    void doneFetching() { fetched = true; }

    // Raises each timed best time that an older game version stored below a limit to that
    // limit, limit after limit in list order (so an item ends at the largest that applies).
    // A limit that is not plausible is passed over (logged).
    void runLimiter() const;
    void runLimiter(LevelProgress& progress) const;

private:
    HighScoreLimits();
    ~HighScoreLimits() = default;

    static HighScoreLimits* pinstance;

    std::string path;
    bool fetched = false;
    std::vector<HighScoreLimit> limits;
};

#endif

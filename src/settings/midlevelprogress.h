#ifndef MIDLEVELPROGRESS_H
#define MIDLEVELPROGRESS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dozeserviceslots.h"
#include "profilestore.h"

// One resume point: the stage of a multilevel reached in one mode, and the level time when
// that stage began. Identified by (multilevel name, level type, players, deadly).
struct MidLevelProgressData {
    std::string multiLevelName;
    int levelType = 0; // 1 timed, 0 untimed
    int numPlayers = 0;
    bool deadly = false;
    std::string levelName; // file name of the stage to resume at
    double levelTime = 0.0; // seconds
};

// The active profile's resume points inside multilevels, kept in the profile's mid-level
// file (stem kind "ml"). A change is written SAVE_DELAY seconds after the last change, so a
// run of quick stage changes costs one write. Main thread only.
class MidLevelProgress : public ProfileStore {
public:
    static constexpr double SAVE_DELAY = 5.0;

    // Lists the stage names of a multilevel (name, level type) in play order; false when its
    // file cannot be read. The front end installs it from start-up until shutdown; without
    // one, the stages of the points read are not checked.
    using StagesQuery = std::function<bool(const std::string&, int, std::vector<std::string>&)>;
    static void setStagesQuery(StagesQuery query);

    static MidLevelProgress* instance();
    // Finishes an initialised store first.
    static void deleteInstance();

    MidLevelProgress(const MidLevelProgress&) = delete;
    MidLevelProgress& operator=(const MidLevelProgress&) = delete;

    // A profile name loads its mid-level file (appending to the points held) and writes it
    // again at once when it was mended; an empty name only marks the store initialised. The
    // path is not used.
    void init(const std::string& profileName, const std::string& path) override;
    bool isInitialized() const override { return initialized; }
    // When initialised: writes a pending change, drops every point.
    void finish() override;
    bool save(const std::string& stem) override;
    void clear();

    // What reading a file found: MENDED when the file did not parse or held points that
    // cannot be resumed, which are left out: it should be written again from what was read.
    enum class FileRead { AS_IT_WAS, MENDED };
    FileRead load(const std::string& stem, bool asIsPath);
    // Appends one point per "midlevel" child that has every attribute of a point (only the
    // level type may be empty) and names a later stage than the first of its multilevel (one
    // that can be resumed); the others are logged and left out. The root's name is not
    // checked.
    FileRead readXML(const std::string& fileName, bool asIsPath);
    bool writeXML(const std::string& fileName) const;
    // Writes the active profile's file; false without an active profile or on failure.
    bool saveActive();
    // Writes a pending change now; a failed write stays pending.
    void saveActiveIfChanged();
    bool isChanged() const { return changed; }

    bool multiLevelHasSavedProgress(const std::string& multiLevelName, int levelType,
                                    int players, bool deadly) const;
    // Leaves both outputs untouched when there is no point.
    void getLevelProgress(const std::string& multiLevelName, int levelType, int players,
                          bool deadly, std::string& levelName, double& levelTime) const;
    // Removes the point; a removal schedules a write.
    void resetLevelProgress(const std::string& multiLevelName, int levelType, int players,
                            bool deadly);
    // Stores the point that the game reached when it moved on to a stage; stages that take
    // no resume point are skipped. Schedules a write.
    void updateNextLevelInMulti(const MidLevelProgressData& reached);
    // Counts the scheduled write down by dt seconds and writes when it runs out.
    void update(double dt);

    static bool isStageWithoutResumePoint(const std::string& levelName);

private:
    using Points = std::vector<std::unique_ptr<MidLevelProgressData>>;

    MidLevelProgress() = default;
    ~MidLevelProgress() override = default;

    Points::const_iterator findLevelProgressIterator(const std::string& multiLevelName,
                                                     int levelType, int players,
                                                     bool deadly) const;
    void scheduleWrite();
    // A point whose multilevel has no such stage after its first, by the stages query; a
    // multilevel that cannot be read keeps its points.
    static bool namesNoLaterStage(const MidLevelProgressData& point);

    static MidLevelProgress* pinstance;
    static StagesQuery stagesQuery;
    static const DOZE::ServiceSlots::Entry stagesSlot;

    bool initialized = false;
    bool changed = false;
    double saveCountdown = 0.0;
    Points points;
};

#endif

#ifndef MULTILEVEL_H
#define MULTILEVEL_H

#include <memory>
#include <string>
#include <vector>

#include "dozevector2d.h"

class GameWindowServices;
class Level;

namespace DOZE {
class FileCommit;
class Window;
class XmlDocument;
} // namespace DOZE

// One playable level: its stages in play order, each a Level with its own engine at a
// growing scale, the current stage with the short transition between two stages, the
// conversions of points, distances and areas between stages, and the properties of the
// whole level. Stored as one XML file in "multilevels/" of the levels folder; the stages'
// own files are the levels'.
//
// Stage i at scale m_i (metres per pixel) with position P_i on the next stage maps a point
// p to p * (m_i / m_(i+1)) + P_i in stage i + 1.
//
// XML: root "multilevel" with "timelimit", "victorytype", "numspecialentities",
// "goldtime", "silvertime", "bronzetime", "smallfailstring", "tipscriptfunction",
// "comicstartfunction", "comicendfunction", "levelmusicscript"; one "level" child per
// stage with "name", "meterperpix", "posx", "posy", "triggerarea", "triggerspecial",
// "gootostart".
class MultiLevel {
public:
    enum VictoryType { VICTORY_SIZE = 0, VICTORY_SPECIALS = 1, VICTORY_NONE = 2 };
    static constexpr double TRANSITION_LENGTH = 0.5;
    static constexpr double DEFAULT_STAGE_SCALE = 100.0;
    static constexpr const char* MULTILEVELS_FOLDER = "multilevels/";

    // window and game (may be null) are handed to every stage's engine.
    explicit MultiLevel(DOZE::Window* window, GameWindowServices* game = nullptr);
    ~MultiLevel();
    MultiLevel(const MultiLevel&) = delete;
    MultiLevel& operator=(const MultiLevel&) = delete;

    void setFilename(const std::string& name) { filename = name; }
    const std::string& getFilename() const { return filename; }
    void setEditing(bool on) { editing = on; }
    // The folder of the stages' level files (and of "multilevels/"); the data's levels
    // folder unless set.
    void setLevelsFolder(const std::string& folder) { levelsFolder = folder; }
    const std::string& getLevelsFolder() const { return levelsFolder; }
    // The levels folder in use: the one set, else the data's.
    std::string getFolder() const;

    int getTimeLimit() const { return timeLimit; }
    void setTimeLimit(int v) { timeLimit = v; }
    int getVictoryType() const { return victoryType; }
    void setVictoryType(int v) { victoryType = v; }
    int getNumSpecialEntities() const { return numSpecialEntities; }
    void setNumSpecialEntities(int v) { numSpecialEntities = v; }
    int getGoldTime() const { return goldTime; }
    void setGoldTime(int v) { goldTime = v; }
    int getSilverTime() const { return silverTime; }
    void setSilverTime(int v) { silverTime = v; }
    int getBronzeTime() const { return bronzeTime; }
    void setBronzeTime(int v) { bronzeTime = v; }
    const std::string& getSmallerFailureStringID() const { return smallerFailureString; }
    void setSmallerFailureStringID(const std::string& s) { smallerFailureString = s; }
    const std::string& getTipScriptFunction() const { return tipScriptFunction; }
    void setTipScriptFunction(const std::string& s) { tipScriptFunction = s; }
    const std::string& getComicStartFunction() const { return comicStartFunction; }
    void setComicStartFunction(const std::string& s) { comicStartFunction = s; }
    const std::string& getComicEndFunction() const { return comicEndFunction; }
    void setComicEndFunction(const std::string& s) { comicEndFunction = s; }
    const std::string& getMusicLevelFunction() const { return musicLevelFunction; }
    void setMusicLevelFunction(const std::string& s) { musicLevelFunction = s; }

    // The songs the level's music script allows, song numbers in the order added; the start
    // of the level hands them to the jukebox.
    void addAllowedSong(int song) { allowedSongs.push_back(song); }
    const std::vector<int>& getAllowedSongs() const { return allowedSongs; }

    // Stages. Out-of-range indices answer null.
    int getNumLevels() const { return static_cast<int>(levels.size()); }
    Level* getLevel(int i) const;
    int getCurrentLevelIndex() const { return current; }
    Level* getCurrentLevel() const { return getLevel(current); }
    // The stage before the current one; null when there is none.
    Level* getLastLevel() const;
    // The first stage whose file name equals name exactly; -1 / null when none.
    int getLevelIndexWithName(const std::string& name) const;
    Level* getLevelWithName(const std::string& name) const;
    // The names that more than one stage holds, each once, in the order of their first
    // stage. The stages of one name load and save the same level files.
    std::vector<std::string> getRepeatedStageNames() const;
    bool hasNextLevel() const { return current < getNumLevels() - 1; }

    // Moves on with a transition of TRANSITION_LENGTH seconds; nothing on the last stage.
    void next();
    // Jumps to the named stage without a transition; nothing when no stage has the name.
    void setCurrentLevel(const std::string& name);
    void setFinishTransition() { transitioning = false; }
    bool getTransitioningLevel() const { return transitioning; }
    // 0 to 1 through the transition.
    double getTransitionPosition() const;
    // Advances the transition by the game time step.
    void update();

    // Conversions between stages; out-of-range stages leave the input unchanged.
    DOZE::Vector2d oldToCurrentLevelPoint(const DOZE::Vector2d& p) const;
    DOZE::Vector2d currentToOldLevelPoint(const DOZE::Vector2d& q) const;
    DOZE::Vector2d convertLevelPoint(const DOZE::Vector2d& p, int from, int to) const;
    double oldToCurrentLevelDistance(double d) const;
    double currentToOldLevelDistance(double d) const;
    // m_from / m_to; 1.0 when either stage does not exist.
    double convertLevelDistMultiplier(int from, int to) const;
    double convertLevelDistance(double d, int from, int to) const;
    double convertLevelArea(double a, int from, int to) const;

    std::string levelNameToMultiLevelPath(const std::string& name) const;
    // The file of the multilevel name, relative to the levels folder.
    static std::string multiLevelFileName(const std::string& name);
    // The file played for name: five levels have their own untimed (timeMode 0) file.
    static std::string getUseFilename(const std::string& name, int timeMode);
    // The stage names of the file played for name in that time mode, in play order, from
    // the data's levels folder; false when the file cannot be read.
    static bool readStageNames(const std::string& name, int timeMode,
                               std::vector<std::string>& names);
    // Both first finish or undo a save of the levels folder that a kill cut off
    // (DOZE::FileCommit::recover).
    void loadCustomForCasual(const std::string& name, int timeMode);
    void load(const std::string& name);
    // Writes the file alone as one commit (DOZE::FileCommit); true when written, which also
    // names the multilevel. Otherwise the file is as it was and failure (when given) says why.
    bool save(const std::string& name, std::string* failure = nullptr);
    // Adds the file under name to a commit of the levels folder; false when its text could
    // not be made (failure, when given, says why).
    bool addToCommit(DOZE::FileCommit& commit, const std::string& name,
                     std::string* failure = nullptr) const;
    // After a commit that held its file under name: the multilevel's name, and whole.
    void savedAs(const std::string& name);
    // Appends the file's stages; a missing or unreadable file adds none (logged). A value
    // that does not read whole as its type, or a scale not above Level::MIN_METRES_PER_PIXEL,
    // keeps its default (a trigger area a new stage's, Level::DEFAULT_TRIGGER_AREA).
    void readXML(const std::string& path);
    // What did not load of a file that is there ("\"a.xml\" is unreadable", "\"a.xml\" has
    // values not of their type (level posx=\"nan\")"); empty when it loaded whole or was not
    // there. Not empty: writing the file back would lose its stages or values.
    const std::string& getLoadProblem() const { return loadProblem; }
    bool writeXML(const std::string& path) const;
    // The text writeXML writes. Neither writes a value its reader would not read (a number
    // that is not finite): false then, with failure (when given) naming it.
    bool writeText(std::string& text, std::string* failure = nullptr) const;

    // Editing.
    // A new stage loaded from name's files, at scale DEFAULT_STAGE_SCALE.
    void addLevel(const std::string& name);
    // Takes stage i out and hands it over; null when out of range.
    std::unique_ptr<Level> removeLevel(int i);
    bool moveLevelUp(int i);
    bool moveLevelDown(int i);
    static std::string victoryTypeIntToString(int type);
    static int victoryTypeStringToInt(const std::string& name);

private:
    friend struct MultiLevelAttributes;

    bool fillDocument(DOZE::XmlDocument& document, std::string* failure) const;

    // A new stage with its own engine, loaded from name's files.
    std::unique_ptr<Level> createStage(const std::string& name) const;
    // One step forward from stage i to i + 1, and back; false when a stage is missing.
    bool stepForward(int i, DOZE::Vector2d& p) const;
    bool stepBack(int i, DOZE::Vector2d& q) const;

    DOZE::Window* window;
    GameWindowServices* game;
    std::string filename;
    std::string levelsFolder;
    std::vector<std::unique_ptr<Level>> levels;
    int current = -1;
    bool transitioning = false;
    double transitionTime = 0.0;
    bool editing = false;
    int timeLimit = 100;
    int victoryType = VICTORY_SIZE;
    int numSpecialEntities = 1;
    int goldTime = 50;
    int silverTime = 60;
    int bronzeTime = 80;
    std::string smallerFailureString;
    std::string tipScriptFunction;
    std::string comicStartFunction;
    std::string comicEndFunction;
    std::string musicLevelFunction = "levelmusic_default";
    std::vector<int> allowedSongs;
    std::string loadProblem;
};

#endif

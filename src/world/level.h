#ifndef LEVEL_H
#define LEVEL_H

#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEngine;
class ElementGooStart;
class PathEngine;
class SpriteCamera;
class SpriteToScreen;

namespace DOZE {
class BinaryFile;
class FileCommit;
class XmlDocument;
class XmlElement;
}

// A picture of the older comic format: an image file and its text overlay.
struct ComicFrame {
    std::string imageFile;
    std::string textOverlayFile;
};

// The bytes of a level's two files.
struct LevelFiles {
    std::string xml;
    std::vector<char> bin;
    bool operator==(const LevelFiles& other) const { return xml == other.xml && bin == other.bin; }
};

// One stage of a multilevel, or the single level the editor works on: its attributes, goo
// start points, path registry and element engine. Stored as two files in the levels
// folder: name + ".xml" (attributes, layers, goo starts) and name + ".bin" (walls, paths,
// entities and decorations of every layer). The level owns its engine and path registry.
//
// XML: root "level" with "sidescroll", "waterlevel" (int), "edgeleft", "edgetop",
// "edgeright", "edgebottom", "growthrate"; one "elementengine" child with a "layer" child
// per layer. Binary: int version (0), the engine's part.
class Level {
public:
    static constexpr double MIN_METRES_PER_PIXEL = 1e-19;
    static constexpr int BINARY_VERSION = 0;
    // A new stage's goo area at which play moves on.
    static constexpr double DEFAULT_TRIGGER_AREA = 100000.0;

    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void setFilename(const std::string& name) { filename = name; }
    const std::string& getFilename() const { return filename; }
    PathEngine* getPathEngine() const { return pathEngine.get(); }
    // Takes ownership; set before loading.
    void setElementEngine(std::unique_ptr<ElementEngine> engine);
    ElementEngine* getElementEngine() const { return elementEngine.get(); }
    void addGooStart(const boost::shared_ptr<ElementGooStart>& start);
    const std::vector<boost::shared_ptr<ElementGooStart>>& getGooStarts() const
    {
        return gooStarts;
    }

    double getEdgeLeft() const { return edgeLeft; }
    double getEdgeRight() const { return edgeRight; }
    double getEdgeTop() const { return edgeTop; }
    double getEdgeBottom() const { return edgeBottom; }
    void setEdges(double left, double right, double top, double bottom);
    bool getSideView() const { return sideView; }
    void setSideView(bool on) { sideView = on; }
    double getWaterLevel() const { return waterLevel; }
    void setWaterLevel(double y) { waterLevel = y; }
    double getGrowthRate() const { return growthRate; }
    void setGrowthRate(double rate) { growthRate = rate; }
    bool getCheckNothingSmaller() const { return checkNothingSmaller; }
    void setCheckNothingSmaller(bool on) { checkNothingSmaller = on; }

    // Editor grid (not stored in the level files).
    int getGridSizeX() const { return gridSizeX; }
    void setGridSizeX(int v) { gridSizeX = v; }
    int getGridSizeY() const { return gridSizeY; }
    void setGridSizeY(int v) { gridSizeY = v; }
    int getGridOffsetX() const { return gridOffsetX; }
    void setGridOffsetX(int v) { gridOffsetX = v; }
    int getGridOffsetY() const { return gridOffsetY; }
    void setGridOffsetY(int v) { gridOffsetY = v; }
    bool getShowGrid() const { return showGrid; }
    void setShowGrid(bool on) { showGrid = on; }
    bool getSnapToGrid() const { return snapToGrid; }
    void setSnapToGrid(bool on) { snapToGrid = on; }

    // The stage within its multilevel.
    // Ignored at or below MIN_METRES_PER_PIXEL, so the scale is never zero.
    void setMeterPerPix(double mpp);
    double getMeterPerPix() const { return metresPerPixel; }
    // Where this stage's origin lies in the next stage, in the next stage's pixels.
    void setPosOnNextMulti(const DOZE::Vector2d& p) { posOnNextMulti = p; }
    const DOZE::Vector2d& getPosOnNextMulti() const { return posOnNextMulti; }
    void setTriggerArea(double area) { triggerArea = area; }
    double getTriggerArea() const { return triggerArea; }
    void setTriggerSpecial(int special) { triggerSpecial = special; }
    int getTriggerSpecial() const { return triggerSpecial; }
    void setGooToStart(bool on) { gooToStart = on; }
    bool getGooToStart() const { return gooToStart; }
    void setBackgroundColour(const DOZE::Colour& c) { backgroundColour = c; }
    // How the level editor draws this stage over the edited one: the whole stage, and its
    // elements that carry over to later stages (0 to 1; not stored in files).
    void setPreviewOpacity(double o) { previewOpacity = o; }
    double getPreviewOpacity() const { return previewOpacity; }
    void setTransferOpacity(double o) { transferOpacity = o; }
    double getTransferOpacity() const { return transferOpacity; }
    const DOZE::Colour& getBackgroundColour() const { return backgroundColour; }

    // Loads name + ".xml" and name + ".bin" from the levels folder (or folder), then runs
    // the engine's post-load passes. The level loads whole only when its .xml parses, every
    // attribute read there reads as its type, and its layers read the .bin to its last byte;
    // otherwise what could be read stays (logged) and the load is marked as failed; a name
    // whose files cannot be looked up leaves the level damaged. The engine must be set. A save of
    // the folder that a kill cut off is first finished or undone (DOZE::FileCommit::recover).
    void load(const std::string& name, bool editing);
    void loadFromFolder(const std::string& folder, const std::string& name, bool editing);
    // Writes both files as one commit (DOZE::FileCommit); true when both were written, which
    // also names the level and clears a failed load's mark. Otherwise both files are as
    // they were and failure (when given) says why.
    bool save(const std::string& name, std::string* failure = nullptr);
    bool saveToFolder(const std::string& folder, const std::string& name,
                      std::string* failure = nullptr);
    // Adds both files under name to a commit of the levels folder; false when their bytes
    // could not be made (failure, when given, says why).
    bool addToCommit(DOZE::FileCommit& commit, const std::string& name,
                     std::string* failure = nullptr) const;
    // After a commit that held its files under name: the level's name, and whole.
    void savedAs(const std::string& name);
    // The bytes save writes, in memory (the name and a failed load's mark stay); false when
    // they could not be made, among them a value its reader would not read (a number that is
    // not finite), which failure (when given) names.
    bool saveToMemory(LevelFiles& files, std::string* failure = nullptr) const;

    // The last load did not read both files completely, and the level was not saved since:
    // writing it back would replace the files with what little was read.
    bool getLoadFailed() const { return loadFailed; }
    // What did not load of files that are there, for the user ("\"a.bin\" was read only
    // in part"); empty when the load did not fail or neither file was there. Not empty: the
    // level is damaged.
    const std::string& getLoadProblem() const { return loadProblem; }
    // The last load found files there but did not read them whole (getLoadProblem says
    // how); a level whose files are not there yet is new, not damaged.
    bool isDamaged() const { return !loadProblem.empty(); }
    // Adds to problems, after a comma, what went wrong with the file at path: "\"a.xml\" what".
    static void addLoadProblem(std::string& problems, const std::string& path,
                               const std::string& what);
    // Which of the files of the level name lie in folder (ending with a slash), asked without
    // throwing: where the file system cannot tell (a name too long for it, a folder that may
    // not be searched) that file counts as not there and lookupFailure, when given, says why.
    enum class FilesThere { NONE, ONE, BOTH };
    static FilesThere filesThere(const std::string& folder, const std::string& name,
                                 std::string* lookupFailure = nullptr);

    void initPostLoadVars(bool editing);
    void initPostAddElement(bool editing);
    void setNeededImages();
    void setNeededSounds();
    void initEntityVisualReps();

    // The older comic format.
    bool hasInitialComic() const { return !startingComic.empty(); }
    bool getEndComic() const { return endComic; }
    bool getCreditsOnly() const { return creditsOnly; }
    const std::vector<ComicFrame>& getEndingComic() const { return endingComic; }
    void readEnd(DOZE::XmlElement& element);

    // The display name of an area name ("picnictable" -> "Picnic Table"); empty for any
    // other name.
    static std::string getAreaDisplayType(const std::string& area);
    // Time-attack readers: with timeAttack the attribute name + "ta" first, then name.
    static std::string getTimeAttackName(const std::string& name) { return name + "ta"; }
    static void queryIntAttribute(bool timeAttack, DOZE::XmlElement& element,
                                  const std::string& name, int& value);
    static void queryDoubleAttribute(bool timeAttack, DOZE::XmlElement& element,
                                     const std::string& name, double& value);
    static void queryBoolAttribute(bool timeAttack, DOZE::XmlElement& element,
                                   const std::string& name, bool& value);
    // 0 when either attribute was read, else non-zero.
    static int queryStringAttribute(bool timeAttack, DOZE::XmlElement& element,
                                    const std::string& name, std::string& value);

    void drawLevelEdge(SpriteToScreen* view) const;
    // Covers the screen outside the level's edges in black, fading with the camera's
    // opacity. With onlyIfDrawnBefore nothing is drawn unless the last full call drew.
    void drawFillBlackOutsideLevelEdge(const SpriteCamera* camera, bool onlyIfDrawnBefore);
    bool getBlackFillDrawn() const { return blackFillDrawn; }

private:
    // Each true when its file was read completely.
    bool readLevelXML(const std::string& path);
    bool readLevelBinary(const std::string& path);
    // Adds what went wrong with the file at path to the load's problem.
    void noteProblem(const std::string& path, const std::string& what)
    {
        addLoadProblem(loadProblem, path, what);
    }
    // What save writes: the XML document, and the binary part into a file open for writing.
    void fillDocument(DOZE::XmlDocument& document) const;
    void writeBinary(DOZE::BinaryFile& file) const;

    std::string filename;
    std::unique_ptr<PathEngine> pathEngine;
    std::unique_ptr<ElementEngine> elementEngine;
    bool endComic = false;
    bool creditsOnly = false;
    double edgeLeft = -2000.0;
    double edgeRight = 2000.0;
    double edgeTop = -2000.0;
    double edgeBottom = 2000.0;
    int gridSizeX = 40;
    int gridSizeY = 40;
    int gridOffsetX = 0;
    int gridOffsetY = 0;
    bool showGrid = false;
    bool snapToGrid = false;
    double growthRate = 0.1;
    std::vector<boost::shared_ptr<ElementGooStart>> gooStarts;
    std::vector<ComicFrame> startingComic;
    std::vector<ComicFrame> endingComic;
    bool checkNothingSmaller = true;
    bool gooToStart = false;
    double metresPerPixel = 1.0;
    DOZE::Vector2d posOnNextMulti;
    double triggerArea = DEFAULT_TRIGGER_AREA;
    int triggerSpecial = -1;
    bool sideView = false;
    double waterLevel = 0.0;
    DOZE::Colour backgroundColour;
    bool blackFillDrawn = false;
    double previewOpacity = 0.0;
    double transferOpacity = 0.0;
    bool loadFailed = false;
    std::string loadProblem;
};

#endif

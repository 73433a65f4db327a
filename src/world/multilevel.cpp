/*
 * Holds the ordered stages of a multilevel, reads and writes the XML file that lists them, and
 * converts points, distances and areas between neighbouring stages by each stage's metres per
 * pixel and its position on the next stage. readXML reads every root attribute and stage record
 * under one read check before creating any stage, then builds each Level with its own
 * ElementEngine through createStage and applies the record's values to it. Saving goes through a
 * FileCommit of the levels folder, so the file is replaced whole or not at all, and loading first
 * finishes or undoes a cut-off commit. current indexes the played stage; next starts a timed
 * transition that update advances each frame.
 */
#include "multilevel.h"


#include <algorithm>
#include <filesystem>

#include "debugfile.h"
#include "dozefilecommit.h"
#include "dozefilenames.h"
#include "dozemath.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozetimer.h"
#include "dozexmldocument.h"
#include "dozexmlreadcheck.h"
#include "elementengine.h"
#include "gamewindowservices.h"
#include "level.h"
#include "playsession.h"
#include "xmlproperty.h"

namespace {

// Element names shared by readXML, readStageNames and fillDocument, so reading and writing agree.
const char* const ROOT = "multilevel";
const char* const STAGE = "level";

// The untimed files of five levels.
struct CasualFile {
    // name is the level asked for; file is the multilevel file getUseFilename reads instead in
    // time mode 0.
    const char* name;
    const char* file;
};
// clang-format off
const CasualFile CASUAL_FILES[] = {
    {"romelionfish1", "romelionfishcas1"},
    {"romerat1",      "romeratcas1"},
    {"romeglad1",     "romegladcas1"},
    {"japanmouse1",   "japanmousecas1"},
    {"egyptcow1",     "egyptcowcas1"},
};
// clang-format on

const char* const VICTORY_NAMES[] = {"size", "specials", "none"};

} // namespace

// The window and game services are passed on to each stage's ElementEngine in createStage.
MultiLevel::MultiLevel(DOZE::Window* shownIn, GameWindowServices* playedIn)
    : window(shownIn), game(playedIn)
{
}

MultiLevel::~MultiLevel() = default;

// Null for any index outside the stages, which lets stepForward and stepBack test both neighbours
// without their own bounds checks.
Level* MultiLevel::getLevel(int i) const
{
    return i >= 0 && i < getNumLevels() ? levels[static_cast<std::size_t>(i)].get() : nullptr;
}

// The stage before current: with current 2 this is stage 1; null on the first stage or when
// current lies past the end.
Level* MultiLevel::getLastLevel() const
{
    return current >= 1 && current <= getNumLevels() ? getLevel(current - 1) : nullptr;
}

// Linear search that returns the first match, so a repeated name always resolves to its earliest
// stage.
int MultiLevel::getLevelIndexWithName(const std::string& name) const
{
    for (int i = 0; i < getNumLevels(); ++i) {
        if (levels[static_cast<std::size_t>(i)]->getFilename() == name) {
            return i;
        }
    }
    return -1;
}

Level* MultiLevel::getLevelWithName(const std::string& name) const
{
    return getLevel(getLevelIndexWithName(name));
}

// A name counts as repeated at index i when its first match lies before i; the find keeps each
// name once. Names a, b, a, a give just "a".
std::vector<std::string> MultiLevel::getRepeatedStageNames() const
{
    std::vector<std::string> repeated;
    for (int i = 0; i < getNumLevels(); ++i) {
        const std::string& name = levels[static_cast<std::size_t>(i)]->getFilename();
        if (getLevelIndexWithName(name) < i &&
            std::find(repeated.begin(), repeated.end(), name) == repeated.end()) {
            repeated.push_back(name);
        }
    }
    return repeated;
}

// On the last stage nothing changes; otherwise the transition clock restarts at 0 and update ends
// it.
void MultiLevel::next()
{
    if (!hasNextLevel()) {
        return;
    }
    ++current;
    transitionTime = 0.0;
    transitioning = true;
}

// An unknown name leaves current and any running transition untouched; a known one jumps there
// with no transition.
void MultiLevel::setCurrentLevel(const std::string& name)
{
    const int index = getLevelIndexWithName(name);
    if (index >= 0) {
        current = index;
        transitioning = false;
    }
}

// Fraction of the transition elapsed: half of TRANSITION_LENGTH gives 0.5; the clamp keeps the
// final frame's overshoot at 1.
double MultiLevel::getTransitionPosition() const
{
    return std::clamp(transitionTime / TRANSITION_LENGTH, 0.0, 1.0);
}

// Time advances only while transitioning, and the flag clears on the first frame past
// TRANSITION_LENGTH.
void MultiLevel::update()
{
    if (!transitioning) {
        return;
    }
    transitionTime += DOZE::Timer::dt;
    if (transitionTime > TRANSITION_LENGTH) {
        transitioning = false;
    }
}

// Maps a point in stage i's pixels into stage i+1's: scale by the ratio of metres per pixel, then
// offset by where stage i's origin lies there. With scales 1 and 4 and position (100,50), (40,8)
// becomes (10,2)+(100,50) = (110,52). Without both stages p stays as it was and the result is
// false.
bool MultiLevel::stepForward(int i, DOZE::Vector2d& p) const
{
    const Level* const from = getLevel(i);
    const Level* const to = getLevel(i + 1);
    if (!from || !to) {
        return false;
    }
    p = p * (from->getMeterPerPix() / to->getMeterPerPix()) + from->getPosOnNextMulti();
    return true;
}

// Undoes stepForward from stage i into stage i-1, using the earlier stage's position: (110,52)
// minus (100,50) is (10,2), divided by 1/4 gives (40,8) again.
bool MultiLevel::stepBack(int i, DOZE::Vector2d& q) const
{
    const Level* const to = getLevel(i - 1);
    const Level* const from = getLevel(i);
    if (!from || !to) {
        return false;
    }
    q = (q - to->getPosOnNextMulti()) / (to->getMeterPerPix() / from->getMeterPerPix());
    return true;
}

// Unchanged on the first stage; stepForward also leaves it unchanged when current has no previous
// stage.
DOZE::Vector2d MultiLevel::oldToCurrentLevelPoint(const DOZE::Vector2d& p) const
{
    DOZE::Vector2d result = p;
    if (current >= 1) {
        stepForward(current - 1, result);
    }
    return result;
}

DOZE::Vector2d MultiLevel::currentToOldLevelPoint(const DOZE::Vector2d& q) const
{
    DOZE::Vector2d result = q;
    if (current >= 1) {
        stepBack(current, result);
    }
    return result;
}

// At most one loop runs, chaining single steps forward or back; equal indices return p unchanged,
// and a step with a missing stage is skipped.
DOZE::Vector2d MultiLevel::convertLevelPoint(const DOZE::Vector2d& p, int from, int to) const
{
    DOZE::Vector2d result = p;
    for (int i = from; i < to; ++i) {
        stepForward(i, result);
    }
    for (int i = from; i > to; --i) {
        stepBack(i, result);
    }
    return result;
}

double MultiLevel::oldToCurrentLevelDistance(double d) const
{
    // Outside a current stage with a previous one, the distance passes through unchanged.
    return current >= 1 && current < getNumLevels()
               ? d * convertLevelDistMultiplier(current - 1, current)
               : d;
}

double MultiLevel::currentToOldLevelDistance(double d) const
{
    return current >= 1 && current < getNumLevels()
               ? d / convertLevelDistMultiplier(current - 1, current)
               : d;
}

// From a stage of 2 metres per pixel to one of 0.5 the factor is 4; 1.0 when either index names no
// stage.
double MultiLevel::convertLevelDistMultiplier(int from, int to) const
{
    const Level* const a = getLevel(from);
    const Level* const b = getLevel(to);
    return a && b ? a->getMeterPerPix() / b->getMeterPerPix() : 1.0;
}

double MultiLevel::convertLevelDistance(double d, int from, int to) const
{
    return d * convertLevelDistMultiplier(from, to);
}

double MultiLevel::convertLevelArea(double a, int from, int to) const
{
    // Areas scale by the square: a factor of 4 multiplies an area by 16.
    const double m = convertLevelDistMultiplier(from, to);
    return a * m * m;
}

std::string MultiLevel::getFolder() const
{
    // An empty levelsFolder means the game's levels folder; loading, saving and commit recovery
    // all use this one folder.
    return levelsFolder.empty() ? DOZE::Pathnames::instance()->getLevels() : levelsFolder;
}

std::string MultiLevel::levelNameToMultiLevelPath(const std::string& name) const
{
    return getFolder() + multiLevelFileName(name);
}

std::string MultiLevel::multiLevelFileName(const std::string& name)
{
    // A path relative to the levels folder, also the name a commit writes under.
    return std::string(MULTILEVELS_FOLDER) + name + ".xml";
}

std::string MultiLevel::getUseFilename(const std::string& name, int timeMode)
{
    // Only time mode 0 swaps in a casual file; every other mode and name passes through.
    if (timeMode == 0) {
        for (const CasualFile& entry : CASUAL_FILES) {
            if (name == entry.name) {
                return entry.file;
            }
        }
    }
    return name;
}

// Reads the substituted file, but the level keeps the name it was asked for.
void MultiLevel::loadCustomForCasual(const std::string& name, int timeMode)
{
    DOZE::FileCommit::recover(getFolder());
    readXML(levelNameToMultiLevelPath(getUseFilename(name, timeMode)));
    filename = name;
}

// Reads just the stage names, creating no stages, always from the game's levels folder; names are
// appended, a stage without a name attribute adds an empty string, and false means only that the
// file did not load.
bool MultiLevel::readStageNames(const std::string& name, int timeMode,
                                std::vector<std::string>& names)
{
    DOZE::XmlDocument document;
    document.loadFile(DOZE::Pathnames::instance()->getLevels() +
                      multiLevelFileName(getUseFilename(name, timeMode)));
    DOZE::XmlElement root = document.getRoot();
    if (!document.isLoadOkay() || !root.isValid()) {
        return false;
    }
    root.resetIterateChildren();
    for (DOZE::XmlElement child = root.iterateChildren(STAGE); child.isValid();
         child = root.iterateChildren(STAGE)) {
        std::string stage;
        child.queryStringAttribute("name", stage);
        names.push_back(stage);
    }
    return true;
}

void MultiLevel::load(const std::string& name)
{
    // Recovery comes first so a save that a kill cut off is finished or undone before the file is
    // read.
    DOZE::FileCommit::recover(getFolder());
    readXML(levelNameToMultiLevelPath(name));
    filename = name;
}

bool MultiLevel::save(const std::string& name, std::string* failure)
{
    DOZE::FileCommit commit(getFolder());
    // The reason kept when the text cannot be made without a message, such as when saving the
    // document to text fails.
    std::string unmade = "its file could not be made";
    if (!addToCommit(commit, name, &unmade) || !commit.commit()) {
        // A commit error takes precedence over the making reason; on any failure the name and load
        // problem stay unchanged.
        const std::string reason = commit.getError().empty() ? unmade : commit.getError();
        DebugFile::instance()->writeFormat("Multilevel \"%s\": not saved (%s)", name.c_str(),
                                           reason.c_str());
        if (failure != nullptr)
            *failure = reason;
        return false;
    }
    savedAs(name);
    return true;
}

// Names the multilevel and clears the damage readXML noted, since its file now holds what is in
// memory.
void MultiLevel::savedAs(const std::string& name)
{
    filename = name;
    loadProblem.clear();
}

bool MultiLevel::addToCommit(DOZE::FileCommit& commit, const std::string& name,
                             std::string* failure) const
{
    // The text is made completely in memory before anything is added, so a failed build leaves the
    // commit without this file.
    std::string text;
    if (!writeText(text, failure))
        return false;
    commit.add(multiLevelFileName(name), text);
    return true;
}

// The root's int and string attributes, in written order.
struct MultiLevelAttributes {
    // Tables of member pointers let readXML and fillDocument walk the same list, so one attribute
    // is read and written under the same name in the same order.
    struct Int {
        const char* name;
        int MultiLevel::*field;
    };
    struct String {
        const char* name;
        std::string MultiLevel::*field;
    };
    static const Int INTS[];
    static const String STRINGS[];
};

// clang-format off
const MultiLevelAttributes::Int MultiLevelAttributes::INTS[] = {
    {"timelimit",          &MultiLevel::timeLimit},
    {"victorytype",        &MultiLevel::victoryType},
    {"numspecialentities", &MultiLevel::numSpecialEntities},
    {"goldtime",           &MultiLevel::goldTime},
    {"silvertime",         &MultiLevel::silverTime},
    {"bronzetime",         &MultiLevel::bronzeTime},
};
const MultiLevelAttributes::String MultiLevelAttributes::STRINGS[] = {
    {"smallfailstring",    &MultiLevel::smallerFailureString},
    {"tipscriptfunction",  &MultiLevel::tipScriptFunction},
    {"comicstartfunction", &MultiLevel::comicStartFunction},
    {"comicendfunction",   &MultiLevel::comicEndFunction},
    {"levelmusicscript",   &MultiLevel::musicLevelFunction},
};
// clang-format on

std::unique_ptr<Level> MultiLevel::createStage(const std::string& name) const
{
    // The engine and its editing mode are set before loadFromFolder, since a level's load needs
    // its engine; a stage whose files fail to load still comes back, carrying its own problem
    // marks.
    std::unique_ptr<Level> stage(new Level());
    std::unique_ptr<ElementEngine> engine(new ElementEngine(window, game));
    engine->setEditing(editing);
    stage->setElementEngine(std::move(engine));
    stage->loadFromFolder(getFolder(), name, editing);
    return stage;
}

namespace {

// One "level" element of the file: what it sets in its stage.
struct StageRecord {
    std::string name;
    // Defaults kept when the element lacks that attribute.
    double scale = MultiLevel::DEFAULT_STAGE_SCALE;
    DOZE::Vector2d pos;
    int triggerArea = 0;
    int triggerSpecial = -1;
    bool gooToStart = false;
};

} // namespace

void MultiLevel::readXML(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    DOZE::XmlElement root = document.getRoot();
    // Reports the lookup under the file's name without folder or extension, and whether it loaded.
    DOZE::NameLookups::report(DOZE::NameLookups::MULTILEVEL, std::filesystem::path(path).stem().string(),
                              document.isLoadOkay() && root.isValid());
    if (!document.isLoadOkay() || !root.isValid()) {
        DebugFile::instance()->writeFormat(
            "Multilevel file %s: missing or unreadable; no stages added", path.c_str());
        // A file that exists but does not parse, or one whose existence cannot be checked, marks
        // the multilevel damaged; a file that is simply absent adds no problem.
        std::string lookupFailure;
        if (DOZE::pathExists(path, &lookupFailure))
            Level::addLoadProblem(loadProblem, path, "is unreadable");
        else if (!lookupFailure.empty())
            Level::addLoadProblem(loadProblem, path, "cannot be looked up (" + lookupFailure + ")");
        // Stages already present stay, and play restarts at the first.
        if (!levels.empty()) {
            current = 0;
        }
        return;
    }
    // Values that do not read as their type, or a scale no stage can hold, keep their
    // defaults (the game plays on), but the file is damaged. The stages' files are read
    // after the check and have checks of their own.
    std::vector<StageRecord> records;
    std::string outOfRange;
    {
        // The check collects every value in its scope that does not read as its type; the stages'
        // own files load after the block ends.
        const DOZE::XmlReadCheck check;
        for (const MultiLevelAttributes::Int& attribute : MultiLevelAttributes::INTS) {
            root.queryIntAttribute(attribute.name, this->*attribute.field);
        }
        for (const MultiLevelAttributes::String& attribute : MultiLevelAttributes::STRINGS) {
            root.queryStringAttribute(attribute.name, this->*attribute.field);
        }
        root.resetIterateChildren();
        for (DOZE::XmlElement child = root.iterateChildren(STAGE); child.isValid();
             child = root.iterateChildren(STAGE)) {
            StageRecord record;
            child.queryStringAttribute("name", record.name);
            xmlproperty::query(child, "meterperpix", record.scale);
            xmlproperty::query(child, "posx", record.pos.x);
            xmlproperty::query(child, "posy", record.pos.y);
            // Counted before triggerarea is read so that only that attribute's failure is detected
            // here.
            const std::size_t unreadable = check.getUnreadable().size();
            child.queryIntAttribute("triggerarea", record.triggerArea);
            // One that does not read keeps a new stage's, on which play moves on (the 0 of a
            // missing one ends the stage at once).
            if (check.getUnreadable().size() > unreadable)
                record.triggerArea = static_cast<int>(Level::DEFAULT_TRIGGER_AREA);
            child.queryIntAttribute("triggerspecial", record.triggerSpecial);
            child.queryBoolAttribute("gootostart", record.gooToStart);
            // The negated test also catches NaN as well as 0 or 1e-20, which a plain "at or below"
            // test would let through.
            if (!(record.scale > Level::MIN_METRES_PER_PIXEL)) {
                DebugFile::instance()->writeFormat(
                    "Multilevel file %s: stage \"%s\" has the scale %g; 1.0 is used", path.c_str(),
                    record.name.c_str(), record.scale);
                // The attribute's raw text is read again because record.scale holds only the
                // parsed number.
                std::string text;
                child.queryStringAttribute("meterperpix", text);
                // Entries are joined by commas, e.g. "level meterperpix=\"0\", level
                // meterperpix=\"-1\"".
                outOfRange += std::string(outOfRange.empty() ? "" : ", ") + STAGE +
                              " meterperpix=\"" + text + "\"";
            }
            records.push_back(record);
        }
        if (!check.getUnreadable().empty()) {
            DebugFile::instance()->writeFormat("Multilevel file %s: values not of their type: %s",
                                               path.c_str(), check.describe().c_str());
            Level::addLoadProblem(loadProblem, path,
                                  "has values not of their type (" + check.describe() + ")");
        }
    }
    if (!outOfRange.empty())
        Level::addLoadProblem(loadProblem, path, "has scales not above 1e-19 (" + outOfRange + ")");
    // Stages are created in file order, only after every record is read.
    for (const StageRecord& record : records) {
        std::unique_ptr<Level> stage = createStage(record.name);
        // setMeterPerPix ignores a scale at or below MIN_METRES_PER_PIXEL, so such a stage keeps
        // the level's default of 1.0, as logged.
        stage->setMeterPerPix(record.scale);
        stage->setPosOnNextMulti(record.pos);
        stage->setTriggerArea(record.triggerArea);
        stage->setTriggerSpecial(record.triggerSpecial);
        stage->setGooToStart(record.gooToStart);
        // The background colour is taken only when the stage's services supply a play session.
        if (PlaySession* const session = GameWindowServices::of(stage.get()).playSession()) {
            stage->setBackgroundColour(
                session->getLevelAverageBackgroundColour(stage->getFilename()));
        }
        levels.push_back(std::move(stage));
    }
    // Repeated names are only logged; each repeat still gets its own stage object.
    for (const std::string& name : getRepeatedStageNames()) {
        DebugFile::instance()->writeFormat(
            "Multilevel file %s: the stage \"%s\" is named more than once; its stages share "
            "one level's files",
            path.c_str(), name.c_str());
    }
    if (!levels.empty()) {
        current = 0;
    }
}

bool MultiLevel::fillDocument(DOZE::XmlDocument& document, std::string* failure) const
{
    // The check catches values setAttribute cannot represent in the file; the root is set even
    // then, but the result is false.
    const DOZE::XmlReadCheck check;
    DOZE::XmlElement root(ROOT);
    for (const MultiLevelAttributes::Int& attribute : MultiLevelAttributes::INTS) {
        root.setAttribute(attribute.name, this->*attribute.field);
    }
    for (const MultiLevelAttributes::String& attribute : MultiLevelAttributes::STRINGS) {
        root.setAttribute(attribute.name, this->*attribute.field);
    }
    for (const std::unique_ptr<Level>& stage : levels) {
        DOZE::XmlElement child(STAGE);
        child.setAttribute("name", stage->getFilename());
        // Written with as many digits as needed to read back exactly.
        child.setDoubleAttribute("meterperpix", stage->getMeterPerPix());
        child.setDoubleAttribute("posx", stage->getPosOnNextMulti().x);
        child.setDoubleAttribute("posy", stage->getPosOnNextMulti().y);
        // The area is a double in the level but an int in the file: 1234.6 is written as 1235.
        child.setAttribute("triggerarea", DOZE::roundToInt(stage->getTriggerArea()));
        child.setAttribute("triggerspecial", stage->getTriggerSpecial());
        child.setBoolAttribute("gootostart", stage->getGooToStart());
        root.insertEndChild(child);
    }
    document.setRoot(root);
    if (check.getUnreadable().empty())
        return true;
    DebugFile::instance()->writeFormat("Multilevel %s: values no multilevel file can hold: %s",
                                       filename.c_str(), check.describe().c_str());
    if (failure != nullptr)
        *failure = "it holds values no multilevel file can hold (" + check.describe() + ")";
    return false;
}

bool MultiLevel::writeText(std::string& text, std::string* failure) const
{
    DOZE::XmlDocument document;
    // saveText runs only when the document could be filled.
    return fillDocument(document, failure) && document.saveText(text);
}

// Writes the file directly rather than through a FileCommit.
bool MultiLevel::writeXML(const std::string& path) const
{
    DOZE::XmlDocument document;
    if (!fillDocument(document, nullptr) || !document.saveFile(path)) {
        DebugFile::instance()->writeFormat("Multilevel file %s: could not be written",
                                           path.c_str());
        return false;
    }
    return true;
}

void MultiLevel::addLevel(const std::string& name)
{
    // A new stage starts at the default scale and at the next stage's origin; its trigger values
    // stay the level's own defaults.
    std::unique_ptr<Level> stage = createStage(name);
    stage->setMeterPerPix(DEFAULT_STAGE_SCALE);
    stage->setPosOnNextMulti(DOZE::Vector2d());
    levels.push_back(std::move(stage));
}

// The caller receives the removed stage; later stages each move down one index.
std::unique_ptr<Level> MultiLevel::removeLevel(int i)
{
    if (i < 0 || i >= getNumLevels()) {
        return nullptr;
    }
    std::unique_ptr<Level> taken = std::move(levels[static_cast<std::size_t>(i)]);
    levels.erase(levels.begin() + i);
    return taken;
}

bool MultiLevel::moveLevelUp(int i)
{
    // Index 0 has nothing above it, so it returns false like any index outside the stages.
    if (i < 1 || i >= getNumLevels()) {
        return false;
    }
    std::swap(levels[static_cast<std::size_t>(i - 1)], levels[static_cast<std::size_t>(i)]);
    return true;
}

bool MultiLevel::moveLevelDown(int i)
{
    // The last stage has nothing below it.
    if (i < 0 || i >= getNumLevels() - 1) {
        return false;
    }
    std::swap(levels[static_cast<std::size_t>(i)], levels[static_cast<std::size_t>(i + 1)]);
    return true;
}

std::string MultiLevel::victoryTypeIntToString(int type)
{
    // Indexes VICTORY_NAMES by the constants themselves, so their values must follow the array's
    // order; any other int gives "none".
    return type == VICTORY_SIZE || type == VICTORY_SPECIALS ? VICTORY_NAMES[type]
                                                            : VICTORY_NAMES[VICTORY_NONE];
}

int MultiLevel::victoryTypeStringToInt(const std::string& name)
{
    // Any name other than "specials", "none" and unknown names included, gives VICTORY_SIZE.
    return name == VICTORY_NAMES[VICTORY_SPECIALS] ? VICTORY_SPECIALS : VICTORY_SIZE;
}

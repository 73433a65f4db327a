/*
 * Holds the level being edited: either a standalone level or a multilevel whose stages are chosen
 * by index, with level pointing at whichever is current. The load and new methods rebuild this
 * state through clear, and the save methods check names and load damage before writing, leave the
 * reason in saveFailure and write it to the debug file. A multilevel is saved through one file
 * commit, together with all the stages it can save.
 */
#include "editordocument.h"

#include "debugfile.h"
#include "dozefilecommit.h"
#include "dozefilenames.h"
#include "dozepathnames.h"
#include "elementengine.h"
#include "level.h"
#include "multilevel.h"

#include <algorithm>
#include <vector>

namespace {

// Every level made here has its own element engine in editing mode.
std::unique_ptr<Level> makeLevel(DOZE::Window* window)
{
    auto level = std::make_unique<Level>();
    auto engine = std::make_unique<ElementEngine>(window);
    engine->setEditing(true);
    level->setElementEngine(std::move(engine));
    return level;
}

} // namespace

EditorDocument::EditorDocument(DOZE::Window* window)
    : window(window), levelsFolder(DOZE::Pathnames::instance()->getLevels())
{
}

EditorDocument::~EditorDocument() = default;

void EditorDocument::clear()
{
    // level may point into the multilevel, so it is cleared before its owner goes.
    level = nullptr;
    stageIndex = -1;
    multiLevel.reset();
    standAloneLevel.reset();
}

void EditorDocument::newLevel()
{
    clear();
    // The standalone level owns what level points to.
    standAloneLevel = makeLevel(window);
    level = standAloneLevel.get();
}

void EditorDocument::loadLevel(const std::string& name)
{
    newLevel();
    // How a failed load shows is up to Level; loadLevel itself does not check.
    level->loadFromFolder(levelsFolder, name, true);
}

std::unique_ptr<MultiLevel> EditorDocument::makeMultiLevel() const
{
    auto made = std::make_unique<MultiLevel>(window);
    made->setEditing(true);
    made->setLevelsFolder(levelsFolder);
    return made;
}

void EditorDocument::newMultiLevel()
{
    clear();
    // A new or freshly loaded multilevel starts with no unsaved changes.
    multiLevelChanged = false;
    multiLevel = makeMultiLevel();
    selectStage(0);
}

void EditorDocument::loadMultiLevel(const std::string& name)
{
    clear();
    multiLevelChanged = false;
    multiLevel = makeMultiLevel();
    multiLevel->load(name);
    selectStage(0);
}

void EditorDocument::selectStage(int i)
{
    Level* stage = multiLevel ? multiLevel->getLevel(i) : nullptr;
    // With no multilevel, or no stage at i, the index becomes -1 and level becomes null.
    stageIndex = stage != nullptr ? i : -1;
    level = stage;
}

int EditorDocument::resaveAllLevels() const
{
    std::vector<std::string> names;
    DOZE::Pathnames::getAllFilesInFolder(levelsFolder, names);
    int written = 0;
    // Only files ending in .xml are taken; each one is loaded into a fresh level and saved again
    // under its own name.
    for (const std::string& file : names) {
        if (!DOZE::fileHasExtension(file, ".xml"))
            continue;
        const std::string name = DOZE::stripExtension(file);
        std::unique_ptr<Level> loaded = makeLevel(window);
        loaded->loadFromFolder(levelsFolder, name, true);
        // A level that failed to load is logged and skipped, never written back.
        if (loaded->getLoadFailed()) {
            DebugFile::instance()->writeFormat(
                "Re-save: level \"%s\" skipped: its files did not load", name.c_str());
            continue;
        }
        if (loaded->saveToFolder(levelsFolder, name))
            ++written;
    }
    // Counts only the levels whose save succeeded.
    return written;
}

bool EditorDocument::isPlainName(const std::string& name)
{
    // Refuses an empty name, any slash or backslash, and any "..", even inside a name, so "a..b"
    // is refused.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool EditorDocument::hasFiles(const std::string& levelsFolder, bool multiLevel,
                              const std::string& name, std::string* lookupFailure)
{
    if (multiLevel)
        return DOZE::pathExists(levelsFolder + MultiLevel::multiLevelFileName(name), lookupFailure);
    return Level::filesThere(levelsFolder, name, lookupFailure) != Level::FilesThere::NONE;
}

void EditorDocument::refuse(const std::string& what, const std::string& name,
                            const std::string& reason)
{
    // Example: refuse("Level", "cave", "x") gives Level "cave" not saved: x.
    saveFailure = what + " \"" + name + "\" not saved: " + reason;
    DebugFile::instance()->writeFormat("Editor: %s", saveFailure.c_str());
}

bool EditorDocument::plainOrRefused(const std::string& what, const std::string& name)
{
    if (isPlainName(name))
        return true;
    refuse(what, name, "not a plain file name");
    return false;
}

std::string EditorDocument::getDamage() const
{
    std::string damage;
    const auto add = [&damage](const std::string& problem) {
        if (problem.empty())
            return;
        // Joins non-empty problems with ", ": the multilevel's own first, then its stages' in
        // order.
        damage += damage.empty() ? "" : ", ";
        damage += problem;
    };
    if (multiLevel) {
        add(multiLevel->getLoadProblem());
        for (int i = 0; i < multiLevel->getNumLevels(); ++i)
            add(multiLevel->getLevel(i)->getLoadProblem());
    } else if (level != nullptr) {
        add(level->getLoadProblem());
    }
    return damage;
}

std::string EditorDocument::stagesNamed(const std::vector<std::string>& names)
{
    if (names.empty())
        return std::string();
    std::string named = names.size() == 1 ? "the stage " : "the stages ";
    for (std::size_t i = 0; i < names.size(); ++i)
        named += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    return named;
}

std::string EditorDocument::getRepeatedStages() const
{
    return multiLevel ? stagesNamed(multiLevel->getRepeatedStageNames()) : std::string();
}

bool EditorDocument::holdsTwice(const std::string& stage) const
{
    if (!multiLevel)
        return false;
    const std::vector<std::string> repeated = multiLevel->getRepeatedStageNames();
    return std::find(repeated.begin(), repeated.end(), stage) != repeated.end();
}

bool EditorDocument::refuseRepeated(const std::string& what, const std::string& name,
                                    const std::string& holder, const std::string& repeated)
{
    // An empty list means nothing is repeated, so nothing is refused.
    if (repeated.empty())
        return false;
    refuse(what, name,
           holder + " holds " + repeated +
               " more than once, and one would be saved over the other; remove the others in "
               "MultiLevels > levels");
    return true;
}

bool EditorDocument::saveLevel(const std::string& name)
{
    saveFailure.clear();
    if (level == nullptr || !plainOrRefused("Level", name))
        return false;
    // A damaged level may be saved under another name but not over the files it was loaded from.
    if (level->isDamaged() && name == level->getFilename()) {
        refuse("Level", name,
               "its files did not load whole (" + level->getLoadProblem() +
                   "); use Save Level As with another name");
        return false;
    }
    // The files of a stage the multilevel holds twice: one row would be saved over the other.
    if (refuseRepeated("Level", name, "the multilevel",
                       holdsTwice(name) ? stagesNamed({name}) : ""))
        return false;
    std::string reason;
    // saveToFolder fills in reason when it fails.
    if (!level->saveToFolder(levelsFolder, name, &reason)) {
        refuse("Level", name, reason);
        return false;
    }
    return true;
}

bool EditorDocument::saveMultiLevel(const std::string& name)
{
    saveFailure.clear();
    if (!multiLevel || !plainOrRefused("MultiLevel", name))
        return false;
    // Same rule as for a level: a multilevel loaded with a problem cannot be saved over its own
    // file.
    if (!multiLevel->getLoadProblem().empty() && name == multiLevel->getFilename()) {
        refuse("MultiLevel", name,
               "its file did not load whole (" + multiLevel->getLoadProblem() +
                   "); use Save MultiLevel As with another name");
        return false;
    }
    if (refuseRepeated("MultiLevel", name, "it", getRepeatedStages()))
        return false;
    DOZE::FileCommit commit(levelsFolder);
    // A default reason, kept if no addToCommit call fills in its own.
    std::string unmade = "its files could not be made";
    bool made = multiLevel->addToCommit(commit, name, &unmade);
    std::vector<Level*> written;
    std::string skipped;
    for (int i = 0; i < multiLevel->getNumLevels(); ++i) {
        Level* stage = multiLevel->getLevel(i);
        if (stage->isDamaged() || !isPlainName(stage->getFilename())) {
            DebugFile::instance()->writeFormat("Multilevel %s: stage %d \"%s\" not saved: %s",
                                               name.c_str(), i, stage->getFilename().c_str(),
                                               stage->isDamaged() ? "its files did not load whole"
                                                                  : "not a plain file name");
            skipped += (skipped.empty() ? "\"" : ", \"") + stage->getFilename() + "\"";
            continue;
        }
        // addToCommit is called before && so every stage is still added after an earlier failure;
        // made only records that something failed.
        made = stage->addToCommit(commit, stage->getFilename(), &unmade) && made;
        written.push_back(stage);
    }
    if (!made) {
        refuse("MultiLevel", name, unmade);
        return false;
    }
    // Nothing is marked saved until the commit succeeds.
    if (!commit.commit()) {
        refuse("MultiLevel", name, commit.getError());
        return false;
    }
    // Only after the commit do the multilevel and the stages it wrote take their saved names.
    multiLevel->savedAs(name);
    for (Level* stage : written)
        stage->savedAs(stage->getFilename());
    if (!skipped.empty()) {
        saveFailure = "MultiLevel \"" + name + "\" saved, but not its stages " + skipped +
                      ": their files did not load whole";
        DebugFile::instance()->writeFormat("Editor: %s", saveFailure.c_str());
        // The multilevel and its good stages are written, but the call returns false and
        // multiLevelChanged stays set until every stage can be saved.
        return false;
    }
    multiLevelChanged = false;
    return true;
}

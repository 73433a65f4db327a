#include "editordocument.h"

#include "debugfile.h"
#include "dozefilenames.h"
#include "dozepathnames.h"
#include "elementengine.h"
#include "level.h"
#include "multilevel.h"

#include <vector>

namespace {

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
    level = nullptr;
    stageIndex = -1;
    multiLevel.reset();
    standAloneLevel.reset();
}

void EditorDocument::newLevel()
{
    clear();
    standAloneLevel = makeLevel(window);
    level = standAloneLevel.get();
}

void EditorDocument::loadLevel(const std::string& name)
{
    newLevel();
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
    stageIndex = stage != nullptr ? i : -1;
    level = stage;
}

int EditorDocument::resaveAllLevels() const
{
    std::vector<std::string> names;
    DOZE::Pathnames::getAllFilesInFolder(levelsFolder, names);
    int written = 0;
    for (const std::string& file : names) {
        if (!DOZE::fileHasExtension(file, ".xml"))
            continue;
        const std::string name = DOZE::stripExtension(file);
        std::unique_ptr<Level> loaded = makeLevel(window);
        loaded->loadFromFolder(levelsFolder, name, true);
        if (loaded->getLoadFailed()) {
            DebugFile::instance()->writeFormat(
                "Re-save: level \"%s\" skipped: its files did not load", name.c_str());
            continue;
        }
        if (loaded->saveToFolder(levelsFolder, name))
            ++written;
    }
    return written;
}

bool EditorDocument::isPlainName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool EditorDocument::plainOrLogged(const std::string& name)
{
    if (isPlainName(name))
        return true;
    DebugFile::instance()->writeFormat("Editor: \"%s\" not saved: not a plain file name",
                                       name.c_str());
    return false;
}

bool EditorDocument::saveLevel(const std::string& name)
{
    if (level == nullptr || !plainOrLogged(name))
        return false;
    return level->saveToFolder(levelsFolder, name);
}

bool EditorDocument::saveMultiLevel(const std::string& name)
{
    if (!multiLevel || !plainOrLogged(name))
        return false;
    bool saved = multiLevel->save(name);
    for (int i = 0; i < multiLevel->getNumLevels(); ++i) {
        Level* stage = multiLevel->getLevel(i);
        if (stage->getLoadFailed() || !isPlainName(stage->getFilename())) {
            DebugFile::instance()->writeFormat("Multilevel %s: stage %d \"%s\" not saved: %s",
                                               name.c_str(), i, stage->getFilename().c_str(),
                                               stage->getLoadFailed() ? "its files did not load"
                                                                      : "not a plain file name");
            saved = false;
            continue;
        }
        saved = stage->saveToFolder(levelsFolder, stage->getFilename()) && saved;
    }
    if (saved)
        multiLevelChanged = false;
    return saved;
}

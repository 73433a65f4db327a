// The level editor's documents: replacing, switching and saving them, the question before
// changes would be lost, leaving the editor, and the camera records.
#include "leveleditor.h"

#include "commandhistory.h"
#include "debugfile.h"
#include "dozemanager.h"
#include "level.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "multilevelpropertieswindow.h"
#include "spritecamera.h"
#include "tool.h"

// Teardown runs in this order: the history is cleared, the stage dialogs are hidden, the document
// is cleared, and then currentLevelChanged runs with no level. That last call empties the layer
// list and tells every tool. New and load callers then fill the document and call
// currentLevelChanged again for the new level.
void LevelEditor::clearOldLevelOrMultiLevel()
{
    // The history is cleared before the document goes, so no undo step is left for a document that
    // is no longer open.
    history->clear();
    // Their rows and values name the document that goes.
    stagesDialog->setVisible(false);
    multiLevelDialog->setVisible(false);
    document.clear();
    currentLevelChanged();
}

// This is the single reset after every change of the current level. Undo never reaches across a
// load, a new document or a stage switch.
void LevelEditor::currentLevelChanged()
{
    history->clear();
    // The selection holds elements and layers of the level that was just left, so it cannot be
    // kept.
    selection.elements.clear();
    selection.layers.clear();
    if (const Level* level = getLevel()) {
        // The grid is taken from the level's stored settings, which are the same fields
        // saveCurrentLevel writes back. Without a level, the grid keeps its last values.
        setGridProperties(level->getGridSizeX(), level->getGridSizeY(), level->getGridOffsetX(),
                          level->getGridOffsetY());
        setShowGrid(level->getShowGrid());
        setSnapGrid(level->getSnapToGrid());
    }
    repopulateLayerListBox();
    // A tool slot can be empty after setTool with a null tool, so empty slots are skipped.
    for (const auto& tool : tools) {
        if (tool)
            tool->newLevelLoaded();
    }
}

void LevelEditor::newLevel()
{
    clearOldLevelOrMultiLevel();
    document.newLevel();
    currentLevelChanged();
}

// A lookup error takes precedence over "not found". For example, loading a missing level "x" logs
// the failure and shows: Level "x" not loaded: there is no level of that name in the levels
// folder. What was open stays open.
bool LevelEditor::hasFilesToLoad(bool multiLevel, const std::string& name)
{
    std::string lookupFailure;
    if (EditorDocument::hasFiles(getLevelsFolder(), multiLevel, name, &lookupFailure))
        return true;
    const std::string kind = multiLevel ? "MultiLevel" : "Level";
    const std::string why =
        !lookupFailure.empty()
            ? "its files cannot be looked up (" + lookupFailure + ")"
            : std::string("there is no ") +
                  (multiLevel ? "multilevel of that name in the multilevels folder"
                              : "level of that name in the levels folder");
    DebugFile::instance()->writeFormat("Editor: %s \"%s\" not loaded from %s: %s", kind.c_str(),
                                       name.c_str(), getLevelsFolder().c_str(), why.c_str());
    showNotice(kind + " \"" + name + "\" not loaded: " + why + ". What was open stays open.");
    return false;
}

void LevelEditor::loadLevel(const std::string& name)
{
    // The check comes before clearOldLevelOrMultiLevel, so a bad name never drops the document
    // that is open.
    if (!hasFilesToLoad(false, name))
        return;
    clearOldLevelOrMultiLevel();
    document.loadLevel(name);
    currentLevelChanged();
    // The warning runs after currentLevelChanged, so the notice appears over the level that did
    // load.
    warnOfDamage("Level", name, "Save Level");
}

// A damage part and a repeated-stages part can both appear, joined by a space. When both are
// empty, no notice is shown.
void LevelEditor::warnOfDamage(const std::string& kind, const std::string& name,
                               const std::string& saveItem)
{
    std::string notice;
    if (const std::string damage = document.getDamage(); !damage.empty())
        notice = kind + " \"" + name + "\" did not load whole: " + damage + ". " + saveItem +
                 " will not write over what did not load; use " + saveItem +
                 " As with another name.";
    if (const std::string repeated = document.getRepeatedStages(); !repeated.empty())
        notice += (notice.empty() ? "" : " ") + kind + " \"" + name + "\" holds " + repeated +
                  " more than once, and each would be saved over the other: no save writes it "
                  "or its stages until only one is left (remove the others in MultiLevels > "
                  "levels).";
    if (!notice.empty())
        showNotice(notice);
}

void LevelEditor::newMultiLevel()
{
    clearOldLevelOrMultiLevel();
    // Resetting here means the flag that updateSelf copies into the multilevel-changed mark starts
    // false for the new multilevel.
    history->resetChangesMade();
    document.newMultiLevel();
    currentLevelChanged();
}

void LevelEditor::loadMultiLevel(const std::string& name)
{
    if (!hasFilesToLoad(true, name))
        return;
    clearOldLevelOrMultiLevel();
    history->resetChangesMade();
    document.loadMultiLevel(name);
    currentLevelChanged();
    warnOfDamage("MultiLevel", name, "Save MultiLevel");
}

void LevelEditor::setCurrentLevelIndex(int index)
{
    // Switching stages goes through currentLevelChanged, so the history and selection are cleared
    // at each switch.
    document.selectStage(index);
    currentLevelChanged();
}

bool LevelEditor::saveCurrentLevel(const std::string& name)
{
    Level* level = getLevel();
    if (level == nullptr)
        return false;
    // If the level has no file name and none is given, the save fails without showing a notice.
    const std::string used = name.empty() ? level->getFilename() : name;
    if (used.empty())
        return false;
    // The editor's grid is copied into the level so the file keeps the grid as it is being edited,
    // not as it was loaded.
    level->setGridSizeX(grid.getSizeX());
    level->setGridSizeY(grid.getSizeY());
    level->setGridOffsetX(grid.getOffsetX());
    level->setGridOffsetY(grid.getOffsetY());
    level->setShowGrid(grid.getShow());
    level->setSnapToGrid(grid.getSnap());
    if (!document.saveLevel(used)) {
        showNotice(document.getSaveFailure());
        return false;
    }
    // Clearing the changes flag is what disables Save Level again in updateMenuStates.
    history->resetChangesMade();
    return true;
}

bool LevelEditor::saveCurrentMultiLevel(const std::string& name)
{
    MultiLevel* multiLevel = getMultiLevel();
    if (multiLevel == nullptr)
        return false;
    const std::string used = name.empty() ? multiLevel->getFilename() : name;
    if (!document.saveMultiLevel(used)) {
        showNotice(document.getSaveFailure());
        return false;
    }
    history->resetChangesMade();
    return true;
}

// A multilevel is judged by its own changed mark, which updateSelf raises from the history. A lone
// level is judged by the history alone.
bool LevelEditor::needClosingSaveWindow() const
{
    if (getMultiLevel() != nullptr)
        return getMultiLevelChanged();
    return getLevel() != nullptr && history->getChangesMade();
}

void LevelEditor::runFollowUp(FollowUp followUp, const std::string& name)
{
    switch (followUp) {
    case GO_TO_MAIN_MENU:
        goToMainMenu();
        break;
    case LOAD_LEVEL_NAMED:
        loadLevel(name);
        break;
    case LOAD_MULTILEVEL_NAMED:
        loadMultiLevel(name);
        break;
    case MAKE_NEW_LEVEL:
        newLevel();
        break;
    case MAKE_NEW_MULTILEVEL:
        newMultiLevel();
        break;
    case QUIT_PROGRAM:
        // This asks the window manager to exit. The editor itself does no more saving here.
        DOZE::Manager::instance()->exit();
        break;
    }
}

void LevelEditor::discardChanges()
{
    // The names, the stage index and the folder are captured first, because
    // clearOldLevelOrMultiLevel drops the document they come from.
    const std::string multiLevelName = getCurrentMultiLevelFilename();
    const std::string levelName = getCurrentFilename();
    const bool multi = getMultiLevel() != nullptr;
    const int stage = getCurrentLevelIndex();
    const std::string folder = getLevelsFolder();
    // Quietly: what was damaged was told when it was opened.
    clearOldLevelOrMultiLevel();
    history->resetChangesMade();
    if (multi && EditorDocument::hasFiles(folder, true, multiLevelName)) {
        document.loadMultiLevel(multiLevelName);
        // The stage that was open is selected again after the reload.
        document.selectStage(stage);
    } else if (multi) {
        document.newMultiLevel();
    } else if (EditorDocument::hasFiles(folder, false, levelName)) {
        document.loadLevel(levelName);
    } else {
        document.newLevel();
    }
    currentLevelChanged();
}

void LevelEditor::goToMainMenu()
{
    // The editor stops being always active so it no longer updates while hidden. If no "mainmenu"
    // child exists, nothing is shown in its place.
    setVisible(false);
    setAlwaysActive(false);
    if (DOZE::Window* mainMenu = DOZE::Manager::instance()->getChild("mainmenu")) {
        mainMenu->setVisible(true);
        mainMenu->setAlwaysActive(true);
    }
}

std::string LevelEditor::getCurrentFilename() const
{
    return getLevel() != nullptr ? getLevel()->getFilename() : std::string();
}

std::string LevelEditor::getCurrentMultiLevelFilename() const
{
    return getMultiLevel() != nullptr ? getMultiLevel()->getFilename() : std::string();
}

void LevelEditor::writeLevelEditingData(const Level* level)
{
    if (level == nullptr)
        return;
    // Records are keyed by the level's file name, so levels without a name share one record.
    LevelEditingData& data = editingData.record(level->getFilename());
    data.cameraX = camera->getPos().x;
    data.cameraY = camera->getPos().y;
}

void LevelEditor::readLevelEditingData(const Level* level)
{
    const LevelEditingData* data =
        level != nullptr ? editingData.find(level->getFilename()) : nullptr;
    // With no record, the camera stays where it is.
    if (data != nullptr)
        camera->setPos(DOZE::Vector2d(data->cameraX, data->cameraY));
}

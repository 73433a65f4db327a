#ifndef EDITORDOCUMENT_H
#define EDITORDOCUMENT_H

#include <memory>
#include <string>
#include <vector>

class Level;
class MultiLevel;

namespace DOZE {
class Window;
}

// What the level editor edits: nothing, a stand-alone level, or a multilevel with one of its
// stages current (none while it has no stages). Engines are made in editing mode and given
// the editor's window. File names are bare names; the files lie in the levels folder (the
// data's unless set), multilevels in its "multilevels/" folder. Replacing the document
// drops the previous one unsaved: the editor asks first.
class EditorDocument {
public:
    explicit EditorDocument(DOZE::Window* window);
    ~EditorDocument();
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;

    // Ends with a slash.
    void setLevelsFolder(const std::string& folder) { levelsFolder = folder; }
    const std::string& getLevelsFolder() const { return levelsFolder; }

    // The current level: the stand-alone level or the current stage; null when none.
    Level* getLevel() const { return level; }
    MultiLevel* getMultiLevel() const { return multiLevel.get(); }
    // The current stage's index; -1 without one.
    int getCurrentLevelIndex() const { return stageIndex; }
    // Changes made to any stage since the multilevel was made, loaded or saved.
    bool getMultiLevelChanged() const { return multiLevelChanged; }
    void setMultiLevelChanged(bool changed) { multiLevelChanged = changed; }

    void clear();
    void newLevel();
    // A level that does not load stays the document with what could be read (logged by the
    // level; Level::getLoadFailed tells).
    void loadLevel(const std::string& name);
    // Without stages: no current level.
    void newMultiLevel();
    // The first stage becomes current.
    void loadMultiLevel(const std::string& name);
    // Makes stage i current when the multilevel has it, else leaves no current level.
    void selectStage(int i);

    // The current level's files under name, as one commit; false, with getSaveFailure set,
    // when there is no level, the name is not plain, the name is the level's own while the
    // level is damaged (getDamage), the name is one the multilevel holds more than once (the
    // rows of that stage share its files: one would be saved over the other), or a file was
    // not written (the files are then as they were).
    bool saveLevel(const std::string& name);
    // The multilevel's file under name and every stage under its own name, as one commit (a
    // stage whose files are not there yet gets them). A damaged stage (Level::isDamaged) is
    // not written over its files, nor one whose name is not
    // plain (its multilevel file may come from anywhere); the rest is written and false
    // returned, with getSaveFailure naming them. Refused as a whole, and false, without a
    // multilevel, for a name that is not plain, under the multilevel's own name while its
    // file is damaged, while two stages hold one name (getRepeatedStages; one would be saved
    // over the other), or when a file was not written (then all are as they were).
    bool saveMultiLevel(const std::string& name);
    // The names that more than one stage of the multilevel holds, for the user: "the stage
    // \"a\"" or "the stages \"a\", \"b\""; empty when every stage's name is its own.
    std::string getRepeatedStages() const;
    // Those names for the user, as getRepeatedStages gives them; empty for none.
    static std::string stagesNamed(const std::vector<std::string>& names);
    // Why the last save failed or was partial, naming the document and the reason, for the
    // user; empty after a whole save.
    const std::string& getSaveFailure() const { return saveFailure; }
    // What did not load whole of the files there are: the current level's or the multilevel's
    // file and its stages'; empty when nothing is damaged.
    std::string getDamage() const;

    // Loads every level of the levels folder (each ".xml" file) in a fresh editing engine
    // and saves it again under its own name, in listed order; the document is untouched. A
    // level whose files do not load is skipped and logged, so that its files stay as they
    // are. The number of levels written.
    int resaveAllLevels() const;

    // A name of a file in its folder: not empty, no separator, no "..".
    static bool isPlainName(const std::string& name);
    // Files of that name lie in the levels folder (ending with a slash): a level's ".xml" or
    // ".bin", or a multilevel's file in its "multilevels/" folder. Asked without throwing: a
    // name the file system cannot look up has none, and lookupFailure (when given) says why.
    static bool hasFiles(const std::string& levelsFolder, bool multiLevel, const std::string& name,
                         std::string* lookupFailure = nullptr);

private:
    std::unique_ptr<MultiLevel> makeMultiLevel() const;
    // False, with the failure set and logged, for a name that is not plain.
    bool plainOrRefused(const std::string& what, const std::string& name);
    void refuse(const std::string& what, const std::string& name, const std::string& reason);
    // The multilevel holds a stage of that name more than once.
    bool holdsTwice(const std::string& stage) const;
    // False when repeated (stagesNamed) is empty; else true, with the failure set and logged:
    // the holder holds them more than once.
    bool refuseRepeated(const std::string& what, const std::string& name, const std::string& holder,
                        const std::string& repeated);

    DOZE::Window* window;
    std::string levelsFolder;
    std::unique_ptr<Level> standAloneLevel;
    std::unique_ptr<MultiLevel> multiLevel;
    Level* level = nullptr;
    int stageIndex = -1;
    bool multiLevelChanged = false;
    std::string saveFailure;
};

#endif

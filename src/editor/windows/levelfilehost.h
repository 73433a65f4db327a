#ifndef LEVELFILEHOST_H
#define LEVELFILEHOST_H

#include <string>

class Level;
class MultiLevel;

namespace DOZE {
class Window;
}

// What the level editor's file dialogs and its closing question reach of the editor: the
// levels folder, the edited document and its names, saving it and the actions that replace
// it, and the window that holds their questions. The level editor implements it. Main
// thread only.
class LevelFileHost {
public:
    // The follow-up of the closing dialog, run once the user has answered.
    enum FollowUp {
        GO_TO_MAIN_MENU,
        LOAD_LEVEL_NAMED,
        LOAD_MULTILEVEL_NAMED,
        MAKE_NEW_LEVEL,
        MAKE_NEW_MULTILEVEL,
        // The window manager's close: the program quits.
        QUIT_PROGRAM
    };

    LevelFileHost() = default;
    LevelFileHost(const LevelFileHost&) = delete;
    LevelFileHost& operator=(const LevelFileHost&) = delete;
    virtual ~LevelFileHost() = default;

    // Where documents are loaded and saved; ends with a slash.
    virtual const std::string& getLevelsFolder() const = 0;
    // The edited level and multilevel; null when there is none.
    virtual Level* getLevel() const = 0;
    virtual MultiLevel* getMultiLevel() const = 0;
    virtual std::string getCurrentFilename() const = 0;
    virtual std::string getCurrentMultiLevelFilename() const = 0;
    // Empty name: the document's own. True when everything was written.
    virtual bool saveCurrentLevel(const std::string& name) = 0;
    virtual bool saveCurrentMultiLevel(const std::string& name) = 0;
    // Runs the action now, or asks first through the closing dialog when changes would be
    // lost (name for the loads).
    virtual void replaceDocument(FollowUp followUp, const std::string& name) = 0;
    virtual void runFollowUp(FollowUp followUp, const std::string& name) = 0;
    // Drops the document's unsaved edits.
    virtual void discardChanges() = 0;
    virtual DOZE::Window* getHostWindow() = 0;
};

#endif

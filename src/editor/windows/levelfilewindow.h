#ifndef LEVELFILEWINDOW_H
#define LEVELFILEWINDOW_H

#include <cstddef>
#include <string>

#include "answerdialog.h"

class LevelFileHost;

// What the level editor's file dialogs share: a "Filename" field, a first button ("Save",
// "Load" or "Add") with Cancel and, in the load and add dialogs, the list of the files there
// are. Names are bare file names: a level is the ".xml" and ".bin" pair in the levels folder,
// a multilevel the ".xml" file in its "multilevels/" folder.
// The field holds a chosen or shown name whole, longer than typing may make it. A name given
// to a document (the save and add dialogs) loses the blanks at its ends, as a player's name
// does; a name to load is taken as it stands, so that any file listed opens. The first
// button refuses an empty name, one of blanks alone, one that is not plain and one too long
// for a file (the dialog stays open and says why, as every editor dialog refuses, until the
// name is mended); a plain name is used and the dialog closes, except the add dialog, whose
// owner polls the answers and hides it.
class LevelFileWindow : public AnswerDialog {
public:
    enum class Files { LEVELS, MULTILEVELS };
    // The five file dialogs.
    enum Kind { SAVE_LEVEL, SAVE_MULTILEVEL, LOAD_LEVEL, LOAD_MULTILEVEL, ADD_LEVEL, NUM_KINDS };

    explicit LevelFileWindow(Kind kind);
    ~LevelFileWindow() override;

    // A file name input's text goes to the list's item of that text; a chosen item's text to
    // the input.
    void itemSelected(DOZE::Window* window, int index) override;

    Files getFiles() const { return files; }
    DOZE::TextInput* getNameInput() const { return nameInput; }
    DOZE::ListBox* getFileList() const { return fileList; }
    DOZE::TextButton* getFirstButton() const { return getOkButton(); }
    // The name the first button takes: the field's text, trimmed in the save and add dialogs.
    std::string getFileName() const;

    // Keeps the editor and shows the name of its document of this dialog's kind.
    void setVars(LevelFileHost* owner);

    // The folder of these files in the levels folder.
    std::string folderIn(const std::string& levelsFolder) const;
    // The ".xml" files of that folder without their extension, sorted by byte value, the
    // input's name selected when listed.
    void fillList(const std::string& levelsFolder);

protected:
    // An empty name, one of blanks alone, one that is not plain, or one too long for a file.
    std::string answerRefusal() const override;
    bool acceptAnswer() override;
    // What the first button does with a plain, non-empty name; the add dialog does nothing.
    // False keeps the dialog open and unanswered (a question was asked first).
    virtual bool useName(const std::string&) { return true; }
    // The whole name, whatever the field's limit.
    void setNameText(const std::string& name);

    LevelFileHost* editor = nullptr;

private:
    Files files;
    // The owner polls the answers and hides the dialog.
    bool reports;
    // The name is saved under (a stage's with its multilevel); else it is only read.
    bool written;
    // In bytes: what a file name holds besides the extension, and for a name saved under,
    // besides the commit's suffix.
    std::size_t longestName;
    DOZE::TextInput* nameInput;
    DOZE::ListBox* fileList = nullptr;
};

#endif

#ifndef LEVELFILEWINDOW_H
#define LEVELFILEWINDOW_H

#include <string>

#include "editordialog.h"

// What the level editor's file dialogs share: a "Filename" field, a first button ("Save",
// "Load" or "Add") with Cancel, a line for refusals and, in the load and add dialogs, the
// list of the files there are. Names are bare file names: a level is the ".xml" and ".bin"
// pair in the levels folder, a multilevel the ".xml" file in its "multilevels/" folder.
class LevelFileWindow : public EditorDialog {
public:
    enum class Files { LEVELS, MULTILEVELS };
    struct Layout {
        const char* title;
        const char* name;
        int height;
        // The "Filename" label; the field lies 20 pixels below it.
        int labelTop;
        bool hasList;
        const char* firstButton;
    };

    LevelFileWindow(const Layout& layout, Files files);
    ~LevelFileWindow() override;

    // A file name input's text goes to the list's item of that text; a chosen item's text to
    // the input.
    void itemSelected(DOZE::Window* window, int index) override;

    Files getFiles() const { return files; }
    DOZE::TextInput* getNameInput() const { return nameInput; }
    DOZE::ListBox* getFileList() const { return fileList; }
    DOZE::TextButton* getFirstButton() const { return okButton; }
    // Why the last name was refused; empty when it was not.
    DOZE::Label* getMessageLabel() const { return messageLabel; }

    // Keeps the editor and shows the name of its document of this dialog's kind.
    void setVars(LevelEditor* owner);

    // The folder of these files in the levels folder.
    std::string folderIn(const std::string& levelsFolder) const;
    // The ".xml" files of that folder without their extension, sorted by byte value, the
    // input's name selected when listed.
    void fillList(const std::string& levelsFolder);

protected:
    // The input's text, into name. False, with the reason shown, when it is neither empty
    // nor a plain name (EditorDocument::isPlainName).
    bool takeName(std::string& name);
    void setNameText(const std::string& name);

    LevelEditor* editor = nullptr;

private:
    Files files;
    DOZE::TextInput* nameInput;
    DOZE::ListBox* fileList = nullptr;
    DOZE::Label* messageLabel;
};

#endif

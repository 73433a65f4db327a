#ifndef ENTERNAMEWINDOW_H
#define ENTERNAMEWINDOW_H

#include <memory>
#include <string>

#include "profiledialog.h"

namespace DOZE {
class Label;
class TextButton;
class TextInput;
}

// "enternamewindow": takes a profile name, either for a new profile or as the new name of
// an existing one, refusing names that are taken (by a profile, or by files left under the
// same name hash). Returns to the change-player window. Return answers ok (with a name),
// Escape cancel.
class EnterNameWindow : public ProfileDialog {
public:
    static constexpr const char* NAME = "enternamewindow";
    enum Mode { MODE_ADD = 0, MODE_EDIT = 1 };

    EnterNameWindow();
    ~EnterNameWindow() override;

    void transitionFinished(bool in) override;
    void updateSelf() override;
    void draw() override;
    void buttonReleased(DOZE::Button* button) override;
    void textChanged(DOZE::TextInput* input) override;

    void setFromButton(int newMode) { mode = newMode; }
    void setEditingName(const std::string& name) { editingName = name; }
    // Puts the text in the input with the cursor at its end and hides the taken-name note.
    void setPlayerName(const std::string& name);
    // The typed name without the blanks at its ends: the name that is stored.
    std::string getPlayerName() const;
    // A name of blanks alone is no name.
    bool okAvailable() const;
    bool isNameTakenShown() const;

    void okAction();
    void cancelAction();
    void addAction();
    void editAction();
    void addProfile(const std::string& name);
    void changePlayerName(const std::string& oldName, const std::string& newName);

private:
    enum { WORK_ADD = 1, WORK_CHANGE = 2 };
    void doWork(int work) override;

    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextButton> cancelButton;
    std::unique_ptr<DOZE::TextInput> nameInput;
    std::unique_ptr<DOZE::Label> promptLabel;
    std::unique_ptr<DOZE::Label> nameTakenLabel;
    int mode = MODE_ADD;
    std::string editingName;
};

#endif

#ifndef CHANGEPLAYERWINDOW_H
#define CHANGEPLAYERWINDOW_H

#include <memory>
#include <string>

#include "profiledialog.h"

namespace DOZE {
class TextButton;
class ToggleButtonGroup;
}

// "changeplayerwindow": lists the profiles, one button each, and makes the selected one
// active on ok; leads to the name-entry window (new player, edit name) and to the
// delete-player window. Return and Escape answer ok. The main menu opens it after
// loadPlayerButtons and setSelectedToActive.
class ChangePlayerWindow : public ProfileDialog {
public:
    static constexpr const char* NAME = CHANGE_PLAYER_NAME;

    ChangePlayerWindow();
    ~ChangePlayerWindow() override;

    void updateSelf() override;
    void draw() override;
    void buttonReleased(DOZE::Button* button) override;
    void profilesChanged(bool selectLast) override;

    // Rebuilds the buttons from the profile list, keeping the selected index when it still
    // exists, else selecting the last.
    void loadPlayerButtons();
    void addButton(const std::string& name);
    void setSelectedToEnd();
    void setSelectedToActive();
    // Shows the buttons that apply to the number of profiles.
    void checkPlayerListSize();
    // The selected profile's name, empty when none is selected.
    std::string getSelectedName() const;
    int getNumPlayerButtons() const;

private:
    enum { WORK_OK = 1 };
    void doWork(int work) override;
    // Hides this dialog behind the named one, which slides in on top.
    void openDialog(DOZE::Window* dialog);

    std::unique_ptr<DOZE::TextButton> editNameButton;
    std::unique_ptr<DOZE::TextButton> deleteButton;
    std::unique_ptr<DOZE::TextButton> newPlayerButton;
    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::ToggleButtonGroup> playerButtons;
};

#endif

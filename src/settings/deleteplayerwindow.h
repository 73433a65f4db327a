#ifndef DELETEPLAYERWINDOW_H
#define DELETEPLAYERWINDOW_H

#include <memory>
#include <string>

#include "profiledialog.h"

namespace DOZE {
class TextBox;
class TextButton;
}

// "deleteplayerwindow": asks whether to delete a profile with its files, and returns to the
// change-player window. Return and Escape answer no.
class DeletePlayerWindow : public ProfileDialog {
public:
    static constexpr const char* NAME = "deleteplayerwindow";

    DeletePlayerWindow();
    ~DeletePlayerWindow() override;

    void updateSelf() override;
    void draw() override;
    void buttonReleased(DOZE::Button* button) override;

    // The profile to delete, named in the question and in the yes button's tooltip.
    void setPlayerName(const std::string& name);
    const std::string& getPlayerName() const { return playerName; }
    void removeProfile(const std::string& name);

private:
    enum { WORK_DELETE = 1 };
    void doWork(int work) override;

    std::unique_ptr<DOZE::TextButton> yesButton;
    std::unique_ptr<DOZE::TextButton> noButton;
    std::unique_ptr<DOZE::TextBox> question;
    std::string playerName;
};

#endif

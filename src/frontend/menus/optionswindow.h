#ifndef OPTIONSWINDOW_H
#define OPTIONSWINDOW_H

#include "frontenddialog.h"
#include "optionswindowlink.h"

#include <memory>
#include <string>

namespace DOZE {
class Label;
}

// "optionswindow": opens the display, sound and controls settings and the entity gallery,
// and "ok" saves the options and goes back to where the player came from (the main menu or
// the paused game). A small build label sits in its bottom-right corner. While a settings
// window covers it, it draws nothing.
class OptionsWindow : public FrontEndDialog, public OptionsWindowLink {
public:
    static constexpr const char* NAME = "optionswindow";
    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 460;
    enum From { FROM_GAME = 0, FROM_MAIN_MENU = 1 };

    OptionsWindow();
    ~OptionsWindow() override;

    void updateSelf() override;
    void draw() override;
    void buttonReleased(DOZE::Button* button) override;

    // Where "ok" returns to: 0 the game (pause dialog), 1 the main menu, others nowhere.
    void setFromWindow(int from) { fromWindow = from; }
    int getFromWindow() const { return fromWindow; }
    void setCoveredInfront(bool covered) override { coveredInfront = covered; }
    bool isCoveredInfront() const { return coveredInfront; }
    void transitionOptionsToPrevious() override;
    // Writes "options.xml" and turns the joysticks on or off as the options say.
    static void saveOptions();
    void setMedalsButtonVisibility() {}
    static std::string buildText();

    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::TextButton* getDisplayButton() const { return displayButton.get(); }
    DOZE::TextButton* getSoundButton() const { return soundButton.get(); }
    DOZE::TextButton* getControlsButton() const { return controlsButton.get(); }
    DOZE::TextButton* getGalleryButton() const { return galleryButton.get(); }

private:
    void open(const char* target);
    void returnToGame();
    void returnToMainMenu();

    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextButton> displayButton;
    std::unique_ptr<DOZE::TextButton> soundButton;
    std::unique_ptr<DOZE::TextButton> controlsButton;
    std::unique_ptr<DOZE::TextButton> galleryButton;
    std::unique_ptr<DOZE::Label> buildLabel;
    bool coveredInfront = false;
    int fromWindow = FROM_MAIN_MENU;
};

#endif

#ifndef SETTINGSDIALOG_H
#define SETTINGSDIALOG_H

#include "frontenddialog.h"

// A settings dialog opened over the options window: the screen behind it turns black as it
// fades in, the options window stops drawing itself once the dialog has arrived, and the
// dialog's only way out slides it away and gives the options window back.
class SettingsDialog : public FrontEndDialog {
public:
    static constexpr double OPEN_TIME = 0.25;
    static constexpr double CLOSE_TIME = 0.25;

    // Opens the settings window as the options window's buttons do: the options window
    // stops being always active (it stays shown underneath) and the settings window slides
    // in over it.
    static void openFromOptions(DOZE::Window& window);

    SettingsDialog(const std::string& name, int width, int height, const std::string& titleKey);

    // At the end of the in-transition the options window is covered.
    void transitionFinished(bool in) override;
    void draw() override;

    // Slides the dialog out and makes the options window active and drawn again.
    void closeToOptions();

protected:
    // The "ok" button (200 wide, "returntooptions" as its tooltip) at offset (x, y) from the
    // bottom edge, aligned across as halign.
    std::unique_ptr<DOZE::TextButton> makeOkButton(int halign, int x, int y);
};

#endif

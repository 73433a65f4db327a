#ifndef SETTINGSDIALOG_H
#define SETTINGSDIALOG_H

#include "frontenddialog.h"

// A settings dialog opened over the options window: the screen behind it turns black as it
// fades in, the options window stops drawing itself once the dialog has arrived, and the
// dialog's only way out slides it away and gives the options window back.
class SettingsDialog : public FrontEndDialog {
public:
    static constexpr double CLOSE_TIME = 0.25;

    SettingsDialog(const std::string& name, int width, int height, const std::string& titleKey);

    // At the end of the in-transition the options window is covered.
    void transitionFinished(bool in) override;
    void draw() override;

    // Slides the dialog out and makes the options window active and drawn again.
    void closeToOptions();
};

#endif

#ifndef CONTROLSWINDOW_H
#define CONTROLSWINDOW_H

#include "settingsdialog.h"

class NotTabletConfirmWindow;

namespace DOZE {
class CheckBox;
class GraphicGroupBox;
class Label;
class Slider;
}

// "controlswindow": click-to-go (control method "touch" when ticked, "mousekeyboard" when
// not) and the mouse sensitivity, greyed out while click-to-go is on. OK stores both in the
// options and returns to the options window.
class ControlsWindow : public SettingsDialog {
public:
    static constexpr const char* NAME = "controlswindow";

    ControlsWindow();
    ~ControlsWindow() override;

    void updateSelf() override;
    // The check box and the slider from the options.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;

    void setControlsOptions();

    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::CheckBox* getClickToGoCheckBox() const { return clickToGoCheckBox.get(); }
    DOZE::Slider* getSensitivitySlider() const { return sensitivitySlider.get(); }
    DOZE::Label* getSensitivityLabel() const { return sensitivityLabel.get(); }

private:
    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::CheckBox> clickToGoCheckBox;
    std::unique_ptr<DOZE::GraphicGroupBox> sensitivityGroupBox;
    std::unique_ptr<DOZE::Slider> sensitivitySlider;
    std::unique_ptr<DOZE::Label> sensitivityLabel;
    std::unique_ptr<NotTabletConfirmWindow> notTabletWindow;
};

#endif

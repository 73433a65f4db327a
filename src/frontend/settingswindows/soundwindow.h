#ifndef SOUNDWINDOW_H
#define SOUNDWINDOW_H

#include "settingsdialog.h"

namespace DOZE {
class GraphicGroupBox;
class Label;
class Slider;
}

// "soundwindow": the sound-effect and music volumes, 0 to 1. The music follows the music
// slider while it moves; the effect volume takes effect at OK, which stores both in the
// options and returns to the options window.
class SoundWindow : public SettingsDialog {
public:
    static constexpr const char* NAME = "soundwindow";

    SoundWindow();
    ~SoundWindow() override;

    // Both sliders from the options.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;
    void sliderValueChanged(DOZE::Slider* slider) override;

    void setSoundOptions();

    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::Slider* getEffectsSlider() const { return effectsSlider.get(); }
    DOZE::Slider* getMusicSlider() const { return musicSlider.get(); }

private:
    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::GraphicGroupBox> effectsGroupBox;
    std::unique_ptr<DOZE::GraphicGroupBox> musicGroupBox;
    std::unique_ptr<DOZE::Slider> effectsSlider;
    std::unique_ptr<DOZE::Slider> musicSlider;
    std::unique_ptr<DOZE::Label> effectsLabel;
    std::unique_ptr<DOZE::Label> musicLabel;
};

#endif

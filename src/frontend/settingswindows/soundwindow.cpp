/*
 * Builds the sound settings dialog with two rows, sound effects and music, each made of a group
 * box, a slider and a dark caption at 0.7 opacity. Only the music slider has a listener, so moving
 * it changes the music volume in the options and in the music and intro-loop players at once. The
 * effects volume is stored and applied only on OK. The sliders are reset from the options whenever
 * the dialog is shown, and OK writes both values and pushes them to all three sound systems before
 * closing.
 */
#include "soundwindow.h"

#include "dozegraphicgroupbox.h"
#include "dozelabel.h"
#include "dozeslider.h"
#include "dozetextbutton.h"
#include "introloop.h"
#include "musicsystem.h"
#include "options.h"
#include "settingswidgets.h"
#include "soundeffectsystem.h"

namespace {

constexpr double CAPTION_OPACITY = 0.7;

} // namespace

SoundWindow::SoundWindow()
    : SettingsDialog(NAME, 400, 480, "soundwindowtitle")
{
    setForceAllSides(true);
    const Options* options = Options::instance();
    okButton = makeOkButton(ALIGN_CENTRE, 30, 16);
    effectsGroupBox = SettingsWidgets::makeGroupBox(*this, 90);
    musicGroupBox = SettingsWidgets::makeGroupBox(*this, 234);
    effectsSlider =
        SettingsWidgets::makeSlider(*this, 99, "quietlabel", "loudlabel", options->getSoundEffectVolume());
    musicSlider = SettingsWidgets::makeSlider(*this, 243, "quietlabel", "loudlabel", options->getMusicVolume());
    musicSlider->setListener(this);
    effectsLabel = SettingsWidgets::makeCaption(*this, 74, "soundeffectvolume");
    effectsLabel->setColour(0.0, 0.0, 0.0, CAPTION_OPACITY);
    musicLabel = SettingsWidgets::makeCaption(*this, 218, "musicvolume");
    musicLabel->setColour(0.0, 0.0, 0.0, CAPTION_OPACITY);
}

SoundWindow::~SoundWindow() = default;

void SoundWindow::messageBecomeVisible()
{
    const Options* options = Options::instance();
    // Both sliders are reloaded each time the dialog is shown, so moves from an earlier opening
    // that were never confirmed do not linger.
    effectsSlider->setSliderValue(options->getSoundEffectVolume());
    musicSlider->setSliderValue(options->getMusicVolume());
    SettingsDialog::messageBecomeVisible();
}

void SoundWindow::sliderValueChanged(DOZE::Slider* slider)
{
    // Effects slider moves are ignored here; that value waits for OK.
    if (slider != musicSlider.get())
        return;
    Options::instance()->setMusicVolume(musicSlider->getSliderValue());
    MusicSystem::instance()->setMusicVolumeFromOptions();
    IntroLoop::instance()->setMusicVolumeFromOptions();
}

void SoundWindow::buttonReleased(DOZE::Button* button)
{
    if (button != okButton.get())
        return;
    setSoundOptions();
    closeToOptions();
}

void SoundWindow::setSoundOptions()
{
    Options* options = Options::instance();
    options->setSoundEffectVolume(effectsSlider->getSliderValue());
    options->setMusicVolume(musicSlider->getSliderValue());
    MusicSystem::instance()->setMusicVolumeFromOptions();
    IntroLoop::instance()->setMusicVolumeFromOptions();
    SoundEffectSystem::instance()->setSoundEffectVolumeFromOptions();
}

/*
 * Base behaviour for dialogs opened from the options window: a title from a text key, a black
 * screen drawn beneath the dialog, an OK button builder, and the handover of activity between the
 * options window and the dialog. openFromOptions turns the options window's always-active flag
 * off, and closeToOptions turns it back on and clears the covered state that the finished
 * in-transition set.
 */
#include "settingsdialog.h"

#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "optionswindowlink.h"

SettingsDialog::SettingsDialog(const std::string& name, int width, int height, const std::string& titleKey)
    : FrontEndDialog(name, width, height, 0.0)
{
    setTitle(text(titleKey));
}

void SettingsDialog::transitionFinished(bool in)
{
    // Out-transitions change nothing here, because closeToOptions has already uncovered the
    // options window.
    if (!in)
        return;
    if (OptionsWindowLink* options = OptionsWindowLink::find())
        options->setCoveredInfront(true);
}

void SettingsDialog::draw()
{
    // The black screen is drawn first so that the dialog is painted on top of it.
    drawScreenBlack();
    DOZE::FancyWindow::draw();
}

void SettingsDialog::openFromOptions(DOZE::Window& window)
{
    if (DOZE::Window* options = DOZE::Manager::instance()->getChild(OptionsWindowLink::NAME))
        options->setAlwaysActive(false);
    openWithSlide(window, OPEN_TIME);
}

std::unique_ptr<DOZE::TextButton> SettingsDialog::makeOkButton(int halign, int x, int y)
{
    auto button = makeButton("ok", 200, halign, ALIGN_BOTTOM, x, y);
    button->setTooltip(true, text("returntooptions"));
    return button;
}

void SettingsDialog::closeToOptions()
{
    playTransition(DOZE::Transition::SLIDE_TO, DOZE::Transition::OPACITY_FADE_OUT, 90.0, CLOSE_TIME);
    setAlwaysActive(false);
    if (DOZE::Window* window = DOZE::Manager::instance()->getChild(OptionsWindowLink::NAME))
        window->setAlwaysActive(true);
    if (OptionsWindowLink* options = OptionsWindowLink::find())
        options->setCoveredInfront(false);
}

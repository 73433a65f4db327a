/*
 * Builds the controls settings dialog and keeps its widgets in step with the options singleton.
 * The widgets are filled from the options each time the dialog becomes visible, and only OK writes
 * them back before closing to the options window. Unticking click-to-go when the options judge the
 * machine probably a tablet shows a child confirm window. updateSelf polls that window each frame
 * and either ticks the box again or just hides the window, then greys the sensitivity slider and
 * caption while click-to-go is ticked.
 */
#include "controlswindow.h"

#include "dozecheckbox.h"
#include "dozegraphicgroupbox.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozeslider.h"
#include "dozetextbutton.h"
#include "nottabletconfirmwindow.h"
#include "options.h"
#include "settingswidgets.h"

namespace {

constexpr double GREYED_OPACITY = 0.35;

} // namespace

ControlsWindow::ControlsWindow()
    : SettingsDialog(NAME, 400, 450, "controlswindowtitle")
{
    setForceAllSides(true);
    okButton = makeOkButton(ALIGN_CENTRE, 30, 30);
    clickToGoCheckBox = std::make_unique<DOZE::CheckBox>(0);
    clickToGoCheckBox->setText(text("clicktogocheckbox"));
    clickToGoCheckBox->setTooltip(true, text("clicktogocheckboxtip"));
    clickToGoCheckBox->setListener(this);
    place(*clickToGoCheckBox, 0, 0, ALIGN_LEFT, ALIGN_TOP, 30, 210);
    addWindow(clickToGoCheckBox.get());
    sensitivityGroupBox = SettingsWidgets::makeGroupBox(*this, 90);
    // The slider starts from the stored sensitivity here; messageBecomeVisible sets it again each
    // time the dialog is shown.
    sensitivitySlider = SettingsWidgets::makeSlider(*this, 99, "sensitivitylow", "sensitivityhigh",
                                                    Options::instance()->getMouseSensitivity());
    sensitivityLabel = SettingsWidgets::makeCaption(*this, 74, "mousesensitivity");
    notTabletWindow = std::make_unique<NotTabletConfirmWindow>();
    addWindow(notTabletWindow.get());
}

ControlsWindow::~ControlsWindow() = default;

void ControlsWindow::messageBecomeVisible()
{
    const Options* options = Options::instance();
    clickToGoCheckBox->setSelected(options->getControlMethod() == Options::CONTROL_TOUCH);
    sensitivitySlider->setSliderValue(options->getMouseSensitivity());
    SettingsDialog::messageBecomeVisible();
}

void ControlsWindow::buttonReleased(DOZE::Button* button)
{
    if (button == okButton.get()) {
        setControlsOptions();
        closeToOptions();
    } else if (button == clickToGoCheckBox.get()) {
        // Only when the box ends up unticked on a likely tablet is confirmation asked; ticking it
        // needs none.
        if (Options::instance()->getProbablyTablet() && !clickToGoCheckBox->getSelected())
            notTabletWindow->setVisible(true);
    }
}

void ControlsWindow::setControlsOptions()
{
    Options* options = Options::instance();
    options->setControlMethod(clickToGoCheckBox->getSelected() ? Options::CONTROL_TOUCH
                                                               : Options::CONTROL_MOUSE_KEYBOARD);
    options->setMouseSensitivity(sensitivitySlider->getSliderValue());
}

void ControlsWindow::updateSelf()
{
    SettingsDialog::updateSelf();
    // Polled every frame rather than through a listener: the tablet answer undoes the untick, and
    // the mouse answer keeps it.
    if (notTabletWindow->isVisible()) {
        if (notTabletWindow->isTabletPressed()) {
            clickToGoCheckBox->setSelected(true);
            notTabletWindow->setVisible(false);
        } else if (notTabletWindow->isMousePressed()) {
            notTabletWindow->setVisible(false);
        }
    }
    // Runs every frame, so the greying follows the box at once, including right after the tablet
    // answer ticks it again.
    if (clickToGoCheckBox->getSelected()) {
        sensitivitySlider->disable();
        // Black at 0.35 opacity shows the caption as inactive; the else branch restores the
        // manager's text colour.
        sensitivityLabel->setColour(0.0, 0.0, 0.0, GREYED_OPACITY);
    } else {
        sensitivitySlider->enable();
        sensitivityLabel->setColour(DOZE::Manager::textColourR, DOZE::Manager::textColourG,
                                    DOZE::Manager::textColourB, DOZE::Manager::textColourA);
    }
}

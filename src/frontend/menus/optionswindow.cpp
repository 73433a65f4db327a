/*
 * Builds the options dialog's four settings buttons, an ok button and a build label, and routes
 * each button release. Ok hands back to the screen recorded in fromWindow and then saves; the
 * other buttons open a named settings window through SettingsDialog. Returning to the game also
 * raises the game and fades the pause dialog back in, while returning to the main menu slides out.
 * draw skips everything while a settings window covers this one, and updateSelf asks the manager
 * to fill the background each frame.
 */
#include "optionswindow.h"

#include "KMiscTools.h"
#include "displaywindow.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "gamewindow.h"
#include "options.h"
#include "screenhandover.h"
#include "settingsdialog.h"
#include "totalentitieseaten.h"

namespace {

constexpr double FADE_TIME = 0.25;
constexpr double PAUSE_FADE_IN = 0.5;
constexpr int SETTINGS_BUTTON_WIDTH = 260;
constexpr int BUILD_LABEL_FONT = 6;

// Takes the new button and hands it back with its tooltip set, so creation and tooltip fit in one
// expression.
std::unique_ptr<DOZE::TextButton> tooltipped(std::unique_ptr<DOZE::TextButton> button, const std::string& tipKey)
{
    button->setTooltip(true, FrontEndDialog::text(tipKey));
    return button;
}

} // namespace

OptionsWindow::OptionsWindow()
    : FrontEndDialog(NAME, WIDTH, HEIGHT, 0.0)
{
    setTitle(text("options"));
    okButton = tooltipped(makeButton("ok", 200, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 20), "previousscreen");
    // Display and sound sit in a row 70 from the top, measured from the left; controls and gallery
    // sit 170 from the top, measured from the right.
    displayButton = tooltipped(makeButton("displaybutton", SETTINGS_BUTTON_WIDTH, ALIGN_LEFT, ALIGN_TOP, 30, 70),
                               "displaybuttontip");
    soundButton = tooltipped(makeButton("soundbutton", SETTINGS_BUTTON_WIDTH, ALIGN_LEFT, ALIGN_TOP, 310, 70),
                             "soundbuttontip");
    controlsButton = tooltipped(
        makeButton("controlsbutton", SETTINGS_BUTTON_WIDTH, ALIGN_RIGHT, ALIGN_TOP, 30, 170), "controlsbuttontip");
    galleryButton = tooltipped(makeButton("gallery", SETTINGS_BUTTON_WIDTH, ALIGN_RIGHT, ALIGN_TOP, 310, 170),
                               "gallerytip");

    buildLabel = std::make_unique<DOZE::Label>();
    buildLabel->setText(buildText());
    buildLabel->setFont(BUILD_LABEL_FONT);
    // Passed zero size and placed 30 pixels in from the bottom-right corner.
    place(*buildLabel, 0, 0, ALIGN_RIGHT, ALIGN_BOTTOM, 30, 30);
    addWindow(buildLabel.get());
}

OptionsWindow::~OptionsWindow() = default;

std::string OptionsWindow::buildText()
{
    // A fixed prefix, then the SDL renderer name, then the suffix "_r".
    return std::string("1.8.1.0.mac64x86sdl") + KMiscTools::sdlGetRendererName() + "_r";
}

void OptionsWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack();
    FrontEndDialog::updateSelf();
}

void OptionsWindow::draw()
{
    // While a settings window covers this one, nothing is drawn, not even the frame.
    if (!coveredInfront)
        DOZE::FancyWindow::draw();
}

void OptionsWindow::saveOptions()
{
    Options* options = Options::instance();
    // Options are written first, then the joystick state is applied from them.
    options->writeXML();
    if (options->isJoystickOn())
        DOZE::Input::instance()->enableJoysticks();
    else
        DOZE::Input::instance()->disableJoysticks();
}

void OptionsWindow::buttonReleased(DOZE::Button* button)
{
    if (button == okButton.get()) {
        // The hand-over is set up first and the options are saved afterwards, both within this one
        // release.
        transitionOptionsToPrevious();
        saveOptions();
    } else if (button == displayButton.get()) {
        open("displaywindow");
    } else if (button == soundButton.get()) {
        open("soundwindow");
    } else if (button == controlsButton.get()) {
        open("controlswindow");
    } else if (button == galleryButton.get()) {
        // All image maps are marked needed and loaded before the gallery copies the active counts
        // and opens.
        DOZE::ImageMaps::instance()->setAllNeeded(true);
        DOZE::ImageMaps::instance()->loadUnloadNeeded();
        TotalEntitiesEaten::instance()->copyActiveToGallery();
        open("entitygallery");
    }
}

void OptionsWindow::open(const char* target)
{
    DOZE::Window* window = ScreenHandOver::find(target);
    if (window == nullptr)
        return;
    // Only the display window is told where the options dialog came from.
    if (auto* display = dynamic_cast<DisplayWindow*>(window))
        display->setFromWindow(fromWindow);
    SettingsDialog::openFromOptions(*window);
}

void OptionsWindow::transitionOptionsToPrevious()
{
    // Values other than FROM_GAME and FROM_MAIN_MENU leave the dialog where it is.
    if (fromWindow == FROM_GAME)
        returnToGame();
    else if (fromWindow == FROM_MAIN_MENU)
        returnToMainMenu();
}

void OptionsWindow::returnToGame()
{
    DOZE::Window* game = ScreenHandOver::find("gamewindow");
    // The pause dialog is optional and looked up before the hand-over; only the game window is
    // required.
    DOZE::Window* paused = ScreenHandOver::find("gamepaused");
    if (game == nullptr)
        return;
    game->setAlwaysActive(true);
    if (auto* gameWindow = dynamic_cast<GameWindow*>(game))
        gameWindow->notifyOptionsToPauseWindow();
    ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME),
                             DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, FADE_TIME), game);
    // This dialog is raised under the manager after the hand-over is queued, and the pause dialog
    // then fades in over 0.5 seconds.
    DOZE::Manager::instance()->moveChildToTopMes(NAME);
    if (paused != nullptr) {
        paused->setAlwaysActive(true);
        paused->setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, PAUSE_FADE_IN));
    }
}

void OptionsWindow::returnToMainMenu()
{
    DOZE::Window* menu = ScreenHandOver::find("mainmenu");
    if (menu == nullptr)
        return;
    menu->setAlwaysActive(true);
    DOZE::Manager::instance()->moveChildToTopMes("mainmenu");
    // Unlike the return to the game, the outgoing fade here is given SLIDE_TO.
    ScreenHandOver::handOver(
        *this,
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_TIME, 90.0, DOZE::Transition::SLIDE_TO),
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, FADE_TIME, 90.0), menu);
}

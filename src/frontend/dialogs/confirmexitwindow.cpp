/*
 * Asks the player to confirm quitting. Yes fades the main menu and the dialog out and sets quit;
 * when the dialog's out-transition ends, transitionFinished ends the program. No slides the dialog
 * away and makes the main menu active again, leaving quit false, so the end of its out-transition
 * ends nothing.
 */
#include "confirmexitwindow.h"

#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"

namespace {

const char* const MAIN_MENU = "mainmenu";
constexpr double NO_TIME = 0.3;
constexpr double YES_TIME = 0.5;

} // namespace

ConfirmExitWindow::ConfirmExitWindow()
    : FrontEndDialog(NAME, 440, 220, DARK_OVERLAY)
{
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, text("confirmexit"), 390, 96, ALIGN_CENTRE, ALIGN_TOP, 0, 4);
    yesButton = makeButton("yes", 190, ALIGN_LEFT, ALIGN_BOTTOM, 26, 26);
    noButton = makeButton("no", 190, ALIGN_RIGHT, ALIGN_BOTTOM, 26, 26);
    setTakesKeys(true);
    setAnswerButtons(yesButton.get(), noButton.get());
}

ConfirmExitWindow::~ConfirmExitWindow() = default;

void ConfirmExitWindow::transitionFinished(bool in)
{
    // In-transitions never quit.
    if (!in && quit)
        DOZE::Manager::instance()->exit();
}

void ConfirmExitWindow::buttonReleased(DOZE::Button* button)
{
    if (button == yesButton.get())
        yesAction();
    else if (button == noButton.get())
        noAction();
}

void ConfirmExitWindow::yesAction()
{
    // Without a main menu, only the dialog fades.
    if (DOZE::Window* mainMenu = DOZE::Manager::instance()->getChild(MAIN_MENU)) {
        mainMenu->setTransition(
            DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_OUT, YES_TIME));
        mainMenu->setAlwaysActive(false);
    }
    // Set before the fade starts, so the end of that fade finds it set.
    quit = true;
    playTransition(DOZE::Transition::COLOUR_FADE_OUT, 0, 0.0, YES_TIME);
    setAlwaysActive(false);
}

void ConfirmExitWindow::noAction()
{
    playTransition(DOZE::Transition::OPACITY_FADE_OUT, DOZE::Transition::SLIDE_TO, 90.0, NO_TIME);
    setAlwaysActive(false);
    if (DOZE::Window* mainMenu = DOZE::Manager::instance()->getChild(MAIN_MENU))
        mainMenu->setAlwaysActive(true);
}

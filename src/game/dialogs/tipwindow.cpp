/*
 * Builds and runs the tip dialog shown during play. The constructor places a continue button, a
 * text box on the right and a picture at the top left, and messageActivate resizes the dialog
 * around whatever text and image the setters have stored. The continue button, a released Return
 * or Escape key, and a controller face or activate button once the dialog is settled all lead to
 * resumeGame. resumeGame slides the dialog out, makes the game window always active again and
 * clears its tip flag. The picture shows only when its image name resolves to a cell pair.
 */
#include "tipwindow.h"

#include <algorithm>

#include "dozedevent.h"
#include "dozefonts.h"
#include "dozegraphic.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "gamewindow.h"
#include "iosgamecontroller.h"
#include "options.h"

namespace {

constexpr int MARGIN = 20;
constexpr int BUTTON_ROOM = 140;
// The control-method value checked in resumeGame: only under this method does closing the tip turn
// relative mouse mode back on.
constexpr int MOUSE_AND_KEYBOARD = 0;

} // namespace

TipWindow::TipWindow()
    : PlayDialog("tipwindow", 360, 340, "tip"),
      continueButton(new DOZE::TextButton(DOZE::TextButton::NORMAL)),
      textBox(new DOZE::TextBox(0, ALIGN_TOP)), picture(new DOZE::Graphic())
{
    continueButton->setText(text("continue"));
    continueButton->setTooltip(true, text("tipcontinuetip"));
    place(*continueButton, 250, 30, ALIGN_RIGHT, ALIGN_BOTTOM, 10, 10);
    continueButton->setAlwaysOnTop(true);
    addWindow(continueButton.get());
    continueButton->setListener(this);

    textBox->setText("");
    place(*textBox, TEXT_WIDTH, 300, ALIGN_RIGHT, ALIGN_TOP, MARGIN, MARGIN);
    textBox->setFont(DOZE::Fonts::instance()->getFont(3));
    textBox->setVerticalSpacing(2);
    textBox->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    addWindow(textBox.get());

    picture->setUseVirtCoordPos(false, false);
    picture->setUseVirtCoordDim(false, false);
    picture->setAlign(ALIGN_LEFT, ALIGN_TOP);
    picture->setPixAlPos(MARGIN, MARGIN);
    addWindow(picture.get());
    // Also calls loadTipImage with an empty name, so the picture starts hidden.
    clearTipVars();
}

TipWindow::~TipWindow()
{
    removeWindow(continueButton.get());
    removeWindow(textBox.get());
    removeWindow(picture.get());
}

void TipWindow::clearTipVars()
{
    tipTitle.clear();
    tipText.clear();
    tipImage.clear();
    loadTipImage();
}

void TipWindow::loadTipImage()
{
    // Visibility follows the lookup result, so an empty name, or a lookup that finds no pair,
    // hides the picture instead of drawing a stale one.
    DOZE::ImageMapCellPair* pair =
        tipImage.empty() ? nullptr : DOZE::ImageMaps::instance()->getPair(tipImage);
    picture->setCellPair(pair);
    picture->setVisible(pair != nullptr);
}

void TipWindow::messageActivate()
{
    // The script's title is stored but never shown: the dialog title is blanked on every
    // activation.
    setTitle("");
    textBox->setText(tipText);
    loadTipImage();
    // Within the screen: a text taller than the room left there scrolls in its box.
    textBox->fitHeight(textBox->getWrappedHeight(tipText), DOZE::TextBox::screenRoom(BUTTON_ROOM));
    // Updated before its height is read, so the dialog is sized from the fitted box rather than
    // the old one.
    textBox->updateSelf();
    const int textHeight = textBox->getPixHeight();
    if (picture->isVisible()) {
        picture->update();
        // Margins sit left of the picture, between picture and text, and right of the text: a 200
        // px picture gives 200 + 360 + 60 = 620 px. Height is the larger of text plus 140 px of
        // button room and picture plus two margins; text 100 and picture 180 give max(240, 220) =
        // 240.
        setPixWidth(picture->getPixWidth() + TEXT_WIDTH + 3 * MARGIN);
        setPixHeight(std::max(textHeight + BUTTON_ROOM, picture->getPixHeight() + 2 * MARGIN));
        continueButton->setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    } else {
        // Without a picture the dialog is 360 + 40 = 400 px wide and the button is centred under
        // the text.
        setPixWidth(TEXT_WIDTH + 2 * MARGIN);
        setPixHeight(textHeight + BUTTON_ROOM);
        continueButton->setAlign(ALIGN_CENTRE, ALIGN_BOTTOM);
    }
}

void TipWindow::resumeGame()
{
    setTransition(
        DOZE::Transition::create(DOZE::Transition::SLIDE_TO, 0.3, 90.0, DOZE::Transition::OPACITY_FADE_OUT));
    // Gives up its own always-active state so the game window, made active just below, takes over.
    setAlwaysActive(false);
    if (GameWindow* game = findGameWindow()) {
        game->setAlwaysActive(true);
        game->setTipVisible(false);
    }
    // Under any other control method the mouse is left as it is.
    if (Options::instance()->getEffectiveControlMethod() == MOUSE_AND_KEYBOARD) {
        DOZE::Input::instance()->setUseRelativeMouse(true);
    }
}

void TipWindow::buttonReleased(DOZE::Button* button)
{
    if (button == continueButton.get()) {
        resumeGame();
    }
}

void TipWindow::messageCallback(DOZE::DEvent& event)
{
    // Acts on key release, not press. The event is still passed to the base handler either way.
    if (event.type == DOZE::DEvent::TYPE_KEY_UP &&
        (event.key == DOZE::Input::KEY_RETURN || event.key == DOZE::Input::KEY_ESCAPE)) {
        resumeGame();
    }
    DOZE::Window::messageCallback(event);
}

void TipWindow::updateSelf()
{
    DOZE::Window::updateSelf();
    // Controller presses close the tip only once isSettled() holds; the continue button and the
    // keys carry no such check.
    if (IOSGameController::instance()->isFaceButtonJustPressed() && isSettled()) {
        resumeGame();
    }
    if (DOZE::Input::instance()->joyActivateJustPressed() && isSettled()) {
        resumeGame();
    }
}

void TipWindow::draw()
{
    // Darkens the whole screen at half strength, then draws the dialog through FancyWindow's draw
    // directly.
    drawScreenOverlay(0.5);
    DOZE::FancyWindow::draw();
}

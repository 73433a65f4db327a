/*
 * Base for front-end dialogs. It sizes and centres itself, can darken the whole screen behind it,
 * and offers helpers: placing widgets in pixels, building buttons and text boxes from string-table
 * keys, and sizing a text box and the dialog to the tallest of several texts. Its contains
 * overrides decide how much of the screen the dialog claims for the pointer: all of it while
 * active or visible, none when containment checks are off, and otherwise only its own area.
 */
#include "frontenddialog.h"

#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"

#include <algorithm>

// Placed in pixels at the screen's centre and inactive until something opens it.
FrontEndDialog::FrontEndDialog(const std::string& name, int width, int height, double overlay)
    : DOZE::FancyWindow(BIG, false, "")
    , overlay(overlay)
{
    setName(name);
    place(*this, width, height, ALIGN_CENTRE, ALIGN_CENTRE, 0, 0);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
}

FrontEndDialog::~FrontEndDialog() = default;

void FrontEndDialog::draw()
{
    // The overlay is drawn before the frame, so it darkens everything behind the dialog; its alpha
    // follows the dialog's opacity.
    if (overlay > 0.0)
        drawScreenOverlay(overlay);
    DOZE::FancyWindow::draw();
}

void FrontEndDialog::becomeChildDialog()
{
    // Prepares the dialog as a hidden, top-layer window that claims the full screen for
    // containment and takes keys.
    setAlwaysOnTop(true);
    setFullScreenContains(true);
    setTakesKeys(true);
    setVisible(false);
}

void FrontEndDialog::openWithSlide(DOZE::Window& window, double seconds)
{
    // Slides in at 90 degrees while fading in, then is made active and raised above the manager's
    // other children.
    window.setTransition(DOZE::Transition::create(DOZE::Transition::SLIDE_FROM, seconds, 90.0,
                                                  DOZE::Transition::OPACITY_FADE_IN));
    window.setAlwaysActive(true);
    DOZE::Manager::instance()->moveChildToTopMes(&window);
}

FrontEndDialog::Claim FrontEndDialog::screenClaim() const
{
    // Being active overrides the other checks, so an active dialog claims the whole screen even
    // with containment checks off.
    if (isAlwaysActive())
        return Claim::ALL;
    if (dontCheckContains())
        return Claim::NONE;
    return isVisible() ? Claim::ALL : Claim::OWN_AREA;
}

bool FrontEndDialog::contains(double vx, double vy) const
{
    const Claim claim = screenClaim();
    // OWN_AREA uses the frame's own test; ALL answers true and NONE answers false for every point.
    return claim == Claim::OWN_AREA ? DOZE::FancyWindow::contains(vx, vy) : claim == Claim::ALL;
}

bool FrontEndDialog::contains(int x, int y) const
{
    const Claim claim = screenClaim();
    // The same rule, in pixel coordinates.
    return claim == Claim::OWN_AREA ? DOZE::FancyWindow::contains(x, y) : claim == Claim::ALL;
}

void FrontEndDialog::place(DOZE::Window& widget, int width, int height, int halign, int valign, int x, int y)
{
    // Turns off virtual coordinates, so the widget's size and position are in pixels.
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    // Sizes of 0 or less keep that dimension as it was; buttons pass a height of 0.
    if (width > 0)
        widget.setPixWidth(width);
    if (height > 0)
        widget.setPixHeight(height);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

std::string FrontEndDialog::text(const std::string& key, const std::string& argument)
{
    return DOZE::StringTable::instance()->getString(key, argument);
}

std::unique_ptr<DOZE::TextButton> FrontEndDialog::makeButton(const std::string& key, int width, int halign,
                                                             int valign, int x, int y, int type)
{
    // The button reports to this dialog and is added as its child, while the returned pointer
    // keeps ownership with the caller.
    auto button = std::make_unique<DOZE::TextButton>(type);
    button->setText(text(key));
    place(*button, width, 0, halign, valign, x, y);
    button->setListener(this);
    addWindow(button.get());
    return button;
}

std::unique_ptr<DOZE::TextBox> FrontEndDialog::makeTextBox(int textHalign, int textValign, const std::string& content,
                                                           int width, int height, int halign, int valign, int x, int y)
{
    auto box = std::make_unique<DOZE::TextBox>(textHalign, textValign);
    box->setText(content);
    box->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    place(*box, width, height, halign, valign, x, y);
    addWindow(box.get());
    return box;
}

int FrontEndDialog::fitTextBox(DOZE::TextBox& box, const std::vector<std::string>& texts, const TextRoom& room)
{
    // Starts from one line's height, then takes the tallest of the texts as wrapped in the box, so
    // the box fits whichever text is shown.
    int lines = box.getFontHeight();
    for (const std::string& shown : texts)
        lines = std::max(lines, box.getWrappedHeight(shown));
    // How far the box's top falls inside the frame's band (side frame depth plus FRAME_GAP). For
    // example, a depth of 30, a gap of 10 and a boxTop of 25 give 15.
    const int lacking = std::max(0, getSideFrameDepth() + FRAME_GAP - room.boxTop);
    // The box wants its lines plus that margin above and below, and at least minBoxHeight. For
    // example, 80 pixels of lines with 15 lacking gives 110.
    const int wanted = std::max(room.minBoxHeight, lines + 2 * lacking);
    // A text taller than the screen leaves scrolls in a box of whole lines, which then starts
    // below the frame's band, since it draws its lines from its top.
    const int aroundBox = room.boxTop + TEXT_GAP + room.bottomReach;
    const bool scrolls = box.fitHeight(wanted, DOZE::TextBox::screenRoom(aroundBox), 2 * lacking);
    const int height = box.getPixHeight();
    box.setPixAlPosY(room.boxTop + (scrolls ? lacking : 0));
    // The dialog covers the box and everything around it, plus the double margin when the box
    // scrolls, and never less than minDialogHeight. For example, boxTop 25, TEXT_GAP 10,
    // bottomReach 60 and a 110-pixel box give 205.
    setPixHeight(std::max(room.minDialogHeight, aroundBox + height + (scrolls ? 2 * lacking : 0)));
    // Returns the box's final height, which fitHeight may have cut below the wanted height when
    // the box scrolls.
    return height;
}

void FrontEndDialog::drawScreenOverlay(double factor) const
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    // Fills the manager's whole area in the default overlay colour, with factor times the dialog's
    // opacity as alpha, so the overlay fades with the dialog.
    DOZE::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(),
                                           DOZE::Manager::defaultOverlayR, DOZE::Manager::defaultOverlayG,
                                           DOZE::Manager::defaultOverlayB, factor * getOpacity());
}

void FrontEndDialog::drawScreenBlack() const
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    // Like the overlay, but black, with the dialog's opacity as alpha.
    DOZE::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(), 0, 0, 0,
                                           getOpacity());
}

void FrontEndDialog::playTransition(int type, int type2, double angle, double seconds)
{
    // create takes its arguments in the order type, seconds, angle, type2, which differs from this
    // method's own parameter order.
    setTransition(DOZE::Transition::create(type, seconds, angle, type2));
}

#ifndef FRONTENDDIALOG_H
#define FRONTENDDIALOG_H

#include "dozefancywindow.h"
#include "dozelistener.h"
#include "dozetextbutton.h"

#include <memory>
#include <string>
#include <vector>

namespace DOZE {
class TextBox;
}

// What the front end's dialogs and the game window's tablet question share: the big frame
// without a title, centred on the screen, laid out in pixels, not always active and not
// brought to the top by the mouse; buttons and text boxes made from string keys, each with
// the dialog as listener; the screen darkened behind the frame; and the claim on every
// mouse position while shown.
class FrontEndDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    // How far the screen behind a question or notice is darkened, and behind the lighter ones.
    static constexpr double DARK_OVERLAY = 0.75;
    static constexpr double LIGHT_OVERLAY = 0.5;

    // overlay: the factor of the dialog's opacity at which the screen behind it is darkened
    // (0: not darkened).
    FrontEndDialog(const std::string& name, int width, int height, double overlay);
    ~FrontEndDialog() override;

    // The darkened screen, then the frame and the widgets.
    void draw() override;

    // True while always active; else false while containment is not checked; else true
    // while shown; else the window's own test. A shown dialog thus takes every position.
    bool contains(double vx, double vy) const override;
    bool contains(int x, int y) const override;

    // Pixel size (a height of 0 keeps the widget's own), alignment and offset from the
    // aligned edges.
    static void place(DOZE::Window& widget, int width, int height, int halign, int valign, int x, int y);
    // The string table's text of the key.
    static std::string text(const std::string& key, const std::string& argument = std::string());
    // Brings a top-level window in over the others: it slides in from above while it fades
    // in (at angle 90, over seconds), becomes always active and is moved to the top.
    static void openWithSlide(DOZE::Window& window, double seconds);

protected:
    // Where a text box lies in the dialog, for fitTextBox: its offset from the dialog's top
    // and its least height; how far the widgets under it reach up from the dialog's bottom
    // edge (their margin and height); the dialog's least height.
    struct TextRoom {
        int boxTop;
        int minBoxHeight;
        int bottomReach;
        int minDialogHeight;
    };
    // Pixels kept between a text box and the widgets under it.
    static constexpr int TEXT_GAP = 4;
    // Pixels kept between a text and the bands of the frame.
    static constexpr int FRAME_GAP = 3;

    void setOverlay(double factor) { overlay = factor; }
    // The box as tall as the lines of the tallest of the texts need at its width (at least
    // room.minBoxHeight), and the dialog as tall as it then needs to hold the box TEXT_GAP
    // above the widgets under it (at least room.minDialogHeight). A box nearer the frame's top
    // than FRAME_GAP below its band grows by as much below as it lacks above, so that the
    // lines it centres keep clear of the band. A dialog that would then be taller than the
    // screen less DOZE::TextBox::SCREEN_MARGIN above and below is that tall
    // (DOZE::TextBox::fitHeight): its box, moved below the band, scrolls the text from its
    // first line. Returns the box's height.
    int fitTextBox(DOZE::TextBox& box, const std::vector<std::string>& texts, const TextRoom& room);
    // A dialog that another window owns as a child: hidden, always on top of its siblings,
    // claiming every mouse position and taking every key while shown.
    void becomeChildDialog();
    // A text button of the type (normal by default) with the key's text, placed and added as
    // a child.
    std::unique_ptr<DOZE::TextButton> makeButton(const std::string& key, int width, int halign, int valign,
                                                 int x, int y, int type = DOZE::TextButton::NORMAL);
    // A text box without background, text aligned (halign, valign), placed and added. Make
    // it before the buttons: later children lie on top and take the presses.
    std::unique_ptr<DOZE::TextBox> makeTextBox(int textHalign, int textValign, const std::string& content,
                                               int width, int height, int halign, int valign, int x, int y);
    // The whole screen in the manager's overlay colour at factor x the dialog's opacity.
    void drawScreenOverlay(double factor) const;
    // The whole screen in black at the dialog's own opacity.
    void drawScreenBlack() const;

    // Plays the transition on this dialog (no next transition or window).
    void playTransition(int type, int type2, double angle, double seconds);

private:
    enum class Claim { ALL, NONE, OWN_AREA };
    Claim screenClaim() const;

    double overlay;
};

#endif

#ifndef PLAYDIALOG_H
#define PLAYDIALOG_H

#include <string>

#include "dozefancywindow.h"
#include "dozelistener.h"

class GameWindow;

namespace DOZE {
class Transition;
}

// What the dialogs of play share: a big frame centred on the screen, built hidden, that
// claims every pointer position and every key while it is shown (nothing behind it gets the
// mouse, and the game does not hear its pause keys),
// pixel layout, string-table texts and the chained window changes.
class PlayDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    // Hidden, pixels, centred, not always active, not brought to the top by the mouse;
    // an empty title key gives no title.
    PlayDialog(const std::string& name, int width, int height, const std::string& titleKey);

protected:
    // Pixel size (a height of 0 keeps the widget's own), alignment and offset.
    static void place(DOZE::Window& widget, int width, int height, int halign, int valign,
                      int offsetX, int offsetY);
    static std::string text(const std::string& key);
    // The root's window of that name; null when none.
    static DOZE::Window* findWindow(const std::string& name);
    static GameWindow* findGameWindow();
    // The menu music loop fades in over 0.5 s, the level music out over 0.3 s, no jukebox.
    static void musicToMenus();
    // The whole screen in the manager's overlay colour at factor x the dialog's opacity.
    void drawScreenOverlay(double factor) const;
    // Whether the dialog is shown and no transition runs on it.
    bool isSettled() const;
};

#endif

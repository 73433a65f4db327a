#ifndef FRONTENDGAMESCREENS_H
#define FRONTENDGAMESCREENS_H

#include "gamedialogscreens.h"

#include <string>

class ComicManager;

namespace DOZE {
class Window;
}

// The screens around play as the game window reaches them: the tip, pause, victory and
// failure dialogs (as they stand under the manager when made), the level selection when a
// level cannot start, and the level's comics with the comic window. Made once every
// top-level screen exists.
//
// A level that cannot start is noticed while the screen that started it is still handing
// over to the game window; the way back to the level selection waits until the game
// window has arrived (goBackIfAsked).
class FrontEndGameScreens : public GameDialogScreens {
public:
    // The game window and its comics and tip dialog; none is owned.
    FrontEndGameScreens(DOZE::Window& gameWindow, ComicManager& comics, TipWindow* tip);

    // Logs the reason and asks for the way back.
    void returnToLevelSelection(const std::string& reason) override;
    // When asked: the level selection is worked out again and the game window hands over
    // to it. Call once the game window is on screen with no transition.
    void goBackIfAsked();
    void initActiveComic() override;
    bool isShowingComic() const override;
    void setComicNextWindow(int nextWindow) override;

private:
    DOZE::Window& gameWindow;
    ComicManager& comics;
    bool backAsked = false;
};

#endif

#ifndef COMICWINDOW_H
#define COMICWINDOW_H

#include "dozelistener.h"
#include "dozewindow.h"

#include <memory>

class ComicManager;

namespace DOZE {
class FancyWindow;
class GraphicButton;
class ImageMapCellPair;
}

// "comicwindow": shows the comics of a ComicManager one page at a time, centred with black
// borders, until the player continues past the last one; then it leaves for its next
// window: the game window, the victory window or the credits. A player who keeps clicking
// beside the continue button is shown a pulsing red arrow pointing at it. Keys do nothing
// here; a controller's activate or face button continues.
//
// The caller sets the manager and the next window, shows the window (or gives it an
// in-transition) and makes it always active. Becoming invisible clears the comics shown.
class ComicWindow : public DOZE::Window, public DOZE::Listener {
public:
    static constexpr const char* NAME = "comicwindow";
    enum NextWindow { NEXT_GAME_WINDOW = 0, NEXT_VICTORY = 1, NEXT_CREDITS = 2 };

    ComicWindow();
    ~ComicWindow() override;

    void updateSelf() override;
    void draw() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageActivate() override;
    void messageBecomeInvisible() override;
    void messageCallback(DOZE::DEvent& e) override;
    void buttonReleased(DOZE::Button* button) override;

    // Not owned.
    void setComicManager(ComicManager* manager) { comicManager = manager; }
    ComicManager* getComicManager() const { return comicManager; }
    void setNextWindow(int next) { nextWindow = next; }
    int getNextWindow() const { return nextWindow; }
    // Moves the continue button left, for a page with something in its bottom-right corner.
    void setAlternateComicButtonPos(bool alternate);
    // The window has no scroll area.
    DOZE::Window* getScrollable() const { return nullptr; }

    void continueComic();
    void exitComicWindow();
    void goToGameWindow();
    void goToVictory();
    void goToCredits();
    void goToMainMenu();

    DOZE::GraphicButton* getContinueButton() const { return continueButton.get(); }
    DOZE::FancyWindow* getFrame() const { return frame.get(); }
    int getMissedPresses() const { return missedPresses; }
    double getArrowAlpha() const { return arrowAlpha; }

private:
    // The leaving transition on this window, the arriving one queued for the target.
    void leaveFor(const char* target, int arriveType, int arriveType2, double arriveTime);

    std::unique_ptr<DOZE::FancyWindow> frame;
    std::unique_ptr<DOZE::GraphicButton> continueButton;
    ComicManager* comicManager = nullptr;
    int nextWindow = NEXT_GAME_WINDOW;
    int missedPresses = 0;
    bool arrowRising = true;
    double arrowAlpha = 0.0;
    DOZE::ImageMapCellPair* arrowCell;
};

#endif

#ifndef LOGOSCREENS_H
#define LOGOSCREENS_H

#include "dozelistener.h"
#include "dozewindow.h"

#include <memory>
#include <vector>

class LogoScreen;

// "logoscreens", the first screen of the game: four logo pages in turn, each fading in,
// staying and fading out over black, then the hand-over to the main menu. A mouse
// release, a key release or a controller's activate button skips to the next page (on
// the last page, to the main menu). The first page starts the menu music.
class LogoScreens : public DOZE::Window, public DOZE::Listener {
public:
    static constexpr const char* NAME = "logoscreens";
    static constexpr double FADE_IN_TIME = 0.5;
    static constexpr double SHOW_TIME = 3.0;
    static constexpr double FADE_OUT_TIME = 0.5;

    LogoScreens();
    ~LogoScreens() override;

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageBecomeVisible() override;
    void messageBecomeInvisible() override;
    // Key releases ask for a skip; no event is passed on.
    void messageCallback(DOZE::DEvent& e) override;

    // Asks for a skip, as a mouse release does.
    void setMouseReleased() { skipRequested = true; }
    // Starts the menu music and fades over to "mainmenu".
    void transitionToMainMenu();
    void transitionToNextWindow() { transitionToMainMenu(); }
    // The same hand-over to "gamewindow", without the music.
    void transitionToGameWindow();

    int getCurrentPage() const { return currentPage; }
    int getNumPages() const { return static_cast<int>(pages.size()); }
    const LogoScreen& getPage(int index) const { return *pages[static_cast<std::size_t>(index)]; }

private:
    void handOverTo(const char* target);
    // Stops the current page and starts the next; false on the last page.
    bool advance();

    std::vector<std::unique_ptr<LogoScreen>> pages;
    bool skipRequested = false;
    int currentPage = 0;
};

#endif

#ifndef FRONTENDGAMESCREENS_H
#define FRONTENDGAMESCREENS_H

#include "comicmanager.h"
#include "gamedialogscreens.h"

namespace DOZE {
class Window;
}

// The screens around play as the front end has them: the dialogs of play found by name
// (the tip among the game window's children, the pause, victory and failure windows among
// the screens), the level selection and the level's comics, which the front end owns and
// the comic window shows. A screen that is only a stand-in is logged once and its calls are
// ignored. Installed as DOZE::Service<GameScreens> by start-up once every screen exists.
class FrontEndGameScreens : public GameDialogScreens {
public:
    // Binds the comic script globals to the level's comics; the game window is the hover
    // tag's owner (not owned, may be null).
    explicit FrontEndGameScreens(DOZE::Window* gameWindow);

    // Play that could not start goes back to the level selection: the screens that lead
    // into play are hidden, the level selection fades in on top with its notice of the
    // level and the cause, the menu music returns.
    void returnToLevelSelection(const LevelStartFailure& failure) override;

    void initActiveComic() override { comics.initActiveComic(); }
    bool isShowingComic() const override { return comics.showingComic(); }
    // Hands the comics to the comic window with the screen to go to after them.
    void setComicNextWindow(int nextWindow) override;

    ComicManager& getComics() { return comics; }
    ComicManager* getComicManager() override { return &comics; }

private:
    ComicManager comics;
};

#endif

/*
 * Shows a full-screen black panel with the loading text and starts the chosen level's load once
 * the panel has been drawn at full opacity. setLevel arms it by clearing started and shown. draw
 * sets shown, and updateSelf waits for shown and not started before running one load path by
 * fromWindow. Each path sets started, so each arming loads once. The level-select path hands the
 * load to the menu screens' transitionToLevel. The game-window path loads the level itself, then
 * fades this window out into the game window.
 */
#include "levelloadingwindow.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetransition.h"
#include "gamewindow.h"
#include "menuscreens.h"
#include "options.h"

namespace {

// An opacity above 0.999 counts as fully shown, so the check does not depend on reaching exactly
// 1.0.
constexpr double FULLY_SHOWN = 0.999;
constexpr int LOADING_FONT = 7;
// Both load paths use this time mode, whatever setLevel stored in timeMode.
constexpr int TIMED = 1;
constexpr double HANDOVER_TIME = 0.25;

DOZE::Transition* colourFade(int type)
{
    return DOZE::Transition::create(type, HANDOVER_TIME);
}

} // namespace

LevelLoadingWindow::LevelLoadingWindow()
{
    setName("levelloadingwindow");
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(Options::instance()->getWidth(), Options::instance()->getHeight());
    setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
}

LevelLoadingWindow::~LevelLoadingWindow() = default;

void LevelLoadingWindow::setLevel(const std::string& name, int mode, int levelPlayers,
                                  bool levelDeadly)
{
    levelName = name;
    timeMode = mode;
    players = levelPlayers;
    deadly = levelDeadly;
    // Clearing both flags re-arms the window: the next load waits again for a fully opaque draw.
    started = false;
    shown = false;
}

void LevelLoadingWindow::draw()
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const double opacity = getOpacity();
    // The black fill and the text both take the window's opacity, so they fade together.
    DOZE::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(),
                                           0.0, 0.0, 0.0, opacity);
    if (DOZE::Font* font = DOZE::Fonts::instance()->getFont(LOADING_FONT)) {
        font->setColour(DOZE::Manager::titleColourR, DOZE::Manager::titleColourG,
                        DOZE::Manager::titleColourB, opacity);
        // The text's top sits half the font height above the screen's middle, so the line is
        // centred vertically; for example, on a 600-pixel screen with a 40-pixel font it starts at
        // 280.
        font->drawStringCentered(DOZE::StringTable::instance()->getString("ingameloading"), 0,
                                 manager->getWidth(),
                                 manager->getHeight() / 2 - font->getHeightPix() / 2);
    }
    if (opacity > FULLY_SHOWN) {
        shown = true;
    }
    DOZE::Window::draw();
}

void LevelLoadingWindow::updateSelf()
{
    DOZE::Window::updateSelf();
    // Does nothing until the panel has been drawn opaque, and nothing more once a load has
    // started.
    if (!shown || started) {
        return;
    }
    if (fromWindow == FROM_LEVEL_SELECT || fromWindow == FROM_LEVEL_SELECT_AGAIN) {
        loadFromLevelSelect();
    } else if (fromWindow == FROM_GAME_WINDOW) {
        loadFromGameWindow();
    }
}

void LevelLoadingWindow::loadFromLevelSelect()
{
    const DOZE::Window* levelSelect = DOZE::Manager::instance()->getChild("levelselect");
    // While the level selection is still visible this returns without setting started, so the next
    // update tries again.
    if (levelSelect != nullptr && levelSelect->isVisible()) {
        return;
    }
    DOZE::service<MenuScreens>().transitionToLevel(this, levelName, TIMED, players, deadly);
    started = true;
}

void LevelLoadingWindow::loadFromGameWindow()
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    GameWindow* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    // Waits the same way until the game window is no longer visible.
    if (game != nullptr && game->isVisible()) {
        return;
    }
    if (DOZE::Window* paused = manager->getChild("gamepaused")) {
        paused->setVisible(false);
        paused->setAlwaysActive(false);
    }
    // started is set before the load, so a failed load that returns early is not retried on the
    // next update.
    started = true;
    if (game != nullptr) {
        game->setAlwaysActive(true);
        if (!game->loadLevel(levelName, TIMED, players, deadly)) {
            // Play went back to the level selection, which hid this window.
            return;
        }
        game->setPaused(false);
    }
    // This window goes to the top and fades out over 0.25 s. With a game window, that fade chains
    // a 0.25 s fade-in on the game window.
    manager->moveChildToTopMes(this);
    DOZE::Transition* out = colourFade(DOZE::Transition::COLOUR_FADE_OUT);
    if (game != nullptr) {
        out->setNextTransition(colourFade(DOZE::Transition::COLOUR_FADE_IN));
        out->setNextWindow(game);
    }
    setTransition(out);
    setAlwaysActive(false);
}

/*
 * Gives the dialogs of play their common frame and helpers. The constructor makes a hidden,
 * centred big frame in pixels that claims the full screen and takes keys. Static helpers place
 * widgets, read string-table texts, find top-level windows by name and switch the music to the
 * menus. The dialogs' own draw and update code uses drawScreenOverlay and isSettled.
 */
#include "playdialog.h"

#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetransition.h"
#include "gamewindow.h"
#include "introloop.h"
#include "musicsystem.h"

PlayDialog::PlayDialog(const std::string& name, int width, int height, const std::string& titleKey)
    : DOZE::FancyWindow(BIG, false, "")
{
    setName(name);
    if (!titleKey.empty()) {
        // The frame is built with an empty title, and a title is set only for a non-empty key.
        setTitle(text(titleKey));
    }
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    // The dialog places itself with the same helper its widgets use: pixel size, centred, no
    // offset.
    place(*this, width, height, ALIGN_CENTRE, ALIGN_CENTRE, 0, 0);
    setFullScreenContains(true);
    // Over the game, the keys are the dialog's: its own, not the game's pause.
    setTakesKeys(true);
    setVisible(false);
}

void PlayDialog::place(DOZE::Window& widget, int width, int height, int halign, int valign,
                       int offsetX, int offsetY)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setPixWidth(width);
    // A height of 0 or less keeps the widget's current height, so a caller can set the width
    // alone.
    if (height > 0) {
        widget.setPixHeight(height);
    }
    widget.setAlign(halign, valign);
    widget.setPixAlPos(offsetX, offsetY);
}

std::string PlayDialog::text(const std::string& key)
{
    return DOZE::StringTable::instance()->getString(key);
}

DOZE::Window* PlayDialog::findWindow(const std::string& name)
{
    return DOZE::Manager::instance()->getChild(name);
}

GameWindow* PlayDialog::findGameWindow()
{
    // dynamic_cast gives null both when no window has that name and when the window found is not a
    // GameWindow.
    return dynamic_cast<GameWindow*>(findWindow("gamewindow"));
}

void PlayDialog::musicToMenus()
{
    IntroLoop::instance()->playFade(0.5);
    MusicSystem::instance()->stop(0.3);
    MusicSystem::instance()->setJukeboxOn(false);
}

void PlayDialog::drawScreenOverlay(double factor) const
{
    DOZE::Manager::endBatchDraws();
    const DOZE::Manager* manager = DOZE::Manager::instance();
    DOZE::Shapes::instance()->drawFillRect(
        nullptr, 0, 0, manager->getWidth(), manager->getHeight(), DOZE::Manager::defaultOverlayR,
        DOZE::Manager::defaultOverlayG, DOZE::Manager::defaultOverlayB, factor * getOpacity());
}

// Used to ignore input that arrives while the dialog is hidden or a transition is still running on
// it.
bool PlayDialog::isSettled() const { return isVisible() && getTransition() == nullptr; }

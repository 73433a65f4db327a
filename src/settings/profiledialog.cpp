/*
 * Provides the base of the profile dialogs: a big fancy window, sized and centred in pixels, with
 * an optional title from the string table. It takes keys and starts hidden. Work passed to
 * requestWork runs only after a frame has drawn the loading message. drawLoadingMessageIfPending
 * marks the message as drawn, and the next runPendingWork clears the request and calls doWork, so
 * a slow job shows its message first. leaveFor hands the always-active flag to the next window and
 * sets a transition on this one.
 */
#include "profiledialog.h"

#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetransition.h"

std::function<void()> ProfileDialog::loadingMessageDrawer;
// Registers the slot with a check that reports whether a loading-message drawer has been
// installed.
const DOZE::ServiceSlots::Entry
    ProfileDialog::drawerSlot("ProfileDialog::LoadingMessageDrawer",
                              [] { return static_cast<bool>(loadingMessageDrawer); });

namespace {

const int FRAME_TYPE = DOZE::FancyWindow::BIG;
const double OVERLAY_OPACITY = 0.75;

} // namespace

void ProfileDialog::setLoadingMessageDrawer(std::function<void()> drawer)
{
    loadingMessageDrawer = std::move(drawer);
}

ProfileDialog::ProfileDialog(const std::string& name, int width, int height,
                             const std::string& titleKey)
    : DOZE::FancyWindow(FRAME_TYPE, !titleKey.empty(), "")
{
    setName(name);
    place(*this, width, height, ALIGN_CENTRE, ALIGN_CENTRE, 0, 0);
    if (!titleKey.empty()) {
        setTitle(text(titleKey));
    }
    setTakesKeys(true);
    setVisible(false);
}

bool ProfileDialog::contains(double vx, double vy) const
{
    // While the dialog is visible or always active it claims every point, so clicks never fall
    // through to windows beneath it.
    return isVisible() || isAlwaysActive() || DOZE::FancyWindow::contains(vx, vy);
}

bool ProfileDialog::contains(int x, int y) const
{
    return isVisible() || isAlwaysActive() || DOZE::FancyWindow::contains(x, y);
}

void ProfileDialog::place(DOZE::Window& widget, int width, int height, int halign, int valign,
                          int offsetX, int offsetY)
{
    // Virtual coordinates are switched off so that width, height and offsets below are plain
    // pixels.
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setPixSize(width, height);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(offsetX, offsetY);
}

std::string ProfileDialog::text(const std::string& key, const std::string& argument)
{
    return DOZE::StringTable::instance()->getString(key, argument);
}

void ProfileDialog::requestWork(int work)
{
    pendingWork = work;
    // A new request needs the message drawn again before its work can run.
    loadingDrawn = false;
}

void ProfileDialog::runPendingWork()
{
    if (pendingWork == NO_WORK || !loadingDrawn) {
        return;
    }
    const int work = pendingWork;
    // The request is cleared before doWork, so a doWork that requests further work keeps that new
    // request instead of losing it.
    pendingWork = NO_WORK;
    loadingDrawn = false;
    doWork(work);
}

void ProfileDialog::drawScreenOverlay() const
{
    const DOZE::Manager* const manager = DOZE::Manager::instance();
    DOZE::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(),
                                           manager->getHeight(), DOZE::Manager::defaultOverlayR,
                                           DOZE::Manager::defaultOverlayG,
                                           DOZE::Manager::defaultOverlayB,
                                           OVERLAY_OPACITY * getOpacity());
}

void ProfileDialog::drawLoadingMessageIfPending()
{
    if (pendingWork == NO_WORK) {
        return;
    }
    if (loadingMessageDrawer) {
        loadingMessageDrawer();
    } else {
        drawerSlot.standInUsed();
    }
    loadingDrawn = true;
}

DOZE::Window* ProfileDialog::leaveFor(const std::string& target, int type, int type2,
                                      double angle, double seconds)
{
    setTransition(DOZE::Transition::create(type, seconds, angle, type2));
    // If the target is not found, next is null: this dialog still gives up the flag and null is
    // returned.
    setAlwaysActive(false);
    DOZE::Window* const next = DOZE::Manager::instance()->getChild(target);
    if (next) {
        next->setAlwaysActive(true);
    }
    return next;
}

ProfileDialog* ProfileDialog::returnToChangePlayer()
{
    // dynamic_cast yields null when the target is missing or is not a ProfileDialog.
    return dynamic_cast<ProfileDialog*>(leaveFor(CHANGE_PLAYER_NAME,
                                                 DOZE::Transition::OPACITY_FADE_OUT,
                                                 DOZE::Transition::SLIDE_TO, 90, TRANSITION_TIME));
}

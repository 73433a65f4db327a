#ifndef PROFILEDIALOG_H
#define PROFILEDIALOG_H

#include "dozeserviceslots.h"
#include <functional>
#include <string>

#include "dozefancywindow.h"
#include "dozelistener.h"

// What the three profile dialogs share: a centred frame that claims every mouse position
// and every key while it is shown, the darkened screen behind it, moving to another dialog
// by name, and slow work (loading or saving the profile stores) deferred by one frame so
// that the loading message is seen before the pause.
class ProfileDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    // The front end installs the drawing of its loading message; without one nothing is
    // drawn, and the work still waits for one draw.
    static void setLoadingMessageDrawer(std::function<void()> drawer);

    // A hidden dialog of that name and pixel size, centred on the screen; an empty title
    // key gives no title.
    ProfileDialog(const std::string& name, int width, int height, const std::string& titleKey);

    // The dialog that the others return to.
    static constexpr const char* CHANGE_PLAYER_NAME = "changeplayerwindow";
    // Told by another dialog that changed the profiles; the change-player dialog rebuilds
    // its list and, with selectLast, selects the newest profile. Others ignore it.
    virtual void profilesChanged(bool selectLast) {}

    // While shown or always active the dialog claims every point, so nothing behind it
    // can be clicked.
    bool contains(double vx, double vy) const override;
    bool contains(int x, int y) const override;

protected:
    enum { NO_WORK = 0 };
    // Seconds of every transition between the dialogs.
    static constexpr double TRANSITION_TIME = 0.3;

    // Pixel size, alignment (Window::ALIGN_*) and offset from the aligned edges.
    static void place(DOZE::Window& widget, int width, int height, int halign, int valign,
                      int offsetX, int offsetY);
    // The string table's text of the key.
    static std::string text(const std::string& key, const std::string& argument = "");

    // Work waits for the next draw, then runs in the update after it.
    void requestWork(int work);
    bool isWorkPending() const { return pendingWork != NO_WORK; }
    // From updateSelf: runs the requested work once its loading message has been drawn.
    void runPendingWork();
    virtual void doWork(int work) = 0;

    // The screen darkened with the manager's overlay colour at 0.75 of the dialog's opacity.
    void drawScreenOverlay() const;
    // From draw: the loading message while work waits.
    void drawLoadingMessageIfPending();

    // Plays the transition (type, second type, angle, seconds) on this dialog, which stops
    // being always active, and makes the named dialog always active; returns that dialog.
    DOZE::Window* leaveFor(const std::string& target, int type, int type2, double angle,
                           double seconds);
    // Fades this dialog out and slides the change-player dialog back in; returns it, or null.
    ProfileDialog* returnToChangePlayer();

private:
    static std::function<void()> loadingMessageDrawer;
    static const DOZE::ServiceSlots::Entry drawerSlot;

    int pendingWork = NO_WORK;
    bool loadingDrawn = false;
};

#endif

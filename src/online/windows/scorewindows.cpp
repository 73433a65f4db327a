/*
 * Helpers shared by the high-score windows for switching to another window or to the main menu,
 * and for building connection-error texts.
 */
#include "scorewindows.h"

#include "dozestringtable.h"
#include "dozetext.h"
#include "dozewindow.h"
#include "scoreprotocol.h"

namespace ScoreWindows {

namespace {

const char* const MAIN_MENU = "mainmenu";

} // namespace

void switchTo(DOZE::Window& leaving, DOZE::Window* target)
{
    if (target != nullptr) {
        target->setAlwaysActive(true);
        target->setVisible(true);
    }
    // An in-transition still running (the main menu's hand-over) would show it again.
    leaving.setTransition(nullptr);
    leaving.setAlwaysActive(false);
    leaving.setVisible(false);
}

void leaveToMainMenu(DOZE::Window& leaving)
{
    // If there is no main menu window, the leaving window is only hidden.
    switchTo(leaving, DOZE::Manager::instance()->getChild(MAIN_MENU));
}

std::string connectionErrorText(int code)
{
    // Example: code 7 gives the text for "connectionerror" or "unreadableanswer", as requestFailed
    // decides, followed by " (Code:7)".
    return DOZE::StringTable::instance()->getString(errorKey(ScoreProtocol::requestFailed(code))) +
           " (Code:" + DOZE::intToString(code) + ")";
}

const char* errorKey(bool requestFailed)
{
    return requestFailed ? "connectionerror" : "unreadableanswer";
}

} // namespace ScoreWindows

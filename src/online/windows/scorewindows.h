#ifndef SCOREWINDOWS_H
#define SCOREWINDOWS_H

#include "dozemanager.h"

#include <string>

namespace DOZE {
class Window;
}

// How the high-score windows move between each other and back to the main menu: with no
// transition, the leaving window hidden and the target shown in the same update.
namespace ScoreWindows {

// The top-level window of that name as its class, or null.
template <class W>
W* find(const char* name)
{
    return dynamic_cast<W*>(DOZE::Manager::instance()->getChild(name));
}

// The leaving window hidden, without its transition and no longer always active; the target (when
// there is one) always active and shown. The caller readies the target in between or before.
void switchTo(DOZE::Window& leaving, DOZE::Window* target);
// switchTo the main menu.
void leaveToMainMenu(DOZE::Window& leaving);

// The text of errorKey for the code (ScoreProtocol::requestFailed), then " (Code:", the
// code and ")".
std::string connectionErrorText(int code);
// "connectionerror" for a request that failed, "unreadableanswer" for an answer that could
// not be read.
const char* errorKey(bool requestFailed);

} // namespace ScoreWindows

#endif

/*
 * Keeps the cheat and developer flags and turns input events into changes to them. processEvent
 * gives the open console only its closing back-quote. Otherwise developer-mode key-downs go to
 * handleDeveloperKey, and characters from '0' to 'z' feed a rolling buffer that is searched for
 * two codes after each one. Unlocking all levels tells each registered listener.
 */
#include "cheats.h"

#include <algorithm>

#include "dozeconsoleservice.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemath.h"
#include "dozeservice.h"

Cheats* Cheats::pinstance = nullptr;
Cheats* g_cheats = nullptr;

namespace {

constexpr int NUM_FRAME_MODES = 3;
// Accepted typed characters: digits, capitals, lowercase letters and the signs between.
constexpr char FIRST_TYPED = '0';
constexpr char LAST_TYPED = 'z';

} // namespace

// Not DOZE_DEFINE_SINGLETON: g_cheats follows the instance.
Cheats* Cheats::instance()
{
    if (pinstance == nullptr)
        pinstance = new Cheats();
    // Reassigning on every call means a deleteInstance followed by instance() points g_cheats at
    // the new object.
    g_cheats = pinstance;
    return pinstance;
}

void Cheats::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
    g_cheats = nullptr;
}

void Cheats::messageCallback(DOZE::DEvent& e)
{
    // Tab's state is read when the event arrives and passed on, so processEvent itself reads no
    // input.
    processEvent(e, DOZE::Input::instance()->isDown(DOZE::Input::KEY_TAB));
}

void Cheats::processEvent(const DOZE::DEvent& e, bool tabHeld)
{
    // The open console's line takes the keys: only the back-quote, which closes it, is ours.
    if (DOZE::service<DOZE::ConsoleService>().getConsolePromptOpen()) {
        if (e.type == DOZE::DEvent::TYPE_KEY_DOWN && e.key == DOZE::Input::KEY_BACKQUOTE)
            closeKeyboardAndConsole();
        return;
    }
    // One event can meet both checks. In developer mode a back-quote key-down toggles the console
    // and clears the buffer.
    if (developerMode && e.type == DOZE::DEvent::TYPE_KEY_DOWN)
        handleDeveloperKey(e.key, tabHeld);
    if (e.type == DOZE::DEvent::TYPE_CHAR && e.character >= FIRST_TYPED &&
        e.character <= LAST_TYPED)
        typeCharacter(e.character);
}

void Cheats::handleDeveloperKey(int key, bool tabHeld)
{
    if (key == DOZE::Input::KEY_BACKQUOTE) {
        toggleConsole();
        resetTypedChars();
        return;
    }
    if (!tabHeld)
        return;
    // Tab + 1 belongs to the GUI manager (frame-rate labels).
    switch (key - DOZE::Input::KEY_0) {
    case 0: DOZE::flipBool(showAmbientSound); break;
    case 2: DOZE::flipBool(showDebugDraw); break;
    case 3: DOZE::flipBool(showPaths); break;
    case 4: DOZE::flipBool(showGrid); break;
    case 5: DOZE::flipBool(devFlag5); break;
    // Cycles the frame mode 0, 1, 2, then back to 0.
    case 6: screenFrameMode = (screenFrameMode + 1) % NUM_FRAME_MODES; break;
    case 7: DOZE::flipBool(showWorldMapPos); break;
    case 8: DOZE::flipBool(showLoadPosition); break;
    case 9: DOZE::flipBool(devFlag9); break;
    default: break;
    }
}

void Cheats::typeCharacter(char c)
{
    // The buffer keeps its length: "abcd" followed by 'e' becomes "bcde", so only the most recent
    // characters can match a code.
    typedChars = typedChars.substr(1) + c;
    if (typedChars.find(DEVELOPER_CODE) != std::string::npos) {
        DOZE::flipBool(developerMode);
        // Resetting stops the same code from matching again on the next character.
        resetTypedChars();
    }
    if (typedChars.find(ALL_LEVELS_CODE) != std::string::npos) {
        setAlllevels();
        resetTypedChars();
    }
}

void Cheats::toggleConsole()
{
    DOZE::ConsoleService& console = DOZE::service<DOZE::ConsoleService>();
    console.setConsolePromptOpen(!console.getConsolePromptOpen());
}

void Cheats::closeKeyboardAndConsole()
{
    DOZE::service<DOZE::ConsoleService>().setConsolePromptOpen(false);
    resetTypedChars();
}

void Cheats::setAlllevels()
{
    allLevels = true;
    // A listener may withdraw itself or another while it is told.
    const std::vector<CheatsUnlockListener*> listeners = unlockListeners;
    for (CheatsUnlockListener* listener : listeners) {
        if (std::find(unlockListeners.begin(), unlockListeners.end(), listener) !=
            unlockListeners.end())
            listener->allLevelsUnlocked();
    }
}

bool Cheats::allowLevelToCount() const
{
    // A level counts only when none of these four gameplay cheats is on.
    return !(superFast || goThroughWalls || invinsible || gravityWell);
}

void Cheats::addUnlockListener(CheatsUnlockListener* listener)
{
    // A null or already registered listener is ignored, so each listener is told at most once.
    if (listener != nullptr &&
        std::find(unlockListeners.begin(), unlockListeners.end(), listener) == unlockListeners.end())
        unlockListeners.push_back(listener);
}

void Cheats::removeUnlockListener(CheatsUnlockListener* listener)
{
    // Removing a listener that is not registered does nothing.
    unlockListeners.erase(std::remove(unlockListeners.begin(), unlockListeners.end(), listener),
                          unlockListeners.end());
}

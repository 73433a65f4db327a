#ifndef CHEATS_H
#define CHEATS_H

#include <string>
#include <vector>

namespace DOZE {
class DEvent;
}

// Told when every level has been unlocked, so that lock rules are worked out again. The
// level selection and mode selection windows register themselves (not owned) and withdraw
// before they go.
class CheatsUnlockListener {
public:
    virtual ~CheatsUnlockListener() = default;
    virtual void allLevelsUnlocked() = 0;
};

// The developer cheats, fed by typed characters and keys through the game's event hook.
// Two typed codes: DEVELOPER_CODE toggles developer mode, ALL_LEVELS_CODE unlocks every
// level. In developer mode Tab + a digit key toggles a debug flag and the back-quote key
// opens and closes the developer console. While the console is open its line takes the
// typed characters and keys: only the back-quote, which closes it, is the cheats'. Nothing is
// saved. Singleton, also reachable as g_cheats while it exists. Main thread only.
class Cheats {
public:
    static constexpr const char* DEVELOPER_CODE = "blobdev";
    static constexpr const char* ALL_LEVELS_CODE = "eatall";
    static constexpr int TYPED_WINDOW = 8;
    // Safe-area frame around a centred 800 x 600 area: none, translucent, opaque.
    enum FrameMode { FRAME_NONE = 0, FRAME_TRANSLUCENT = 1, FRAME_OPAQUE = 2 };

    // Creates the singleton on first use and sets g_cheats; deleteInstance clears both.
    static Cheats* instance();
    static void deleteInstance();

    Cheats(const Cheats&) = delete;
    Cheats& operator=(const Cheats&) = delete;

    // Once per GUI manager update.
    void update() {}
    // Sees every GUI event, after the console or the window tree; never consumes it.
    void messageCallback(DOZE::DEvent& e);
    // The same with Tab's state sampled by the caller.
    void processEvent(const DOZE::DEvent& e, bool tabHeld);

    // Sets allLevels and tells every unlock listener, also when already set.
    void setAlllevels();
    // False while any gameplay cheat is on: a finished level then records nothing.
    bool allowLevelToCount() const;

    void addUnlockListener(CheatsUnlockListener* listener);
    void removeUnlockListener(CheatsUnlockListener* listener);

    // Closes the developer console (the back-quote while it is open, its Close button).
    void closeKeyboardAndConsole();
    // Entry points of the on-screen keyboard; nothing to do on the desktop.
    void enterVirtualNumber(const std::string&) {}
    void resetVirtualCheatKeyboard() {}
    void textFieldEnterKey() {}

    // The last TYPED_WINDOW accepted characters, oldest first.
    const std::string& getTypedChars() const { return typedChars; }
    bool getDeveloperMode() const { return developerMode; }
    bool getAllLevels() const { return allLevels; }
    bool getShowDebugDraw() const { return showDebugDraw; }
    bool getDevFlag5() const { return devFlag5; }
    bool getDevFlag9() const { return devFlag9; }
    bool getShowPaths() const { return showPaths; }
    bool getShowWorldMapPos() const { return showWorldMapPos; }
    bool getShowLoadPosition() const { return showLoadPosition; }
    bool getShowAmbientSound() const { return showAmbientSound; }
    bool getShowWaveMaker() const { return showWaveMaker; }
    bool getShowGrid() const { return showGrid; }
    int getScreenFrameMode() const { return screenFrameMode; }
    bool getWideEyes() const { return wideEyes; }
    bool getSmallEyes() const { return smallEyes; }
    bool getBigEyes() const { return bigEyes; }
    bool getCyclops() const { return cyclops; }
    bool getPersonify() const { return personify; }
    bool getFelinify() const { return felinify; }
    bool getRainbowColor() const { return rainbowColor; }
    bool getSuperFast() const { return superFast; }
    bool getGoThroughWalls() const { return goThroughWalls; }
    bool getInvinsible() const { return invinsible; }
    bool getGravityWell() const { return gravityWell; }

    void setShowPaths(bool on) { showPaths = on; }
    void setShowWorldMapPos(bool on) { showWorldMapPos = on; }
    void setShowLoadPosition(bool on) { showLoadPosition = on; }
    void setShowAmbientSound(bool on) { showAmbientSound = on; }
    void setShowWaveMaker(bool on) { showWaveMaker = on; }
    void setWideEyes(bool on) { wideEyes = on; }
    void setSmallEyes(bool on) { smallEyes = on; }
    void setBigEyes(bool on) { bigEyes = on; }
    void setCyclops(bool on) { cyclops = on; }
    void setPersonify(bool on) { personify = on; }
    void setFelinify(bool on) { felinify = on; }
    void setRainbowColor(bool on) { rainbowColor = on; }
    void setSuperFast(bool on) { superFast = on; }
    void setGoThroughWalls(bool on) { goThroughWalls = on; }
    void setInvinsible(bool on) { invinsible = on; }
    void setGravityWell(bool on) { gravityWell = on; }

private:
    Cheats() = default;
    ~Cheats() = default;

    void handleDeveloperKey(int key, bool tabHeld);
    void typeCharacter(char c);
    void toggleConsole();
    void resetTypedChars() { typedChars = typedCharsBlank; }

    static Cheats* pinstance;

    std::string typedChars = std::string(TYPED_WINDOW, ' ');
    const std::string typedCharsBlank = std::string(TYPED_WINDOW, ' ');
    bool developerMode = false;
    bool allLevels = false;
    bool showDebugDraw = false;
    bool devFlag9 = false;
    bool showPaths = false;
    bool showWorldMapPos = false;
    bool showLoadPosition = false;
    bool showAmbientSound = false;
    bool showWaveMaker = false;
    bool showGrid = false;
    bool devFlag5 = false;
    int screenFrameMode = FRAME_NONE;
    bool wideEyes = false;
    bool smallEyes = false;
    bool bigEyes = false;
    bool cyclops = false;
    bool personify = false;
    bool felinify = false;
    bool rainbowColor = false;
    bool superFast = false;
    bool goThroughWalls = false;
    bool invinsible = false;
    bool gravityWell = false;
    std::vector<CheatsUnlockListener*> unlockListeners;
};

// The cheats while they exist, else null; every reader of a cheat flag goes through it.
extern Cheats* g_cheats;

// Whether the on-screen keyboard closes on its return key: never on the desktop.
inline bool keyboardShouldReturn() { return false; }

#endif

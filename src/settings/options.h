#ifndef OPTIONS_H
#define OPTIONS_H

#include "dozeserviceslots.h"
#include <string>
#include <vector>

struct lua_State;
class Options;

// The options singleton, set by Options::instance and cleared by Options::deleteInstance.
extern Options* g_options;

// The process-wide settings store, kept in "options.xml" in the preferences folder: the
// display mode (the current one the window runs with, and the saved one the next start
// uses), screen-size classes, split screen, control method, volumes, detail and cursor
// flags, counters, and the install hash that begins every per-user file name.
//
// Made after DisplayModes. The constructor reads the file, counts the run and writes the
// file back at once. Main thread only.
class Options {
public:
    enum ControlMethod {
        CONTROL_MOUSE_KEYBOARD = 0,
        CONTROL_ACCELEROMETER = 1,
        CONTROL_TOUCH = 2,
        CONTROL_JOYSTICK = 3,
        CONTROL_PHYSICAL_JOYSTICK = 4,
        CONTROL_THRUST = 5,
        CONTROL_SLIDE = 6,
        CONTROL_TRACKPAD = 7,
        CONTROL_NONE = 8,
        NUM_CONTROL_METHODS = 9
    };

    // Answers how many players the running game window has, 0 when there is none. The game
    // layer installs it; without one no game is taken to be running.
    using PlayerCountQuery = int (*)();

    static Options* instance();
    static void deleteInstance();
    static void setPlayerCountQuery(PlayerCountQuery query);

    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // True when the file was found and held a root element; what it holds overrides the
    // fields it names, everything else keeps its value.
    bool readXML();
    // Replaces "options.xml" with the saved mode and the other settings.
    void writeXML();
    std::string getPathname() const;

    // Makes the current mode the first full-screen mode the display offers among the sizes
    // that suit the desktop, else the offered size nearest the desktop's own. The saved mode
    // (the player's choice) is left as it is.
    void setDefaultResolution();
    // Joystick on, control method back to the default, tilt and joystick sizes to defaults.
    void setDefaultOptions();
    // Exact, case-sensitive; a name outside the table gives CONTROL_ACCELEROMETER.
    static int controlMethodStringToInt(const std::string& name);
    // "accelerometer" for an index outside the table.
    static std::string controlMethodIntToString(int method);

    // The current mode.
    int getWidth() const { return width; }
    void setWidth(int value) { width = value; }
    int getHeight() const { return height; }
    void setHeight(int value) { height = value; }
    int getDepth() const { return depth; }
    void setDepth(int value) { depth = value; }
    bool getVSync() const { return vsync; }
    void setVSync(bool value) { vsync = value; }
    bool getWindowed() const { return windowed; }
    void setWindowed(bool value) { windowed = value; }
    // -1 when windowed, else the depth: what the window is created with.
    int getUseDepth() const { return windowed ? -1 : depth; }

    // The mode stored in the file for the next start.
    int getSaveWidth() const { return saveWidth; }
    void setSaveWidth(int value) { saveWidth = value; }
    int getSaveHeight() const { return saveHeight; }
    void setSaveHeight(int value) { saveHeight = value; }
    int getSaveDepth() const { return saveDepth; }
    void setSaveDepth(int value) { saveDepth = value; }
    bool getSaveVSync() const { return saveVSync; }
    void setSaveVSync(bool value) { saveVSync = value; }
    bool getSaveWindowed() const { return saveWindowed; }
    void setSaveWindowed(bool value) { saveWindowed = value; }

    int getDesktopWidth() const { return desktopWidth; }
    int getDesktopHeight() const { return desktopHeight; }
    int getGameWidth() const { return gameWidth; }
    void setGameWidth(int value) { gameWidth = value; }
    int getGameHeight() const { return gameHeight; }
    void setGameHeight(int value) { gameHeight = value; }

    // In-game split screen; the saved pair is the settings window's choice.
    bool isSplitScreen() const { return splitScreen; }
    bool isSplitScreenHorizontal() const { return splitScreenHorizontal; }
    bool isSplitScreenVertical() const { return !splitScreenHorizontal; }
    bool isSplitScreenUpsideDown() const { return false; }
    bool getSaveSplitScreen() const { return saveSplitScreen; }
    void setSaveSplitScreen(bool value) { saveSplitScreen = value; }
    bool getSaveSplitScreenHorizontal() const { return saveSplitScreenHorizontal; }
    void setSaveSplitScreenHorizontal(bool value) { saveSplitScreenHorizontal = value; }
    void setInGameSplitScreenOptionsFromSave();

    // The string table's "windowtitleasciisafe", else its "windowtitle".
    std::string getWindowTitle() const;

    // Screen-size classes of the current mode.
    bool useSmallScreen() const;
    bool useNormalScreen() const;
    bool useWideScreen() const;
    int getTitleScreenWidth() const;
    int getTitleScreenHeight() const;
    int getComicWidth() const;
    int getComicHeight() const;
    bool isDesktop() const { return true; }
    bool getDesktopOrAndroidTablet() const { return true; }
    bool getCustomCursorAvailable() const { return true; }
    bool isIPad() const;
    bool isIPodIPhone() const;
    bool isIPodIPhone40orAbove() const;
    bool isIPodIPhone35() const;
    bool getProbablyTablet() const { return false; }
    void setProbablyTablet(bool value) { probablyTablet = value; }

    int getControlMethod() const { return controlMethod; }
    void setControlMethod(int value) { controlMethod = value; }
    // Mouse and keyboard while a game of more than one player runs, else the control method.
    int getEffectiveControlMethod() const;
    bool isThreeFingerTapPauseOnlyMode() const;
    int getNumThreeFingerTapPauses() const { return numThreeFingerTapPauses; }
    void addNumThreeFingerTapPauses();
    int getDefaultControlMethod() const { return defaultControlMethod; }
    double getMouseSensitivity() const { return mouseSensitivity; }
    void setMouseSensitivity(double value) { mouseSensitivity = value; }
    // 0..1. Stored only: the music and sound systems fetch them.
    double getMusicVolume() const { return musicVolume; }
    void setMusicVolume(double value) { musicVolume = value; }
    double getSoundEffectVolume() const { return soundEffectVolume; }
    void setSoundEffectVolume(double value) { soundEffectVolume = value; }
    bool isJoystickOn() const { return joystickOn; }
    void setJoystickOn(bool value) { joystickOn = value; }
    void setJoystickOnDefault() { joystickOn = true; }
    // Input devices of the two goos in two-player games (0 all, 1 mouse, 2 arrows, 3 asdf,
    // 4 keyboard).
    int getTwoPlayerGoo1Control() const { return twoPlayerGoo1Control; }
    void setTwoPlayerGoo1Control(int device) { twoPlayerGoo1Control = device; }
    int getTwoPlayerGoo2Control() const { return twoPlayerGoo2Control; }
    void setTwoPlayerGoo2Control(int device) { twoPlayerGoo2Control = device; }
    double getTiltCalibrationAngle() const { return tiltCalibrationAngle; }
    void setTiltCalibrationAngle(double value) { tiltCalibrationAngle = value; }
    double getTiltSensitivity() const { return tiltSensitivity; }
    // Clamped into 0..1.
    void setTiltSensitivity(double value);
    double getJoystickSize() const { return joystickSize; }
    // Clamped into 0..1.
    void setJoystickSize(double value);
    bool getJoystickFloating() const { return joystickFloating; }
    void setJoystickFloating(bool value) { joystickFloating = value; }

    bool getHighDetail() const { return highDetail; }
    void setHighDetail(bool value) { highDetail = value; }
    void setEffectsBasedOnHighDetail() {}
    bool getCustomCursor() const { return customCursor; }
    // Also hides the system pointer (on) or shows it (off).
    void setCustomCursor(bool value);
    bool getPlayedCredits() const { return playedCredits; }
    void setPlayedCredits(bool value) { playedCredits = value; }
    // Starts of the program, this one included.
    int getNumRuns() const { return numRuns; }
    int getNumLevelsPlayed() const { return numLevelsPlayed; }
    void increaseNumLevelsPlayed();
    void setNumPlayers(int value) { numPlayers = value; }

    // Five decimal digits, the same on every machine, that begin every per-user file name.
    const std::string& getInstallHash() const { return installHash; }
    int getInstallHashDigits() const { return installHashDigits; }

    // The online services' configuration, element "online" of the file. Empty addresses
    // turn the services off. The account value and access code are the player's own
    // values, sent to the score server only. Time-outs in milliseconds; 0 keeps the
    // services' defaults.
    const std::string& getScoreServerAddress() const { return scoreServerAddress; }
    void setScoreServerAddress(const std::string& value) { scoreServerAddress = value; }
    const std::string& getAdServerAddress() const { return adServerAddress; }
    void setAdServerAddress(const std::string& value) { adServerAddress = value; }
    const std::string& getOnlineAccount() const { return onlineAccount; }
    void setOnlineAccount(const std::string& value) { onlineAccount = value; }
    const std::string& getOnlineAccessCode() const { return onlineAccessCode; }
    void setOnlineAccessCode(const std::string& value) { onlineAccessCode = value; }
    int getOnlineConnectTimeoutMs() const { return onlineConnectTimeoutMs; }
    void setOnlineConnectTimeoutMs(int value) { onlineConnectTimeoutMs = value; }
    int getOnlineTimeoutMs() const { return onlineTimeoutMs; }
    void setOnlineTimeoutMs(int value) { onlineTimeoutMs = value; }
    // How long a script's score or web call may wait for its answers in all.
    int getOnlineScriptWaitMs() const { return onlineScriptWaitMs; }
    void setOnlineScriptWaitMs(int value) { onlineScriptWaitMs = value; }

    // Iterates over the preferences folder's files whose names begin with the install hash,
    // sorted ascending; the reset rescans the folder.
    void resetIterateInstallFiles();
    bool hasMoreInstallFiles() const;
    std::string nextInstallFile();
    void scanForInstallFiles();
    void checkForInstallTxt() {}

    // Script bindings on the singleton. Each takes its arguments from the stack and returns
    // the number of results it pushed.
    int luaGetWidth(lua_State* state);
    int luaGetHeight(lua_State* state);
    int luaSetMusicVolume(lua_State* state);
    int luaGetMusicVolume(lua_State* state);
    int luaGetEffectiveControlMethod(lua_State* state);
    int luaGetControlMethod(lua_State* state);
    int luaSetControlMethod(lua_State* state);
    int luaIsDownloadable(lua_State* state);
    int luaIsIOS(lua_State* state);
    int luaIsSteamDeck(lua_State* state);
    int luaIsIPad(lua_State* state);
    int luaIsIPhone(lua_State* state);
    int luaIs0_5DeviceByWindowSize(lua_State* state);
    int luaIsThreeFingerTapPauseOnlyMode(lua_State* state);
    int luaIsJapanese(lua_State* state);
    int luaIsInternational(lua_State* state);
    int luaIsFrench(lua_State* state);
    int luaIsSplitScreen(lua_State* state);
    int luaGetNumLevelsPlayed(lua_State* state);
    // Registers the script globals ("getWidth" ... "isFrench") bound to the singleton.
    static void registerLuaGlobals(lua_State* state);

    // One saved key of "options.xml" (defined with the table SAVED_KEYS, which drives
    // readXML and writeXML).
    struct SavedKey;

private:
    static const SavedKey SAVED_KEYS[];

    Options();
    ~Options() = default;

    // Takes (width, height) at 32 bits, else at 16 bits, when the full-screen list offers it.
    bool tryFullScreenSize(int tryWidth, int tryHeight);
    // Takes the full-screen size offered nearest (width and height apart, summed) to that size.
    void takeNearestFullScreenSize(int nearWidth, int nearHeight);
    void copyCurrentModeToSaved();
    void setControlDefaultsByDevice();

    static Options* pinstance;
    static PlayerCountQuery playerCountQuery;
    static const DOZE::ServiceSlots::Entry playerCountSlot;

    std::string filename = "options.xml";
    int width = 800;
    int height = 600;
    int depth = 32;
    bool vsync = false;
    bool windowed = false;
    int desktopWidth = 0;
    int desktopHeight = 0;
    int saveWidth = 800;
    int saveHeight = 600;
    int saveDepth = 32;
    bool saveVSync = false;
    bool saveWindowed = false;
    bool splitScreen = false;
    bool saveSplitScreen = false;
    bool splitScreenHorizontal = false;
    bool saveSplitScreenHorizontal = false;
    int numRuns = 0;
    int numLevelsPlayed = 0;
    int numThreeFingerTapPauses = 0;
    int gameWidth = 800;
    int gameHeight = 600;
    std::string lastInstallHash;
    std::string installHash;
    std::string scoreServerAddress;
    std::string adServerAddress;
    std::string onlineAccount;
    std::string onlineAccessCode;
    int onlineConnectTimeoutMs = 0;
    int onlineTimeoutMs = 0;
    int onlineScriptWaitMs = 0;
    int installHashDigits = 5;
    int installHashLength = 5;
    double mouseSensitivity = 0.5;
    double musicVolume = 0.55;
    double soundEffectVolume = 0.55;
    bool joystickOn = true;
    int twoPlayerGoo1Control = 1;
    int twoPlayerGoo2Control = 4;
    bool highDetail = false;
    bool customCursor = true;
    bool playedCredits = false;
    int numPlayers = 1;
    int installFileIndex = -1;
    std::vector<std::string> installFiles;
    int controlMethod = CONTROL_MOUSE_KEYBOARD;
    double tiltCalibrationAngle = 35.0;
    double tiltSensitivity = 0.271;
    double joystickSize = 0.34;
    bool joystickFloating = false;
    int defaultControlMethod = CONTROL_NONE;
    bool probablyTablet = false;
};

#endif

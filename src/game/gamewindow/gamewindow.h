#ifndef GAMEWINDOW_H
#define GAMEWINDOW_H

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "dozelistener.h"
#include "dozevector2d.h"
#include "dozewindow.h"
#include "gamewindowcontrol.h"
#include "gamewindowservices.h"
#include "growthrules.h"
#include "levelstartfailure.h"
#include "playeffects.h"
#include "playgoos.h"
#include "playinput.h"
#include "playsession.h"
#include "scriptgamewindow.h"

class ComicManager;
class EatenEntities;
class ElementEntity;
class ElementGooStart;
class GameHudWindows;
class GooEatWarnings;
class HelperArrow;
class ParticleEngine;
class SpriteToScreen;
class SwitchToTabletWindow;
class TipWindow;
struct lua_State;

namespace DOZE {
class Button;
class GraphicButton;
class DEvent;
}

// The window in which a level is played ("gamewindow"): one instance for the whole run.
// It owns what lives while a level is played: the multilevel and its current stage, one
// camera per screen, the player goos, the particles and the level's eaten tally. Each
// frame it runs the stage's world, moves play on to the next stage when a goo is big
// enough, decides victory and failure, hands the result to the result screens half a
// second later, moves the cameras and draws every camera's view.
//
// It serves the world and the entities in every role of GameWindowServices (installed while
// it exists, and handed to each stage's engine), the script host (ScriptGameWindow and the
// level-script globals of registerScriptFunctions) and the front end (GameWindowControl).
// The screens around it and the HUD are reached through DOZE::Service<GameScreens> and
// DOZE::Service<GameHud>. Times are seconds of the fixed game step DOZE::Timer::dt;
// positions and areas are in the current stage's world units. Main thread only.
class GameWindow : public DOZE::Window,
                   public DOZE::Listener,
                   public GameWindowServices,
                   public PlaySession,
                   public PlayGoos,
                   public GrowthRules,
                   public PlayEffects,
                   public PlayInput,
                   public GameWindowControl,
                   public ScriptGameWindow {
public:
    static constexpr int MAX_CAMERAS = 4;
    static constexpr int PARTICLE_COUNT = 300;
    static constexpr int VICTORY_BURST_PARTICLES = 150;
    static constexpr double RESULT_HANDOVER_DELAY = 0.5;
    static constexpr double GOO_DEAD_FAILURE_TIME = 0.15;
    static constexpr double SPECIALS_VICTORY_MIN_TIME = 2.0;
    static constexpr double SMALLER_ENTITY_CHECK_PERIOD = 10.0;

    // Installs itself as the game window of the world and of the scripts.
    GameWindow();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    // Clears the pending hand-overs and drops the cameras.
    void init();

    // --- Loading (gamewindowload.cpp) -------------------------------------------------
    // Drops the previous level, then loads and sets up the named multilevel. A level that
    // cannot be played (findStartFailure) is dropped before anything of the player's changes
    // and play goes back to the level selection (logged); false then.
    bool loadLevel(const std::string& name, int timeMode, int numPlayers, bool deadly) override;
    void restartOnNextLoad(const std::string& name, int numPlayers, bool deadly) override;
    // Where the multilevel and stage files are read; the data's levels folder when empty
    // (tools and tests set their own).
    void setLevelsFolder(const std::string& folder) { levelsFolder = folder; }
    // The stages of that multilevel without loading it; 0 when its file does not load.
    int readNumberOfSubLevels(const std::string& name, int timeMode, int numPlayers,
                              bool deadly) const override;
    // Moves play on, stage by stage, to the named stage. Refused (false, logged) unless it
    // names a stage after the current one.
    bool startOnSubLevel(const std::string& subLevelName);
    static boost::shared_ptr<ElementGooStart> getSinglePlayerStart(const Level* level);
    static boost::shared_ptr<ElementGooStart> getMultiPlayer1Start(const Level* level);
    static boost::shared_ptr<ElementGooStart> getMultiPlayer2Start(const Level* level);
    // The mean position of the starts that count for the player count; (0, 0) for none.
    DOZE::Vector2d getAverageGooStart(const Level* level) const;
    void setUpForSplitScreen();
    void setGooInputDevices();
    // Goo 0 speaks with the first player's sounds, every other goo with the second's.
    void setGooSoundEffects();
    void loadLevelImages();
    void loadLevelSounds();
    void initEntityVisualReps();
    void runMultiLevelTipScript();
    void rerunMultiLevelTipScript() { runMultiLevelTipScript(); }
    void runMultiLevelMusicAdd();
    void runMultiLevelComicStart() override;
    void runMultiLevelComicEnd();
    void resetMidLevelProgress(bool writeNow);
    void notifyOptionsToPauseWindow() { loadLevelImages(); }

    // --- Stages (gamewindowstage.cpp) -------------------------------------------------
    // Moves play to the next stage: new goos at the converted (or start) place and size,
    // creatures of the old stage with transfer levels left carried over (those at least
    // minCarryArea), paths, particles and cameras converted. See the source for the steps.
    void nextInMultiLevel(double minCarryArea, bool setDisplayAreaNow, bool usePosition,
                          const DOZE::Vector2d& position, bool keepResumePoint);
    // Each unpaused frame: the old goos follow the new ones in the old stage and the
    // creatures they were eating finish being eaten while the transition runs.
    void updateOldGooUpdaters();
    bool requireFadingToBlackLevelTransition() const;
    void drawFadeToBlackLevelTransition();
    void shoot(const std::string& definitionName, Level* level, int layer, int priority,
               const DOZE::Vector2d& pos, double angle, double width, double speed) override;

    // --- The frame, pause and the result (gamewindowloop.cpp) -------------------------
    void updateSelf() override;
    void setPaused(bool on) override;
    bool isPaused() const { return paused; }
    // Opens the pause dialog "gamepaused"; nothing while paused, while a tip or the tablet
    // question shows or while the dialog is in a transition.
    void setPauseTransition();
    void buttonReleased(DOZE::Button* button) override;
    void messageCallback(DOZE::DEvent& event) override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void transitionFinished(bool in) override;
    void notifyComingFromPauseWindow() {}
    // Hooks of slow devices, of the arrows' own frame and of the pen-tablet check; the
    // arrows move and draw in the frame and the views.
    void setSlowDeviceVars() {}
    void updateHelperArrows() {}
    void drawHelperArrows(SpriteToScreen*) {}
    void updateTabletUserChecker() {}
    // The player leaves the level from the pause dialog. A victory reached before the
    // pause whose result was not handed over yet is stored now (tally, time, progress), and
    // a resume point waiting for its delayed write is written now.
    void notifyLeavingThroughPause();
    bool checkVictoryAchieved() const;
    bool checkFailedLevel();
    bool checkSmallerEntityFailed();
    void makeSureTwoPlayersBigAsSingle();
    void updatePauseButtonVisibility();
    void updateTimeDisplay();
    bool hasCreditsAtEndOfLevel() const;
    // Stores the victory: the victory window's tally and time, the lifetime tally and,
    // unless cheated, the level progress. Once per level.
    void setVictoryVars();
    void setVictoryWindowTransition();
    void setEndComicWindowTransition();
    void setCreditsWindowTransition();
    void timeLeftTickSound(double newTimeLeft, double oldTimeLeft);

    // --- Cameras (gamewindowcameras.cpp) ----------------------------------------------
    void updateCameras();
    void updateCamera(SpriteCamera* camera, const std::vector<boost::shared_ptr<ElementEntity>>& goos,
                      int index);
    static void getGooIntersectionExtents(const ElementEntity& goo, double& left, double& right,
                                          double& top, double& bottom);
    // The centre of the box around the goos' framing boxes; (0, 0) for none. Empty
    // entries are skipped.
    static DOZE::Vector2d getAverageElementPos(const std::vector<boost::shared_ptr<ElementEntity>>& goos);
    DOZE::Vector2d getAverageGooPos() const { return getAverageElementPos(greyGoos); }
    // Between a player's view (pixels from its corner) and the whole screen.
    static void convertSplitScreenToScreenPoint(int player, long x, long y, long& screenX,
                                                long& screenY);
    static void convertScreenToSplitScreenPoint(int player, long screenX, long screenY, long& x,
                                                long& y);
    bool correctPauseTouchScreenArea(int player, int x, int y) const;

    // --- Drawing (gamewindowdraw.cpp) -------------------------------------------------
    void draw() override;
    void drawLevelOrMultiLevel(SpriteCamera* camera, bool above);
    // The victory burst around every goo entry, and the victory sound of each live goo.
    void playVictoryExplosions();

    // --- Per-level tables (gamewindowtables.cpp) --------------------------------------
    static DOZE::Colour getLevelAverageBackgroundColourStatic(const std::string& name);
    DOZE::Colour getLevelAverageBackgroundColour(const std::string& name) const override
    {
        return getLevelAverageBackgroundColourStatic(name);
    }
    static bool isReallySlowUpdateLevel(const std::string& name);
    static bool isReallyReallySlowUpdateLevel(const std::string& name);

    // --- Script globals (gamewindowlua.cpp) -------------------------------------------
    int luaNextInMultiLevel(lua_State* state);
    int luaStartOnSubLevel(lua_State* state);
    int luaSetTipTitle(lua_State* state);
    int luaSetTipText(lua_State* state);
    int luaSetTipImage(lua_State* state);
    int luaActivateTipWindow(lua_State* state);
    int luaGetNumPlayers(lua_State* state);
    int luaGet2PlayerControl(lua_State* state);
    int luaAddAllowedSong(lua_State* state);
    int luaRepeatSameSong(lua_State* state);
    int luaIsLevelDeadly(lua_State* state);
    int luaSetNextLevelTriggerArea(lua_State* state);

    // --- Goos and growth --------------------------------------------------------------
    void setGreyGoo(int i, const boost::shared_ptr<ElementEntity>& goo);
    const boost::shared_ptr<ElementEntity>& getGreyGooEntity(int i) const;
    int getNumGreyGoos() const override { return static_cast<int>(greyGoos.size()); }
    boost::shared_ptr<ElementEntityBase> getGreyGoo(int i) const override;
    int getGooIndex(const ElementEntityBase* entity) const override;
    DOZE::Vector2d getClosestGooPos(const DOZE::Vector2d& point) const override;
    void gooAteEntity(int gooIndex, const boost::shared_ptr<ElementEntityBase>& eaten) override;
    void addSpecialEntityEaten() override;
    void resetLastSmallerEntityCheck() { lastSmallerEntityCheck = 0.0; }
    bool hasGreyGoo(int i) const override;
    double getGreyGooArea(int i) const override;
    void setGreyGooArea(int i, double area) override;
    double getGrowthRate() const override;
    double getPlayerGrowthRate(double area) const override;
    void setSinglePlayerGrowthTracker(double area) override { singlePlayerGrowthTracker = area; }
    void addSinglePlayerGrowth(double amount) override { singlePlayerGrowthTracker += amount; }
    void removeSinglePlayerGrowth(ElementEntityBase* damager) override;
    double getSinglePlayerGrowthTracker() const { return singlePlayerGrowthTracker; }

    // --- Input usage ------------------------------------------------------------------
    void addUsingMouseTime() override;
    void addUsingKeyboardTime() override;
    void addUsingGamepadTime() override;
    double getUsingMouseTime() const { return usingMouseTime; }
    double getUsingKeyboardTime() const { return usingKeyboardTime; }
    double getUsingGamepadTime() const { return usingGamepadTime; }
    double getTimeSinceUsingKeyboard() const { return timeSinceUsingKeyboard; }
    double getTimeSinceUsingGamepad() const { return timeSinceUsingGamepad; }
    double getLastLevelUsingMouseTime() const { return lastLevelUsingMouseTime; }
    double getLastLevelUsingKeyboardTime() const { return lastLevelUsingKeyboardTime; }
    double getLastLevelUsingGamepadTime() const { return lastLevelUsingGamepadTime; }

    // --- Level, mode and result queries -----------------------------------------------
    void setLevelWidth(double width) { levelWidth = width; }
    void setLevelHeight(double height) { levelHeight = height; }
    double getLevelWidth() const { return levelWidth; }
    double getLevelHeight() const { return levelHeight; }
    double getLevelLeft() const { return -levelWidth * 0.5; }
    double getLevelRight() const { return levelWidth * 0.5; }
    double getLevelTop() const { return -levelHeight * 0.5; }
    double getLevelBottom() const { return levelHeight * 0.5; }
    double getMinZoomOut() const { return minZoomOut; }
    double getMaxZoomOut() const { return maxZoomOut; }
    int getTimeMode() const { return timeMode; }
    int getNumPlayers() const override { return numPlayers; }
    void setNumPlayers(int players) { numPlayers = players; }
    bool getDeadly() const override { return deadly; }
    void setDeadly(bool on) { deadly = on; }
    bool getCheated() const { return cheated; }
    void setCheated(bool on) override { cheated = on; }
    bool isTipVisible() const { return tipVisible; }
    void setTipVisible(bool on) { tipVisible = on; }
    bool getTipShown() const { return tipShown; }
    double getLevelTime() const { return levelTime; }
    void setLevelTime(double seconds) { levelTime = seconds; }
    double getSubLevelTime() const { return subLevelTime; }
    double getGameTime() const override { return gameTime; }
    double getTimeLeft() const { return timeLeft; }
    double getTimeLimit() const { return timeLimit; }
    bool getTimerShown() const { return timerShown; }
    bool getVictory() const { return victory; }
    double getVictoryTime() const { return victoryTime; }
    bool getFailure() const { return failure; }
    double getFailureTime() const { return failureTime; }
    double getGooDeadTime() const { return gooDeadTime; }
    int getNumSpecialEaten() const { return numSpecialEaten; }
    int getNumSpecialEatenSubLevel() const { return numSpecialEatenSubLevel; }
    bool getVictoryStored() const { return victoryStored; }
    EatenEntities* getEatenEntities() { return eatenEntities.get(); }
    MultiLevel* getMultiLevel() override { return multiLevel.get(); }
    std::vector<int> getAllowedSongs() const override;
    Level* getLevel() override { return level; }
    std::string getMultiLevelFilename() const;
    std::string getLevelFilename() const;
    const std::vector<boost::shared_ptr<ElementEntity>>& getOldGreyGoos() const { return oldGreyGoos; }
    const std::vector<boost::shared_ptr<ElementEntity>>& getOldGooUpdaters() const
    {
        return oldGooUpdaters;
    }

    // --- Cameras and owned objects ----------------------------------------------------
    int getNumCameras() const { return numCameras; }
    // Camera i, or camera 0 for an index outside 0 .. getNumCameras() - 1.
    SpriteCamera* getSpriteCamera(int i) const override;
    // The camera of that goo's player; camera 0 for a goo without a camera of its own.
    SpriteCamera* getSpriteCamera(const ElementEntityBase* goo) const override;
    ParticleEngine* getParticleEngine() { return particleEngine.get(); }
    // The comics of level scripts, which the front end keeps; null without a front end.
    ComicManager* getComicManager() const;
    GooEatWarnings* getGooEatWarnings() override { return gooEatWarnings.get(); }
    VirtualJoystick* getVirtualJoystick() override { return nullptr; }
    // The helper arrow of that goo; null for an entity that is no goo or has no arrow.
    HelperArrow* getEntityHelperArrow(const ElementEntityBase* goo) const;
    bool getEyeBallTarget(const ElementEntityBase* goo, DOZE::Vector2d& target) const override;
    GameHudWindows* getHud() const { return hud.get(); }
    // The level's tip dialog, a hidden child drawn above the others.
    TipWindow* getTipWindow() const { return tipWindow.get(); }
    // The question whether the player steers with a pen tablet: a hidden child drawn above
    // the others that holds play while it shows.
    SwitchToTabletWindow* getSwitchToTabletWindow() const { return switchToTabletWindow.get(); }
    bool isTabletQuestionVisible() const;
    DOZE::GraphicButton* getPauseButton() const { return pauseButton.get(); }
    static bool needToFillUnknownBackgroundStatic(const Level* level);
    bool needToFillUnknownBackground() const { return needToFillUnknownBackgroundStatic(level); }

private:
    // Drops the cameras, goos and arrows of the level (not the multilevel).
    void finish();
    // The steps of loadLevel after the reset; false when the level cannot be played. With
    // restart the resume point is removed once the level is found playable.
    bool loadMultiLevel(const std::string& name, int timeMode, int numPlayers, bool deadly,
                        bool restart);
    // Why the multilevel just read cannot be played: a stage that did not load whole (its
    // name cannot be looked up, its files are not there or are damaged), a first stage
    // without a goo start, a later stage that places the goos at starts it lacks for the
    // player count, or a player count outside 1 .. MAX_CAMERAS. Empty when it can.
    std::optional<LevelStartFailure> findStartFailure(const std::string& name) const;
    // Play cannot start: logs, drops the level and goes back to the level selection.
    void abandonLevel(const LevelStartFailure& failure);
    void resetLevelState();
    void computeZoomLimits();
    void createCameras();
    // The goo of player i at its start in the current stage (which has one); none without a
    // "goo" definition (logged).
    void placeStartingGoo(int i);
    void placeCamerasOnGoos();
    // Runs the named global of the main script state; nothing for an empty name.
    static void runScriptFunction(const std::string& name);
    void registerScriptFunctions();
    void withdrawScriptFunctions();

    // Steps of the frame.
    // Acts on the tablet question's answer: touch control for the tablet; either answer
    // hides it.
    void updateTabletQuestion();
    void checkEndOfSubLevel();
    void winLevel();
    void updateGrowthBar();
    void decideResult();
    void handOverResult();
    void showFailureWindow();
    // Fades this window out in the colour and pauses play; with chainTarget the root's
    // window of that name fades and slides in afterwards, always active.
    void leaveForWindow(const std::string& target, double ownTime, double colourR, double colourG,
                        double colourB, bool chainTarget);
    bool anyGooDead() const;
    double largestGooArea() const;

    // Steps of the stage change.
    // The goo of player i in the new stage; empty for an empty entry.
    boost::shared_ptr<ElementEntity> makeNextStageGoo(int i, Level* lastLevel, bool startPlacement,
                                                      bool setDisplayAreaNow, bool usePosition,
                                                      const DOZE::Vector2d& position);
    void convertPaths(Level* lastLevel);
    void carryCreatures(Level* lastLevel, double minCarryArea);

    // Before a camera's update: the HUD's panels over its view (index) and the boxes of the
    // goos it keeps out from under them.
    void setCameraPanels(SpriteCamera* camera, const std::vector<boost::shared_ptr<ElementEntity>>& goos,
                         int index) const;

    // Steps 1-6 of one camera's view; the view's transform.
    SpriteToScreen drawView(int cameraIndex);

    std::string levelsFolder;
    // The level that the next loadLevel starts afresh (restartOnNextLoad).
    struct RestartRequest {
        bool pending = false;
        std::string name;
        int numPlayers = 1;
        bool deadly = false;
    } restartRequest;
    std::unique_ptr<DOZE::GraphicButton> pauseButton;
    std::unique_ptr<ParticleEngine> particleEngine;
    std::unique_ptr<GooEatWarnings> gooEatWarnings;
    std::unique_ptr<GameHudWindows> hud;
    std::unique_ptr<TipWindow> tipWindow;
    std::unique_ptr<SwitchToTabletWindow> switchToTabletWindow;
    std::vector<std::unique_ptr<HelperArrow>> helperArrows; // one per goo, same index
    std::unique_ptr<EatenEntities> eatenEntities;
    std::unique_ptr<MultiLevel> multiLevel;
    Level* level = nullptr; // the multilevel's current stage
    std::array<std::unique_ptr<SpriteCamera>, MAX_CAMERAS> spriteCameras;
    int numCameras = 0;

    bool endComicPending = false;
    bool creditsPending = false;
    std::vector<boost::shared_ptr<ElementEntity>> oldGreyGoos;
    std::vector<boost::shared_ptr<ElementEntity>> greyGoos; // index = player; entries may be empty
    std::vector<boost::shared_ptr<ElementEntity>> oldGooUpdaters;
    double levelWidth = 0.0;
    double levelHeight = 0.0;
    bool victory = false;
    double victoryTime = 0.0;
    bool victoryStored = false;
    bool failure = false;
    double failureTime = 0.0;
    double gameTime = 0.0;
    bool cheated = false;
    double singlePlayerGrowthTracker = 1.0;
    double lastSmallerEntityCheck = 0.0;
    double smallerEntityCheckPeriod = SMALLER_ENTITY_CHECK_PERIOD;
    bool paused = false;
    bool tipVisible = false;
    bool tipShown = false;
    int timeMode = 0;
    int numPlayers = 1;
    bool deadly = false;
    bool timerShown = false;
    double timeLimit = 10.0;
    int numSpecialEaten = 0;
    int numSpecialEatenSubLevel = 0;
    double levelTime = 0.0;
    double subLevelTime = 0.0;
    double timeLeft = 0.0;
    double gooDeadTime = 0.0;
    double usingMouseTime = 0.0;
    double usingKeyboardTime = 0.0;
    double usingGamepadTime = 0.0;
    double timeSinceUsingKeyboard = 1000.0;
    double timeSinceUsingGamepad = 1000.0;
    double lastLevelUsingMouseTime = 0.0;
    double lastLevelUsingKeyboardTime = 0.0;
    double lastLevelUsingGamepadTime = 0.0;
    double minZoomOut = 1.0;
    double maxZoomOut = 1.0;
};

#endif

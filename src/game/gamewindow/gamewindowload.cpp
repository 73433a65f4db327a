// Loading a multilevel, starting on a later stage, the goo starts and the level's scripts.
#include "gamewindow.h"

#include "controllergreygoo.h"
#include "debugfile.h"
#include "dozefilenames.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "eatenentities.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "entitygoosounds.h"
#include "gamehud.h"
#include "gamescreens.h"
#include "gooeatwarnings.h"
#include "helperarrow.h"
#include "highscorelevelchoice.h"
#include "level.h"
#include "leveldefinitions.h"
#include "midlevelprogress.h"
#include "multilevel.h"
#include "options.h"
#include "particleengine.h"
#include "scriptmanager.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"
#include "spritecamera.h"
#include "visualrepgoo.h"
#include <algorithm>

namespace {

// Loads a level for play and prepares everything it needs. loadLevel ends the previous level with
// finish and init. loadMultiLevel then builds the multilevel and rejects it through
// findStartFailure and abandonLevel. Otherwise it sets the time limit, screen split, zoom limits,
// cameras, starting goos, HUD, scripts, images and sounds, and finally resumes at a saved stage if
// there is one. restartOnNextLoad records a request that only the next matching loadLevel uses.
// Start lookups for several players fall back to the single-player start.
const char* const GOO_DEFINITION = "goo";

// The sound effects every level needs besides its entities' own: both players' goo
// sounds, the interface click, the clock and buzzer of the time limit and a few effects.
const char* const LEVEL_SOUNDS[] = {
    "goohurt1",   "goohurt2", "goodie1", "goodie2", "gooyumyum1", "gooyumyum2", "goovictory1",
    "goovictory2", "click",   "clock",   "buzz",    "puff",       "bigstepa",   "ballistahit",
};

// Zoom limits of the cameras before the screen-size factor.
struct ZoomLimits {
    // Multiplied by the screen ratio and factor in computeZoomLimits to give minZoomOut and
    // maxZoomOut.
    double minZoom;
    double maxZoom;
};
// One player; split screen with one camera per player; two or more players sharing one camera.
constexpr ZoomLimits ONE_PLAYER_ZOOM{0.8, 1.3};
constexpr ZoomLimits SPLIT_SCREEN_ZOOM{1.1, 1.4};
constexpr ZoomLimits SHARED_SCREEN_ZOOM{1.2, 1.5};
// The double nearest 1.15 - 1.0, as the screen factor has always used it.
constexpr double SCREEN_ZOOM_GAIN = 1.15 - 1.0;

// The first start of the stage that the flag marks; null when none.
boost::shared_ptr<ElementGooStart> firstStart(const Level* level, bool (ElementGooStart::*flag)() const)
{
    // Starts are searched in the level's order. The flag is a member function pointer, so one
    // search serves the single-player flag and both multiplayer flags.
    if (level == nullptr) {
        return boost::shared_ptr<ElementGooStart>();
    }
    for (const boost::shared_ptr<ElementGooStart>& start : level->getGooStarts()) {
        if (((*start).*flag)()) {
            return start;
        }
    }
    return boost::shared_ptr<ElementGooStart>();
}

// Why files that did not load whole did not, as the file system answers for them: a name
// it cannot look up, a file not there, else a damaged file.
LevelStartFailure::Cause causeOfFiles(const std::vector<std::string>& paths)
{
    // A lookup error on any path decides at once. Otherwise one missing path gives MISSING_FILES,
    // and all paths present means the files exist but did not load. Example: the .xml present and
    // the .bin absent give MISSING_FILES.
    bool missing = false;
    for (const std::string& path : paths) {
        std::string lookupFailure;
        if (!DOZE::pathExists(path, &lookupFailure)) {
            if (!lookupFailure.empty()) {
                return LevelStartFailure::UNUSABLE_NAME;
            }
            missing = true;
        }
    }
    return missing ? LevelStartFailure::MISSING_FILES : LevelStartFailure::DAMAGED_FILES;
}

// What the debug file says of files that did not load whole: the problem the reader noted,
// else which of them is not there.
std::string describeFiles(const std::string& problem, const std::vector<std::string>& paths)
{
    // Example: with both files absent this gives "a.xml", "a.bin" not there, with folders stripped
    // from the names.
    if (!problem.empty()) {
        return problem;
    }
    std::string absent;
    for (const std::string& path : paths) {
        if (!DOZE::pathExists(path)) {
            absent += (absent.empty() ? "\"" : ", \"") + DOZE::stripFolder(path) + "\"";
        }
    }
    return absent.empty() ? "its files did not read whole" : absent + " not there";
}

} // namespace

bool GameWindow::loadLevel(const std::string& name, int newTimeMode, int newNumPlayers, bool newDeadly)
{
    // The request counts only for the same name, player count and deadly flag; the time mode is
    // not compared.
    const bool restart = restartRequest.pending && restartRequest.name == name &&
                         restartRequest.numPlayers == newNumPlayers &&
                         restartRequest.deadly == newDeadly;
    // Cleared before loading, whether it matched or not.
    restartRequest = RestartRequest();
    // finish and init clear the previous level before the new one is built.
    finish();
    init();
    return loadMultiLevel(name, newTimeMode, newNumPlayers, newDeadly, restart);
}

void GameWindow::restartOnNextLoad(const std::string& name, int newNumPlayers, bool newDeadly)
{
    // Only recorded here; loadLevel reads and clears it.
    restartRequest.pending = true;
    restartRequest.name = name;
    restartRequest.numPlayers = newNumPlayers;
    restartRequest.deadly = newDeadly;
}

int GameWindow::readNumberOfSubLevels(const std::string& name, int mode, int, bool) const
{
    // A multilevel with no owner, used only to resolve the file path. The player count and deadly
    // flag do not change the count.
    MultiLevel paths(nullptr);
    paths.setLevelsFolder(levelsFolder);
    DOZE::XmlDocument document;
    document.loadFile(paths.levelNameToMultiLevelPath(MultiLevel::getUseFilename(name, mode)));
    if (!document.isLoadOkay()) {
        return 0;
    }
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid()) {
        return 0;
    }
    int count = 0;
    // Iteration restarts at the first child, and each valid "level" child of the root counts as
    // one stage. A file that fails to load, or has no valid root, gives 0.
    root.resetIterateChildren();
    for (DOZE::XmlElement child = root.iterateChildren("level"); child.isValid();
         child = root.iterateChildren("level")) {
        ++count;
    }
    return count;
}

bool GameWindow::loadMultiLevel(const std::string& name, int newTimeMode, int newNumPlayers,
                                bool newDeadly, bool restart)
{
    // The selection is recorded before the level is checked, so it is set even when loading fails.
    DOZE::service<HighScoreLevelChoice>().setSelectedLevel(name, newNumPlayers, newDeadly);
    gooEatWarnings->clear();
    DOZE::service<GameScreens>().clearTipVars();
    // level comes from the multilevel, so it is cleared before the old multilevel is released.
    level = nullptr;
    multiLevel.reset();
    deadly = newDeadly;
    multiLevel.reset(new MultiLevel(this, this));
    multiLevel->setLevelsFolder(levelsFolder);
    multiLevel->loadCustomForCasual(name, newTimeMode);
    // timeMode and numPlayers, like deadly above, are set before findStartFailure, which reads
    // them.
    timeMode = newTimeMode;
    numPlayers = newNumPlayers;
    if (const std::optional<LevelStartFailure> failure = findStartFailure(name)) {
        abandonLevel(*failure);
        return false;
    }
    // A restart drops the saved progress only now that the level is known to be playable, and does
    // not write it at once.
    if (restart) {
        resetMidLevelProgress(false);
    }

    // Time mode 1 shows the timer with the level definition's allowance. Other modes hide it and
    // use a limit of 10.
    if (timeMode == 1) {
        if (const LevelDefinition* entry =
                LevelDefinitions::instance()->getLevelDefinition(name, numPlayers, deadly)) {
            timerShown = true;
            timeLimit = entry->times[LevelDefinition::TIME_ALLOWANCE];
        }
    } else {
        timerShown = false;
        timeLimit = 10.0;
    }
    resetLevelState();
    // Sets the game area size that cameras, panels and drawing use, so it comes before camera
    // creation and placement.
    setUpForSplitScreen();
    Options::instance()->increaseNumLevelsPlayed();
    // There are several cameras only when split screen is chosen and there are two or more
    // players; then there is one per player.
    numCameras = numPlayers >= 2 && Options::instance()->isSplitScreen() ? numPlayers : 1;
    eatenEntities->clear();
    particleEngine->clearActive();
    DOZE::service<GameHud>().clear();
    level = multiLevel->getCurrentLevel();
    // Zoom limits come before createCameras, which starts each camera at minZoomOut.
    computeZoomLimits();
    createCameras();

    // Goos are placed before input devices and sound effects are assigned, since both walk
    // greyGoos.
    for (int i = 0; i < numPlayers; ++i) {
        placeStartingGoo(i);
    }
    setGooInputDevices();
    setGooSoundEffects();
    // The level size comes from the current stage's edges.
    levelWidth = level->getEdgeRight() - level->getEdgeLeft();
    levelHeight = level->getEdgeBottom() - level->getEdgeTop();

    GameHud& hud = DOZE::service<GameHud>();
    hud.showTimer(timerShown, numPlayers > 1);
    if (timerShown) {
        hud.setTimeCountUp(0.0);
    }
    hud.setMeterPerPix(level->getMeterPerPix());
    hud.setMultiLevel(multiLevel.get());
    if (multiLevel->getVictoryType() == MultiLevel::VICTORY_SIZE) {
        hud.setVictoryBySize();
    } else if (multiLevel->getVictoryType() == MultiLevel::VICTORY_SPECIALS) {
        hud.setVictorySpecialEntities(multiLevel->getNumSpecialEntities());
    }
    // findStartFailure has already required a start on the first stage and the goo definition, so
    // placeStartingGoo(0) has stored goo 0.
    hud.setGooActualArea(greyGoos[0]->getActualArea());

    runMultiLevelTipScript();
    runMultiLevelMusicAdd();
    tipShown = false;
    loadLevelImages();
    loadLevelSounds();
    initEntityVisualReps();
    // Cameras are placed after the goos, HUD and stages are ready, so the first frame already
    // frames the goos within the stage edges.
    placeCamerasOnGoos();

    MidLevelProgress* progress = MidLevelProgress::instance();
    // A saved stage resumes play there with its stored time. The HUD area is read again because
    // the goo arrives with the area carried to that stage.
    if (progress->multiLevelHasSavedProgress(name, timeMode, numPlayers, deadly)) {
        std::string stageName;
        double storedTime = 0.0;
        progress->getLevelProgress(name, timeMode, numPlayers, deadly, stageName, storedTime);
        if (startOnSubLevel(stageName)) {
            levelTime = storedTime;
            updateTimeDisplay();
            hud.setGooActualArea(greyGoos[0] ? greyGoos[0]->getActualArea() : 0.0);
        } else {
            // Kept, it would be offered again at every visit and start afresh each time.
            DebugFile::instance()->writeFormat("The resume point of \"%s\" is dropped",
                                               name.c_str());
            // Written at once, unlike the restart case above.
            resetMidLevelProgress(true);
        }
    }
    updatePauseButtonVisibility();
    return true;
}

std::optional<LevelStartFailure> GameWindow::findStartFailure(const std::string& name) const
{
    // Checks run in order, and the first failure found is returned. Its detail names the level and
    // the reason.
    LevelStartFailure failure;
    failure.levelName = name;
    failure.deadly = deadly;
    const auto failed = [&](LevelStartFailure::Cause cause, const std::string& detail) {
        failure.cause = cause;
        failure.detail = "Level \"" + name + "\" cannot be played: " + detail;
        return std::optional<LevelStartFailure>(failure);
    };
    // With no stages, the file's state picks the cause. A file that exists, with no problem noted,
    // is reported as listing no stage.
    if (multiLevel->getNumLevels() == 0) {
        const std::vector<std::string> file = {
            multiLevel->levelNameToMultiLevelPath(MultiLevel::getUseFilename(name, timeMode))};
        const LevelStartFailure::Cause cause = causeOfFiles(file);
        return failed(cause, cause == LevelStartFailure::DAMAGED_FILES &&
                                     multiLevel->getLoadProblem().empty()
                                 ? "\"" + DOZE::stripFolder(file.front()) + "\" lists no stage"
                                 : describeFiles(multiLevel->getLoadProblem(), file));
    }
    // Players must number from 1 to MAX_CAMERAS.
    if (numPlayers < 1 || numPlayers > MAX_CAMERAS) {
        return failed(LevelStartFailure::PLAYERS,
                      "it was asked for " + std::to_string(numPlayers) + " players");
    }
    for (int i = 0; i < multiLevel->getNumLevels(); ++i) {
        const Level* stage = multiLevel->getLevel(i);
        const std::string stageName = "stage \"" + stage->getFilename() + "\": ";
        if (stage->getLoadFailed()) {
            const std::string files = multiLevel->getFolder() + stage->getFilename();
            // A failed stage is judged by both its .xml and its .bin file.
            const std::vector<std::string> paths = {files + ".xml", files + ".bin"};
            return failed(causeOfFiles(paths),
                          stageName + describeFiles(stage->getLoadProblem(), paths));
        }
        // The first stage needs at least one start of any kind, since placeStartingGoo takes its
        // goos from that list.
        if (i == 0 && stage->getGooStarts().empty()) {
            return failed(LevelStartFailure::NO_GOO_START,
                          stageName + "the first stage has no goo start");
        }
        // Goos are placed at a later stage's starts when the view switches between side view and
        // not, or when that stage asks for it. Only a stage that has one before it can need this.
        const Level* before = multiLevel->getLevel(i - 1);
        const bool placedAtStarts =
            before != nullptr &&
            (stage->getSideView() != before->getSideView() || stage->getGooToStart());
        // Two or more players need both multiplayer starts, each of which may fall back to the
        // single-player start.
        const bool startsThere = numPlayers == 1
                                     ? static_cast<bool>(getSinglePlayerStart(stage))
                                     : getMultiPlayer1Start(stage) && getMultiPlayer2Start(stage);
        if (placedAtStarts && !startsThere) {
            return failed(LevelStartFailure::NO_GOO_START,
                          stageName + "the goos are placed at its starts, and it has none for " +
                              std::to_string(numPlayers) +
                              (numPlayers == 1 ? " player" : " players"));
        }
    }
    // Checked last; every goo is cloned from this definition.
    if (!ElementEntityDefs::instance()->getDef(GOO_DEFINITION)) {
        return failed(LevelStartFailure::DAMAGED_FILES, "there is no \"goo\" definition");
    }
    return std::nullopt;
}

void GameWindow::abandonLevel(const LevelStartFailure& failure)
{
    // The level is torn down before returning to the level selection. With no level, updateCameras
    // returns at once and draw draws only the base window.
    DebugFile::instance()->writeLine(failure.detail + "; back to the level selection");
    finish();
    numCameras = 0;
    level = nullptr;
    multiLevel.reset();
    paused = true;
    setAlwaysActive(false);
    DOZE::service<GameScreens>().returnToLevelSelection(failure);
}

void GameWindow::resetLevelState()
{
    subLevelTime = 0.0;
    timeLeft = 0.0;
    numSpecialEaten = 0;
    numSpecialEatenSubLevel = 0;
    levelTime = 0.0;
    gooDeadTime = 0.0;
    // The last level's input times are copied before the counters are cleared, so they keep the
    // totals of the level just left.
    lastLevelUsingMouseTime = usingMouseTime;
    lastLevelUsingKeyboardTime = usingKeyboardTime;
    lastLevelUsingGamepadTime = usingGamepadTime;
    victory = false;
    victoryStored = false;
    failure = false;
    victoryTime = 0.0;
    failureTime = 0.0;
    gameTime = 0.0;
    cheated = false;
    usingMouseTime = 0.0;
    usingKeyboardTime = 0.0;
    usingGamepadTime = 0.0;
    // Overwritten by placeStartingGoo with the goo's actual area.
    singlePlayerGrowthTracker = 1.0;
    lastSmallerEntityCheck = 0.0;
}

void GameWindow::computeZoomLimits()
{
    // Split screen and shared screen use higher limits than one player.
    ZoomLimits limits = ONE_PLAYER_ZOOM;
    if (numPlayers > 1) {
        limits = numCameras > 1 ? SPLIT_SCREEN_ZOOM : SHARED_SCREEN_ZOOM;
    }
    const Options* options = Options::instance();
    const int width = options->getWidth();
    const int height = options->getHeight();
    double ratio = 1.0;
    double factor = 1.0;
    // A zero or negative screen size leaves the limits unscaled.
    if (width > 0 && height > 0) {
        // Screens taller than 4:3 scale by width against 800, others by height against 600.
        // Example: 1920x1080 gives s = 0.48, factor 1.072 and ratio 0.5556, so one player's limits
        // become about 0.476 and 0.774. At 800x600 they stay 0.8 and 1.3.
        if (static_cast<double>(height) / width > 0.75) {
            const double s = std::clamp((width - 800) / 1760.0, 0.0, 1.0);
            factor = std::clamp(1.0 + SCREEN_ZOOM_GAIN * s, 0.0, 100.0);
            ratio = std::clamp(800.0 / width, 0.0, 1.0);
        } else {
            const double s = std::clamp((height - 600) / 1000.0, 0.0, 1.0);
            factor = std::clamp(1.0 + SCREEN_ZOOM_GAIN * s, 0.0, 100.0);
            ratio = std::clamp(600.0 / height, 0.0, 1.0);
        }
    }
    minZoomOut = limits.minZoom * ratio * factor;
    maxZoomOut = limits.maxZoom * ratio * factor;
}

void GameWindow::createCameras()
{
    for (int i = 0; i < numCameras; ++i) {
        std::unique_ptr<SpriteCamera> camera(new SpriteCamera());
        // Zoom type 1 is used only for several players sharing one camera.
        camera->setZoomType(numCameras == 1 && numPlayers > 1 ? 1 : 0);
        // Zoom and desired zoom both start at minZoomOut with no zoom speed, so the view begins at
        // rest.
        camera->setZoom(minZoomOut);
        camera->setDesiredZoom(minZoomOut);
        camera->setZoomVel(0.0);
        // Only indices below numCameras are replaced.
        spriteCameras[static_cast<std::size_t>(i)] = std::move(camera);
    }
}

void GameWindow::placeStartingGoo(int i)
{
    const std::vector<boost::shared_ptr<ElementGooStart>>& starts = level->getGooStarts();
    const boost::shared_ptr<ElementEntity> definition = ElementEntityDefs::instance()->getDef(GOO_DEFINITION);
    // No starts or no goo definition leaves this player without a goo.
    if (starts.empty() || !definition) {
        return;
    }
    // Player i takes start i, or the first start when there are fewer starts than players.
    const boost::shared_ptr<ElementGooStart>& start =
        starts[static_cast<std::size_t>(i) < starts.size() ? static_cast<std::size_t>(i) : 0];
    ElementEngine* engine = level->getElementEngine();
    // A negative layer result is raised to 0.
    const int layer = std::max(0, engine->findElementLayer(start.get()));

    boost::shared_ptr<ElementEntity> goo = definition->cloneEntity();
    // The second player's goo is drawn with one eye.
    if (i == 1 && goo->getVisualRepGoo() != nullptr) {
        goo->getVisualRepGoo()->setOneEye();
    }
    goo->setPos(start->getPos());
    goo->setActualArea(start->getArea());
    goo->setDisplayArea(start->getArea());
    // The area is set from the start, then recomputed from the width.
    goo->setAreaFromWidth();
    // The tracker starts at the area the goo really has: the width round trip can leave it
    // just below the start's area, and the leading goo would then be raised above an equal
    // partner on the same start and eat it.
    singlePlayerGrowthTracker = goo->getActualArea();
    goo->setDrawPriority(start->getDrawPriority());
    setGreyGoo(i, goo);
    goo->setLevel(level);
    engine->addElement(goo, layer);
    // Arrows are added in goo order, so arrow i belongs to goo i, which drawView relies on.
    helperArrows.emplace_back(new HelperArrow(this));
    helperArrows.back()->initGreyGoo(goo);
}

void GameWindow::placeCamerasOnGoos()
{
    for (int i = 0; i < numCameras; ++i) {
        SpriteCamera* camera = spriteCameras[static_cast<std::size_t>(i)].get();
        // One camera starts on the union centre of all goos; split cameras start on their own
        // goo's position.
        if (numCameras == 1) {
            camera->setPos(getAverageElementPos(greyGoos));
        } else if (const boost::shared_ptr<ElementEntity>& goo = getGreyGooEntity(i)) {
            camera->setPos(goo->getPos());
        }
    }
    // Only a single goo gives the camera a box to keep in view, as in updateCamera.
    const bool keep = greyGoos.size() == 1 && greyGoos[0];
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    if (keep) {
        getGooIntersectionExtents(*greyGoos[0], left, right, top, bottom);
    }
    for (int i = 0; i < numCameras; ++i) {
        SpriteCamera* camera = spriteCameras[static_cast<std::size_t>(i)].get();
        const std::vector<boost::shared_ptr<ElementEntity>> framed =
            numCameras == 1 ? greyGoos : std::vector<boost::shared_ptr<ElementEntity>>{getGreyGooEntity(i)};
        setCameraPanels(camera, framed, i);
        // Each camera is updated once, with its panels and the stage edges, before the first
        // frame.
        camera->update(level->getEdgeLeft(), level->getEdgeRight(), level->getEdgeTop(), level->getEdgeBottom(), keep,
                       left, right, top, bottom, i, numCameras);
    }
}

bool GameWindow::startOnSubLevel(const std::string& subLevelName)
{
    if (!multiLevel || level == nullptr) {
        return false;
    }
    // Only a stage later than the current one is accepted. An equal or earlier one is logged and
    // play stays where it is.
    const int target = multiLevel->getLevelIndexWithName(subLevelName);
    if (target <= multiLevel->getCurrentLevelIndex()) {
        DebugFile::instance()->writeFormat("startOnSubLevel: \"%s\" is no later stage of \"%s\"; "
                                           "play stays on \"%s\"",
                                           subLevelName.c_str(), getMultiLevelFilename().c_str(),
                                           level->getFilename().c_str());
        return false;
    }
    const Level* before = multiLevel->getLevel(target - 1);
    // The area a goo has on reaching the target: the trigger area of the stage before it,
    // converted to the target's scale.
    const double arrivalArea = multiLevel->convertLevelArea(before->getTriggerArea(), target - 1, target);
    while (multiLevel->getCurrentLevelIndex() < target) {
        // Each step converts that area back to the current stage's scale, so the goo carries the
        // size that reaches the target as arrivalArea.
        const double carryArea =
            multiLevel->convertLevelArea(arrivalArea, target, multiLevel->getCurrentLevelIndex());
        if (level->getFilename() == "dinowater1a") {
            nextInMultiLevel(carryArea, true, true, DOZE::Vector2d(0, 600), true);
        } else {
            nextInMultiLevel(carryArea, true, false, DOZE::Vector2d(), true);
        }
    }
    for (int i = 0; i < numCameras; ++i) {
        SpriteCamera* camera = spriteCameras[static_cast<std::size_t>(i)].get();
        // The zoom jumps to its desired value instead of easing toward it after the skip.
        camera->setZoom(camera->getDesiredZoom());
    }
    updateCameras();
    // The stage change is marked finished only after the cameras are updated.
    multiLevel->setFinishTransition();
    return true;
}

boost::shared_ptr<ElementGooStart> GameWindow::getSinglePlayerStart(const Level* stage)
{
    return firstStart(stage, &ElementGooStart::getSinglePlayer);
}

boost::shared_ptr<ElementGooStart> GameWindow::getMultiPlayer1Start(const Level* stage)
{
    // A stage without a player-1 start uses its single-player start; player 2 below works the same
    // way.
    boost::shared_ptr<ElementGooStart> start = firstStart(stage, &ElementGooStart::getMultiPlayer1);
    return start ? start : getSinglePlayerStart(stage);
}

boost::shared_ptr<ElementGooStart> GameWindow::getMultiPlayer2Start(const Level* stage)
{
    boost::shared_ptr<ElementGooStart> start = firstStart(stage, &ElementGooStart::getMultiPlayer2);
    return start ? start : getSinglePlayerStart(stage);
}

DOZE::Vector2d GameWindow::getAverageGooStart(const Level* stage) const
{
    // The mean of the starts that count for this player count, or the zero vector when none count.
    // Example: (0, 0) and (100, 50) give (50, 25).
    DOZE::Vector2d sum;
    int count = 0;
    for (const boost::shared_ptr<ElementGooStart>& start : stage->getGooStarts()) {
        const bool counts = numPlayers == 1 ? start->getSinglePlayer()
                                            : start->getMultiPlayer1() || start->getMultiPlayer2();
        if (counts) {
            sum += start->getPos();
            ++count;
        }
    }
    return count > 0 ? sum / count : sum;
}

void GameWindow::setUpForSplitScreen()
{
    Options* options = Options::instance();
    // The saved split-screen choice is loaded before isSplitScreen is read.
    options->setInGameSplitScreenOptionsFromSave();
    int width = options->getWidth();
    int height = options->getHeight();
    // The game area halves along the split: a 1280x720 screen side by side gives 640x720. Integer
    // division drops an odd pixel.
    if (numPlayers >= 2 && options->isSplitScreen()) {
        if (options->isSplitScreenVertical()) {
            width /= 2;
        } else {
            height /= 2;
        }
    }
    options->setGameWidth(width);
    options->setGameHeight(height);
}

void GameWindow::setGooInputDevices()
{
    const Options* options = Options::instance();
    const int count = getNumGreyGoos();
    for (int i = 0; i < count; ++i) {
        const boost::shared_ptr<ElementEntity>& goo = greyGoos[static_cast<std::size_t>(i)];
        // Goos whose first controller is missing or not a goo controller are skipped; the cast
        // below relies on this type check.
        if (!goo || goo->getNumControllers() == 0) {
            continue;
        }
        const boost::shared_ptr<EntityController>& controller = goo->getController(0);
        if (!controller || controller->getType() != EntityController::TYPE_GOO) {
            continue;
        }
        // One goo listens to every device, and two use the chosen controls. With more, goo 0 uses
        // the mouse, goo 1 the arrows and the rest ASDF.
        int device = ControllerGreyGoo::DEVICE_ALL;
        if (count == 2) {
            device = i == 0 ? options->getTwoPlayerGoo1Control() : options->getTwoPlayerGoo2Control();
        } else if (count > 2) {
            device = i == 0   ? ControllerGreyGoo::DEVICE_MOUSE
                     : i == 1 ? ControllerGreyGoo::DEVICE_ARROWS
                              : ControllerGreyGoo::DEVICE_ASDF;
        }
        static_cast<ControllerGreyGoo&>(*controller).setInputDevice(device);
    }
}

void GameWindow::setGooSoundEffects()
{
    for (std::size_t i = 0; i < greyGoos.size(); ++i) {
        ElementEntity* goo = greyGoos[i].get();
        EntityGooSounds* sounds = goo != nullptr ? goo->getEntityGooSounds() : nullptr;
        if (sounds == nullptr) {
            continue;
        }
        // The first goo gets player-1 sounds, and every other goo gets player-2 sounds.
        if (i == 0) {
            sounds->setGoo1Sounds(goo);
        } else {
            sounds->setGoo2Sounds(goo);
        }
    }
}

void GameWindow::loadLevelImages()
{
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    // All images are unmarked first, so that for loadUnloadNeeded only those marked here count as
    // needed.
    maps->setAllNeeded(false);
    if (multiLevel) {
        for (int i = 0; i < multiLevel->getNumLevels(); ++i) {
            multiLevel->getLevel(i)->setNeededImages();
        }
    }
    const std::string tipImage = DOZE::service<GameScreens>().getTipImage();
    if (!tipImage.empty()) {
        // The whole map holding the tip image is marked, if the name is known.
        if (DOZE::ImageMapCellPair* pair = maps->getPair(tipImage)) {
            pair->imageMap->setNeeded(true);
        }
    }
    maps->loadUnloadNeeded();
}

void GameWindow::loadLevelSounds()
{
    SoundEffectSystem* sounds = SoundEffectSystem::instance();
    if (multiLevel) {
        for (int i = 0; i < multiLevel->getNumLevels(); ++i) {
            multiLevel->getLevel(i)->setNeededSounds();
        }
    }
    // Missing names are logged and skipped, and loading goes on.
    for (const char* name : LEVEL_SOUNDS) {
        if (SoundEffect* effect = sounds->getSoundEffect(name)) {
            effect->setNeeded(true);
        } else {
            DebugFile::instance()->writeFormat("Sound effect \"%s\" is not in the sound list", name);
        }
    }
    sounds->loadNeeded();
}

void GameWindow::initEntityVisualReps()
{
    if (multiLevel) {
        for (int i = 0; i < multiLevel->getNumLevels(); ++i) {
            multiLevel->getLevel(i)->initEntityVisualReps();
        }
    }
}

void GameWindow::runScriptFunction(const std::string& name)
{
    // An empty name runs nothing.
    if (!name.empty()) {
        ScriptManager::instance()->runGlobalFunction(name);
    }
}

void GameWindow::runMultiLevelTipScript()
{
    if (multiLevel) {
        runScriptFunction(multiLevel->getTipScriptFunction());
    }
}

void GameWindow::runMultiLevelMusicAdd()
{
    if (multiLevel) {
        runScriptFunction(multiLevel->getMusicLevelFunction());
    }
}

void GameWindow::runMultiLevelComicStart()
{
    if (multiLevel && !multiLevel->getComicStartFunction().empty()) {
        runScriptFunction(multiLevel->getComicStartFunction());
        DOZE::service<GameScreens>().initActiveComic();
    }
}

void GameWindow::runMultiLevelComicEnd()
{
    // As with the start comic, nothing happens unless an end function is named.
    if (multiLevel && !multiLevel->getComicEndFunction().empty()) {
        runScriptFunction(multiLevel->getComicEndFunction());
        DOZE::service<GameScreens>().initActiveComic();
    }
}

void GameWindow::resetMidLevelProgress(bool writeNow)
{
    MidLevelProgress* progress = MidLevelProgress::instance();
    // Progress is keyed by multilevel file, time mode, player count and deadly flag.
    progress->resetLevelProgress(getMultiLevelFilename(), timeMode, numPlayers, deadly);
    // Without writeNow the change waits for a later save.
    if (writeNow) {
        progress->saveActiveIfChanged();
    }
}

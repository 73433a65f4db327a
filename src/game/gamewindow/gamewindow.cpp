/*
 * Builds, tears down and answers the simple queries of the play window, whose larger steps live in
 * other files. The constructor creates the child windows, installs the window as the running
 * GameWindowServices and as the Options player-count source, and registers the script globals. The
 * destructor undoes these in reverse. Goos are held in greyGoos by player index, with entries that
 * may be empty, and the per-index lookups all go through getGreyGooEntity. Growth rates scale the
 * stage's rate by player count and by how one goo's area compares with the others.
 */
#include "gamewindow.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "eatenentities.h"
#include "elemententity.h"
#include "gamehud.h"
#include "gamehudwindows.h"
#include "gamescreens.h"
#include "gooeatwarnings.h"
#include "helperarrow.h"
#include "level.h"
#include "multilevel.h"
#include "options.h"
#include "particleengine.h"
#include "scriptmanager.h"
#include "spritecamera.h"
#include "switchtotabletwindow.h"
#include "tipwindow.h"

namespace {

const char* const WINDOW_NAME = "gamewindow";

// The options ask how many players play; none while no game window is installed.
int installedGamePlayers()
{
    // Reports 0 when no play session is reachable, so Options can ask at any time.
    const PlaySession* session = GameWindowServices::running().playSession();
    return session != nullptr ? session->getNumPlayers() : 0;
}
const char* const PAUSE_CELL = "gzguipause";

} // namespace

GameWindow::GameWindow()
    : GameWindowServices(Roles{this, this, this, this, this})
    , pauseButton(new DOZE::GraphicButton())
    , particleEngine(new ParticleEngine(this, PARTICLE_COUNT))
    , gooEatWarnings(new GooEatWarnings(this))
    , eatenEntities(new EatenEntities())
{
    setName(WINDOW_NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    hud.reset(new GameHudWindows(this));
    tipWindow.reset(new TipWindow());
    tipWindow->setVisible(false);
    tipWindow->setAlwaysOnTop(true);
    addWindow(tipWindow.get());
    switchToTabletWindow.reset(new SwitchToTabletWindow());
    addWindow(switchToTabletWindow.get());
    EntityParticleSink::install(particleEngine.get());

    // Each state uses one image, so the button does not change look on hover or press.
    pauseButton->setGraphic(PAUSE_CELL, PAUSE_CELL, PAUSE_CELL, PAUSE_CELL);
    pauseButton->setPixAlPos(10, 10);
    pauseButton->setAlign(1, 2);
    pauseButton->update();
    pauseButton->setContainCircle(18, 18, 19);
    pauseButton->setVisible(false);
    addWindow(pauseButton.get());
    // With this listener set, clicks on the button reach buttonReleased.
    pauseButton->setListener(this);

    GameWindowServices::install(this);
    Options::setPlayerCountQuery(&installedGamePlayers);
    registerScriptFunctions();
}

GameWindow::~GameWindow()
{
    withdrawScriptFunctions();
    // Only clears the global hooks if they still point here, so a window installed later is not
    // uninstalled by this one.
    if (GameWindowServices::get() == this) {
        GameWindowServices::install(nullptr);
        Options::setPlayerCountQuery(nullptr);
    }
    // The children are removed here, while the unique_ptr members that own them are still alive;
    // those members are destroyed after this body.
    finish();
    removeWindow(pauseButton.get());
    removeWindow(switchToTabletWindow.get());
    removeWindow(tipWindow.get());
}

void GameWindow::init()
{
    // Unlike finish, this leaves greyGoos, oldGreyGoos and helperArrows untouched.
    endComicPending = false;
    creditsPending = false;
    numCameras = 0;
    for (std::unique_ptr<SpriteCamera>& camera : spriteCameras) {
        camera.reset();
    }
}

void GameWindow::finish()
{
    for (std::unique_ptr<SpriteCamera>& camera : spriteCameras) {
        camera.reset();
    }
    oldGreyGoos.clear();
    greyGoos.clear();
    helperArrows.clear();
}

ComicManager* GameWindow::getComicManager() const
{
    return DOZE::service<GameScreens>().getComicManager();
}

bool GameWindow::isTabletQuestionVisible() const { return switchToTabletWindow->isVisible(); }

HelperArrow* GameWindow::getEntityHelperArrow(const ElementEntityBase* goo) const
{
    const int i = getGooIndex(goo);
    // helperArrows shares indexes with greyGoos but may be shorter; -1 from getGooIndex also fails
    // this test.
    return i >= 0 && i < static_cast<int>(helperArrows.size()) ? helperArrows[static_cast<std::size_t>(i)].get()
                                                               : nullptr;
}

bool GameWindow::getEyeBallTarget(const ElementEntityBase* goo, DOZE::Vector2d& target) const
{
    const HelperArrow* arrow = getEntityHelperArrow(goo);
    // target is left unchanged when the goo has no arrow; only the return value tells the caller.
    if (arrow != nullptr) {
        target = arrow->getEyeBallTarget();
    }
    return arrow != nullptr;
}

// --- Goos ------------------------------------------------------------------------------

void GameWindow::setGreyGoo(int i, const boost::shared_ptr<ElementEntity>& goo)
{
    if (i < 0) {
        return;
    }
    // Grows the vector as needed, leaving the new slots empty. Example: i = 2 on an empty vector
    // gives size 3 with entries 0 and 1 empty.
    if (static_cast<int>(greyGoos.size()) <= i) {
        greyGoos.resize(static_cast<std::size_t>(i) + 1);
    }
    greyGoos[static_cast<std::size_t>(i)] = goo;
}

const boost::shared_ptr<ElementEntity>& GameWindow::getGreyGooEntity(int i) const
{
    // A function-local static gives out-of-range indexes a reference that stays valid after the
    // call returns.
    static const boost::shared_ptr<ElementEntity> none;
    if (i < 0 || i >= getNumGreyGoos()) {
        return none;
    }
    // This reference points into greyGoos, so a later setGreyGoo that resizes the vector
    // invalidates it.
    return greyGoos[static_cast<std::size_t>(i)];
}

boost::shared_ptr<ElementEntityBase> GameWindow::getGreyGoo(int i) const
{
    return getGreyGooEntity(i);
}

int GameWindow::getGooIndex(const ElementEntityBase* entity) const
{
    if (entity == nullptr) {
        return -1;
    }
    for (int i = 0; i < getNumGreyGoos(); ++i) {
        const ElementEntityBase* goo = greyGoos[static_cast<std::size_t>(i)].get();
        if (goo == entity) {
            return i;
        }
    }
    return -1;
}

bool GameWindow::hasGreyGoo(int i) const
{
    return static_cast<bool>(getGreyGooEntity(i));
}

double GameWindow::getGreyGooArea(int i) const
{
    const boost::shared_ptr<ElementEntity>& goo = getGreyGooEntity(i);
    return goo ? goo->getActualArea() : 0.0;
}

void GameWindow::setGreyGooArea(int i, double area)
{
    if (const boost::shared_ptr<ElementEntity>& goo = getGreyGooEntity(i)) {
        goo->setActualArea(area);
    }
}

DOZE::Vector2d GameWindow::getClosestGooPos(const DOZE::Vector2d& point) const
{
    const DOZE::Vector2d* closest = nullptr;
    DOZE::Vector2d gooPos;
    double best = DBL_MAX;
    // Dead goos and empty entries are skipped. closest only marks that some position was found.
    for (const boost::shared_ptr<ElementEntity>& goo : greyGoos) {
        if (!goo || goo->isDead()) {
            continue;
        }
        const double distance = (goo->getPos() - point).getLength();
        if (distance < best) {
            best = distance;
            gooPos = goo->getPos();
            closest = &gooPos;
        }
    }
    if (closest != nullptr) {
        return gooPos;
    }
    // Cameras are tried only when no live goo exists. With neither goos nor cameras, the result is
    // (0, 0).
    for (int i = 0; i < numCameras; ++i) {
        const SpriteCamera* camera = spriteCameras[static_cast<std::size_t>(i)].get();
        if (camera == nullptr) {
            continue;
        }
        const double distance = (camera->getPos() - point).getLength();
        if (closest == nullptr || distance < best) {
            best = distance;
            gooPos = camera->getPos();
            closest = &gooPos;
        }
    }
    return closest != nullptr ? gooPos : DOZE::Vector2d();
}

void GameWindow::gooAteEntity(int, const boost::shared_ptr<ElementEntityBase>& eaten)
{
    // Only ElementEntity victims reach the HUD and the eaten tally. A special victim counts toward
    // both the level total and the stage total.
    const boost::shared_ptr<ElementEntity> entity = boost::dynamic_pointer_cast<ElementEntity>(eaten);
    if (entity) {
        DOZE::service<GameHud>().setEatenEntity(entity);
        eatenEntities->addEntity(*entity);
        if (entity->getSpecial() > 0) {
            ++numSpecialEaten;
            ++numSpecialEatenSubLevel;
        }
    }
    // Reset after every eat, even when the cast fails.
    lastSmallerEntityCheck = 0.0;
}

void GameWindow::addSpecialEntityEaten()
{
    ++numSpecialEaten;
    ++numSpecialEatenSubLevel;
}

// --- Growth ----------------------------------------------------------------------------

double GameWindow::getGrowthRate() const
{
    return level != nullptr ? level->getGrowthRate() : 0.0;
}

double GameWindow::getPlayerGrowthRate(double area) const
{
    const double rate = getGrowthRate();
    const double players = numPlayers;
    // A single player always gets the stage rate unchanged.
    if (numPlayers == 1) {
        return rate;
    }
    double minArea = DBL_MAX;
    double maxArea = 0.0;
    bool found = false;
    for (const boost::shared_ptr<ElementEntity>& goo : greyGoos) {
        if (!goo || goo->isDead()) {
            continue;
        }
        minArea = std::min(minArea, goo->getActualArea());
        maxArea = std::max(maxArea, goo->getActualArea());
        found = true;
    }
    if (!found) {
        // With no live goo to compare against, the rate is the stage rate multiplied by the player
        // count.
        return players * rate;
    }
    // Example with 2 players, rate 1, and live areas from 1 to 4. For area 4, ratio = 4/1 ÷ 4/4 =
    // 4, so t = 1 and the result is 1. For equal areas, ratio = 1 and the result is 2.
    const double ratio = (area / minArea) / (maxArea / area);
    if (ratio > 1.0) {
        const double t = std::clamp((ratio - 1.0) / 3.0, 0.0, 1.0);
        return (players - (players - 1.0) * t) * rate;
    }
    const double t = std::clamp((1.0 / ratio - 1.0) / 3.0, 0.0, 1.0);
    // The smallest goo gets a boost of up to twice the player count. Example: area 1 among 1..4
    // gives ratio 0.25, 1/ratio = 4, t = 1, and a result of 4.
    return (players + (2.0 * players - players) * t) * rate;
}

void GameWindow::removeSinglePlayerGrowth(ElementEntityBase* damager)
{
    const auto* entity = dynamic_cast<const ElementEntity*>(damager);
    if (entity == nullptr) {
        return;
    }
    // Removes the damager's fraction of the tracked area. Example: tracker 10 and fraction 0.2
    // leave 8.
    singlePlayerGrowthTracker -= entity->getFracDamage(singlePlayerGrowthTracker) * singlePlayerGrowthTracker;
}

// --- Input usage -----------------------------------------------------------------------

void GameWindow::addUsingMouseTime()
{
    // Mouse use has no time-since counter to reset, unlike keyboard and gamepad.
    usingMouseTime += DOZE::Timer::dt;
}

void GameWindow::addUsingKeyboardTime()
{
    // Restarts the time-since count that getTimeSinceUsingKeyboard reports; it begins at 1000 s.
    timeSinceUsingKeyboard = 0.0;
    usingKeyboardTime += DOZE::Timer::dt;
}

void GameWindow::addUsingGamepadTime()
{
    timeSinceUsingGamepad = 0.0;
    usingGamepadTime += DOZE::Timer::dt;
}

// --- Queries ---------------------------------------------------------------------------

std::string GameWindow::getMultiLevelFilename() const
{
    return multiLevel ? multiLevel->getFilename() : std::string();
}

std::string GameWindow::getLevelFilename() const
{
    return level != nullptr ? level->getFilename() : std::string();
}

SpriteCamera* GameWindow::getSpriteCamera(int i) const
{
    // Out-of-range indexes fall back to camera 0. That camera is null before any cameras are
    // created.
    if (i < 0 || i >= numCameras) {
        i = 0;
    }
    return spriteCameras[static_cast<std::size_t>(i)].get();
}

SpriteCamera* GameWindow::getSpriteCamera(const ElementEntityBase* goo) const
{
    // A non-goo yields index -1 and therefore camera 0.
    return getSpriteCamera(getGooIndex(goo));
}

bool GameWindow::needToFillUnknownBackgroundStatic(const Level*)
{
    // The level is ignored; only the manager's global flag decides.
    return DOZE::Manager::fillUnknownBackground;
}

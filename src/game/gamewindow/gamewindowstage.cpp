// Moving play to the next stage of the multilevel, and shots.
#include "gamewindow.h"

#include <algorithm>

#include "debugfile.h"
#include "dozemanager.h"
#include "dozepath.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "entitycolourmodifier.h"
#include "entityemitter.h"
#include "gamehud.h"
#include "helperarrow.h"
#include "layer.h"
#include "level.h"
#include "midlevelprogress.h"
#include "multilevel.h"
#include "options.h"
#include "particleengine.h"
#include "pathengine.h"
#include "spritecamera.h"
#include "visualrepgoo.h"

namespace {

// Definition name of the player goo; carryCreatures also compares entity names with it to leave
// goos out of the carried creatures.
const char* const GOO_DEFINITION = "goo";
// The black fade is drawn only on the change from the stage with this file name to the one named
// below.
const char* const FADE_FROM_STAGE = "future1zk";
const char* const FADE_TO_STAGE = "future1zl";
// Zoom-out acceleration given to every camera right after a stage change.
constexpr double STAGE_CHANGE_ZOOM_OUT_ACCEL = 3.0;
// Phone-size devices: projectiles are never smaller than this area.
constexpr double PHONE_MIN_PROJECTILE_AREA = 150.0;
// Upper bound when the special count of a carried creature is decremented.
constexpr int MAX_SPECIAL = 1000000;

} // namespace

// Moves play to the multilevel's next stage: the goos are rebuilt in it, then paths, creatures,
// particles and cameras are converted with the multilevel's old-to-current mapping, and the resume
// point is stored.
void GameWindow::nextInMultiLevel(double minCarryArea, bool setDisplayAreaNow, bool usePosition,
                                  const DOZE::Vector2d& position, bool keepResumePoint)
{
    // With no multilevel, no current stage or no next stage, only a debug line is written and all
    // state is left as it was.
    if (!multiLevel || level == nullptr || !multiLevel->hasNextLevel()) {
        DebugFile::instance()->writeLine("nextInMultiLevel: there is no next stage; play stays");
        return;
    }
    // The old stage is kept before next() because every old-to-current conversion below needs both
    // stages and is only valid once next() has run.
    Level* lastLevel = level;
    multiLevel->next();
    level = multiLevel->getCurrentLevel();
    // Emptied before makeNextStageGoo refills it with the eaten entities of each old goo.
    oldGooUpdaters.clear();

    // Goos go to the new stage's starts when the stage switches between side view and top view, or
    // when the stage asks for it.
    const bool startPlacement = level->getSideView() != lastLevel->getSideView() || level->getGooToStart();
    if (startPlacement) {
        const DOZE::Vector2d gooCentre = getAverageElementPos(greyGoos);
        // Ratio of metres per pixel; for example 0.02 in the old stage and 0.01 in the new gives
        // 2, so the goos' centre is doubled before it is subtracted from the average start.
        const double scale = lastLevel->getMeterPerPix() / level->getMeterPerPix();
        lastLevel->setPosOnNextMulti(getAverageGooStart(level) - gooCentre * scale);
    }
    for (int i = 0; i < getNumGreyGoos(); ++i) {
        const boost::shared_ptr<ElementEntity> newGoo =
            makeNextStageGoo(i, lastLevel, startPlacement, setDisplayAreaNow, usePosition, position);
        if (newGoo) {
            DOZE::service<GameHud>().setGooInitialArea(newGoo->getActualArea());
            // There can be fewer helper arrows than goos, so only goos with an arrow hand their
            // new entity to it.
            if (i < static_cast<int>(helperArrows.size())) {
                helperArrows[static_cast<std::size_t>(i)]->initGreyGoo(newGoo);
            }
        }
    }
    // Input devices and sound effects are bound only after every goo has been replaced.
    setGooInputDevices();
    setGooSoundEffects();
    for (int i = 0; i < numCameras; ++i) {
        spriteCameras[static_cast<std::size_t>(i)]->setZoomOutAccel(STAGE_CHANGE_ZOOM_OUT_ACCEL);
    }
    convertPaths(lastLevel);
    carryCreatures(lastLevel, minCarryArea);
    particleEngine->convertOldToCurrentLevel(*multiLevel);
    for (int i = 0; i < numCameras; ++i) {
        SpriteCamera* camera = spriteCameras[static_cast<std::size_t>(i)].get();
        // Position and zoom are mapped into the new stage's coordinates, so each camera carries on
        // from the same spot.
        camera->setPos(multiLevel->oldToCurrentLevelPoint(camera->getPos()));
        camera->setZoom(multiLevel->oldToCurrentLevelDistance(camera->getZoom()));
    }
    // Stage size in the new stage's units, taken from its edges.
    levelWidth = level->getEdgeRight() - level->getEdgeLeft();
    levelHeight = level->getEdgeBottom() - level->getEdgeTop();
    // The count of special entities eaten is kept per stage.
    numSpecialEatenSubLevel = 0;
    DOZE::service<GameHud>().setMeterPerPix(level->getMeterPerPix());
    // Unless asked to keep the old one, the resume point becomes the new stage, with the level's
    // mode, players, deadliness and elapsed time.
    if (!keepResumePoint) {
        MidLevelProgressData reached;
        reached.multiLevelName = getMultiLevelFilename();
        reached.levelType = timeMode;
        reached.numPlayers = numPlayers;
        reached.deadly = deadly;
        reached.levelName = level->getFilename();
        reached.levelTime = levelTime;
        MidLevelProgress::instance()->updateNextLevelInMulti(reached);
    }
}

boost::shared_ptr<ElementEntity> GameWindow::makeNextStageGoo(int i, Level* lastLevel, bool startPlacement,
                                                              bool setDisplayAreaNow, bool usePosition,
                                                              const DOZE::Vector2d& position)
{
    // The old goo is kept in oldGreyGoos at slot i, growing the vector as needed, even when this
    // call then returns nothing.
    const boost::shared_ptr<ElementEntity> old = greyGoos[static_cast<std::size_t>(i)];
    if (static_cast<int>(oldGreyGoos.size()) <= i) {
        oldGreyGoos.resize(static_cast<std::size_t>(i) + 1);
    }
    oldGreyGoos[static_cast<std::size_t>(i)] = old;
    const boost::shared_ptr<ElementEntity> definition = ElementEntityDefs::instance()->getDef(GOO_DEFINITION);
    // With no old goo or no goo definition an empty pointer is returned and greyGoos[i] keeps the
    // old entity.
    if (!old || !definition) {
        return boost::shared_ptr<ElementEntity>();
    }
    // A layer not found (negative) is clamped to 0.
    int layer = std::max(0, lastLevel->getElementEngine()->findElementLayer(old.get()));
    boost::shared_ptr<ElementEntity> goo = definition->cloneEntity();
    // Each entity the old goo has eaten is marked to move its particles to the new stage and is
    // queued for updateOldGooUpdaters during the transition.
    for (const boost::shared_ptr<ElementEntity>& eaten : old->getEatenList()) {
        eaten->setConvertOldToNewParticles(true);
        oldGooUpdaters.push_back(eaten);
    }

    DOZE::Vector2d pos = multiLevel->oldToCurrentLevelPoint(old->getPos());
    if (startPlacement) {
        // One player uses the single-player start; with more, goo 0 uses player 1's start and
        // every other goo player 2's.
        const boost::shared_ptr<ElementGooStart> start = numPlayers == 1 ? getSinglePlayerStart(level)
                                                         : i == 0        ? getMultiPlayer1Start(level)
                                                                         : getMultiPlayer2Start(level);
        if (start) {
            pos = start->getPos();
        } else {
            DebugFile::instance()->writeFormat("Stage \"%s\" has no goo start for player %d; the goo "
                                               "keeps its place",
                                               level->getFilename().c_str(), i + 1);
        }
    }
    // A given position overrides both the converted and the start position.
    if (usePosition) {
        pos = position;
    }
    goo->setPos(pos);
    goo->setWidth(multiLevel->oldToCurrentLevelDistance(old->getWidth()));
    goo->setAreaFromWidth();
    // The goo enters the new stage with at least the old stage's trigger area; for example area 80
    // with a trigger area of 120 carries 120. The area is turned into a width, converted as a
    // distance and turned back into an area, so the stage scale is applied to a length.
    const double carried = std::max(old->getActualArea(), lastLevel->getTriggerArea());
    const double area = goo->widthToArea(multiLevel->oldToCurrentLevelDistance(old->areaToWidth(carried)));
    goo->setActualArea(area);
    goo->setInitialArea(area);
    if (setDisplayAreaNow) {
        goo->setDisplayArea(area);
    }
    // The old goo's draw priority is used unless the new stage has goo starts; then the first
    // start's priority and layer win.
    goo->setDrawPriority(old->getDrawPriority());
    ElementEngine* engine = level->getElementEngine();
    if (!level->getGooStarts().empty()) {
        const boost::shared_ptr<ElementGooStart>& first = level->getGooStarts().front();
        goo->setDrawPriority(first->getDrawPriority());
        layer = std::max(0, engine->findElementLayer(first.get()));
    }
    setGreyGoo(i, goo);
    goo->setLevel(level);
    // The layer is clamped to the new engine's top layer, so layer 5 in a three-layer engine
    // becomes 2.
    engine->addElement(goo, std::min(layer, engine->getNumLayers() - 1));

    auto* oldModifier = static_cast<EntityColourModifier*>(old->getComponent(EntityComponent::COLOUR_MODIFIER));
    auto* newModifier = static_cast<EntityColourModifier*>(goo->getComponent(EntityComponent::COLOUR_MODIFIER));
    // copyInto runs only when both goos carry a colour modifier.
    if (oldModifier != nullptr && newModifier != nullptr) {
        newModifier->copyInto(*oldModifier);
    }
    // The visual rep is initialised only after its state has been copied from the old goo.
    if (old->getVisualRepGoo() != nullptr && goo->getVisualRepGoo() != nullptr) {
        goo->getVisualRepGoo()->copyInto(old->getVisualRepGoo());
        goo->initActiveVisualRep();
    }
    return goo;
}

void GameWindow::convertPaths(Level* lastLevel)
{
    PathEngine* paths = lastLevel->getPathEngine();
    // A stage without a path engine has no paths to convert.
    if (paths == nullptr) {
        return;
    }
    for (int p = 0; p < paths->getNumPaths(); ++p) {
        const boost::shared_ptr<ElementPath> element = paths->getPath(p);
        if (!element) {
            continue;
        }
        DOZE::Path& path = element->getPath();
        for (int i = 0; i < path.getNumSplinePoints(); ++i) {
            DOZE::SplinePoint point = path.getSplinePoint(i);
            // Points are mapped as positions; the in and out coefficients are scaled by the mapped
            // length of one unit, which is the stage scale factor.
            point.pos = multiLevel->oldToCurrentLevelPoint(point.pos);
            point.coefIn = point.coefIn * multiLevel->oldToCurrentLevelDistance(1.0);
            point.coefOut = point.coefOut * multiLevel->oldToCurrentLevelDistance(1.0);
            path.setSplinePoint(i, point);
        }
        // Segments are rebuilt once all points of the path have been moved.
        path.segmentPath();
    }
}

void GameWindow::carryCreatures(Level* lastLevel, double minCarryArea)
{
    ElementEngine* oldEngine = lastLevel->getElementEngine();
    ElementEngine* newEngine = level->getElementEngine();
    // With no layers in the new stage nothing is carried, and the old stage's loop sounds are not
    // stopped either.
    if (newEngine->getNumLayers() == 0) {
        return;
    }
    for (int layerIndex = 0; layerIndex < oldEngine->getNumLayers(); ++layerIndex) {
        std::vector<boost::shared_ptr<Element>> elements;
        oldEngine->getLayer(layerIndex)->getAllEntities(elements);
        std::vector<boost::shared_ptr<Element>> candidates;
        for (const boost::shared_ptr<Element>& element : elements) {
            const boost::shared_ptr<ElementEntity> entity = boost::dynamic_pointer_cast<ElementEntity>(element);
            if (!entity) {
                continue;
            }
            // Loop sounds stop for every entity of the old stage, whether it is carried or not.
            entity->stopLoopSounds();
            // Carried are living entities without an emitter, with transfer levels left, that are
            // not goos and are at least the minimum area.
            if (!entity->hasEntityEmitter() && !entity->isDead() && entity->getTransferLevels() > 0 &&
                entity->getName() != GOO_DEFINITION && entity->getActualArea() >= minCarryArea) {
                candidates.push_back(element);
            }
        }
        // Sorting by ElementVisualCmp sets the order of the new draw priorities: the first
        // candidate gets 0, the next 1, and so on.
        std::sort(candidates.begin(), candidates.end(), ElementVisualCmp);
        // An old layer beyond the new engine's layers goes to its top layer.
        const int target = std::min(layerIndex, newEngine->getNumLayers() - 1);
        int priority = 0;
        for (const boost::shared_ptr<Element>& element : candidates) {
            // Every candidate passed the ElementEntity cast above.
            ElementEntity& original = static_cast<ElementEntity&>(*element);
            boost::shared_ptr<ElementEntity> copy = original.cloneEntity();
            // Each carry costs one transfer level, so an entity with 1 arrives with 0 and is not
            // carried again.
            copy->setTransferLevels(original.getTransferLevels() - 1);
            // The special count drops by one but never below 0 nor above MAX_SPECIAL; 0 stays 0.
            copy->setSpecial(std::clamp(original.getSpecial() - 1, 0, MAX_SPECIAL));
            copy->setPos(multiLevel->oldToCurrentLevelPoint(original.getPos()));
            copy->setWidth(multiLevel->oldToCurrentLevelDistance(original.getWidth()));
            copy->setAreaFromWidth();
            copy->resetThrobArea();
            copy->setLevel(level);
            copy->setDrawPriority(priority++);
            copy->initActiveVisualRep();
            newEngine->addElement(copy, target);
        }
    }
}

void GameWindow::updateOldGooUpdaters()
{
    // Outside a stage transition the queue of eaten entities is emptied and nothing is updated.
    if (!multiLevel || !multiLevel->getTransitioningLevel()) {
        oldGooUpdaters.clear();
        return;
    }
    // When both goo lists match, each old goo is put at its new goo's position mapped back into
    // old coordinates, so its visual follows the new goo during the transition.
    if (oldGreyGoos.size() == greyGoos.size()) {
        for (std::size_t i = 0; i < greyGoos.size(); ++i) {
            if (oldGreyGoos[i] && greyGoos[i]) {
                oldGreyGoos[i]->setPos(multiLevel->currentToOldLevelPoint(greyGoos[i]->getPos()));
                oldGreyGoos[i]->updateActiveVisualRep(0.0);
            }
        }
    }
    for (const boost::shared_ptr<ElementEntity>& entity : oldGooUpdaters) {
        entity->update();
    }
}

bool GameWindow::requireFadingToBlackLevelTransition() const
{
    // True only during a transition from the stage named FADE_FROM_STAGE to the one named
    // FADE_TO_STAGE.
    if (!multiLevel || !multiLevel->getTransitioningLevel()) {
        return false;
    }
    const Level* last = multiLevel->getLastLevel();
    const Level* current = multiLevel->getCurrentLevel();
    return last != nullptr && current != nullptr && last->getFilename() == FADE_FROM_STAGE &&
           current->getFilename() == FADE_TO_STAGE;
}

void GameWindow::drawFadeToBlackLevelTransition()
{
    if (!requireFadingToBlackLevelTransition()) {
        return;
    }
    const double p = multiLevel->getTransitionPosition();
    // Opacity rises and falls with the transition position: 0.25 gives 0.5, 0.5 gives full black
    // and 0.75 gives 0.5 again.
    const double opacity = p < 0.5 ? 2.0 * p : 2.0 * (1.0 - p);
    const Options* options = Options::instance();
    DOZE::Shapes::instance()->drawFillRect(nullptr, 0.0, 0.0, options->getWidth(), options->getHeight(), 0.0,
                                           0.0, 0.0, opacity);
}

void GameWindow::shoot(const std::string& definitionName, Level* stage, int layer, int priority,
                       const DOZE::Vector2d& pos, double angle, double width, double speed)
{
    const boost::shared_ptr<ElementEntity> definition = ElementEntityDefs::instance()->getDef(definitionName);
    // An unknown definition or a stage without an element engine is logged and nothing is created.
    if (!definition || stage == nullptr || stage->getElementEngine() == nullptr) {
        DebugFile::instance()->writeFormat("shoot: no definition \"%s\" or no stage; nothing is fired",
                                           definitionName.c_str());
        return;
    }
    boost::shared_ptr<ElementEntity> projectile = definition->cloneEntity();
    // The clone's emitter part is removed and it is marked as emitted.
    projectile->setPart(EntityPart::EMITTER, boost::shared_ptr<EntityPart>());
    projectile->setWasEmitted(true);
    projectile->setLevel(stage);
    double scale = 1.0;
    // On phones a projectile below the minimum area is widened to that area, and its velocity is
    // divided by the widening factor; for example width 4 widened to 8 gives scale 2 and halves
    // both velocity parts.
    if (Options::instance()->isIPodIPhone()) {
        const double area = projectile->widthToArea(width);
        if (area < PHONE_MIN_PROJECTILE_AREA) {
            const double newWidth = projectile->areaToWidth(PHONE_MIN_PROJECTILE_AREA);
            scale = width > 0.0 ? newWidth / width : 1.0;
            width = newWidth;
        }
        // The damage multiplier uses the area before widening, so area 75 gives 0.5; areas at or
        // above the minimum give 1 or more.
        projectile->setDamagerAreaMult(static_cast<float>(area / PHONE_MIN_PROJECTILE_AREA));
    }
    projectile->setWidth(width);
    projectile->setPos(pos);
    projectile->setAngle(angle);
    // A vector of length speed along x is turned to the firing angle.
    DOZE::Vector2d velocity(speed, 0.0);
    velocity.setTheta(angle);
    projectile->setInitialVelX(velocity.x / scale);
    projectile->setInitialVelY(velocity.y / scale);
    projectile->setDrawPriority(priority);
    projectile->setAreaFromWidth();
    stage->getElementEngine()->addElement(projectile, layer);
}

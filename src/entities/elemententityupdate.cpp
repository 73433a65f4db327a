// ElementEntity: one update, the choice of controller and picture, and drawing.
#include "elemententity.h"

#include <algorithm>
#include <cmath>

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeshapes.h"
#include "dozesprite.h"
#include "dozetimer.h"
#include "entitycontroller.h"
#include "gamewindowservices.h"
#include "gooeatwarnings.h"
#include "options.h"
#include "playeffects.h"
#include "shapedefs.h"
#include "spritetoscreen.h"
#include "visualrep.h"
#include "worlddebugflags.h"

namespace {

constexpr double PI = 3.14159265359;
// Without the options store (tests, tools), drawing at a screen place uses this size.
constexpr int FALLBACK_SCREEN_WIDTH = 800;
constexpr int FALLBACK_SCREEN_HEIGHT = 600;

// True when there is no options store, so shadows are then always drawn.
bool highDetail()
{
    return !g_options || g_options->getHighDetail();
}

} // namespace

void ElementEntity::update()
{
    // An entity with an emitter part updates only that part and skips everything below, including
    // its lifetime and controllers.
    if (EntityPart* emitter = getPart(EntityPart::EMITTER).get()) {
        emitter->update();
        return;
    }
    const double dt = DOZE::Timer::dt;
    // Past a set life length the entity dies quietly, but the rest of this update still runs.
    life.livedFor += dt;
    if (settings->behaviour.lifeLengthSet && life.livedFor > settings->behaviour.lifeLength) {
        dieQuietly();
    }
    // Body-dependent components update only when there is a body, after syncFromBody, in this
    // fixed order.
    if (body) {
        syncFromBody();
        for (EntityComponent::Kind kind : {EntityComponent::TRACKER, EntityComponent::ON_GROUND,
                                           EntityComponent::FORCE_HARD_TURN, EntityComponent::YUM_YUM_SOUND,
                                           EntityComponent::PINNED_DOWN}) {
            if (EntityComponent* component = getComponent(kind)) {
                component->update(*this);
            }
        }
    }
    // The modifier overwrites red, green and blue in this entity's own settings but not alpha; an
    // EntityColourModifier always reports a colour, so it sets them every frame, 0.7 grey when
    // nothing was eaten.
    if (EntityComponent* modifier = getComponent(EntityComponent::COLOUR_MODIFIER)) {
        modifier->update(*this);
        DOZE::Colour modified;
        if (modifier->getModifiedColour(modified)) {
            settings.edit().look.colour.r = modified.r;
            settings.edit().look.colour.g = modified.g;
            settings.edit().look.colour.b = modified.b;
        }
    }
    updateEatenList();
    // The active controller is chosen before it acts, so a switch takes effect in the same frame.
    updateActiveControllers();
    if (activeController) {
        activeController->doControl();
    }
    updateOutOfBounds();
    life.damageCooldown += dt;
    updateThrob();
    if (life.beingEaten) {
        updateBeingEaten();
    }
    wobbleBody();
    updateWater();
    limitSidewaysMovement();
    updateVisualReps();
    updateLoopSounds();
    feedSprite();
    // Goo-eat warnings are registered only when the level's play effects exist and this entity is
    // deadly to goo.
    PlayEffects* effects = GameWindowServices::of(level).playEffects();
    GooEatWarnings* warnings = effects ? effects->getGooEatWarnings() : nullptr;
    if (warnings && deadlyToGoo()) {
        warnings->add(this);
    }
    justAdded = false;
}

// Copies position, angle, clip and width to the sprite and updates it; the clip edges go in left,
// top, right, bottom order, unlike the record's left, right, top, bottom.
void ElementEntity::feedSprite()
{
    if (!sprite) {
        return;
    }
    sprite->setPos(position);
    sprite->angle = angle;
    sprite->setClipSource(true, settings->look.clipLeft, settings->look.clipTop,
                          settings->look.clipRight, settings->look.clipBottom);
    sprite->setWidth(size.width);
    sprite->update();
}

void ElementEntity::updateActiveControllers()
{
    if (life.dead) {
        activeController.reset();
        return;
    }
    if (controllers.empty()) {
        return;
    }
    // With one controller its priority is not consulted: it becomes active, stays active and is
    // passed itself as the previous choice.
    if (controllers.size() == 1) {
        if (!activeController) {
            activeController = controllers.front();
        }
        activeController->update(activeIsFirst, activeController);
        activeIsFirst = activeController->isFirst();
        return;
    }
    // With several, each is updated with the previous choice and the highest priority above 0
    // wins; a tie keeps the earlier one, so 0.5, 0.5 and 0.3 pick the first, and all at 0 leave
    // none active.
    const boost::shared_ptr<EntityController> before = activeController;
    boost::shared_ptr<EntityController> best;
    double bestPriority = 0.0;
    for (const boost::shared_ptr<EntityController>& controller : controllers) {
        controller->update(activeIsFirst, before);
        const double priority = controller->getPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = controller;
        }
    }
    activeController = best;
    activeIsFirst = best ? best->isFirst() : false;
}

void ElementEntity::updateVisualReps()
{
    if (visualReps.empty()) {
        return;
    }
    double moveSpeed = 0.0;
    if (!life.dead) {
        // Speed along a circle of diameter width × feetDistance, treating the angular velocity as
        // degrees: width 40, feetDistance 1 and 90 give about 31.4.
        const double feetSpeed =
            std::fabs(size.width * settings->look.feetDistance * PI * getAngularVel() / 360.0);
        const double fastest = std::max(getVel().getLength(), feetSpeed);
        // Speed is measured in widths: 80 at width 40 gives 2; a zero width gives 0 instead of
        // dividing.
        moveSpeed = size.width > 0.0 ? fastest / size.width : 0.0;
        spinIfNeeded();
        const VisualRep* active = activeVisualRep >= 0 ? visualReps[static_cast<size_t>(activeVisualRep)].get() : nullptr;
        // An action picture stays until its animation is done and any other stays while the speed
        // is in its bounds; otherwise the first picture in list order whose bounds fit is taken,
        // and if none fits the index is unchanged.
        const bool stays = active
            && (active->isAction() ? !active->doneAnimation() : active->inMoveSpeedBounds(moveSpeed));
        if (!stays) {
            for (size_t i = 0; i < visualReps.size(); ++i) {
                if (visualReps[i]->inMoveSpeedBounds(moveSpeed)) {
                    activeVisualRep = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    // A dead entity keeps its picture and passes a speed of 0, which updateActiveVisualRep does
    // not apply.
    updateActiveVisualRep(moveSpeed);
}

void ElementEntity::updateActiveVisualRep(double moveSpeed)
{
    if (activeVisualRep < 0) {
        return;
    }
    VisualRep* rep = visualReps[static_cast<size_t>(activeVisualRep)].get();
    // On the first update after adding, the animation starts at a random point.
    if (justAdded) {
        rep->randomizeAnimPos();
    }
    if (!life.dead) {
        rep->setMoveSpeed(moveSpeed);
    }
    rep->place(activePlacement());
    rep->update(this);
    rep->forgetPlacement();
}

// Places and prepares the active picture without advancing its animation; a picture that
// holds this placement already is left as it is.
void ElementEntity::initActiveVisualRep()
{
    if (activeVisualRep < 0) {
        return;
    }
    VisualRep* rep = visualReps[static_cast<size_t>(activeVisualRep)].get();
    if (rep->place(activePlacement())) {
        rep->updateDontAnim(this);
    }
}

void ElementEntity::prefetchActiveVisualRep(bool pointedTo) const
{
    // Cache hints only, with no effect on results: without pointedTo it touches the entity's own
    // fields, with it the settings fields activePlacement reads and the active picture.
    if (!pointedTo) {
        for (const void* field :
             {static_cast<const void*>(&angle), static_cast<const void*>(&size),
              static_cast<const void*>(&life), static_cast<const void*>(&activeVisualRep)}) {
            __builtin_prefetch(field);
        }
        return;
    }
    __builtin_prefetch(&settings->look.drawScale);
    __builtin_prefetch(&settings->look.dontUseMini);
    if (activeVisualRep >= 0) {
        __builtin_prefetch(visualReps[static_cast<size_t>(activeVisualRep)].get());
    }
}

// Where the active picture goes, its size and its small-size form.
VisualRep::Placement ElementEntity::activePlacement() const
{
    VisualRep::Placement placement;
    placement.pos = position;
    // A flipped entity's angle is mirrored, as in drawBaseSprite.
    placement.angle = settings->look.flipY ? -angle : angle;
    placement.flipY = settings->look.flipY;
    placement.drawScale = settings->look.drawScale;
    // With dontUseMini the width is replaced by the fixed 1000.0, and miniKeep is then never set.
    placement.miniSize = settings->look.dontUseMini ? 1000.0 : size.width;
    placement.miniKeep = !settings->look.dontUseMini && life.beingEaten;
    return placement;
}

void ElementEntity::playAttackAnimation()
{
    // An action picture already playing is not interrupted.
    if (!getCurrentVisualRepIsAction()) {
        setActiveVisualRepOfType(VisualRep::ATTACK);
    }
}

bool ElementEntity::getCurrentVisualRepIsAction() const
{
    return activeVisualRep >= 0 && visualReps[static_cast<size_t>(activeVisualRep)]->isAction();
}

// --- Drawing ------------------------------------------------------------------------------

void ElementEntity::draw(SpriteToScreen* view)
{
    if (hasEntityEmitter()) {
        return;
    }
    drawShadow1(view);
    drawBase(view);
}

void ElementEntity::drawShadow1(SpriteToScreen* view)
{
    // Shadows are skipped in low detail only for entities no wider than shadowDetailWidth.
    if (highDetail() || size.width > settings->look.shadowDetailWidth) {
        drawShadow(view);
    }
}

void ElementEntity::drawNormal1(SpriteToScreen* view)
{
    if (!hasEntityEmitter()) {
        drawBase(view);
    }
}

void ElementEntity::drawShadow(SpriteToScreen* view)
{
    // Shape shadows also need a shadow picture; any other shadow type draws nothing.
    if (settings->look.shadowType == EntityLook::SHADOW_SELF) {
        drawShadowSelf(view);
    } else if (settings->look.shadowType == EntityLook::SHADOW_SHAPE && settings->look.shadowPair) {
        drawShadowShape(view);
    }
}

void ElementEntity::drawShadowSelf(SpriteToScreen* view)
{
    const DOZE::Colour shadow(
        0.0f, 0.0f, 0.0f, static_cast<float>(settings->look.shadowOpacity * view->getOpacity()));
    // The offset is in widths: (0.1, 0.2) at width 50 is (5, 10).
    const DOZE::Vector2d offset = settings->look.shadowOffset * size.width;
    if (sprite) {
        sprite->setPos(position + offset);
        sprite->angle = settings->look.flipY ? -angle : angle;
        sprite->setClipSource(true, settings->look.clipLeft, settings->look.clipTop,
                              settings->look.clipRight, settings->look.clipBottom);
        sprite->setFlip(false, settings->look.flipY);
        sprite->setScaleDraw(settings->look.drawScale);
        sprite->drawForceColour(view, shadow);
    }
    if (activeVisualRep >= 0) {
        visualReps[static_cast<size_t>(activeVisualRep)]->drawForceAllColour(view, shadow, offset);
    }
}

void ElementEntity::drawShadowShape(SpriteToScreen* view)
{
    // The source point is mirrored for flipped entities and rotated with the entity, while
    // shadowOffset is added after rotation and so keeps its world direction; both are in widths.
    DOZE::Vector2d source = settings->look.shadowSourceOffset;
    if (settings->look.flipY) {
        source.y = -source.y;
    }
    source.rotatePoint(angle);
    const DOZE::Vector2d centre = position + (source + settings->look.shadowOffset) * size.width;
    settings->look.shadowPair->setCell();
    DOZE::ImageMap* map = settings->look.shadowPair->imageMap;
    // The cell's size is a divisor below, so an empty cell skips the blit.
    if (map && map->getCellOrigWidth() > 0 && map->getCellOrigHeight() > 0) {
        map->setBlitColourWhite();
        // Stretch factors are the wanted screen size over the cell size: a shadow 60 screen units
        // wide from a 30-wide cell stretches by 2.
        const double screenW = view->spriteToScreenWidth(settings->look.shadowWidth * size.width);
        const double screenH =
            view->spriteToScreenHeight(settings->look.shadowHeight * size.height);
        map->blitAlphaFxFCenterStretch(
            static_cast<float>(view->spriteToScreenX(centre.x)),
            static_cast<float>(view->spriteToScreenY(centre.y)), static_cast<float>(angle),
            static_cast<float>(screenW / map->getCellOrigWidth()),
            static_cast<float>(screenH / map->getCellOrigHeight()),
            static_cast<float>(settings->look.shadowOpacity * view->getOpacity()), false, false);
    }
    if (WorldDebugFlags::getDebugDraw()) {
        const DOZE::Vector2d marker = position + source * size.width;
        DOZE::Shapes::instance()->addDelayDrawFillCircle(true, marker.x, marker.y, 2, 1, 0, 0, 1);
        DOZE::Shapes::instance()->addDelayDrawFillCircle(true, centre.x, centre.y, 2, 0, 0, 1, 1);
    }
}

void ElementEntity::drawBaseSprite(SpriteToScreen* view, float opacity)
{
    sprite->setPos(position);
    sprite->angle = settings->look.flipY ? -angle : angle;
    sprite->setClipSource(true, settings->look.clipLeft, settings->look.clipTop,
                          settings->look.clipRight, settings->look.clipBottom);
    sprite->setFlip(false, settings->look.flipY);
    // Scales by current width over natural width: width 60 with natural width 40 draws at 1.5; a
    // natural width of 0 draws at 1.
    sprite->setScaleDraw(settings->look.naturalWidth != 0 ? size.width / settings->look.naturalWidth
                                                          : 1.0);
    sprite->setBlitColour(settings->look.colour.r, settings->look.colour.g, settings->look.colour.b,
                          settings->look.colour.a * opacity);
    sprite->draw(view);
}

void ElementEntity::drawBase(SpriteToScreen* view)
{
    // Entities being eaten are drawn first, underneath, each with its own shadow through draw.
    for (const boost::shared_ptr<ElementEntity>& eaten : eatenList) {
        eaten->draw(view);
    }
    const float opacity = static_cast<float>(view->getOpacity());
    if (sprite) {
        drawBaseSprite(view, opacity);
    }
    if (activeVisualRep >= 0) {
        VisualRep* rep = visualReps[static_cast<size_t>(activeVisualRep)].get();
        rep->setBlitColour(settings->look.colour.r, settings->look.colour.g,
                           settings->look.colour.b, settings->look.colour.a * opacity);
        rep->draw(view);
    }
    // Collision shapes are shown only in the level editor with debug drawing on.
    if (view->getIsLevelEditor() && WorldDebugFlags::getDebugDraw()) {
        drawShapes(view);
    }
    if (WorldDebugFlags::getShowPaths()) {
        DOZE::Shapes::instance()->drawCircleEdge(
            view, position.x, position.y, size.width * settings->look.feetDistance, 1, 0, 0, 0.5);
    }
}

void ElementEntity::drawShapes(SpriteToScreen* view)
{
    if (!settings->shapes) {
        return;
    }
    for (const boost::shared_ptr<ShapeDef>& shape : settings->shapes->getShapes()) {
        // Shapes in white and the small shape in blue, each placed with this entity's position,
        // angle, width and flip.
        shape->draw(view, position, angle, size.width, settings->look.flipY,
                    DOZE::Colour(DOZE::Colour::WHITE), false);
    }
    if (const boost::shared_ptr<ShapeDef>& small = settings->shapes->getSmallShape()) {
        small->draw(view, position, angle, size.width, settings->look.flipY,
                    DOZE::Colour(DOZE::Colour::BLUE), false);
    }
}

// Draws the entity at a given screen place, angle and size by changing its own position, angle,
// width and dontUseMini for the call and drawing through a view centred on the screen.
void ElementEntity::drawToScreen(const DOZE::Vector2d& screenPosition, double drawAngle, double drawSize,
                                 double opacity, bool shadowOnly)
{
    const DOZE::Vector2d savedPosition = position;
    const double savedAngle = angle;
    const bool savedDontUseMini = settings->look.dontUseMini;
    settings.edit().look.dontUseMini = true;
    setAngle(drawAngle);
    // drawSize is divided by the aspect ratio only when that is above 1: 100 at ratio 2 gives
    // width 50, at ratio 0.5 width 100.
    setWidth(drawSize / std::max(size.aspectRatio, 1.0));
    calcOtherVars();
    const int screenW = g_options ? g_options->getWidth() : FALLBACK_SCREEN_WIDTH;
    const int screenH = g_options ? g_options->getHeight() : FALLBACK_SCREEN_HEIGHT;
    // The view centres sprite coordinates on the screen middle: screen point (500, 300) on 800 ×
    // 600 becomes (100, 0).
    position = screenPosition - DOZE::Vector2d(screenW / 2.0, screenH / 2.0);
    initActiveVisualRep();
    SpriteToScreen view;
    view.set(-screenW / 2.0, -screenH / 2.0, screenW / 2.0, screenH / 2.0, 0, 0, screenW, screenH);
    view.setOpacity(opacity);
    if (shadowOnly) {
        drawShadow(&view);
    } else {
        drawBase(&view);
    }
    // Position, angle and dontUseMini go back before calcOtherVars runs again.
    settings.edit().look.dontUseMini = savedDontUseMini;
    position = savedPosition;
    angle = savedAngle;
    calcOtherVars();
}

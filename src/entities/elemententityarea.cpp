// ElementEntity: area and size, eating and growth, the throb, damage, deaths, particles
// and sound volumes.
#include "elemententity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dozedebugoutput.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "entitycheatflags.h"
#include "entityparticles.h"
#include "gamewindowservices.h"
#include "growthrules.h"
#include "level.h"
#include "physicsbody.h"
#include "playgoos.h"
#include "playsession.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"
#include "visualrep.h"

namespace {

// setDisplayArea ignores a change of this size or less, so the width and body are not rebuilt for
// tiny differences; a NaN difference is also ignored, because the test is negated.
constexpr double DISPLAY_AREA_TOLERANCE = 0.01;
// After a meal the throb target is raised to the new actual area plus this fraction of the eaten
// area.
constexpr double THROB_OVERSHOOT = 0.5; // of the eaten area
// Growing toward a target moves the display area by THROB_SPEED times the target each second;
// shrinking uses the formula in updateThrob.
constexpr double THROB_SPEED = 2.0;     // times the target per second
// This is a fraction of the eaten animation; its particles are emitted once, when progress passes
// this point.
constexpr double EATEN_PARTICLES_AT = 0.3;
// This is in the same units as life.livedFor; recentlyEmitted is true only while an emitted entity
// is younger than this.
constexpr double RECENT_EMISSION = 3.0;
// When the play session is deadly, getFracDamage multiplies the damage fraction by this, so the
// fraction can exceed 1.
constexpr double DEADLY_DAMAGE_FACTOR = 5.0;
// If ratioMax and ratioMin differ by less than this, getFracDamage uses fracMin directly and
// avoids dividing by a near-zero range.
constexpr double EQUAL_RATIOS = 1e-8;
// Scales the puff played when a player eats, on top of the eaten entity's distance volume.
constexpr float PUFF_VOLUME = 0.7f;
// Sounds: full volume within this distance of the nearest goo, and the pan's half width.
constexpr double SOUND_FULL_DISTANCE = 200.0;
// Pan is the horizontal offset from the nearest goo over this width, clamped; 250 to the right
// gives a pan of 0.5.
constexpr double SOUND_PAN_WIDTH = 500.0;

double clamp01(double value)
{
    return std::min(std::max(value, 0.0), 1.0);
}

// One row of the particle table: how many, of what type, and their spread.
struct ParticleRow {
    int count;
    int type;
    double minSpeed, maxSpeed; // in multiples of the row's length unit
    double size;
    // This is passed to emitParticles unchanged, where a negative value would mean a random life
    // from 1 to 2.
    double life;
};

// Length unit d (diameter) for deaths, s (sqrt of the area) for meals.
const ParticleRow PLAIN_DEATH = {5, 5, 0.2, 1.0, 0.2, 0.5};
// For an eaten area of 100, s is 10, so the speeds run from 4 to 20 and the size is about 1.67.
const ParticleRow EATEN_BY_OTHER = {10, 5, 0.4, 2.0, 0.1667, 0.5};
// This row is used instead of EATEN_BY_OTHER when the eater reports isPlayer.
const ParticleRow EATEN_BY_PLAYER = {3, 3, 1.0, 2.0, 2.5, 1.0};

} // namespace

// Derives height from aspect ratio, draw scale from width over natural width (1 if natural width
// is zero), and diameter from the scaled natural diameter; e.g. width 60, natural width 40,
// natural diameter 30 gives scale 1.5 and diameter 45. The body is then rebuilt to match.
void ElementEntity::calcOtherVars()
{
    size.height = size.aspectRatio * size.width;
    settings.edit().look.drawScale =
        settings->look.naturalWidth != 0 ? size.width / settings->look.naturalWidth : 1.0;
    diameter = settings->look.drawScale * settings->look.naturalDiameter;
    rebuildBody();
    // A visual rep is chosen only while none is active; if no NORMAL rep exists, the index stays
    // negative.
    if (activeVisualRep < 0) {
        for (size_t i = 0; i < visualReps.size(); ++i) {
            if (visualReps[i]->getType() == VisualRep::NORMAL) {
                activeVisualRep = static_cast<int>(i);
                break;
            }
        }
    }
}

void ElementEntity::setAreaFromWidth()
{
    // Derived values are refreshed from the current width before it is converted to an area.
    calcOtherVars();
    const double area = widthToArea(size.width);
    // Display area is set before actual area; the first actual-area call also records the initial
    // area.
    setDisplayArea(area);
    setActualArea(area);
}

// The first call, while initialArea is still negative, fixes initialArea; for a player it also
// seeds the single-player growth tracker. Later calls change only actualArea, and takeDamage never
// drops below the recorded initialArea.
void ElementEntity::setActualArea(double area)
{
    size.actualArea = area;
    if (size.initialArea < 0.0) {
        size.initialArea = area;
        GrowthRules* growth = GameWindowServices::of(level).growthRules();
        if (settings->identity.player && growth) {
            growth->setSinglePlayerGrowthTracker(area);
        }
    }
}

void ElementEntity::setDisplayArea(double area)
{
    // The width is recomputed from the area only when the change exceeds the tolerance.
    if (!(std::fabs(size.displayArea - area) > DISPLAY_AREA_TOLERANCE)) {
        return;
    }
    size.displayArea = area;
    setWidth(areaToWidth(area));
    calcOtherVars();
}

void ElementEntity::resetThrobArea()
{
    // This large elapsed time makes updateThrob treat the throb as finished whenever THROB_LENGTH
    // is below it, so the target falls back to the actual area.
    size.throbTime = 1000.0;
    size.throbArea = size.actualArea;
}

// Each frame moves the display area toward a target: throbArea while the throb runs, then
// actualArea, with throbArea collapsing onto it. Growth step per second = THROB_SPEED * target;
// e.g. target 100, display 50, dt 0.1 gives 70.
void ElementEntity::updateThrob()
{
    const double dt = DOZE::Timer::dt;
    size.throbTime += dt;
    double target = size.throbArea;
    if (size.throbTime >= THROB_LENGTH) {
        target = size.actualArea;
        size.throbArea = size.actualArea;
    }
    const double display = size.displayArea;
    if (display < target) {
        double next = display + (THROB_SPEED * (target - display) + THROB_SPEED * display) * dt;
        // An overshoot ends the throb early; the value is still clamped to this frame's target,
        // and later frames shrink toward the actual area.
        if (next > target) {
            resetThrobArea();
        }
        next = std::min(std::max(next, 0.0), target);
        setDisplayArea(next);
    }
    // Shrink speed is THROB_SPEED*(2*display - target); display 150, target 100, dt 0.1 gives 110.
    // The max keeps it from passing the target.
    if (size.displayArea > target) {
        double next = size.displayArea
            - (THROB_SPEED * (size.displayArea - target) + THROB_SPEED * size.displayArea) * dt;
        setDisplayArea(std::max(next, target));
    }
}

// --- Eating -------------------------------------------------------------------------------

void ElementEntity::eatEntity(const boost::shared_ptr<ElementEntity>& eaten,
                              const boost::shared_ptr<ElementEntity>& eaterHandle)
{
    // A null or dead eaten entity, or a dead eater, makes this a no-op; setBeingEaten marks the
    // eaten entity dead, so a second eat of the same entity is ignored.
    if (!eaten || eaten->life.dead || life.dead) {
        return;
    }
    // This must precede dieQuietly, because setBeingEaten reads the physics body position before
    // dieQuietly deletes the body.
    eaten->setBeingEaten(eaterHandle);
    eaten->dieQuietly();
    // The list holds the eaten entity alive while updateEatenList runs its shrinking animation.
    eatenList.push_back(eaten);
    if (EntityComponent* modifier = getComponent(EntityComponent::COLOUR_MODIFIER)) {
        modifier->notifyEntityEaten(*this, *eaten);
    }
    // The puff plays only for a player eater, at the eaten entity's volume and pan.
    if (settings->identity.player) {
        float volume = 1.0f;
        float pan = 0.0f;
        eaten->getVolumePan(volume, pan);
        if (SoundEffect* puff = SoundEffectSystem::instance()->getSoundEffect("puff")) {
            puff->play(PUFF_VOLUME * volume, pan);
        }
    }
    if (EntityComponent* yumYum = getComponent(EntityComponent::YUM_YUM_SOUND)) {
        yumYum->notifyEntityEaten(*this, *eaten);
    }
    const GameWindowServices& game = GameWindowServices::of(level);
    GrowthRules* growth = game.growthRules();
    // Growth is eaten area times a rate (player rate depends on current area): actual 400, eaten
    // 100, rate 0.5 gives 450, capped at GROWTH_CAP_FACTOR times the level's trigger area.
    if (settings->damage.growEat && growth) {
        const double rate = settings->identity.player ? growth->getPlayerGrowthRate(size.actualArea)
                                                      : growth->getGrowthRate();
        double grown = size.actualArea + eaten->size.actualArea * rate;
        if (level && grown > GROWTH_CAP_FACTOR * level->getTriggerArea()) {
            grown = GROWTH_CAP_FACTOR * level->getTriggerArea();
            DOZE::debugOutput("cap max growth area");
        }
        if (settings->identity.player) {
            // The tracker gets the base growth rate times the eaten area, not the player rate or
            // the capped result.
            growth->addSinglePlayerGrowth(growth->getGrowthRate() * eaten->size.actualArea);
        }
        setActualArea(grown);
        // The throb target then becomes at least 450 + 0.5*100 = 500 in the example, so the
        // display overshoots before settling.
        size.throbArea = std::max(size.throbArea, size.actualArea + THROB_OVERSHOOT * eaten->size.actualArea);
    }
    // The throb restarts even when growEat is off, moving the display area toward throbArea.
    size.throbTime = 0.0;
    if (settings->identity.player && growth && game.playGoos()) {
        growth->gooAteEntity(game.playGoos()->getGooIndex(this), eaten);
    }
}

// Records where the eaten entity started relative to the eater, marks it dead and being eaten,
// plays its eaten sound and stops its loops. The offset is taken from the midpoint of the eater's
// body position and its position field. If no eater is given, the offset stays as it was.
void ElementEntity::setBeingEaten(const boost::shared_ptr<ElementEntity>& eaterHandle)
{
    life.beingEaten = true;
    eater = eaterHandle;
    EntityEatenState& state = eatenState.edit();
    state.time = 0.0;
    state.startPos = body ? PhysicsBody::getPosition(body) : position;
    if (eaterHandle) {
        const DOZE::Vector2d eaterBody =
            eaterHandle->body ? PhysicsBody::getPosition(eaterHandle->body) : eaterHandle->position;
        state.offset = state.startPos - (eaterBody + eaterHandle->position) * 0.5;
    }
    state.startDisplayArea = size.displayArea;
    state.particlesEmitted = false;
    life.dead = true;
    playEatenSound();
    stopLoopSounds();
}

// Progress f = time/duration (duration 1 if not positive), clamped to 0.0001..0.9999, and both
// areas shrink to startDisplayArea*(1-f); duration 0.5 at time 0.25 halves the area. The entity is
// pulled toward the eater as the offset shrinks.
void ElementEntity::updateBeingEaten()
{
    eatenState.edit().time += DOZE::Timer::dt;
    const EntityEatenState& state = *eatenState;
    const double duration = state.duration > 0.0 ? state.duration : 1.0;
    const double f = std::min(std::max(state.time / duration, 0.0001), 0.9999);
    const double s = 1.0 - f;
    setActualArea(state.startDisplayArea * s);
    setDisplayArea(state.startDisplayArea * s);
    // The eater is held weakly; once it is gone the entity stays where it was.
    const boost::shared_ptr<ElementEntity> eaterNow = eater.lock();
    if (eaterNow) {
        setPos(eaterNow->getPos() + state.offset * s);
    }
    // Particles fire once, past 30% progress, scaled by the square root of the already shrunk
    // area.
    if (f > EATEN_PARTICLES_AT && !state.particlesEmitted) {
        eatenState.edit().particlesEmitted = true;
        if (eaterNow && eaterNow->isPlayer()) {
            const double s2 = std::sqrt(std::max(size.actualArea, 0.0));
            emitParticles(EATEN_BY_PLAYER.count, EATEN_BY_PLAYER.type, EATEN_BY_PLAYER.minSpeed * s2,
                          EATEN_BY_PLAYER.maxSpeed * s2, EATEN_BY_PLAYER.size * s2, EATEN_BY_PLAYER.life,
                          getFinalEffectColour());
        } else {
            emitNonGooEatenParticles();
        }
    }
}

// Each eaten entity is updated, then dropped once its time reaches the stored duration; erase
// returns the next iterator, so removal keeps the loop valid.
void ElementEntity::updateEatenList()
{
    for (auto it = eatenList.begin(); it != eatenList.end();) {
        const boost::shared_ptr<ElementEntity> eaten = *it;
        eaten->update();
        if (eaten->eatenState->time >= eaten->eatenState->duration) {
            it = eatenList.erase(it);
        } else {
            ++it;
        }
    }
}

bool ElementEntity::eatenExists(const ElementEntity* entity) const
{
    // This is a pointer comparison only, done as a linear scan.
    return std::any_of(eatenList.begin(), eatenList.end(),
                       [entity](const boost::shared_ptr<ElementEntity>& e) { return e.get() == entity; });
}

// --- Damage -------------------------------------------------------------------------------

void ElementEntity::damageEntity(ElementEntity* target)
{
    // A null target is ignored.
    if (target) {
        target->takeDamage(this);
    }
}

void ElementEntity::takeDamage(ElementEntity* damager)
{
    // Damage applies only after the cooldown exceeds DAMAGE_COOLDOWN and with a damager; it then
    // resets the cooldown to zero.
    if (!(life.damageCooldown > DAMAGE_COOLDOWN) || !damager) {
        return;
    }
    playDamageSound();
    life.damageCooldown = 0.0;
    const double amount = getDamageAmount(damager, size.actualArea);
    // Area never falls below the initial area: actual 300, initial 200, damage 150 gives 200.
    setActualArea(std::max(size.actualArea - amount, size.initialArea));
    GrowthRules* growth = GameWindowServices::of(level).growthRules();
    if (settings->identity.player && growth) {
        growth->removeSinglePlayerGrowth(damager);
    }
    emitDamageParticles(damager, amount);
}

// Interpolates the fraction between fracMin and fracMax by where this damager's scaled area over
// the victim's lies between ratioMin and ratioMax. E.g. fracs 0.1..0.5, ratios 1..3, areas 400 and
// 200 give ratio 2, t 0.5, fraction 0.3, or 1.5 if deadly.
double ElementEntity::getFracDamage(double victimArea) const
{
    double fraction = settings->damage.fracMin;
    if (std::fabs(settings->damage.ratioMax - settings->damage.ratioMin) >= EQUAL_RATIOS) {
        const double ratio = size.actualArea * settings->damage.damagerAreaMult / victimArea;
        const double t = clamp01((ratio - settings->damage.ratioMin) /
                                 (settings->damage.ratioMax - settings->damage.ratioMin));
        fraction =
            settings->damage.fracMin + t * (settings->damage.fracMax - settings->damage.fracMin);
    }
    const PlaySession* session = GameWindowServices::of(level).playSession();
    if (session && session->getDeadly()) {
        fraction *= DEADLY_DAMAGE_FACTOR;
    }
    return fraction;
}

double ElementEntity::getDamageAmount(const ElementEntity* damager, double area) const
{
    // The fraction comes from the damager's settings and is applied to the victim's area.
    return damager->getFracDamage(area) * area;
}

void ElementEntity::setFracDamage(double fraction)
{
    settings.edit().damage.fracMax = fraction;
    settings.edit().damage.fracMin = fraction;
    // Equal ratios make getFracDamage skip interpolation and return this fraction.
    settings.edit().damage.ratioMax = 1.0;
    settings.edit().damage.ratioMin = 1.0;
}

void ElementEntity::setFracDamageMax(double fraction, double ratio)
{
    settings.edit().damage.fracMax = fraction;
    settings.edit().damage.ratioMax = ratio;
}

void ElementEntity::setFracDamageMin(double fraction, double ratio)
{
    settings.edit().damage.fracMin = fraction;
    settings.edit().damage.ratioMin = ratio;
}

bool ElementEntity::deadlyToGoo() const
{
    // alwaysDeadlyToGoo wins over neverDeadlyToGoo; otherwise a static body or a missing goo list
    // means not deadly.
    if (settings->damage.alwaysDeadlyToGoo) {
        return true;
    }
    if (settings->damage.neverDeadlyToGoo || staticBody) {
        return false;
    }
    const PlayGoos* goos = GameWindowServices::of(level).playGoos();
    if (!goos) {
        return false;
    }
    // It is deadly if its reaction to any grey goo is to eat it.
    for (int i = 0; i < goos->getNumGreyGoos(); ++i) {
        const ElementEntity* goo = dynamic_cast<const ElementEntity*>(goos->getGreyGoo(i).get());
        if (goo && reactions.getReactionEffect(this, goo) == REACTION_EAT) {
            return true;
        }
    }
    return false;
}

// --- Deaths -------------------------------------------------------------------------------

void ElementEntity::dieQuietly()
{
    // Removes the entity without sound or particles: it is flagged for engine removal and loses
    // its physics body.
    life.removeFromEngine = true;
    deleteB2Body();
    life.dead = true;
}

void ElementEntity::destroySelf()
{
    // An entity already being eaten or dead cannot be destroyed again, so the sound and particles
    // play once.
    if (life.beingEaten || life.dead) {
        return;
    }
    playHere(settings->sounds.normalDeath);
    stopLoopSounds();
    const double d = diameter;
    if (settings->damage.destroySelfExplosion) {
        // Five grey smoke puffs with negative life, so each lasts 1 to 2, then 40 additive fire
        // sparks, all scaled by diameter.
        emitParticles(5, 3, 0.1 * d, 0.5 * d, d, -1.0, DOZE::Colour(0.25f, 0.25f, 0.25f, 1.0f));
        for (int i = 0; i < 40; ++i) {
            const DOZE::Colour fire(DOZE::randomFloat(0.75f, 1.0f), DOZE::randomFloat(0.0f, 0.5f),
                                    DOZE::randomFloat(0.0f, 0.25f), 1.0f);
            EntityParticle particle;
            particle.type = 1;
            particle.position = position;
            particle.velocity.setPolar(DOZE::randomDouble(0.2 * d, 2.0 * d), DOZE::randomDouble(0.0, 360.0));
            particle.angle = DOZE::randomDouble(0.0, 360.0);
            particle.colour = fire;
            particle.size = DOZE::randomDouble(0.08 * d, 0.2 * d);
            particle.life = DOZE::randomDouble(0.3, 0.7);
            particle.additive = true;
            particle.convertToCurrentLevel = life.convertParticles;
            if (EntityParticleSink* sink = EntityParticleSink::get()) {
                sink->emitParticle(particle);
            }
        }
    } else {
        // With diameter 40, the speeds run from 8 to 40, the size is 8 and the life is 0.5.
        emitParticles(PLAIN_DEATH.count, PLAIN_DEATH.type, PLAIN_DEATH.minSpeed * d, PLAIN_DEATH.maxSpeed * d,
                      PLAIN_DEATH.size * d, PLAIN_DEATH.life, getFinalEffectColour());
    }
    dieQuietly();
}

void ElementEntity::setLifeLength(double seconds)
{
    settings.edit().behaviour.lifeLengthSet = true;
    settings.edit().behaviour.lifeLength = seconds;
}

bool ElementEntity::recentlyEmitted() const
{
    // This is true only for emitted entities younger than RECENT_EMISSION.
    return life.wasEmitted && life.livedFor < RECENT_EMISSION;
}

bool ElementEntity::inLevelBounds() const
{
    // With no level, everything counts as inside.
    if (!level) {
        return true;
    }
    const double r = diameter / 2;
    // The entity counts as inside while any part of its bounding square overlaps the level
    // rectangle.
    return level->getEdgeLeft() <= position.x + r && position.x - r <= level->getEdgeRight()
        && level->getEdgeTop() <= position.y + r && position.y - r <= level->getEdgeBottom();
}

void ElementEntity::updateOutOfBounds()
{
    // Re-entering resets the timer, so only continuous time outside counts.
    if (inLevelBounds()) {
        life.outOfBoundsTime = 0.0;
        return;
    }
    life.outOfBoundsTime += DOZE::Timer::dt;
    // Players are never killed for leaving the bounds.
    if (life.outOfBoundsTime > OUT_OF_BOUNDS_DEATH && !settings->identity.player) {
        dieQuietly();
    }
}

// --- Particles ----------------------------------------------------------------------------

// Count particles at the entity in random directions; a negative life draws it from 1..2.
void ElementEntity::emitParticles(int count, int type, double minSpeed, double maxSpeed, double particleSize,
                                  double particleLife, const DOZE::Colour& colour)
{
    EntityParticleSink* sink = EntityParticleSink::get();
    // Without a particle sink nothing is emitted.
    if (!sink) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        EntityParticle particle;
        particle.type = type;
        particle.position = position;
        particle.velocity.setPolar(DOZE::randomDouble(minSpeed, maxSpeed), DOZE::randomDouble(0.0, 360.0));
        particle.angle = DOZE::randomDouble(0.0, 360.0);
        particle.colour = colour;
        particle.size = particleSize;
        particle.life = particleLife < 0.0 ? DOZE::randomDouble(1.0, 2.0) : particleLife;
        particle.convertToCurrentLevel = life.convertParticles;
        sink->emitParticle(particle);
    }
}

void ElementEntity::emitNonGooEatenParticles()
{
    const double s = std::sqrt(std::max(size.actualArea, 0.0));
    emitParticles(EATEN_BY_OTHER.count, EATEN_BY_OTHER.type, EATEN_BY_OTHER.minSpeed * s,
                  EATEN_BY_OTHER.maxSpeed * s, EATEN_BY_OTHER.size * s, EATEN_BY_OTHER.life,
                  getFinalEffectColour());
}

void ElementEntity::emitDamageParticles(const ElementEntity* damager, double amount)
{
    EntityParticleSink* sink = EntityParticleSink::get();
    if (!sink || !damager) {
        return;
    }
    // Speed grows with the square root of the damage: amount 50 gives v 70, speeds 14..70, size
    // 14.
    const double v = 7.0 * std::sqrt(std::max(2.0 * amount, 0.0));
    DOZE::Vector2d toDamager = damager->position - position;
    // The angle is taken before normalizing, with y negated; particles spray from a point 0.4 of
    // the width toward the damager.
    const double hitAngle = DOZE::aTan2Deg(-toDamager.y, toDamager.x);
    toDamager.normalize();
    const DOZE::Vector2d hitPoint = position + toDamager * (0.4 * size.width);
    for (int i = 0; i < 10; ++i) {
        EntityParticle particle;
        particle.type = 5;
        particle.position = hitPoint;
        particle.velocity.setPolar(DOZE::randomDouble(0.2 * v, v), DOZE::randomAngle(hitAngle, 45.0));
        particle.angle = DOZE::randomDouble(0.0, 360.0);
        particle.colour = getFinalEffectColour();
        particle.size = 0.2 * v;
        particle.life = 0.5;
        particle.convertToCurrentLevel = life.convertParticles;
        sink->emitParticle(particle);
    }
}

// --- Sound volumes ------------------------------------------------------------------------

void ElementEntity::getVolumePanHelper(float multiplier, float& volume, float& pan) const
{
    // With no goos the volume is just the multiplier, with a centred pan.
    const PlayGoos* goos = GameWindowServices::of(level).playGoos();
    if (!goos) {
        volume = multiplier;
        pan = 0.0f;
        return;
    }
    const DOZE::Vector2d goo = goos->getClosestGooPos(position);
    const double distance = (position - goo).getLength();
    // Full volume within 200, then 200/distance: 400 away gives 0.5.
    const double near = distance > 0.0 ? clamp01(SOUND_FULL_DISTANCE / distance) : 1.0;
    volume = static_cast<float>(near * multiplier);
    pan = static_cast<float>(std::min(std::max((position.x - goo.x) / SOUND_PAN_WIDTH, -1.0), 1.0));
}

void ElementEntity::getVolumePan(float& volume, float& pan) const
{
    // Players always use a multiplier of 1; others scale by size.
    getVolumePanHelper(settings->identity.player ? 1.0f : getSoundSizeMultiplier(), volume, pan);
}

void ElementEntity::getVolumePanLoopSound(float& volume, float& pan) const
{
    getVolumePanHelper(settings->identity.player ? 1.0f : getSoundSizeMultiplierLoopSound(), volume,
                       pan);
}

float ElementEntity::getSoundSizeMultiplier() const
{
    const double side = std::sqrt(std::max(size.actualArea, 0.0));
    // Ranges from 0.3 at side 20 or less to 1.0 at side 70 or more; area 2025 (side 45) gives
    // 0.65.
    return static_cast<float>(0.3 + 0.7 * clamp01((side - 20.0) / 50.0));
}

float ElementEntity::getSoundSizeMultiplierLoopSound() const
{
    const double side = std::sqrt(std::max(size.actualArea, 0.0));
    // Silent up to side 70, full at 150; side 110 gives 0.5.
    return static_cast<float>(clamp01((side - 70.0) / 80.0));
}

void ElementEntity::playHere(SoundEffect* effect) const
{
    // A null effect is ignored.
    if (effect) {
        float volume = 1.0f;
        float pan = 0.0f;
        getVolumePan(volume, pan);
        effect->play(volume, pan);
    }
}

void ElementEntity::playEatenSound()
{
    // A cheat flag silences all eaten sounds.
    if (EntityCheatFlags::getSilenceEatenSounds()) {
        return;
    }
    EntityComponent* gooSounds = getComponent(EntityComponent::GOO_SOUNDS);
    // The settings sound is the fallback when there is no component or it reports it played
    // nothing.
    if (!gooSounds || !gooSounds->playEatenSound()) {
        playHere(settings->sounds.eaten);
    }
}

void ElementEntity::playDamageSound()
{
    EntityComponent* gooSounds = getComponent(EntityComponent::GOO_SOUNDS);
    // This uses the same fallback rule as playEatenSound, but with no cheat check.
    if (!gooSounds || !gooSounds->playDamageSound()) {
        playHere(settings->sounds.damage);
    }
}

/*
 * Attack controller. updateSelf picks or keeps a target in a weak pointer. getPriority asks for
 * control only while that target lives. doControl drives at the target, pauses against static
 * targets and fires the shot on a timer. Each step locks the weak target again, so a target freed
 * between calls simply counts as absent.
 */
#include "controllerattack.h"

#include <cmath>

#include "dozemath.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elemententity.h"
#include "gamewindowservices.h"
#include "level.h"
#include "playeffects.h"
#include "playsession.h"
#include "shotdefinitions.h"
#include "soundeffect.h"
#include "steering.h"

ControllerAttack::ControllerAttack()
{
    // Attack controllers get 0.6 and 300.0 for the two base settings pairs.
    initDefaults(0.6, 0.6, 300.0, 300.0);
}

ControllerAttack::ControllerAttack(const ControllerAttack& other)
    : EntityController(other), shot(other.shot), shotWidth(other.shotWidth), shotSpeed(other.shotSpeed),
      shotPos(other.shotPos), shotPeriod(other.shotPeriod), maxShootDistance(other.maxShootDistance),
      affectBiggestEdible(other.affectBiggestEdible), timeSinceLastShot(other.timeSinceLastShot),
      paused(other.paused), pauseTime(other.pauseTime)
{
}

boost::shared_ptr<EntityController> ControllerAttack::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerAttack(*this));
}

bool ControllerAttack::isAttackingEntity(const ElementEntity* other) const
{
    return other && other == lockTarget().get();
}

ElementEntity* ControllerAttack::getAttackingEntity() const
{
    return lockTarget().get();
}

double ControllerAttack::getPriority()
{
    // Gives 0 without a living target, so another controller wins control.
    return lockTarget() ? getEffectivePriority() : 0.0;
}

void ControllerAttack::setNeededImages()
{
    if (!shot.empty()) {
        DOZE::service<ShotDefinitions>().setNeededImages(shot);
    }
}

void ControllerAttack::updateSelf(EntityController* active)
{
    ElementEntity* self = getEntity();
    ElementEngine* engine = getElementEngine();
    if (!self) {
        return;
    }
    boost::shared_ptr<ElementEntity> current = lockTarget();
    // A dead target is dropped before the search, so any candidate can replace it.
    if (current && current->isDead()) {
        current.reset();
    }
    boost::shared_ptr<ElementEntityBase> found;
    if (engine) {
        // This mode searches the play session's level engine when there is one, falling back to
        // this controller's engine. The reach is the attacker's radius plus its affect distance.
        // The last two arguments are half and all of its own actual area: an area of 400 passes
        // 200 and 400.
        if (affectBiggestEdible) {
            PlaySession* session = getGame().playSession();
            Level* stage = session ? session->getLevel() : nullptr;
            ElementEngine* stageEngine = stage && stage->getElementEngine() ? stage->getElementEngine() : engine;
            found = stageEngine->getClosestEntityWithArea(self, this,
                                                          self->getRadius() + getEffectiveAffectDistance(active),
                                                          stage, self->getActualArea() * 0.5,
                                                          self->getActualArea());
        } else {
            found = engine->getClosestEntity(self, this, getEffectiveAffectDistance(active), true);
        }
    }
    boost::shared_ptr<ElementEntity> candidate = boost::dynamic_pointer_cast<ElementEntity>(found);
    // A living target is kept unless the candidate is more than SWITCH_MARGIN closer. With the
    // target at 200, a candidate at 160 is ignored (150 > 160 fails), while one at 140 takes over.
    // This stops flicking between near-equal targets.
    if (current && candidate) {
        const DOZE::Vector2d from = self->getTurningPoint();
        const double currentDistance = (current->getTurningPoint() - from).getLength();
        const double candidateDistance = (candidate->getTurningPoint() - from).getLength();
        if (currentDistance - SWITCH_MARGIN > candidateDistance) {
            current = candidate;
        }
    } else {
        // If the search finds nothing, the target is dropped even when it is still alive.
        current = candidate;
    }
    target = current;
}

void ControllerAttack::doControl()
{
    ElementEntity* self = getEntity();
    const boost::shared_ptr<ElementEntity> victim = lockTarget();
    if (!self || !victim) {
        return;
    }
    const double dt = DOZE::Timer::dt;
    // Contact with a static victim restarts the pause on every frame of contact. The attacker
    // therefore holds still until PAUSE_TIME seconds after the last contact.
    if (victim->getStaticBody() && self->isContactingElement(victim.get())) {
        paused = true;
        pauseTime = 0.0;
    }
    if (paused) {
        pauseTime += dt;
        if (pauseTime <= PAUSE_TIME) {
            return;
        }
        // When the pause ends, the attacker falls through and moves in the same frame.
        paused = false;
    }
    const DOZE::Vector2d delta = victim->getPos() - self->getPos();
    self->goToPos(self->getPos() + steering::stretched(delta, 1000.0), getMaxSpeed(), getAccel(), true);
    if (shot.empty()) {
        return;
    }
    // The timer starts at 1000 and keeps counting while out of range or facing away. The first
    // shot, and any shot after a wait, fires as soon as the conditions hold.
    timeSinceLastShot += dt;
    if (timeSinceLastShot > shotPeriod) {
        const double facingOff = std::fabs(DOZE::angleDifference(self->getAngle(), steering::direction(delta)));
        // Only directed travellers must face the target. For example, a 10 degree offset shoots
        // and 20 does not. Every attacker must be within maxShootDistance of the target's centre.
        if ((!self->getDirectedTravel() || facingOff <= SHOOT_ANGLE) && delta.getLength() <= maxShootDistance) {
            timeSinceLastShot = 0.0;
            shoot();
        }
    }
}

DOZE::Vector2d ControllerAttack::getWorldShotPos() const
{
    const ElementEntity* self = getEntity();
    if (!self) {
        return DOZE::Vector2d();
    }
    // shotPos is in attacker widths, so (0.5, 0) on a 40-wide attacker is an offset of 20.
    DOZE::Vector2d offset = shotPos * self->getWidth();
    if (self->getDirectedTravel()) {
        // A directed attacker's offset turns with its heading.
        offset.rotatePoint(self->getAngle());
        return self->getPos() + offset;
    }
    if (const boost::shared_ptr<ElementEntity> victim = lockTarget()) {
        // A non-directed attacker uses only the offset's length, placed towards the victim. With
        // the example above, that is 20 units towards it.
        return self->getPos() + steering::unit(victim->getPos() - self->getPos()) * offset.getLength();
    }
    return self->getPos();
}

void ControllerAttack::shoot()
{
    ElementEntity* self = getEntity();
    PlayEffects* effects = getGame().playEffects();
    ElementEngine* engine = getElementEngine();
    if (!self || !effects || !engine || !DOZE::service<ShotDefinitions>().hasDefinition(shot)) {
        return;
    }
    // A shot needs the attacker's layer, so an attacker in no layer does not fire.
    const int layer = engine->findElementLayer(self);
    if (layer < 0) {
        return;
    }
    const DOZE::Vector2d pos = getWorldShotPos();
    if (SoundEffect* sound = self->getAttackSound()) {
        float volume = 1.0f;
        float pan = 1.0f;
        self->getVolumePan(volume, pan);
        sound->play(volume, 0.0f);
    }
    double angle = self->getAngle();
    const boost::shared_ptr<ElementEntity> victim = lockTarget();
    // A victim closer than 0.01 has no usable direction, so the shot keeps the attacker's angle.
    if (!self->getDirectedTravel() && victim && (victim->getPos() - self->getPos()).getLength() > 0.01) {
        angle = steering::direction(victim->getPos() - self->getPos());
    }
    // The shot is drawn one priority above the attacker and scaled to its width.
    effects->shoot(shot, self->getLevel(), layer, self->getDrawPriority() + 1, pos, angle,
                   shotWidth * self->getWidth(), shotSpeed);
    self->playAttackAnimation();
}

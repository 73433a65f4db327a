/*
 * Builds an entity picture from named animation definitions: each added name becomes its own
 * sprite, already playing, kept in the sprites list of VisualRepSprites, with an optional
 * small-size sprite given to setMini. Each update advances every sprite and then checks the timed
 * sounds against the time position of one timing sprite, so the sounds follow that sprite's loop.
 * Drawing sorts the full-size sprites by priority first, but not while the small-size sprite is
 * shown. Extents and doneAnimation read only the full-size sprites.
 */
#include "visualrepanimations.h"

#include <algorithm>
#include <memory>

#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozemath.h"
#include "elemententity.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"

namespace {

// Null when no definition has that name, which lets callers skip the entry. A given colour tints
// the sprite before playback starts; the animation starts from its beginning at speed 1.0.
std::unique_ptr<DOZE::Sprite> spriteOfAnimation(const std::string& name, const DOZE::Colour* colour, bool lock)
{
    DOZE::AnimationDef* definition = DOZE::AnimationDefs::get(name);
    if (!definition) {
        return nullptr;
    }
    auto sprite = std::make_unique<DOZE::Sprite>();
    if (colour) {
        sprite->setBlitColour(colour->r, colour->g, colour->b, colour->a);
        sprite->setLockColour(lock);
    }
    sprite->playAnimation(definition, 1.0, nullptr);
    return sprite;
}

} // namespace

VisualRepAnimations::VisualRepAnimations(const VisualRepAnimations& other)
    : VisualRepSprites(other)
    , sounds(other.sounds)
{
}

// Resetting the sound timing means the first update after init treats the animation as having
// moved from 0 to its current position.
void VisualRepAnimations::init()
{
    VisualRepSprites::init();
    lastTimePosition = 0.0;
}

void VisualRepAnimations::addPlaying(const std::string& name, const DOZE::Colour* colour, bool lock)
{
    if (std::unique_ptr<DOZE::Sprite> sprite = spriteOfAnimation(name, colour, lock)) {
        addSprite(std::move(sprite));
    }
}

void VisualRepAnimations::addAnimation(const std::string& name) { addPlaying(name, nullptr, false); }

void VisualRepAnimations::addAnimationStartColour(const std::string& name, const DOZE::Colour& colour)
{
    addPlaying(name, &colour, false);
}

void VisualRepAnimations::addAnimationLockColour(const std::string& name, const DOZE::Colour& colour)
{
    addPlaying(name, &colour, true);
}

void VisualRepAnimations::setMiniAnimation(double threshold, const std::string& name)
{
    setMini(threshold, spriteOfAnimation(name, nullptr, false));
}

void VisualRepAnimations::addSound(const std::string& name, double time)
{
    // An entry without an effect could never play: leave it out.
    if (SoundEffect* effect = SoundEffectSystem::instance()->getSoundEffect(name)) {
        sounds.push_back({effect, time});
    }
}

bool VisualRepAnimations::soundDue(double prev, double now, double t)
{
    // Half-open window [prev, now): a sound at exactly prev plays, one at exactly now waits for
    // the next call, so no moment plays in two calls. When prev equals now nothing plays.
    if (prev <= now) {
        return prev <= t && t < now;
    }
    // Wrapped window: with prev 0.9 and now 0.1, sounds at 0.95 and 0.05 play and one at 0.5 does
    // not.
    return t >= prev || t < now;
}

void VisualRepAnimations::updateSounds(ElementEntity* entity)
{
    if (sounds.empty()) {
        return;
    }
    // The shown small-size sprite times the sounds, otherwise the first full-size sprite. With
    // neither, or no animation on it, the position counts as 0, and a drop from a higher stored
    // position reads as a loop restart.
    const DOZE::Sprite* timing = isShowingMini() ? getMiniSprite() : (sprites.empty() ? nullptr : sprites.front().get());
    const DOZE::Animation* animation = timing ? timing->getAnimation() : nullptr;
    const double prev = lastTimePosition;
    const double now = animation ? animation->getTimePosition() : 0.0;
    lastTimePosition = now;
    for (const TimedSound& sound : sounds) {
        if (soundDue(prev, now, sound.time)) {
            float volume = 1.0f;
            float pan = 0.0f;
            // Without an entity the sound plays at volume 1 and pan 0.
            if (entity) {
                entity->getVolumePanLoopSound(volume, pan);
            }
            sound.effect->play(volume, pan);
        }
    }
}

void VisualRepAnimations::sortSprites()
{
    // The scan stops at the first drop and sorts, so an already ordered list costs one pass and no
    // reordering.
    int previous = -1;
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        const int priority = sprite->getPriority();
        if (priority < previous) {
            // Stable, so sprites of equal priority keep their current order.
            std::stable_sort(sprites.begin(), sprites.end(),
                             [](const std::unique_ptr<DOZE::Sprite>& a, const std::unique_ptr<DOZE::Sprite>& b) {
                                 return a->getPriority() < b->getPriority();
                             });
            return;
        }
        previous = priority;
    }
}

void VisualRepAnimations::setScaleMultiplier(double multiplier)
{
    forEachSprite([&](DOZE::Sprite& s) {
        if (DOZE::Animation* animation = s.getAnimation()) {
            animation->setSpeedMult(multiplier);
        }
    });
}

// Starts from the inside-out box, so with no sprite playing a defined animation the result stays
// NO_EXTENT or -NO_EXTENT. The small-size sprite is not measured.
int VisualRepAnimations::extent(int (*get)(const DOZE::AnimationDef&), bool smallest) const
{
    int result = smallest ? NO_EXTENT : -NO_EXTENT;
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        const DOZE::Animation* animation = sprite->getAnimation();
        if (animation && animation->getAnimationDef()) {
            const int value = get(*animation->getAnimationDef());
            result = smallest ? std::min(result, value) : std::max(result, value);
        }
    }
    return result;
}

int VisualRepAnimations::getNaturalExtentX1() const
{
    return extent([](const DOZE::AnimationDef& d) { return d.getExtentX1(); }, true);
}

int VisualRepAnimations::getNaturalExtentX2() const
{
    return extent([](const DOZE::AnimationDef& d) { return d.getExtentX2(); }, false);
}

int VisualRepAnimations::getNaturalExtentY1() const
{
    return extent([](const DOZE::AnimationDef& d) { return d.getExtentY1(); }, true);
}

int VisualRepAnimations::getNaturalExtentY2() const
{
    return extent([](const DOZE::AnimationDef& d) { return d.getExtentY2(); }, false);
}

std::string VisualRepAnimations::getOneNeededImage() const
{
    if (!sprites.empty()) {
        return sprites.front()->getOneNeededImage();
    }
    return getMiniSprite() ? getMiniSprite()->getOneNeededImage() : std::string();
}

bool VisualRepAnimations::doneAnimation() const
{
    // True for an empty list; a sprite with no animation counts as done.
    return std::all_of(sprites.begin(), sprites.end(), [](const std::unique_ptr<DOZE::Sprite>& s) {
        return !s->getAnimation() || s->getAnimation()->isDone();
    });
}

void VisualRepAnimations::resetAnimation()
{
    forEachSprite([](DOZE::Sprite& s) {
        const DOZE::Animation* animation = s.getAnimation();
        if (animation && animation->getAnimationDef()) {
            // Restarts the same definition from its beginning at speed 1.0; sprites with no
            // definition are left as they are.
            s.playAnimation(animation->getAnimationDef(), 1.0, nullptr);
        }
    });
}

void VisualRepAnimations::randomizeAnimPos()
{
    double total = 0.0;
    bool anyPlaying = false;
    for (const std::unique_ptr<DOZE::Sprite>& sprite : sprites) {
        const DOZE::Animation* animation = sprite->getAnimation();
        if (animation) {
            anyPlaying = true;
            // total ends as the length of the last playing sprite in the list; every sprite then
            // gets the same t.
            total = animation->getAnimationDef() ? animation->getAnimationDef()->getTime() : 0.0;
        }
    }
    // One draw in every case keeps the random sequence the same with or without sprites.
    const double t = DOZE::randomDouble(0.0, total);
    if (!anyPlaying) {
        return;
    }
    forEachSprite([&](DOZE::Sprite& s) {
        if (DOZE::Animation* animation = s.getAnimation()) {
            animation->setTimePosition(t);
        }
    });
}

void VisualRepAnimations::update(ElementEntity* entity)
{
    // Sprites advance before the sounds, so the time position read there already includes this
    // frame.
    forEachSprite([](DOZE::Sprite& s) { s.update(); });
    updateSounds(entity);
}

void VisualRepAnimations::draw(SpriteToScreen* view)
{
    // Sorting runs on every draw because the order follows the animations' current priorities.
    if (!isShowingMini()) {
        sortSprites();
    }
    forEachShownSprite([&](DOZE::Sprite& s) { s.draw(view); });
}

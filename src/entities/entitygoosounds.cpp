/*
 * Plays a goo's four bound sounds by simple priorities: death silences yum-yum and hurt, hurt
 * waits while it or death plays, victory plays centred at full volume, and yum-yum yields to
 * victory and death. Each play needs both the goo and that sound bound.
 */
#include "entitygoosounds.h"

#include <string>

#include "elemententity.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"

namespace {

bool playing(const SoundEffect* effect)
{
    return effect && effect->isPlaying();
}

void stopIfPlaying(SoundEffect* effect)
{
    if (playing(effect)) {
        effect->stopAllSamples();
    }
}

SoundEffect* lookUp(const std::string& name, char player)
{
    // The player character is appended to the base name; e.g. "goohurt" and '2' give "goohurt2".
    return SoundEffectSystem::instance()->getSoundEffect(name + player);
}

// Binds the set of a player ('1' or '2').
void bindSet(EntityGooSounds& sounds, ElementEntity* goo, char player)
{
    sounds.setSounds(goo, lookUp("goodie", player), lookUp("goohurt", player), lookUp("goovictory", player),
                     lookUp("gooyumyum", player));
}

} // namespace

void EntityGooSounds::setGoo1Sounds(ElementEntity* gooEntity)
{
    bindSet(*this, gooEntity, '1');
}

void EntityGooSounds::setGoo2Sounds(ElementEntity* gooEntity)
{
    bindSet(*this, gooEntity, '2');
}

void EntityGooSounds::setSounds(ElementEntity* gooEntity, SoundEffect* deathSound, SoundEffect* hurtSound,
                                SoundEffect* victorySound, SoundEffect* yumYumSound)
{
    goo = gooEntity;
    death = deathSound;
    hurt = hurtSound;
    victory = victorySound;
    yumYum = yumYumSound;
}

void EntityGooSounds::playAtGoo(SoundEffect* effect) const
{
    float volume = 1.0f;
    float pan = 0.0f;
    // Starts at full volume and centre; the goo may overwrite both through the references.
    goo->getVolumePan(volume, pan);
    effect->play(volume, pan);
}

bool EntityGooSounds::playEatenSound()
{
    if (death && goo) {
        playAtGoo(death);
        stopIfPlaying(yumYum);
        stopIfPlaying(hurt);
    }
    // True even when nothing is bound, so the goo never falls back to another eaten sound.
    return true;
}

bool EntityGooSounds::playDamageSound()
{
    // Skips while hurt still plays, so repeated hits do not restart it, and while death plays.
    if (hurt && goo && !playing(hurt) && !playing(death)) {
        playAtGoo(hurt);
        stopIfPlaying(yumYum);
    }
    return true;
}

void EntityGooSounds::playVictorySound()
{
    if (victory && goo) {
        victory->play(1.0f, 0.0f);
        stopIfPlaying(yumYum);
        stopIfPlaying(hurt);
    }
}

void EntityGooSounds::playYumYumSound()
{
    if (yumYum && goo && !playing(victory) && !playing(death)) {
        playAtGoo(yumYum);
        stopIfPlaying(hurt);
    }
}

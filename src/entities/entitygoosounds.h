#ifndef ENTITYGOOSOUNDS_H
#define ENTITYGOOSOUNDS_H

#include "entitycomponent.h"

class SoundEffect;

// The goo's own death, hurt, victory and contentment (yum-yum) sounds, played so that they
// do not talk over each other. The game window binds a set to each goo once per level load;
// an unbound or undeclared sound plays nothing.
class EntityGooSounds : public EntityComponent {
public:
    EntityGooSounds() : EntityComponent(GOO_SOUNDS) {}

    // The first player's set ("goodie1", "goohurt1", "goovictory1", "gooyumyum1") and the
    // other players' ("...2"), looked up in the sound-effect system.
    void setGoo1Sounds(ElementEntity* goo);
    void setGoo2Sounds(ElementEntity* goo);
    // Binds the goo and the four sounds directly (any may be null).
    void setSounds(ElementEntity* goo, SoundEffect* death, SoundEffect* hurt, SoundEffect* victory,
                   SoundEffect* yumYum);

    // The death sound, at the goo's volume and pan; silences the yum-yum and hurt sounds.
    // Always answers for the goo, so the goo plays no eaten sound of its own.
    bool playEatenSound() override;
    // The hurt sound unless it or the death sound still plays; silences the yum-yum sound.
    bool playDamageSound() override;
    // Full volume, centred; silences the yum-yum and then the hurt sound.
    void playVictorySound();
    // Unless the victory or death sound plays; silences the hurt sound.
    void playYumYumSound();

private:
    // Plays the effect at the goo's volume and pan.
    void playAtGoo(SoundEffect* effect) const;

    ElementEntity* goo = nullptr; // not owned
    SoundEffect* death = nullptr; // the sound-effect system's
    SoundEffect* hurt = nullptr;
    SoundEffect* victory = nullptr;
    SoundEffect* yumYum = nullptr;
};

#endif

#ifndef ENTITYCHEATFLAGS_H
#define ENTITYCHEATFLAGS_H

// The developer switches that entities read, all off in normal play; the cheats set them.
class EntityCheatFlags {
public:
    // The personify or felinify cheat: entities make no sound when eaten.
    static bool getSilenceEatenSounds() { return silenceEatenSounds; }
    static void setSilenceEatenSounds(bool on) { silenceEatenSounds = on; }

private:
    static inline bool silenceEatenSounds = false;
};

#endif

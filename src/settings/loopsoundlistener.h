#ifndef LOOPSOUNDLISTENER_H
#define LOOPSOUNDLISTENER_H

class SoundEffectLoop;

// Whoever holds a channel of a looping sound (an entity). Told when its channel is stopped,
// so that it forgets the channel number it kept for that looping sound. A channel taken over
// by a louder holder is not reported: the old holder finds out when it asks again.
class LoopSoundListener {
public:
    virtual ~LoopSoundListener() = default;
    virtual void loopSoundStopped(SoundEffectLoop* loop) = 0;
};

#endif

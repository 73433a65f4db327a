#ifndef KSOUNDBASE_H
#define KSOUNDBASE_H

#include "KObjectListable.h"

// The streaming interface of the engine's sounds: playing and stopping a music stream, and
// the hooks of a stream fed by a caller, which the SDL engine does not offer.
class KSoundBase : public KObjectListable {
public:
    // Feeds count bytes of stream data into buffer; returns the bytes written.
    using StreamReader = unsigned long (*)(void* user, char* buffer, unsigned long count);
    using StreamCallback = void (*)(void* user);

    KSoundBase() = default;
    ~KSoundBase() override = default;
    KSoundBase(const KSoundBase&) = delete;
    KSoundBase& operator=(const KSoundBase&) = delete;

    virtual void playStream(bool loop) = 0;
    virtual void stopStream() = 0;
    // A stream of the given rate, channels and bits filled by reader; false when the engine
    // cannot open one.
    virtual bool initStream(long frequency, long channels, long bits, StreamCallback onEnd,
                            StreamReader reader, void* user, long bufferSize) = 0;
    virtual void pause(bool paused) = 0;
};

#endif

#ifndef INTROLOOP_H
#define INTROLOOP_H

#include "soundbackend.h"

#include <memory>
#include <string>

// The menu music: "alwaysloop.ogg" of the sounds folder, one sample looping without end, with
// fades in and out. Advanced once per frame by the GUI manager with the game step. Its volume
// follows the options' music volume (0..1).
class IntroLoop {
public:
    static constexpr const char* FILE_NAME = "alwaysloop.ogg";

    // Made on first use on the engine's sounds and the data's sounds folder.
    static IntroLoop* instance();
    static void deleteInstance();

    // Loads the loop from soundFolder (ending with a separator); a loop that fails to load is
    // noted in the debug log and stays silent. Once stopped, the loop lets go of its decoded
    // sample until its next play loads it again.
    IntroLoop(SoundBackend& backend, const std::string& soundFolder);
    ~IntroLoop();
    IntroLoop(const IntroLoop&) = delete;
    IntroLoop& operator=(const IntroLoop&) = delete;

    // Ends any fade, sets the full volume and starts the loop unless it plays already.
    void play();
    // Fades in over seconds from silence; 0 or less is play().
    void playFade(double seconds);
    // Fades out over seconds and then stops; 0 or less stops at once.
    void stopFade(double seconds);
    // Ends a fade-out and stops.
    void stop();
    void update(double dt);
    bool isFadingIn() const { return fadingIn; }
    bool isFadingOut() const { return fadingOut; }
    // Whether the decoded sample is held: from a play until a stop lets it go.
    bool holdsSample() const { return sound != nullptr; }

    // Stores the volume (clamped to 0..1) and applies it at full fade.
    void setMusicVolume(double volume);
    void setMusicVolumeFromOptions();
    double getMusicVolume() const { return musicVolume; }
    // The loop's volume becomes factor x music volume x 100, rounded.
    void setSDKSoundVolume(double factor);

private:
    static IntroLoop* pinstance;

    // Loads the sample unless it is held.
    void load();
    // Stops the loop and lets go of its sample.
    void release();

    SoundBackend& backend;
    const std::string path;
    std::unique_ptr<SoundBackend::Sound> sound; // null while released
    double musicVolume = 1.0;
    bool fadingOut = false;
    bool fadingIn = false;
    double fadeTime = 0.0;
    double fadeElapsed = 0.0;
};

#endif

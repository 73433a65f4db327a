/*
 * Plays the menu loop and fades it. play and playFade load the sample if needed and start it.
 * update, called with the elapsed seconds, moves the volume towards full or towards silence. Every
 * way of stopping lets the sample go. Each volume change goes through setSDKSoundVolume, which
 * scales a fade factor by the stored music volume.
 */
#include "introloop.h"

#include "debugfile.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozesingleton.h"
#include "ksoundbackend.h"
#include "options.h"

#include <algorithm>

// On the default sound device, with the sounds folder.
DOZE_DEFINE_SINGLETON_MADE_BY(IntroLoop, new IntroLoop(KSoundBackend::instance(),
                                                       DOZE::Pathnames::instance()->getSound()))

IntroLoop::IntroLoop(SoundBackend& backend, const std::string& soundFolder)
    : backend(backend), path(soundFolder + FILE_NAME),
      musicVolume(std::clamp(Options::instance()->getMusicVolume(), 0.0, 1.0))
{
    load();
}

IntroLoop::~IntroLoop() = default;

void IntroLoop::load()
{
    // A sample already held is not loaded again.
    if (sound)
        return;
    sound = backend.createSound();
    // On a failed load the sound object is still kept, so later calls on it need no null check.
    if (!sound->loadSample(path, true))
        DebugFile::instance()->writeLine("intro loop failed to load");
}

// The decoded loop is megabytes of samples: not kept through play.
void IntroLoop::release()
{
    if (sound)
        sound->stopSample();
    sound.reset();
}

void IntroLoop::play()
{
    load();
    fadingIn = false;
    fadingOut = false;
    setSDKSoundVolume(1.0);
    sound->playSample();
}

void IntroLoop::playFade(double seconds)
{
    fadeTime = seconds;
    if (seconds <= 0.0) {
        play();
        return;
    }
    load();
    fadingIn = true;
    fadingOut = false;
    fadeElapsed = 0.0;
    // Starts silent, and update raises the factor in a straight line. After 0.5 s of a 2 s fade,
    // the volume is 25% of the music volume.
    setSDKSoundVolume(0.0);
    sound->playSample();
}

void IntroLoop::stopFade(double seconds)
{
    fadeTime = seconds;
    // Starting a fade-out cancels a fade-in. The factor restarts from 1, not from the level the
    // fade-in had reached.
    if (seconds > 0.0) {
        fadingOut = true;
        fadingIn = false;
        fadeElapsed = 0.0;
    } else {
        fadingOut = false;
        release();
    }
}

void IntroLoop::stop()
{
    fadingOut = false;
    release();
}

void IntroLoop::update(double dt)
{
    // A fade-out takes precedence. With fadeTime 2 and 1.5 s elapsed, the factor is 0.25.
    if (fadingOut) {
        fadeElapsed += dt;
        setSDKSoundVolume(std::clamp(1.0 - fadeElapsed / fadeTime, 0.0, 1.0));
        if (fadeElapsed >= fadeTime) {
            fadingOut = false;
            release();
        }
    } else if (fadingIn) {
        fadeElapsed += dt;
        setSDKSoundVolume(std::clamp(fadeElapsed / fadeTime, 0.0, 1.0));
        if (fadeElapsed >= fadeTime)
            fadingIn = false;
    }
}

void IntroLoop::setMusicVolume(double volume)
{
    musicVolume = std::clamp(volume, 0.0, 1.0);
    // Factor 1 overrides any fade level until the next update works it out again.
    setSDKSoundVolume(1.0);
}

void IntroLoop::setMusicVolumeFromOptions()
{
    setMusicVolume(Options::instance()->getMusicVolume());
}

void IntroLoop::setSDKSoundVolume(double factor)
{
    // For example, factor 0.5 with music volume 0.8 gives a volume of 40.
    if (sound)
        sound->setVolume(DOZE::roundToInt(factor * musicVolume * 100.0));
}

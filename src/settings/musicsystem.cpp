/*
 * Plays the level music for the MusicSystem singleton: six songs, looked up by number in a fixed
 * table, stream one at a time through one backend sound that each start replaces. update() drives
 * a linear fade-out that frees the sound when it ends, then the jukebox. The jukebox starts a song
 * when none is loaded, moves on when one has ended, and picks randomly among the allowed songs so
 * that a song is not followed by itself from the same place of the allowed list.
 */
#include "musicsystem.h"

#include "debugfile.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozesingleton.h"
#include "ksoundbackend.h"
#include "options.h"
#include "songstreamfile.h"

#include <algorithm>

namespace {

// One row per song; its index in SONGS is the song number that playSong, the jukebox and the
// script names use.
struct SongInfo {
    const char* name; // as the level-music scripts write it
    const char* file; // in the sounds folder
};

const SongInfo SONGS[MusicSystem::NUM_SONGS] = {
    {"redcat",      "a.ogg"},
    {"meditation",  "b.ogg"},
    {"sparky",      "d.ogg"},
    {"2oclock",     "e.ogg"},
    {"boulangerie", "f.ogg"},
    {"muito",       "g.ogg"},
};

// Valid song numbers are 0..NUM_SONGS-1; every public entry that takes a number checks it here
// before indexing SONGS or songs.
bool isSong(int song)
{
    return song >= 0 && song < MusicSystem::NUM_SONGS;
}

} // namespace

// On the default sound device, with the sounds folder.
DOZE_DEFINE_SINGLETON_MADE_BY(MusicSystem, new MusicSystem(KSoundBackend::instance(),
                                                           DOZE::Pathnames::instance()->getSound()))

MusicSystem::MusicSystem(SoundBackend& backend, const std::string& soundFolder) : backend(backend)
{
    musicVolume = std::clamp(Options::instance()->getMusicVolume(), 0.0, 1.0);
    // songs and jukeboxOrder are filled in table order, so songs[n] streams song n and
    // jukeboxOrder starts as 0..5, making each song's jukebox position equal to its number.
    for (int song = 0; song < NUM_SONGS; ++song) {
        songs.push_back(std::make_unique<SongStreamFile>(backend, soundFolder + SONGS[song].file));
        jukeboxOrder.push_back(song);
    }
}

MusicSystem::~MusicSystem() = default;

void MusicSystem::playSong(int song, bool loop)
{
    if (!isSong(song)) {
        DebugFile::instance()->writeLine("no song number " + std::to_string(song) + " to play");
        return;
    }
    // Asking again for the song that already plays keeps it going from where it is, and the loop
    // flag of the new call is then ignored.
    if (currentSound && currentSound->isPlaying() && currentSong == song)
        return;
    currentSong = song;
    // Every valid song is in jukeboxOrder, so the position found here is never -1 for a song that
    // passed isSong.
    currentJukePosition = getSongJukeNum(song);
    currentSound = backend.createSound();
    setSDKSoundVolume(1.0);
    // A song that failed to preload leaves the sound silent; it then counts as ended.
    currentSound->loadStream(songs[static_cast<size_t>(song)]->getFileName());
    currentSound->playStream(loop);
    // Clears any fade that was running, so a fade-out meant for the previous song does not cut the
    // new one short.
    fadeOutTime = 0.0;
    fadeElapsed = 0.0;
}

void MusicSystem::playSongFade(int song, double seconds, bool loop)
{
    playSong(song, loop);
}

void MusicSystem::stop(double seconds)
{
    if (seconds > 0.0) {
        fadeOutTime = seconds;
        fadeElapsed = 0.0;
    } else {
        freeSong();
    }
}

void MusicSystem::stop()
{
    freeSong();
}

void MusicSystem::freeSong()
{
    if (currentSound)
        currentSound->stopStream();
    currentSound.reset();
    fadeOutTime = 0.0;
    fadeElapsed = 0.0;
}

// The fade factor falls linearly from 1 to 0: with a 2-second fade, 0.5 s in gives a factor of
// 0.75. Once the sound is freed, the jukebox below may start the next song in the same call.
void MusicSystem::update(double dt)
{
    if (fadeOutTime > 0.0) {
        fadeElapsed += dt;
        setSDKSoundVolume(std::clamp(1.0 - fadeElapsed / fadeOutTime, 0.0, 1.0));
        if (fadeElapsed >= fadeOutTime)
            freeSong();
    }
    if (jukeboxOn)
        updateJukebox();
}

bool MusicSystem::isPlaying() const
{
    return currentSound && currentSound->isPlaying();
}

bool MusicSystem::songIsPlaying(int song) const
{
    return isPlaying() && currentSong == song;
}

void MusicSystem::setMusicVolume(double volume)
{
    musicVolume = std::clamp(volume, 0.0, 1.0);
    setSDKSoundVolume(1.0);
}

void MusicSystem::setMusicVolumeFromOptions()
{
    setMusicVolume(Options::instance()->getMusicVolume());
}

void MusicSystem::setSDKSoundVolume(double factor)
{
    if (currentSound)
        currentSound->setVolume(DOZE::roundToInt(factor * musicVolume * 100.0));
}

void MusicSystem::jukeClearAllowedSongs()
{
    allowedSongs.clear();
    reportedNoAllowedSong = false;
}

void MusicSystem::jukeAddAllowedSong(int song)
{
    if (!isSong(song)) {
        DebugFile::instance()->writeLine("jukebox: no song number " + std::to_string(song) + ", not added");
        return;
    }
    allowedSongs.push_back(song);
}

void MusicSystem::updateJukebox()
{
    if (reportNoAllowedSong())
        return;
    // Nothing is loaded at first and after a fade-out has freed the song, so a song starts at
    // once.
    if (!currentSound)
        playNextJukeSong();
    if (isPlaying()) {
        // A song that is not in the jukebox order gives way to a jukebox song.
        if (currentJukePosition == -1 && fadeOutTime <= 0.0)
            playSongFade(jukeboxOrder[static_cast<size_t>(pickAvailableJukeSong(-1))], 0.0, false);
        return;
    }
    // Position -1 becomes 0 so that a repeat or the next pick has a real place to start from.
    if (currentJukePosition == -1)
        currentJukePosition = 0;
    if (repeatSameSong && !ignoreRepeatOnNextSong)
        playSong(currentSong, false);
    else
        playNextJukeSong();
}

void MusicSystem::playNextJukeSong()
{
    // The early return of updateJukebox for an empty allowed list keeps this pick from being -1
    // here.
    const int position = pickAvailableJukeSong(currentJukePosition);
    currentSong = jukeboxOrder[static_cast<size_t>(position)];
    playSong(currentSong, false);
    ignoreRepeatOnNextSong = false;
}

bool MusicSystem::reportNoAllowedSong()
{
    if (!allowedSongs.empty())
        return false;
    // Logs only once until jukeClearAllowedSongs resets the flag, so a level without songs does
    // not log every frame.
    if (!reportedNoAllowedSong)
        DebugFile::instance()->writeLine("jukebox: no song allowed, playing nothing");
    reportedNoAllowedSong = true;
    return true;
}

int MusicSystem::pickAvailableJukeSong(int position)
{
    if (reportNoAllowedSong())
        return -1;
    const int allowed = static_cast<int>(allowedSongs.size());
    if (allowed == 1)
        return getSongJukeNum(allowedSongs.front());
    const bool validPosition = position >= 0 && position < static_cast<int>(jukeboxOrder.size());
    // Finds the last place in allowedSongs of the song at position; a position out of range is
    // treated like a song that is not allowed, and a random allowed song is picked.
    const auto last = validPosition ? std::find(allowedSongs.rbegin(), allowedSongs.rend(),
                                                jukeboxOrder[static_cast<size_t>(position)])
                                    : allowedSongs.rend();
    if (last == allowedSongs.rend())
        return getSongJukeNum(allowedSongs[static_cast<size_t>(DOZE::randomInt(0, allowed))]);
    // Any other place of the allowed list, so the song just heard does not come again.
    const int place = static_cast<int>(std::distance(allowedSongs.begin(), last.base()) - 1);
    // The offset of at least 1 moves to another place of the list: with allowed {2, 4, 5} and song
    // 4 at place 1, offset 1 gives place 2 (song 5) and offset 2 gives place 0 (song 2). A song
    // listed twice can still come again from its other place.
    const int next = (place + DOZE::randomInt(1, allowed)) % allowed;
    return getSongJukeNum(allowedSongs[static_cast<size_t>(next)]);
}

std::string MusicSystem::songIntToString(int song)
{
    return isSong(song) ? SONGS[song].name : "none";
}

int MusicSystem::songStringToInt(const std::string& name)
{
    for (int song = 0; song < NUM_SONGS; ++song)
        if (name == SONGS[song].name)
            return song;
    return -1;
}

int MusicSystem::getSongJukeNum(int song) const
{
    const auto last = std::find(jukeboxOrder.rbegin(), jukeboxOrder.rend(), song);
    // The last occurrence, turned from a reverse iterator into an index: base() points one past
    // the found element, hence the minus one.
    return last == jukeboxOrder.rend() ? -1 : static_cast<int>(std::distance(jukeboxOrder.begin(), last.base()) - 1);
}

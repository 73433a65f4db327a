#ifndef MUSICSYSTEM_H
#define MUSICSYSTEM_H

#include "soundbackend.h"

#include <memory>
#include <string>
#include <vector>

class SongStreamFile;

// The level music: six songs streamed one at a time, with fade-outs, and the jukebox that plays
// the songs a level allows one after another in random order. Advanced once per frame by the
// GUI manager with the game step. Volumes follow the options' music volume (0..1).
class MusicSystem {
public:
    static constexpr int NUM_SONGS = 6;

    // Made on first use on the engine's sounds and the data's sounds folder.
    static MusicSystem* instance();
    static void deleteInstance();

    // Preloads the six songs from soundFolder (ending with a separator) and takes the music
    // volume from the options. Nothing plays.
    MusicSystem(SoundBackend& backend, const std::string& soundFolder);
    ~MusicSystem();
    MusicSystem(const MusicSystem&) = delete;
    MusicSystem& operator=(const MusicSystem&) = delete;

    // Plays song (0..5) from its beginning at the music volume, once or looping; nothing
    // happens when that song already plays. Any other number is logged and ignored.
    void playSong(int song, bool loop);
    // The same as playSong; songs start at once, the seconds play no part.
    void playSongFade(int song, double seconds, bool loop);
    // Fades the song out over seconds, then frees it; 0 or less frees it at once.
    void stop(double seconds);
    void stop();
    // Advances a fade-out, then the jukebox when it is on.
    void update(double dt);

    // A song is loaded and its stream plays.
    bool isPlaying() const;
    // That song is the current one and plays.
    bool songIsPlaying(int song) const;
    int getCurrentSong() const { return currentSong; }

    // Stores the volume (clamped to 0..1) and applies it at full fade.
    void setMusicVolume(double volume);
    void setMusicVolumeFromOptions();
    double getMusicVolume() const { return musicVolume; }
    // The loaded song's volume becomes factor x music volume x 100, rounded.
    void setSDKSoundVolume(double factor);

    // The jukebox. Allowed songs are song numbers in the order added; duplicates count
    // twice; numbers that are not songs are dropped with a log line.
    void jukeClearAllowedSongs();
    void jukeAddAllowedSong(int song);
    const std::vector<int>& getAllowedSongs() const { return allowedSongs; }
    void setJukeboxOn(bool on) { jukeboxOn = on; }
    bool isJukeboxOn() const { return jukeboxOn; }
    // Makes the next song a new pick even when the repeat flag is on (a level start).
    void setIgnoreRepeatOnNextSong(bool ignore) { ignoreRepeatOnNextSong = ignore; }
    void setRepeatSameSong(bool repeat) { repeatSameSong = repeat; }
    // Starts a song when none is loaded and moves on when the current one has ended. Does
    // nothing, after one log line, while no song is allowed.
    void updateJukebox();
    // The jukebox position of the next song after the one at position (-1 for none): the
    // single allowed song, or a random allowed one at a different place of the allowed list
    // than the song at position. -1 when no song is allowed.
    int pickAvailableJukeSong(int position);

    // Script names: "redcat", "meditation", "sparky", "2oclock", "boulangerie", "muito".
    static std::string songIntToString(int song);
    // -1 for a name that is no song.
    static int songStringToInt(const std::string& name);
    // The song's position in the jukebox order; -1 when absent.
    int getSongJukeNum(int song) const;

private:
    void freeSong();
    void playNextJukeSong();
    bool reportNoAllowedSong();

    static MusicSystem* pinstance;

    SoundBackend& backend;
    std::unique_ptr<SoundBackend::Sound> currentSound;
    int currentSong = -1;
    int currentJukePosition = -1;
    std::vector<std::unique_ptr<SongStreamFile>> songs;
    std::vector<int> jukeboxOrder;
    double musicVolume = 1.0;
    double fadeOutTime = 0.0;
    double fadeElapsed = 0.0;
    std::vector<int> allowedSongs;
    bool jukeboxOn = false;
    bool ignoreRepeatOnNextSong = false;
    bool repeatSameSong = false;
    bool reportedNoAllowedSong = false;
};

#endif

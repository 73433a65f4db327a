// The music system, its jukebox and the menu music loop on a recording backend.
#include "introloop.h"
#include "musicsystem.h"
#include "options.h"
#include "settingstestsupport.h"
#include "soundrecorder.h"

#include "debugfile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Path prefix that every sound path is keyed under in the recorder; MusicSystem and IntroLoop are
// both given it.
const char* const FOLDER = "/music-test/sounds/";
// File of each song index. The preload order and SONG_FILES lookups in the jukebox checks rely on
// this order.
const char* const SONG_FILES[MusicSystem::NUM_SONGS] = {"a.ogg", "b.ogg", "d.ogg", "e.ogg", "f.ogg", "g.ogg"};

class MusicTest : public ::testing::Test {
protected:
    // Registers every song and the menu loop file as present in the recorder so their loads
    // succeed. A test that erases one of them makes that load fail.
    void SetUp() override
    {
        settingstest::restartOptions(screen);
        for (const char* file : SONG_FILES)
            recorder.files.insert(songPath(file));
        recorder.files.insert(songPath(IntroLoop::FILE_NAME));
    }

    static std::string songPath(const std::string& file) { return FOLDER + file; }

    // The options volume is set before the MusicSystem is built. Assigning the new instance
    // destroys any earlier one.
    MusicSystem& makeMusic(double optionsVolume)
    {
        Options::instance()->setMusicVolume(optionsVolume);
        music = std::make_unique<MusicSystem>(recorder, FOLDER);
        return *music;
    }

    // The file of the music that plays now; empty when none does.
    std::string playingSong() const
    {
        for (const auto& record : recorder.sounds)
            if (record->stream && record->playing)
                return record->path.substr(std::string(FOLDER).size());
        return std::string();
    }

    // Lets the playing song reach its end.
    void endSong()
    {
        for (const auto& record : recorder.sounds)
            if (record->stream)
                record->playing = false;
    }

    std::vector<int> volumesOfLastSound() const { return recorder.sounds.back()->volumes; }

    // A 1920 x 1080 desktop that offers a single 800 x 600 mode at 32 bits.
    FakeScreen screen{1920, 1080, {{800, 600, 32}}};
    SoundRecorder recorder;
    std::unique_ptr<MusicSystem> music;
};

// Songs are preloaded in index order. Names map both ways and each song's jukebox number equals
// its index.
TEST_F(MusicTest, SongsArePreloadedFromTheSoundsFolderAndNamed)
{
    makeMusic(0.5);
    ASSERT_EQ(recorder.preloaded.size(), static_cast<size_t>(MusicSystem::NUM_SONGS));
    const char* const names[MusicSystem::NUM_SONGS] = {"redcat", "meditation", "sparky", "2oclock", "boulangerie", "muito"};
    for (int song = 0; song < MusicSystem::NUM_SONGS; ++song) {
        EXPECT_EQ(recorder.preloaded[static_cast<size_t>(song)], songPath(SONG_FILES[song]));
        EXPECT_EQ(MusicSystem::songIntToString(song), names[song]);
        EXPECT_EQ(MusicSystem::songStringToInt(names[song]), song);
        EXPECT_EQ(music->getSongJukeNum(song), song);
    }
    // -1 and 6, one past the last song, both name as "none". Name lookup is case-sensitive, so
    // "Redcat" finds nothing.
    for (const int notASong : {-1, 6})
        EXPECT_EQ(MusicSystem::songIntToString(notASong), "none");
    EXPECT_EQ(MusicSystem::songStringToInt("none"), -1);
    EXPECT_EQ(MusicSystem::songStringToInt("Redcat"), -1);
}

TEST_F(MusicTest, MusicAndMenuLoopRoundTheOptionsVolume)
{
    struct Case {
        double optionsVolume;
        int expected;
    };
    const Case cases[] = {
        {0.555, 56}, // 55.5 rounds up
        {0.55, 55},
        {1.0, 100},
        {1.3, 100},  // clamped
        {-0.2, 0},
        {0.004, 0},
    };
    // Each case builds a fresh MusicSystem and menu loop. Both turn the options volume into 0..100
    // by scaling by 100, rounding and clamping: 0.004 gives 0.4, which rounds to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optionsVolume);
        makeMusic(c.optionsVolume).playSong(0, false);
        EXPECT_EQ(recorder.sounds.back()->volume(), c.expected);
        IntroLoop loop(recorder, FOLDER);
        loop.play();
        EXPECT_EQ(recorder.sounds.back()->volume(), c.expected);
    }
}

// setMusicVolumeFromOptions reapplies the options volume to the song already playing: 0.3 gives
// 30.
TEST_F(MusicTest, VolumeFromOptionsAppliesToThePlayingSong)
{
    makeMusic(1.0).playSong(3, false);
    Options::instance()->setMusicVolume(0.3);
    music->setMusicVolumeFromOptions();
    EXPECT_EQ(recorder.sounds.back()->volume(), 30);
}

TEST_F(MusicTest, FadeOutStepsThenFreesTheSong)
{
    struct Case {
        double fadeSeconds;
        std::vector<int> expectedVolumes; // the start volume, then one per step of 1/16 s
    };
    const Case cases[] = {
        {0.25, {55, 41, 28, 14, 0}}, // 0.55 x 100 x (1, 3/4, 1/2, 1/4, 0), rounded
        {0.125, {55, 28, 0}},
        {0.0, {55}},                 // at once
    };
    // A fade of f seconds over steps of 1/16 s takes f x 16 steps, so 0.25 s takes 4 updates. The
    // music counts as playing until the last step, after which the sound is stopped and destroyed.
    // A zero fade ends it inside stop, with no update.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeSeconds);
        makeMusic(0.55).playSong(4, false);
        const auto record = recorder.sounds.back();
        music->stop(c.fadeSeconds);
        for (size_t step = 1; step < c.expectedVolumes.size(); ++step) {
            EXPECT_TRUE(music->isPlaying());
            music->update(0.0625);
        }
        EXPECT_EQ(record->volumes, c.expectedVolumes);
        EXPECT_FALSE(music->isPlaying());
        EXPECT_TRUE(record->destroyed);
        EXPECT_FALSE(record->playing);
    }
}

TEST_F(MusicTest, PlayingTheSongThatPlaysChangesNothing)
{
    makeMusic(0.55).playSong(2, false);
    const size_t made = recorder.sounds.size();
    // Asking again for the song that plays makes no new sound.
    music->playSong(2, false);
    EXPECT_EQ(recorder.sounds.size(), made);
    EXPECT_TRUE(music->songIsPlaying(2));

    // Switching songs makes a new sound. The loop flag passes to that sound, which plays at the
    // options volume.
    music->playSong(1, false);
    EXPECT_EQ(playingSong(), "b.ogg");
    music->playSong(2, true);
    EXPECT_EQ(playingSong(), "d.ogg");
    EXPECT_TRUE(recorder.sounds.back()->loop);
    EXPECT_EQ(recorder.sounds.back()->volume(), 55);
    EXPECT_FALSE(music->songIsPlaying(1));

    const size_t before = recorder.sounds.size();
    // An index one past the last song is ignored, and the current song keeps playing.
    music->playSong(MusicSystem::NUM_SONGS, false);
    EXPECT_EQ(recorder.sounds.size(), before);
    EXPECT_EQ(playingSong(), "d.ogg");
}

TEST_F(MusicTest, JukeboxNextSong)
{
    struct Case {
        const char* what;
        std::vector<int> allowed;
        int finished;
        bool repeat;
        bool ignoreRepeat;
        int expectedNext;
        int expectedAfterThat;
    };
    // When the playing song ends, the jukebox picks from the allowed list. With repeat on, it
    // plays the same song. With ignoreRepeat, the first pick skips the repeat rule and that pick
    // then repeats, giving 4 and then 4 again.
    const Case cases[] = {
        {"two songs alternate", {1, 4}, 1, false, false, 4, 1},
        {"a single song comes again", {3}, 3, false, false, 3, 3},
        {"repeat plays the same song", {1, 4}, 1, true, false, 1, 1},
        {"a level start picks once, then repeats", {1, 4}, 1, true, true, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeMusic(0.5).playSong(c.finished, false);
        for (const int song : c.allowed)
            music->jukeAddAllowedSong(song);
        music->setRepeatSameSong(c.repeat);
        music->setIgnoreRepeatOnNextSong(c.ignoreRepeat);
        music->setJukeboxOn(true);

        // An update while the song still plays must not switch it.
        music->update(0.016);
        EXPECT_EQ(music->getCurrentSong(), c.finished) << "nothing changes while the song plays";
        endSong();
        music->update(0.016);
        EXPECT_EQ(music->getCurrentSong(), c.expectedNext);
        EXPECT_EQ(playingSong(), SONG_FILES[c.expectedNext]);
        endSong();
        music->update(0.016);
        EXPECT_EQ(music->getCurrentSong(), c.expectedAfterThat);
        EXPECT_EQ(playingSong(), SONG_FILES[c.expectedAfterThat]);
    }
}

TEST_F(MusicTest, JukeboxNeverRepeatsTheSongJustHeard)
{
    // The jukebox draws on std::rand, so each seed gives another sequence. For each one, 200 song
    // ends never bring back the song just heard. Every allowed song is heard, and the counts add
    // up to 200, so no other song plays.
    for (const unsigned seed : {1u, 7u, 12345u}) {
        std::srand(seed);
        makeMusic(0.5);
        for (const int song : {0, 2, 5})
            music->jukeAddAllowedSong(song);
        music->setJukeboxOn(true);
        // With nothing playing, the first update lets the jukebox start a song.
        music->update(0.016);
        int previous = music->getCurrentSong();
        std::vector<int> heard(MusicSystem::NUM_SONGS, 0);
        for (int i = 0; i < 200; ++i) {
            endSong();
            music->update(0.016);
            const int song = music->getCurrentSong();
            EXPECT_NE(song, previous);
            ++heard[static_cast<size_t>(song)];
            previous = song;
        }
        EXPECT_GT(heard[0], 0);
        EXPECT_GT(heard[2], 0);
        EXPECT_GT(heard[5], 0);
        EXPECT_EQ(heard[0] + heard[2] + heard[5], 200);
    }
}

TEST_F(MusicTest, JukeboxStartsAfterAStopAndSkipsASongThatFailedToLoad)
{
    // Song 0 fails to load, so the jukebox skips it and b.ogg is the only song it can play.
    recorder.files.erase(songPath("a.ogg"));
    makeMusic(0.5);
    music->jukeAddAllowedSong(0);
    music->jukeAddAllowedSong(1);
    music->setJukeboxOn(true);
    music->update(0.016);
    EXPECT_EQ(playingSong(), "b.ogg");
    // The two 0.064 s updates (0.128 s) outlast the 0.1 s fade. Once the fade ends, the jukebox
    // starts a song again, and with song 0 unloadable that is b.ogg once more.
    music->stop(0.1);
    music->update(0.064);
    music->update(0.064);
    EXPECT_EQ(playingSong(), "b.ogg") << "the fade ended and the jukebox started the next song";
}

TEST_F(MusicTest, JukeboxWithoutAllowedSongsPlaysNothingAndLogsOnce)
{
    // Only log text written after this size is searched.
    const size_t logBefore = settingstest::readFile(DebugFile::instance()->getPath()).size();
    makeMusic(0.5);
    // An unknown name gives -1, and -1 and NUM_SONGS are both rejected, so the allowed list stays
    // empty.
    music->jukeAddAllowedSong(MusicSystem::songStringToInt("nosuchsong"));
    music->jukeAddAllowedSong(MusicSystem::NUM_SONGS);
    EXPECT_TRUE(music->getAllowedSongs().empty());
    music->setJukeboxOn(true);
    // Five jukebox updates with nothing allowed must log the line once, not once per update.
    for (int i = 0; i < 5; ++i)
        music->update(0.016);
    // With no allowed song, no pick is possible and -1 comes back.
    EXPECT_EQ(music->pickAvailableJukeSong(-1), -1);
    EXPECT_TRUE(recorder.sounds.empty());

    const std::string log = settingstest::readFile(DebugFile::instance()->getPath()).substr(logBefore);
    const std::string line = "jukebox: no song allowed";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(line, first + 1), std::string::npos);
}

TEST_F(MusicTest, MenuLoopFades)
{
    struct Case {
        const char* what;
        void (*start)(IntroLoop&);
        int steps; // of 1/8 s
        std::vector<int> expectedVolumes;
        bool playingAtEnd;
    };
    // The full volume is 80 (options 0.8). A 0.5 s fade-in over 1/8 s steps adds 80 x 0.125 / 0.5
    // = 20 per step. A 0.25 s fade-out takes 40 per step. play during a fade-out cancels it at
    // full volume without starting the sound again.
    const Case cases[] = {
        {"fade in over 0.5 s", [](IntroLoop& l) { l.playFade(0.5); }, 4, {0, 20, 40, 60, 80}, true},
        {"fade out over 0.25 s", [](IntroLoop& l) { l.play(); l.stopFade(0.25); }, 2, {80, 40, 0}, false},
        {"stop at once", [](IntroLoop& l) { l.play(); l.stopFade(0.0); }, 0, {80}, false},
        {"play ends a fade-out", [](IntroLoop& l) { l.play(); l.stopFade(0.25); l.play(); }, 2, {80, 80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Options::instance()->setMusicVolume(0.8);
        // The loop's looping sound record is made when the loop is built, so it is the last record
        // before the case starts.
        IntroLoop loop(recorder, FOLDER);
        const auto record = recorder.sounds.back();
        EXPECT_EQ(record->path, songPath(IntroLoop::FILE_NAME));
        EXPECT_TRUE(record->loop);
        c.start(loop);
        for (int step = 0; step < c.steps; ++step)
            loop.update(0.125);
        EXPECT_EQ(record->volumes, c.expectedVolumes);
        EXPECT_EQ(record->playing, c.playingAtEnd);
        EXPECT_FALSE(loop.isFadingIn());
        EXPECT_FALSE(loop.isFadingOut());
        // A loop that ends up playing was started exactly once; for a stopped one the start count
        // is not checked.
        EXPECT_EQ(record->starts, c.playingAtEnd ? 1 : record->starts);
    }
}

// The decoded loop is not kept through play: a stopped loop holds no sample, and its next
// play loads the same file again.
TEST_F(MusicTest, StoppedMenuLoopLetsGoOfItsSampleUntilItPlaysAgain)
{
    const std::string path = songPath(IntroLoop::FILE_NAME);
    IntroLoop loop(recorder, FOLDER);
    loop.play();
    loop.stopFade(0.25);
    loop.update(0.125);
    // Halfway through the fade-out the sample is still held.
    EXPECT_EQ(recorder.holding(path).size(), 1u) << "still fading out";
    loop.update(0.125);
    // The second 1/8 s step ends the fade, and the sample is released.
    EXPECT_TRUE(recorder.holding(path).empty());
    // playFade loads the file again, holding one looping record that plays from the start of the
    // fade.
    loop.playFade(0.5);
    const std::vector<SoundRecorder::Record*> held = recorder.holding(path);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held.front()->playing);
    EXPECT_TRUE(held.front()->loop);
    // A plain stop releases the sample at once; the two plays gave one start each.
    loop.stop();
    EXPECT_TRUE(recorder.holding(path).empty());
    EXPECT_EQ(recorder.totalStarts(path), 2);
}

TEST_F(MusicTest, MenuLoopThatFailsToLoadIsLoggedAndSilent)
{
    // The loop file is gone, so the load fails. Playing then stays silent, and the failure is
    // written to the debug log.
    recorder.files.erase(songPath(IntroLoop::FILE_NAME));
    const size_t logBefore = settingstest::readFile(DebugFile::instance()->getPath()).size();
    IntroLoop loop(recorder, FOLDER);
    loop.playFade(0.5);
    loop.update(0.25);
    EXPECT_FALSE(recorder.sounds.back()->playing);
    const std::string log = settingstest::readFile(DebugFile::instance()->getPath()).substr(logBefore);
    EXPECT_NE(log.find("intro loop failed to load"), std::string::npos);
}

} // namespace

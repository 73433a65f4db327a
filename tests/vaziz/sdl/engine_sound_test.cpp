/*
 * Drives the SDL-backed KSound engine against a real audio mixer, using WAV files it writes
 * itself. The suite opens SDL audio and the mixer once, writes a one-second tone and a 50 ms blip
 * into a per-process temporary folder, and the tests load KSound objects from there;
 * KSound::cleanup runs before the mixer closes. Tests check channel use, looping, volume clamping,
 * samples shared by two objects, the preload-then-load order that music needs, refusal of
 * malformed WAVE headers and chunks, and the log lines of operations this engine leaves out. Where
 * exact log lines matter, each case gets its own LogCapture.
 */
#include "KSound.h"
#include "vaziz/generic/fuzzseeds.h"
#include "vaziz/generic/logcapture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The mixer is opened at this rate and every written header claims it, so a file's length in
// seconds is its frame count divided by 44100.
constexpr int RATE = 44100;

// Writes a 16-bit value low byte first, the little-endian order RIFF headers use.
void put16(std::ofstream& out, uint16_t value)
{
    out.put(static_cast<char>(value & 0xFF));
    out.put(static_cast<char>(value >> 8));
}

// Low half first, so 0x00010002 goes out as the bytes 02 00 01 00.
void put32(std::ofstream& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A 16-bit WAV of a quiet 440 Hz tone at the mixer's rate, stereo unless the header claims
// another number of channels (the data stays stereo).
void writeWav(const fs::path& path, double seconds, uint16_t channels = 2)
{
    // Frames are stereo 16-bit, four bytes each: 1.0 s gives 44100 frames and 176400 data bytes,
    // and 0.05 s gives 2205 frames and 8820 bytes.
    const uint32_t frames = static_cast<uint32_t>(seconds * RATE);
    const uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 header bytes from "WAVE" through
    // the data size field, plus the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // By byte offset the header holds the format tag at 20, channels at 22, rate at 24, byte rate
    // at 28, block align at 32, bits at 34 and the data size at 40; the damage tests below patch
    // offsets 24 and 40.
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, RATE);
    // Byte rate and block align keep their stereo values, four bytes per frame, whatever channel
    // count the header claims.
    put32(out, RATE * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // Amplitude 3000 keeps the tone quiet; the same value goes to the left and right sample of
        // each frame.
        const auto sample = static_cast<int16_t>(3000 * std::sin(2 * M_PI * 440 * i / RATE));
        put16(out, static_cast<uint16_t>(sample));
        put16(out, static_cast<uint16_t>(sample));
    }
}

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        // The mixer opens after SDL audio, at the rate, native-order 16-bit format and two
        // channels that the written files use.
        ASSERT_EQ(0, Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 2048)) << Mix_GetError();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        sharedFolder = fs::temp_directory_path() / ("engine_sound_" + std::to_string(::getpid()));
        fs::create_directories(sharedFolder);
        // Written once for the whole suite; the tests only read these two, though some add their
        // own files to the same folder.
        writeWav(sharedFolder / "second.wav", 1.0);
        writeWav(sharedFolder / "blip.wav", 0.05);
    }
    static void TearDownTestSuite()
    {
        // KSound's shared state is released while the mixer and SDL are still open; they then
        // close in reverse order of opening, and the folder goes with every file written into it.
        KSound::cleanup();
        Mix_CloseAudio();
        SDL_Quit();
        fs::remove_all(sharedFolder);
    }

    static std::string path(const char* name) { return (sharedFolder / name).string(); }

    static std::unique_ptr<KSound> sample(const char* name, bool loop = false)
    {
        auto sound = std::make_unique<KSound>();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void; a
        // failed load still returns the object, and the test then fails on its own checks.
        EXPECT_TRUE(sound->loadSample(path(name).c_str(), 0, loop));
        return sound;
    }

    // Polls until the sound stops on its own; false after three seconds.
    static bool waitUntilSilent(KSound& sound)
    {
        // 300 polls of 10 ms bound the wait at three seconds.
        for (int i = 0; i < 300 && sound.isPlaying(); ++i)
            SDL_Delay(10);
        return !sound.isPlaying();
    }

    static fs::path sharedFolder;
};

fs::path SoundTest::sharedFolder;

TEST_F(SoundTest, SampleLengthComesFromTheMixerFormat)
{
    // The one-second file measures 1.0, so the length is frames over the mixer's rate; an object
    // that loaded nothing reports 0.3 until a length is set on it.
    EXPECT_NEAR(1.0, sample("second.wav")->getSampleLength(), 1e-9);
    KSound empty;
    EXPECT_NEAR(0.3, empty.getSampleLength(), 1e-9);
    empty.setSampleLength(0.5f);
    EXPECT_NEAR(0.5, empty.getSampleLength(), 1e-9);
}

TEST_F(SoundTest, SamplesPlayStopAndRestart)
{
    auto sound = sample("second.wav");
    EXPECT_FALSE(sound->isPlaying());
    sound->playSample();
    ASSERT_TRUE(sound->isPlaying());
    // While playing, the channel number lies in 0 to CHANNEL_COUNT - 1.
    const int channel = sound->getChannel();
    EXPECT_GE(channel, 0);
    EXPECT_LT(channel, KSound::CHANNEL_COUNT);

    // A one-shot sample starts again on the first free channel: the one it just left.
    sound->playSample();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(channel, sound->getChannel());

    // Stopping clears the stored channel to -1 and halts the mixer's channel as well.
    sound->stopSample();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(-1, sound->getChannel());
    EXPECT_EQ(0, Mix_Playing(channel));

    // A stopped sample can be played again.
    sound->playSample();
    EXPECT_TRUE(sound->isPlaying());
    sound->stopSample();
}

TEST_F(SoundTest, ALoopingSampleStartsOnce)
{
    auto loop = sample("blip.wav", true);
    // The percentage maps onto the mixer's 0..128 scale, so 50 gives 64.
    loop->setVolume(50);
    loop->playSample();
    const int channel = loop->getChannel();
    ASSERT_GE(channel, 0);
    // Mix_Volume with -1 reads the channel's volume without changing it.
    EXPECT_EQ(64, Mix_Volume(channel, -1));
    loop->setVolume(25);
    // Playing a looping sample that is already playing keeps its channel and only applies the new
    // volume: 25 gives 32.
    loop->playSample();
    EXPECT_EQ(channel, loop->getChannel());
    EXPECT_EQ(32, Mix_Volume(channel, -1));
    // 150 ms is three times the 50 ms blip, so only a loop can still be playing by then.
    SDL_Delay(150);
    EXPECT_TRUE(loop->isPlaying()) << "still looping after three lengths";
    loop->stopSample();
}

TEST_F(SoundTest, TheFinishedCallbackFreesTheChannel)
{
    auto blip = sample("blip.wav");
    blip->playSample();
    ASSERT_GE(blip->getChannel(), 0);
    // Once the blip ends on its own, the stored channel reads -1 again without any stop call.
    EXPECT_TRUE(waitUntilSilent(*blip));
    EXPECT_EQ(-1, blip->getChannel());
}

TEST_F(SoundTest, VolumesAreClampedPercentages)
{
    struct Case {
        long percent;
        float volume;
        int mixer;
    };
    auto sound = sample("second.wav");
    sound->playSample();
    // Each case gives a percentage, the 0..1 volume it is clamped to, and the mixer volume on the
    // channel: 150 becomes 1.0 and 128, and -5 becomes 0.
    for (const Case& c : {Case{150, 1.0f, 128}, Case{-5, 0.0f, 0}, Case{50, 0.5f, 64}}) {
        sound->setVolume(c.percent);
        EXPECT_FLOAT_EQ(c.volume, sound->getVolume()) << c.percent;
        EXPECT_EQ(c.mixer, Mix_Volume(sound->getChannel(), -1)) << c.percent;
    }
    sound->stopSample();
}

TEST_F(SoundTest, SoundsWithoutAChannelAreDestroyedSafely)
{
    {
        // Neither object holds a channel when it is destroyed at the end of this scope: one never
        // played and the other has finished.
        KSound idle;
        auto finished = sample("blip.wav");
        finished->playSample();
        EXPECT_TRUE(waitUntilSilent(*finished));
    }
    // Every channel busy: the next sample cannot play and keeps no channel.
    std::vector<std::unique_ptr<KSound>> loops;
    for (int i = 0; i < KSound::CHANNEL_COUNT; ++i) {
        loops.push_back(sample("blip.wav", true));
        // Volume 0 keeps the filled channels silent, and looping keeps them busy for the rest of
        // the test.
        loops.back()->setVolume(0);
        loops.back()->playSample();
    }
    {
        auto extra = sample("blip.wav");
        extra->playSample();
        // With every channel taken, play fails without error and the channel stays negative.
        EXPECT_LT(extra->getChannel(), 0);
        EXPECT_FALSE(extra->isPlaying());
    }
    // Destroying the channel-less extra halted none of the other sounds' channels.
    for (const auto& loop : loops)
        EXPECT_TRUE(loop->isPlaying());
    loops.clear();
    // Mix_Playing with -1 counts the playing channels across the whole mixer.
    EXPECT_EQ(0, Mix_Playing(-1)) << "freed samples leave no channel playing";
}

// Sounds of one file share its decoded sample: both play at once, and the one freed first
// halts only its own channel.
TEST_F(SoundTest, SoundsOfOneFilePlayTogetherAndEndApart)
{
    auto first = sample("second.wav");
    auto second = sample("second.wav");
    first->playSample();
    second->playSample();
    ASSERT_TRUE(first->isPlaying());
    ASSERT_TRUE(second->isPlaying());
    const int firstChannel = first->getChannel();
    const int secondChannel = second->getChannel();
    // Two objects of one file each get a channel of their own.
    EXPECT_NE(firstChannel, secondChannel);
    first.reset();
    EXPECT_EQ(0, Mix_Playing(firstChannel));
    EXPECT_TRUE(second->isPlaying());
    // Freeing the first object left the shared sample intact for the second.
    EXPECT_NEAR(1.0, second->getSampleLength(), 1e-9);
    second.reset();
    EXPECT_EQ(0, Mix_Playing(secondChannel));
}

TEST_F(SoundTest, MusicMustBePreloadedAndLoaded)
{
    LogCapture log;
    KSound music;
    // Loading music that was never preloaded fails and logs the name exactly as given.
    EXPECT_FALSE(music.loadStream("never.ogg"));
    EXPECT_TRUE(log.contains("Music needs to be preloaded never.ogg"));

    const std::string missing = path("missing.ogg");
    // Preloading reports a file it cannot read, and loading that file afterward still fails.
    KSound::sdlPreloadStream(missing.c_str());
    EXPECT_TRUE(log.contains("Failed to load file " + missing));
    EXPECT_FALSE(music.loadStream(missing.c_str())) << "a music that did not load is no success";

    const std::string song = path("second.wav");
    KSound::sdlPreloadStream(song.c_str());
    // A second preload of the same path is logged as already present.
    KSound::sdlPreloadStream(song.c_str());
    EXPECT_TRUE(log.contains("Already have " + song));
    ASSERT_TRUE(music.loadStream(song.c_str()));
    music.playStream(true);
    EXPECT_TRUE(music.isPlaying());
    music.stopStream();
    EXPECT_FALSE(music.isPlaying());

    KSound bad;
    EXPECT_FALSE(bad.loadSample(missing.c_str()));
    EXPECT_TRUE(log.contains("Fialed to load file " + missing));
    // A sample that failed to load does not start playing.
    bad.playSample();
    EXPECT_FALSE(bad.isPlaying());
}

TEST_F(SoundTest, MusicWithoutChannelsWithMoreThanEightOrWithAnOversizedChunkIsRefused)
{
    // Zero, nine and the largest 16-bit count all lie outside 1..8; only the header's channel
    // field changes, and the data stays stereo.
    for (const uint16_t channels : {0, 9, 65535}) {
        SCOPED_TRACE(channels);
        const std::string song = path(("channels" + std::to_string(channels) + ".wav").c_str());
        writeWav(song, 0.05, channels);
        LogCapture log;
        KSound::sdlPreloadStream(song.c_str());
        // The refusal is logged at preload and names the file; the music then cannot be loaded.
        EXPECT_TRUE(log.contains(
            "Refused WAVE file with 0 or more than 8 channels, a rate out of range, a damaged LIST "
            "or smpl chunk or an oversized chunk: " +
            song));
        KSound music;
        EXPECT_FALSE(music.loadStream(song.c_str()));
    }
    // A chunk before the format that claims more than the file holds.
    const std::string listed = path("hugelist.wav");
    {
        // The LIST chunk's size field claims far more than the four bytes that follow it, and the
        // file ends there.
        std::ofstream out(listed, std::ios::binary);
        out.write("RIFF", 4);
        put32(out, 100);
        out.write("WAVELIST", 8);
        put32(out, 0xF6F6F6F6u);
        out.write("INFO", 4);
    }
    {
        LogCapture log;
        KSound::sdlPreloadStream(listed.c_str());
        EXPECT_TRUE(log.contains("an oversized chunk: " + listed));
    }
    // Eight channels is the highest count accepted, so this preload logs no refusal.
    const std::string eight = path("channels8.wav");
    writeWav(eight, 0.05, 8);
    LogCapture log;
    KSound::sdlPreloadStream(eight.c_str());
    EXPECT_FALSE(log.contains("Refused WAVE"));
}

// The mixer's music reader compares a "LIST" chunk's first four bytes with "INFO" and copies
// its fields' texts to their first zero byte, past the chunk's end when it has none: such
// files are refused (the fuzzer's one-byte LIST among them); a file with whole tags plays.
TEST_F(SoundTest, MusicWithADamagedListChunkIsRefused)
{
    // fuzzSeed reads a stored seed file; an empty result fails the test here.
    std::vector<unsigned char> fuzzed = fuzzSeed("fuzz_sound", "music_one_byte_list.wav");
    ASSERT_FALSE(fuzzed.empty());
    fuzzed.erase(fuzzed.begin()); // the fuzzer's choice of music
    // A fresh 50 ms tone is the base of the hand-built cases.
    const std::string tone = path("tone.wav");
    writeWav(tone, 0.05);
    std::string song;
    {
        std::ifstream in(tone, std::ios::binary);
        song.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A "LIST" chunk after the sound data: whole, or with a title whose text has no zero byte.
    const auto listed = [&song](const std::string& title) {
        // Sizes are written as one byte followed by three zeros, little-endian, so the title and
        // the tag block must stay under 256 bytes; for "Tone" the INAM field holds 4 bytes and the
        // tags 16.
        const std::string tags = std::string("INFOINAM") + static_cast<char>(title.size()) +
                                 std::string(3, '\0') + title;
        std::string bytes = song + "LIST" + static_cast<char>(tags.size()) + std::string(3, '\0') + tags;
        // The RIFF size is rewritten to cover the appended chunk: the 8864-byte tone plus 8 + 16
        // bytes of LIST makes 8888, stored as 8880.
        const std::uint32_t riffLength = static_cast<std::uint32_t>(bytes.size() - 8);
        for (int i = 0; i < 4; ++i)
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<char>(riffLength >> (8 * i) & 0xFF);
        return bytes;
    };
    // The explicit string lengths keep the titles' bytes exact, since a plain literal would stop
    // at its first zero; only the titled case has zero bytes inside its field.
    const struct {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"fuzzed.wav", std::string(fuzzed.begin(), fuzzed.end()), true},
        {"untitled.wav", listed(std::string("Tone", 4)), true},
        {"titled.wav", listed(std::string("Tone\0\0", 6)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the preload reads it.
        std::ofstream(file, std::ios::binary) << c.bytes;
        LogCapture log;
        KSound::sdlPreloadStream(file.c_str());
        // A refused file logs at preload and then fails to load; the titled file does neither.
        EXPECT_EQ(log.contains("a damaged LIST or smpl chunk or an oversized chunk: " + file), c.refused);
        KSound music;
        EXPECT_EQ(music.loadStream(file.c_str()), !c.refused);
    }
}

// The sample reader allocates the sound data's claimed length whole and converts any rate: a
// claim beyond the file or an absurd rate is refused before the mixer sees it; a whole file
// still loads.
TEST_F(SoundTest, SampleWhoseDataClaimsMoreThanTheFileOrWithAnAbsurdRateIsRefused)
{
    const std::string whole = path("whole.wav");
    writeWav(whole, 0.05);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The data's claimed length, and a rate that SDL's conversion overflows on.
    const struct {
        const char* name;
        std::size_t offset;
        uint32_t value;
    } cases[] = {{"claiming.wav", 40, 0xF0000000u}, {"fastrate.wav", 24, 0x56000000u}};
    // One capture spans both cases, so the last check also shows that the whole file added no
    // refusal line.
    LogCapture log;
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        std::string damaged = bytes;
        for (int i = 0; i < 4; ++i)
            damaged[damage.offset + i] = static_cast<char>(damage.value >> (8 * i) & 0xFF);
        const std::string file = path(damage.name);
        std::ofstream(file, std::ios::binary) << damaged;
        KSound refused;
        // Here the refusal happens at load: loadSample fails and logs the file.
        EXPECT_FALSE(refused.loadSample(file.c_str()));
        EXPECT_TRUE(log.contains("an oversized chunk: " + file));
    }
    KSound kept;
    EXPECT_TRUE(kept.loadSample(whole.c_str()));
    EXPECT_FALSE(log.contains("an oversized chunk: " + whole));
}

// What this engine leaves out logs its stub line; what a caller must not rely on also
// reports an assertion. Every answer is false or 0.
TEST_F(SoundTest, LeftOutOperationsLogTheirStubLines)
{
    KSound sound;
    // initStream and pause are called through the KSoundBase reference.
    KSoundBase& base = sound;
    char buffer[8] = {};
    const struct {
        const char* name;
        bool reported;
        // The calls return different types; wrapping each in a function returning long lets one
        // check compare them all with 0.
        std::function<long()> call;
    } stubs[] = {
        {"loadStreamFromPtr", true, [&] { return static_cast<long>(sound.loadStreamFromPtr(buffer, 8)); }},
        {"loadSampleFromPtr", true, [&] { return static_cast<long>(sound.loadSampleFromPtr(buffer, 8, true)); }},
        {"initStream", true, [&] {
             return static_cast<long>(base.initStream(44100, 2, 16, nullptr, nullptr, nullptr, 4096));
         }},
        {"pause", true, [&] { base.pause(true); return 0L; }},
        {"hasStreamLooped", true, [&] { return static_cast<long>(sound.hasStreamLooped()); }},
        {"setGlobalVolumes", true, [] { KSound::setGlobalVolumes(50, 50); return 0L; }},
        {"suspend", true, [] { KSound::suspend(); return 0L; }},
        {"resume", true, [] { KSound::resume(); return 0L; }},
        {"detectFormat", false, [&] { return sound.detectFormat("x.ogg"); }},
        {"cocosPreloadStream", false, [] { KSound::cocosPreloadStream("x.ogg"); return 0L; }},
        {"getStreamTime", false, [&] { return static_cast<long>(sound.getStreamTime()); }},
        {"loadStreamFromPtrInternal", false, [&] { return static_cast<long>(sound.loadStreamFromPtrInternal(buffer, 8)); }},
        {"openWav", false, [&] { return static_cast<long>(sound.openWav("x.wav")); }},
        {"readWav", false, [&] { return sound.readWav(buffer, 8); }},
        {"closeWav", false, [&] { sound.closeWav(); return 0L; }},
        {"openOgg", false, [&] { return static_cast<long>(sound.openOgg("x.ogg")); }},
        {"readOgg", false, [&] { return sound.readOgg(buffer, 8); }},
        {"streamPacket", false, [&] { return static_cast<long>(sound.streamPacket()); }},
        {"closeOgg", false, [&] { sound.closeOgg(); return 0L; }},
        {"setupStream", false, [&] { return static_cast<long>(sound.setupStream()); }},
        {"updateStream", false, [&] { sound.updateStream(); return 0L; }},
        {"streamThreadMain", false, [&] { return static_cast<long>(KSound::streamThreadMain(&sound)); }},
        {"vorbisUserRead", false, [&] { return static_cast<long>(KSound::vorbisUserRead(buffer, 1, 8, &sound)); }},
        {"vorbisUserClose", false, [&] { return static_cast<long>(KSound::vorbisUserClose(&sound)); }},
        {"vorbisUserTell", false, [&] { return KSound::vorbisUserTell(&sound); }},
    };
    for (const auto& stub : stubs) {
        // A fresh capture for each call, so its lines are exactly that call's output: the stub
        // line, then an assertion line for the reported ones.
        LogCapture log;
        EXPECT_EQ(0, stub.call()) << stub.name;
        std::vector<std::string> expected = {std::string("!!!KSound::") + stub.name + " stub."};
        if (stub.reported)
            expected.push_back(std::string("Assertion failure in ") + stub.name);
        EXPECT_EQ(expected, log.lines());
    }
    EXPECT_FALSE(sound.isPlaying()) << "nothing was started";
}

} // namespace

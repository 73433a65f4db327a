/*
 * Plays sounds through SDL_mixer in two ways: short samples, which are decoded once per file and
 * shared through a weak-pointer cache, and music, which is loaded into fixed slots by path and
 * picked by name. A sample plays on a mixer channel chosen by the mixer. The owner table maps each
 * channel to the sound that started it, and every change to it is made under AudioLock or inside
 * the channel-finished callback. The first construction sets up the channels, the table and the
 * callback, and cleanup frees the preloaded musics. The streaming entry points of other engines
 * only log a stub line.
 */
#include "KSound.h"

#include "KFormatChecks.h"
#include "KLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int MAX_AUDIO_DEVICES = 16; // SDL's limit of open audio devices
constexpr float MIXER_VOLUME_SCALE = 128.0f;

// A slot whose music stays null records a failed preload: the slot stays taken, and loadStream
// finds the name but answers false.
struct PreloadedMusic {
    std::string name;
    Mix_Music* music = nullptr;
};

bool g_bSoundInitialized = false;
// Entry i is the sound whose sample was last started on channel i, or null when the channel is
// free or was released.
KSound* g_soundPlayingChannel[KSound::CHANNEL_COUNT];
std::unique_ptr<PreloadedMusic> preloadedMusics[KSound::MUSIC_SLOT_COUNT];
// Set only by playStream. The mixer plays one music at a time, so isPlaying compares a sound's
// music with this pointer.
Mix_Music* g_mostRecentPlayedSDLMusic = nullptr;
// Cached mixer device id; 0 means it is not known yet.
SDL_AudioDeviceID g_mixerDevice = 0;
// The decoded samples by file, each shared by the sounds of that file while any holds it.
std::map<std::string, std::weak_ptr<Mix_Chunk>> g_decodedSamples;

constexpr const char* REFUSED_WAVE =
    "Refused WAVE file with 0 or more than 8 channels, a rate out of range, a damaged LIST or "
    "smpl chunk or an oversized chunk: %s";

// The mixer converts a sample to its own format in a buffer sized for the conversion's worst
// case, several times the result, and keeps it: the chunk keeps only its samples. The buffer
// is the mixer's own allocation (SDL's allocator), freed by Mix_FreeChunk.
void fitBuffer(Mix_Chunk& chunk)
{
    // There is nothing to shrink when the chunk does not own its buffer or holds no bytes.
    if (chunk.allocated == 0 || chunk.alen == 0)
        return;
    // If realloc fails, the old buffer is still valid, so the chunk is left unchanged.
    if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen))
        chunk.abuf = static_cast<Uint8*>(fitted);
}

// The file's decoded sample, decoded now unless a sound holds it already; null when the file
// cannot be decoded.
std::shared_ptr<Mix_Chunk> decodedSample(const char* path)
{
    // For a new path, operator[] inserts an empty weak pointer. Entries are never erased, so a
    // path whose decode failed or whose sounds are gone keeps an expired slot, and the next call
    // decodes again.
    std::weak_ptr<Mix_Chunk>& slot = g_decodedSamples[path];
    std::shared_ptr<Mix_Chunk> chunk = slot.lock();
    if (!chunk) {
        // The file is closed here whatever the mixer does: some of its readers do not free it
        // on a damaged file when asked to.
        SDL_RWops* file = nullptr;
        if (!KFormatChecks::waveSampleReadable(path))
            KLog::logMessage(REFUSED_WAVE, path);
        else
            file = SDL_RWFromFile(path, "rb");
        // freesrc is 0, so closing the file below stays this function's job on every path.
        Mix_Chunk* decoded = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
        if (file)
            SDL_RWclose(file);
        if (decoded) {
            fitBuffer(*decoded);
            // Mix_FreeChunk is the deleter, so the last sound that lets go of the sample frees it
            // and the cache slot expires.
            chunk.reset(decoded, Mix_FreeChunk);
        }
        slot = chunk;
    }
    return chunk;
}

// The device SDL_mixer opened: the one open output device of the process. SDL_mixer 2.6
// does not publish its id, and SDL_LockAudio only locks the legacy device 1.
SDL_AudioDeviceID mixerDevice()
{
    // The cached id is reused while its device is still playing or paused.
    if (g_mixerDevice != 0 && SDL_GetAudioDeviceStatus(g_mixerDevice) != SDL_AUDIO_STOPPED)
        return g_mixerDevice;
    g_mixerDevice = 0;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
        return 0;
    // SDL reports any id that is not open as stopped, so the first id found that is not stopped is
    // taken as the mixer's.
    for (SDL_AudioDeviceID id = 1; id <= MAX_AUDIO_DEVICES; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            g_mixerDevice = id;
            break;
        }
    }
    return g_mixerDevice;
}

// Holds the mixer's audio lock, under which the channel-finished callback also runs, so the
// owner table and the channel fields are never seen half-updated. The lock is recursive:
// mixer calls made while holding it may call the callback on this thread.
class AudioLock {
public:
    // When no device is found, nothing is locked and the guarded code runs without the lock.
    AudioLock()
        : device(mixerDevice())
    {
        if (device != 0)
            SDL_LockAudioDevice(device);
    }
    ~AudioLock()
    {
        if (device != 0)
            SDL_UnlockAudioDevice(device);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

bool isChannel(int channel)
{
    return channel >= 0 && channel < KSound::CHANNEL_COUNT;
}

int mixerVolume(float volume)
{
    // 1.0 gives 128 and 0.25 gives 32, with fractions truncated.
    return static_cast<int>(volume * MIXER_VOLUME_SCALE);
}

void logStub(const char* operation)
{
    KLog::logStub((std::string("KSound::") + operation).c_str());
}

// An operation a caller must not rely on here: its stub line and an assertion report.
void reportUnsupported(const char* operation)
{
    logStub(operation);
    KLog::reportAssertion(operation);
}

} // namespace

KSound::KSound()
{
    // cleanup clears the flag, so the next construction after it sets everything up again.
    if (!g_bSoundInitialized) {
        initializeSound();
        g_bSoundInitialized = true;
    }
}

KSound::~KSound() { dropSample(); }

void KSound::dropSample()
{
    {
        AudioLock lock;
        // The channel is halted only while this sound still owns it. After channelDone, or after
        // another sound took the channel, it may be playing someone else's sample.
        if (chunk && isChannel(playingChannel) && g_soundPlayingChannel[playingChannel] == this)
            Mix_HaltChannel(playingChannel);
        releaseChannel();
    }
    // The reset happens after the lock is released and the channel is stopped; if this was the
    // last holder, the chunk is freed here.
    chunk.reset();
}

void KSound::initializeSound()
{
    Mix_AllocateChannels(CHANNEL_COUNT);
    {
        AudioLock lock;
        std::fill(std::begin(g_soundPlayingChannel), std::end(g_soundPlayingChannel), nullptr);
    }
    // The callback is registered after the table is cleared, so it never meets stale owners.
    Mix_ChannelFinished(channelDone);
    for (std::unique_ptr<PreloadedMusic>& slot : preloadedMusics)
        slot.reset();
}

void KSound::cleanup()
{
    if (!g_bSoundInitialized)
        return;
    cleanupSound();
    g_bSoundInitialized = false;
}

void KSound::cleanupSound()
{
    logStub("cleanupSound");
    for (std::unique_ptr<PreloadedMusic>& slot : preloadedMusics) {
        if (slot && slot->music)
            Mix_FreeMusic(slot->music);
        slot.reset();
    }
    // Cleared so that isPlaying cannot match a music that has just been freed.
    g_mostRecentPlayedSDLMusic = nullptr;
}

bool KSound::loadSample(const char* path, int, bool loop, short)
{
    soundName = path;
    looping = loop;
    // A null result leaves chunk empty, so the play, stop and length calls fall back to doing
    // nothing or to the default length.
    chunk = decodedSample(path);
    if (!chunk) {
        KLog::logMessage("Fialed to load file %s", path);
        return false;
    }
    return true;
}

void KSound::sdlPreloadStream(const char* path)
{
    // A failed preload keeps its slot, so asking for the same path again only logs "Already have".
    for (const std::unique_ptr<PreloadedMusic>& slot : preloadedMusics) {
        if (slot && slot->name == path) {
            KLog::logMessage("Already have %s", path);
            return;
        }
    }
    for (std::unique_ptr<PreloadedMusic>& slot : preloadedMusics) {
        if (!slot) {
            // The slot is claimed before loading, so a failed load still uses up one of the slots.
            slot = std::make_unique<PreloadedMusic>();
            slot->name = path;
            if (!KFormatChecks::waveMusicReadable(path))
                KLog::logMessage(REFUSED_WAVE, path);
            else
                slot->music = Mix_LoadMUS(path);
            if (!slot->music)
                KLog::logMessage("Failed to load file %s", path);
            return;
        }
    }
    KLog::logMessage("Out of preloadedMusic slots");
}

bool KSound::loadStream(const char* name)
{
    bool found = false;
    // The preload check keeps names unique, so at most one slot matches.
    for (const std::unique_ptr<PreloadedMusic>& slot : preloadedMusics) {
        if (slot && slot->name == name) {
            soundName = slot->name;
            music = slot->music;
            found = true;
        }
    }
    if (!found)
        KLog::logMessage("Music needs to be preloaded %s", name);
    // A name whose preload failed selects no music: that is no success either.
    return found && music != nullptr;
}

void KSound::setVolume(long percent)
{
    // 150 gives 1.0, -5 gives 0.0, and 40 gives 0.4.
    volume = std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
    {
        AudioLock lock;
        if (chunk && playingChannel >= 0)
            Mix_Volume(playingChannel, mixerVolume(volume));
    }
    // Mix_VolumeMusic sets the volume of whatever music is playing, not only this sound's.
    if (music)
        Mix_VolumeMusic(mixerVolume(volume));
}

void KSound::playSample()
{
    if (!chunk)
        return;
    AudioLock lock;
    // A looping sample plays with loops -1 (forever) and keeps its channel until halted, so a
    // second call only updates the volume.
    if (looping) {
        if (playingChannel >= 0) {
            Mix_Volume(playingChannel, mixerVolume(volume));
            return;
        }
        // Channel -1 asks for the first free channel. When none is free the mixer answers -1 and
        // nothing is recorded.
        const int channel = Mix_PlayChannel(-1, chunk.get(), -1);
        if (isChannel(channel)) {
            playingChannel = channel;
            g_soundPlayingChannel[channel] = this;
            Mix_Volume(channel, mixerVolume(volume));
        }
        return;
    }
    if (playingChannel >= 0) {
        const int channel = playingChannel;
        Mix_HaltChannel(channel);
        // The owner entry is cleared only if it still names this sound.
        if (isChannel(channel) && g_soundPlayingChannel[channel] == this)
            g_soundPlayingChannel[channel] = nullptr;
    }
    const int channel = Mix_PlayChannel(-1, chunk.get(), 0);
    // On failure this stores -1, so the sound is left owning no channel.
    playingChannel = channel;
    if (isChannel(channel)) {
        g_soundPlayingChannel[channel] = this;
        Mix_Volume(channel, mixerVolume(volume));
    }
}

void KSound::stopSample()
{
    if (!chunk)
        return;
    AudioLock lock;
    if (playingChannel < 0)
        return;
    const int channel = playingChannel;
    Mix_HaltChannel(channel);
    // Halting may already have cleared the entry through channelDone; releaseChannel can safely
    // run after that.
    releaseChannel();
}

bool KSound::isPlaying()
{
    {
        AudioLock lock;
        if (chunk && isChannel(playingChannel) && g_soundPlayingChannel[playingChannel] == this && Mix_Playing(playingChannel))
            return true;
    }
    // Two sounds that chose the same preloaded name hold the same pointer, so both report playing.
    return music && Mix_PlayingMusic() && music == g_mostRecentPlayedSDLMusic;
}

void KSound::playStream(bool loop)
{
    if (!music)
        return;
    // loops -1 repeats forever; 1 plays once.
    Mix_PlayMusic(music, loop ? -1 : 1);
    g_mostRecentPlayedSDLMusic = music;
    Mix_VolumeMusic(mixerVolume(volume));
}

void KSound::stopStream()
{
    if (!Mix_PlayingMusic())
        return;
    Mix_HaltMusic();
    Mix_PauseMusic();
    Mix_RewindMusic();
}

double KSound::getSampleLength()
{
    if (!chunk)
        return defaultLength;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 while the mixer is not open.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        KLog::reportAssertion("getSampleLength");
        return defaultLength;
    }
    const double bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8.0;
    // Example: 44100 Hz, 16-bit samples (2 bytes) and 2 channels, with alen 176400, gives 176400 /
    // 2 / 2 / 44100 = 1.0 s.
    return chunk->alen / bytesPerSample / channels / frequency;
}

void KSound::setSampleLength(float seconds)
{
    defaultLength = seconds;
}

void KSound::freeSound()
{
    logStub("freeSound");
    dropSample();
    // The music belongs to the preloaded table, so it is only forgotten here, not freed.
    music = nullptr;
}

float KSound::volumeToGain(int volume)
{
    logStub("volumeToGain");
    // 150 gives 1.0 and 50 gives 0.5.
    return static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
}

void KSound::disableSounds(bool)
{
    logStub("disableSounds");
}

long KSound::detectFormat(const char*)
{
    logStub("detectFormat");
    return 0;
}

bool KSound::loadStreamFromPtr(const void*, unsigned long)
{
    reportUnsupported("loadStreamFromPtr");
    return false;
}

bool KSound::loadSampleFromPtr(const void*, unsigned long, bool)
{
    reportUnsupported("loadSampleFromPtr");
    return false;
}

bool KSound::initStream(long, long, long, StreamCallback, StreamReader, void*, long)
{
    reportUnsupported("initStream");
    return false;
}

void KSound::pause(bool)
{
    reportUnsupported("pause");
}

bool KSound::hasStreamLooped()
{
    reportUnsupported("hasStreamLooped");
    return false;
}

void KSound::setGlobalVolumes(long, long)
{
    reportUnsupported("setGlobalVolumes");
}

void KSound::suspend()
{
    reportUnsupported("suspend");
}

void KSound::resume()
{
    reportUnsupported("resume");
}

void KSound::cocosPreloadStream(const char*)
{
    logStub("cocosPreloadStream");
}

double KSound::getStreamTime()
{
    logStub("getStreamTime");
    return 0.0;
}

bool KSound::loadStreamFromPtrInternal(const void*, unsigned long)
{
    logStub("loadStreamFromPtrInternal");
    return false;
}

bool KSound::openWav(const char*)
{
    logStub("openWav");
    return false;
}

long KSound::readWav(char*, long)
{
    logStub("readWav");
    return 0;
}

void KSound::closeWav()
{
    logStub("closeWav");
}

bool KSound::openOgg(const char*)
{
    logStub("openOgg");
    return false;
}

long KSound::readOgg(char*, long)
{
    logStub("readOgg");
    return 0;
}

bool KSound::streamPacket()
{
    logStub("streamPacket");
    return false;
}

void KSound::closeOgg()
{
    logStub("closeOgg");
}

bool KSound::setupStream()
{
    logStub("setupStream");
    return false;
}

void KSound::updateStream()
{
    logStub("updateStream");
}

int KSound::streamThreadMain(void*)
{
    logStub("streamThreadMain");
    return 0;
}

std::size_t KSound::vorbisUserRead(void*, std::size_t, std::size_t, void*)
{
    logStub("vorbisUserRead");
    return 0;
}

int KSound::vorbisUserClose(void*)
{
    logStub("vorbisUserClose");
    return 0;
}

long KSound::vorbisUserTell(void*)
{
    logStub("vorbisUserTell");
    return 0;
}

std::size_t KSound::decodedSampleBytes()
{
    std::size_t bytes = 0;
    // The cache is keyed by path, so a sample shared by several sounds counts once, and expired
    // entries add nothing.
    for (const auto& entry : g_decodedSamples) {
        if (const std::shared_ptr<Mix_Chunk> chunk = entry.second.lock())
            bytes += chunk->alen;
    }
    return bytes;
}

// Runs on the audio thread with the lock held, or on the calling thread when a halt made there
// finishes a channel.
void KSound::channelDone(int channel)
{
    if (!isChannel(channel))
        return;
    // Null when the channel was started outside KSound or was already released.
    if (KSound* owner = g_soundPlayingChannel[channel]) {
        owner->playingChannel = -1;
        g_soundPlayingChannel[channel] = nullptr;
    }
}

int KSound::getChannel() const
{
    // Locked so that this read does not race with the callback's write.
    AudioLock lock;
    return playingChannel;
}

void KSound::releaseChannel()
{
    // Only this sound's own entry is cleared; another sound may own the channel by now.
    if (isChannel(playingChannel) && g_soundPlayingChannel[playingChannel] == this)
        g_soundPlayingChannel[playingChannel] = nullptr;
    playingChannel = -1;
}

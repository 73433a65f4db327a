// Loads untrusted bytes as the game loads its sounds: as a sample through KSound::loadSample
// when the first byte is even, else as music through KSound::sdlPreloadStream and loadStream;
// the rest is the file. SDL_mixer is not instrumented: what counts is how the engine's
// wrapper takes refused and odd files. Only the game's formats are tried (RIFF WAVE and Ogg
// files, by their headers): the mixer takes anything else for a tracker module,
// and setting up its module player alone takes milliseconds.
#include "fuzzsupport.h"
#include "KSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void setUp()
{
    static const bool done = [] {
        if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
            std::abort();
        KSound::initializeSound();
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool wave = size >= 13 && std::memcmp(data + 1, "RIFF", 4) == 0 &&
                      std::memcmp(data + 9, "WAVE", 4) == 0;
    const bool ogg = size >= 5 && std::memcmp(data + 1, "OggS", 4) == 0;
    if (!wave && !ogg)
        return 0;
    setUp();
    const std::string path = fuzz::writeScratch("sound", data + 1, size - 1);
    KSound sound;
    if ((data[0] & 1) == 0) {
        if (sound.loadSample(path.c_str())) {
            sound.getSampleLength();
            sound.setVolume(data[0]);
            sound.playSample();
            sound.stopSample();
        }
    } else {
        KSound::sdlPreloadStream(path.c_str());
        if (sound.loadStream(path.c_str())) {
            sound.setVolume(data[0]);
            sound.playStream(false);
            sound.stopStream();
        }
        // Frees the preloaded music, so that the next input finds its slot free.
        KSound::cleanupSound();
    }
    return 0;
}

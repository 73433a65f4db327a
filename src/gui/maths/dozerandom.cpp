/*
 * Implements MT19937: seeding fills the 624-word state, and Rand32 tempers and returns one word
 * per call, regenerating the whole state once the index reaches its end. SaveState and
 * RestoreState copy the index and then the state words, byte for byte. Seed leaves the index at
 * STATE_WORDS, which forces regeneration before the first output. The DOZE::Random singleton wraps
 * one generator and reseeds it from the clock.
 */
#include "dozerandom.h"

#include "dozesingleton.h"

#include <cstring>
#include <ctime>

namespace {

const std::uint32_t MATRIX_A = 0x9908B0DFu;
const std::uint32_t UPPER_MASK = 0x80000000u;
const std::uint32_t LOWER_MASK = 0x7FFFFFFFu;
const unsigned int CONSTRUCTION_KEY[] = {0x123u, 0x234u, 0x345u, 0x456u};

} // namespace

TRandom::TRandom()
    : state(), index(STATE_WORDS + 1)
{
    SeedArray(CONSTRUCTION_KEY, sizeof CONSTRUCTION_KEY / sizeof CONSTRUCTION_KEY[0]);
}

void TRandom::Seed(unsigned int seed)
{
    state[0] = seed;
    for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(STATE_WORDS); ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    }
    index = STATE_WORDS;
}

void TRandom::SeedArray(const unsigned int* key, unsigned int length)
{
    Seed(19650218u);
    if (!key) {
        length = 0;
    }
    std::uint32_t i = 1;
    std::uint32_t j = 0;
    const std::uint32_t words = STATE_WORDS;
    // Runs max(624, length) steps so each key word is mixed in at least once; i skips word 0,
    // which is refreshed from the last word on every wrap.
    for (std::uint32_t k = words > length ? words : length; k > 0; --k) {
        const std::uint32_t keyWord = length > 0 ? key[j] : 0u;
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525u)) + keyWord + j;
        ++i;
        ++j;
        if (i >= words) {
            state[0] = state[STATE_WORDS - 1];
            i = 1;
        }
        if (j >= length) {
            j = 0;
        }
    }
    for (std::uint32_t k = words - 1; k > 0; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941u)) - i;
        ++i;
        if (i >= words) {
            state[0] = state[STATE_WORDS - 1];
            i = 1;
        }
    }
    // The next regeneration reads only this word's top bit, and setting it keeps the state
    // nonzero.
    state[0] = 0x80000000u;
}

void TRandom::regenerate()
{
    const int shift = 397;
    for (int k = 0; k < STATE_WORDS; ++k) {
        // The modulo pairs the last word with the already regenerated word 0, and from k = 227 on,
        // the shifted word is one regenerated earlier in this pass.
        const std::uint32_t y = (state[k] & UPPER_MASK) | (state[(k + 1) % STATE_WORDS] & LOWER_MASK);
        state[k] = state[(k + shift) % STATE_WORDS] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
    }
    index = 0;
}

unsigned int TRandom::Rand32()
{
    if (index >= STATE_WORDS) {
        regenerate();
    }
    std::uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int TRandom::SaveState(void* buffer, unsigned int size) const
{
    if (!buffer || size < static_cast<unsigned int>(STATE_BYTES)) {
        return STATE_BYTES;
    }
    unsigned char* const bytes = static_cast<unsigned char*>(buffer);
    std::memcpy(bytes, &index, sizeof index);
    std::memcpy(bytes + sizeof index, state, sizeof state);
    return 0;
}

void TRandom::RestoreState(const void* buffer)
{
    if (!buffer) {
        return;
    }
    const unsigned char* const bytes = static_cast<const unsigned char*>(buffer);
    std::memcpy(&index, bytes, sizeof index);
    std::memcpy(state, bytes + sizeof index, sizeof state);
    // An index outside 0..STATE_WORDS becomes STATE_WORDS, so the next Rand32 regenerates instead
    // of indexing outside the array.
    if (index < 0 || index > STATE_WORDS) {
        index = STATE_WORDS;
    }
}

namespace DOZE {

DOZE_DEFINE_SINGLETON(Random)

Random::Random()
{
    // Overrides the fixed-key state set by TRandom's constructor.
    generator.Seed(static_cast<unsigned int>(std::time(nullptr)));
}

} // namespace DOZE

#ifndef DOZE_RANDOM_H
#define DOZE_RANDOM_H

#include <cstdint>

// The Mersenne Twister MT19937, as in its published reference code.
class TRandom {
public:
    static constexpr int STATE_WORDS = 624;
    static constexpr int STATE_BYTES = 4 + 4 * STATE_WORDS;

    // Seeded from a fixed key.
    TRandom();

    // init_genrand of the reference code.
    void Seed(unsigned int seed);
    // init_by_array of the reference code; an empty key adds nothing to the first seed.
    void SeedArray(const unsigned int* key, unsigned int length);
    // genrand_int32 of the reference code.
    unsigned int Rand32();

    // Writes the index and the state words (STATE_BYTES bytes) and returns 0; returns
    // STATE_BYTES and writes nothing when the buffer is null or smaller than that.
    int SaveState(void* buffer, unsigned int size) const;
    // Reads back what SaveState wrote; a stored index outside 0..624 regenerates first.
    void RestoreState(const void* buffer);

private:
    void regenerate();

    std::uint32_t state[STATE_WORDS];
    std::int32_t index;
};

namespace DOZE {

// The process-wide generator, seeded from the clock when first used.
class Random {
public:
    static Random* instance();
    static void deleteInstance();

    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    unsigned int getRand32() { return generator.Rand32(); }

private:
    Random();
    ~Random() = default;

    static Random* pinstance;

    TRandom generator;
};

} // namespace DOZE

#endif

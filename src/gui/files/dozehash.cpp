/*
 * Derives numbers from strings. A multiply-by-33 hash seeded with 5381 is folded to its
 * non-negative magnitude, then reduced either to the range 0 to max or to a fixed count of decimal
 * digits.
 */
#include "dozehash.h"

#include <cstdint>

#include "dozetext.h"

namespace DOZE {

namespace {

// The magnitude of the wrapped hash; -2^31 gives 2^31.
std::uint32_t hashMagnitude(const std::string& text)
{
    std::uint32_t hash = 5381u;
    for (const char c : text) {
        // Each char is taken as a signed byte, so a byte above 127 adds a negative amount; the
        // unsigned arithmetic wraps modulo 2^32.
        const std::int32_t byte = static_cast<signed char>(c);
        hash = hash * 33u + static_cast<std::uint32_t>(byte);
    }
    const std::int32_t signedHash = static_cast<std::int32_t>(hash);
    return signedHash < 0 ? 0u - hash : hash;
}

} // namespace

int stringHashMaxSize(const std::string& text, int max)
{
    if (max < 0) {
        return 0;
    }
    // Computes max + 1 in 64 bits, so a max of INT_MAX does not overflow. The result lies in 0 to
    // max: max 9 gives the magnitude modulo 10.
    const std::uint64_t range = static_cast<std::uint64_t>(max) + 1u;
    return static_cast<int>(hashMagnitude(text) % range);
}

std::string stringHashDigits(const std::string& text, int digits)
{
    std::uint32_t power = 1u;
    for (int i = 0; i < digits; ++i) {
        power *= 10u;
    }
    // With digits 3, a magnitude of 123456 gives "456"; digits 0 leaves power at 1 and gives "0".
    std::string result = std::to_string(hashMagnitude(text) % power);
    minDigits(result, digits);
    return result;
}

} // namespace DOZE

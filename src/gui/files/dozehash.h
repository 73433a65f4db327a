#ifndef DOZE_HASH_H
#define DOZE_HASH_H

#include <string>

// Short hashes of names. The profile files are named with stringHashDigits, so its
// results must never change: h = 5381, then h = h·33 + byte (signed) for every byte, in
// wrapping 32-bit arithmetic, and the magnitude of h is reduced.
namespace DOZE {

// A number from 0 to max (0 when max is negative).
int stringHashMaxSize(const std::string& text, int max);
// Exactly digits decimal digits (1 to 9), zero-padded.
std::string stringHashDigits(const std::string& text, int digits);

} // namespace DOZE

#endif

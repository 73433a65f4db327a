#ifndef NAMEHASH_H
#define NAMEHASH_H

#include <cstdint>
#include <string>

// A hash of a name (32-bit FNV-1a) for choices that must come out the same on every run and
// every platform: the pitch of a sound, the pick of a level's creatures.
inline uint32_t nameHash(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

#endif

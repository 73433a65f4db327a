/*
 * Sets glibc's allocator through mallopt to the two byte limits above, once, when the editors are
 * asked for; without glibc the function compiles empty.
 */
#include "processsettings.h"

#include <cstdlib> // names the C library (__GLIBC__)

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace processsettings {

namespace {

constexpr int KEEP_FREED_BYTES = 64 << 20;
constexpr int HEAP_BLOCKS_UP_TO = 16 << 20;

} // namespace

void keepFreedMemoryForEdits()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, HEAP_BLOCKS_UP_TO);
    mallopt(M_TRIM_THRESHOLD, KEEP_FREED_BYTES);
#endif
}

} // namespace processsettings

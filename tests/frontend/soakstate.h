#ifndef SOAKSTATE_H
#define SOAKSTATE_H

#include "soakmemory.h"

#include <string>

// What the soak run reads of the program it runs in: its memory, and the state it is in.
namespace soakstate {

// Resident set size of the process in kilobytes, after the address sanitizer has handed
// back the freed blocks it keeps to catch late uses.
long residentKb();
// What the program has allocated and not freed, in kilobytes.
long liveHeapKb();
// The threads of the process.
int threads();
// What the process holds now, at seconds into the run.
SoakMemory::Process process(double seconds);
// The sanitizer's heap profile of the live heap by allocating stack (the largest sites
// first, at most sites of them), written to a file; false without the address sanitizer.
bool writeHeapProfile(const std::string& path, int sites);

// What the player is on (the screen on top, the level and stage loaded, whether the menu music
// is held; the game window keeps a level after play is left) and what the program holds: the
// pixels of every picture in memory (the image maps, and those loaded on first use and kept,
// such as the level selection's background, the pages of glyphs a font draws from or the
// software renderer's scratch for scaled copies) and the bytes of every decoded sound (the menu
// music while the menus hold it, the effects once loaded).
SoakMemory::Sample current();

} // namespace soakstate

#endif

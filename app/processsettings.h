#ifndef PROCESSSETTINGS_H
#define PROCESSSETTINGS_H

// The settings of the whole process, made once by the program's entry (and by the benchmarks
// that measure what the program does).
namespace processsettings {

// Each edit of many elements in the level editor makes and frees blocks of up to some
// megabytes (the copies and the lists of a command; a discarded redo step frees its copies).
// By default the allocator hands freed blocks of 128 KiB and more, and freed memory at the
// top of the heap, back to the system at once, and the next edit faults the same pages in
// again, one by one: that was most of the time of a move of 5,000 elements. This keeps up to
// 64 MiB freed and serves blocks up to 16 MiB from the heap. Nothing where the allocator is
// not glibc's.
void keepFreedMemoryForEdits();

} // namespace processsettings

#endif

#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What the fuzzers share: a private scratch folder per process, removed at exit (HOME points
// into it, so the preferences folder is private too) and scratch files in it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The process's own folder, with a final slash.
const std::string& scratchFolder();
// Replaces the file at path with the bytes.
void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size);
// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes the bytes to name in the scratch folder; the file's path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);
// Writes the bytes to the in-memory file called name (one per name and process, made on
// first use) and returns a path that opens it: for readers that take a path, without a write
// to the disk per input.
std::string writeMemoryFile(const std::string& name, const std::uint8_t* data, std::size_t size);
// A path that, appended to folder, names the same file as path (folder and path absolute).
std::string reachFrom(const std::string& folder, const std::string& path);
// For the targets that write their own seeds: with GOO_FUZZ_WRITE_SEEDS=<folder>, the first
// call has write put them in that folder and returns true; every other call returns false.
bool seedsAskedAndWritten(void (*write)(const std::string& folder));

} // namespace fuzz

#endif

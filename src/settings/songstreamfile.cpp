/*
 * Stores a song's path and preloads it as a music stream.
 */
#include "songstreamfile.h"

#include "soundbackend.h"

SongStreamFile::SongStreamFile(SoundBackend& backend, std::string path) : fileName(std::move(path))
{
    // Reads the member because path has already been moved from.
    backend.preloadStream(fileName);
}

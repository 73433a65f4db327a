#ifndef CHUNKEDIMAGEFILE_H
#define CHUNKEDIMAGEFILE_H

#include <string>

class AssetWriter;
class Canvas;

// Writes a picture as a chunked image "graphics/<name>.xml" (name may hold a folder below
// the graphics folder) cut into tiles of at most CHUNK_TILE pixels a side, one file
// "<name>_<n>.png" each, placed where they lie in the whole: large textured quads are slow
// or, on some software renderers, unsafe to draw. False when a file could not be written.
constexpr int CHUNK_TILE = 512;
bool writeChunkedImage(const AssetWriter& writer, const std::string& name, const Canvas& picture);

#endif

#ifndef SONGSTREAMFILE_H
#define SONGSTREAMFILE_H

#include <string>

class SoundBackend;

// One song of the music system: its file, preloaded as a music stream when made.
class SongStreamFile {
public:
    // path is the song's full file path.
    SongStreamFile(SoundBackend& backend, std::string path);

    const std::string& getFileName() const { return fileName; }

private:
    std::string fileName;
};

#endif

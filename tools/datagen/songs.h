#ifndef SONGS_H
#define SONGS_H

class AssetWriter;

// Composes the demo songs and the menu music loop as Ogg Vorbis files in the sounds folder.
bool generateSongs(const AssetWriter& writer);

#endif

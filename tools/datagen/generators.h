#ifndef GENERATORS_H
#define GENERATORS_H

class AssetWriter;

// Each generator writes one family of demo files and returns false when one failed.
bool generateTestPictures(const AssetWriter& writer);
bool generateSounds(const AssetWriter& writer);
bool generateGuiPictures(const AssetWriter& writer);
bool generateGooPictures(const AssetWriter& writer);
bool generateCreaturePictures(const AssetWriter& writer);
bool generateComicPictures(const AssetWriter& writer);
// Writes "graphics/imagemaps.xml" and "animationdefs.xml" for the maps and animations that
// the families before it added to the Catalogue.
bool writeCatalogues(const AssetWriter& writer);

#endif

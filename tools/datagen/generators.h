#ifndef GENERATORS_H
#define GENERATORS_H

#include <string>

class AssetWriter;
class ImageMapSheet;

// What the generator reads besides its own tables.
struct DatagenInputs {
    // The folder of the hand-written demo data that the generator extends ("strings.xml").
    std::string handWrittenFolder;

    static DatagenInputs& instance();
};

// Each generator writes one family of demo files and returns false when one failed.
bool generateTestPictures(const AssetWriter& writer);
bool generateSounds(const AssetWriter& writer);
bool generateGuiPictures(const AssetWriter& writer);
// The creatures' sheet, with the goo's pictures.
bool generateCreaturePictures(const AssetWriter& writer);
bool generateComicPictures(const AssetWriter& writer);
// The pictures of the manifest that the families above did not draw.
bool generateManifestPictures(const AssetWriter& writer);
// The front end's and the HUD's pictures, and the large pictures of the screens (chunked
// images), of the names the manifest lists.
bool generateFrontEndPictures(const AssetWriter& writer);
// The goo's pictures and animations, added to the sheet.
void addGooPictures(ImageMapSheet& sheet);
// The growth bar's three parts, added to the sheet (the front end's, where the HUD's panels
// are: the bar joins the panels' draw call).
void addGrowthBarPictures(ImageMapSheet& sheet);
// The English text of a key as "strings.xml" gets it: hand-written, else made from its words.
std::string demoText(const std::string& key);
// "strings.xml": the hand-written texts, then a text for every other key the manifest names.
bool generateStrings(const AssetWriter& writer);
// The contact sheet of the creatures, beside the assets folder.
bool generateContactSheet(const AssetWriter& writer);
// The advertisement list and pictures that the online tests serve, below "adserver/".
bool generateAdvertisements(const AssetWriter& writer);
// Writes "graphics/imagemaps.xml" and "animationdefs.xml" for the maps and animations that
// the families before it added to the Catalogue.
bool writeCatalogues(const AssetWriter& writer);

#endif

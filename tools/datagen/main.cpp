// Generates the demo data set into the assets folder given on the command line, from the
// manifest of the names the game asks for and the hand-written demo data.
#include "assetwriter.h"
#include "demomanifest.h"
#include "generators.h"

#include <cstdio>

namespace {

struct Generator {
    const char* name;
    bool (*generate)(const AssetWriter&);
};

// One row per family of generated files.
const Generator GENERATORS[] = {
    {"test pictures", generateTestPictures},
    {"sounds", generateSounds},
    {"gui pictures", generateGuiPictures},
    {"creature pictures", generateCreaturePictures},
    {"comic pictures", generateComicPictures},
    {"front-end pictures", generateFrontEndPictures},
    // After the hand-made families: draws what they left out.
    {"manifest pictures", generateManifestPictures},
    {"strings", generateStrings},
    {"contact sheet", generateContactSheet},
    {"advertisements", generateAdvertisements},
    // Last: writes the catalogues of what the rows above drew.
    {"catalogues", writeCatalogues},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <assets folder> <name manifest> <hand-written data folder>\n", argv[0]);
        return 2;
    }
    if (!DemoManifest::instance().load(argv[2])) {
        std::fprintf(stderr, "datagen: cannot read the name manifest %s\n", argv[2]);
        return 1;
    }
    DatagenInputs::instance().handWrittenFolder = argv[3];
    const AssetWriter writer(argv[1]);
    int failures = 0;
    for (const Generator& generator : GENERATORS) {
        if (!generator.generate(writer)) {
            std::fprintf(stderr, "datagen: %s failed\n", generator.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

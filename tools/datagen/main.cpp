// Generates the demo data set into the assets folder given on the command line.
#include "assetwriter.h"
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
    {"goo pictures", generateGooPictures},
    {"creature pictures", generateCreaturePictures},
    {"comic pictures", generateComicPictures},
    // Last: writes the catalogues of what the rows above drew.
    {"catalogues", writeCatalogues},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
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

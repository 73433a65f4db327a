// Writes the demo levels and the entity intersections file into the assets folder: the
// intersections through the registry's own writer, every catalogue level and the level the
// editor opens with through the game's level writer.
#include "contenttools.h"
#include "demointersections.h"
#include "demolevels.h"
#include "demomanifest.h"
#include "elemententitydefs.h"
#include "leveldefinitions.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{

bool writeIntersections(const std::string& path)
{
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    defs->setIntersectionsPaths(path, path + ".bin");
    return defs->writeIntersectionsXML();
}

// The first entry of the level in the one-player lists, else in any list.
const LevelDefinition* entryOf(const LevelDefinitions& catalogue, const std::string& name)
{
    for (int players : {1, 2})
        for (bool deadly : {false, true})
            if (const LevelDefinition* entry = catalogue.getLevelDefinition(name, players, deadly))
                return entry;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <assets folder> <name manifest> <private home folder> <scripts folder>\n",
                     argv[0]);
        return 2;
    }
    const std::string assets = std::string(argv[1]) + "/";
    contenttools::useHomeFolder(argv[3]);
    if (!DemoManifest::instance().load(argv[2])) {
        std::fprintf(stderr, "levelgen: cannot read the name manifest %s\n", argv[2]);
        return 1;
    }
    // The levels store their creatures' areas, so the definitions' new sizes need not reach
    // the copies the variants took while the registry was built.
    contenttools::buildEntityRegistry();
    applyDemoIntersections(*ElementEntityDefs::instance(), DemoManifest::instance());
    std::filesystem::create_directories(assets + "levels");
    bool ok = writeIntersections(assets + ElementEntityDefs::INTERSECTIONS_XML);

    LevelDefinitions catalogue;
    catalogue.initDownloadableLevelsNew();
    std::vector<std::string> playOrder;
    for (const auto& entry : catalogue.getList(LevelDefinitions::SINGLE_PLAYER_LEVELS))
        playOrder.push_back(entry->name);
    for (const std::string& name : contenttools::catalogueLevelNames())
        ok = demolevels::writeLevel(assets + "levels/", name, entryOf(catalogue, name),
                                    demolevels::creaturesFor(name, *ElementEntityDefs::instance()),
                                    demolevels::levelFunctions(argv[4], name, playOrder)) &&
             ok;
    ok = demolevels::writeEditorLevel(
             assets + "levels/",
             demolevels::creaturesFor(demolevels::EDITOR_LEVEL_SOURCE, *ElementEntityDefs::instance())) &&
         ok;
    contenttools::deleteEntityRegistry();
    return ok ? 0 : 1;
}

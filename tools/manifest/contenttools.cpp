/*
 * Prepares the game's state for the content tools and collects what they need from it: a private
 * home folder, an entity registry built like the game's, level names from every catalogue, levels
 * loaded headlessly, and files rewritten only when their text changes. The registry's record
 * factory is one static object, installed by buildEntityRegistry and removed by
 * deleteEntityRegistry. loadForPlay installs a headless window for the length of the load and
 * uninstalls it before returning.
 */
#include "contenttools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "dozeanimation.h"
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitydefinitiontables.h"
#include "entityrecordfactory.h"
#include "headlessgamewindow.h"
#include "level.h"
#include "leveldefinitions.h"
#include "multilevel.h"
#include "registryrecordfactory.h"
#include "visualrepgoo.h"
#include "visualrepsprites.h"

namespace contenttools {

namespace {

RegistryRecordFactory& recordFactory()
{
    // Static, so the pointer that buildEntityRegistry installs stays valid after it returns and
    // across rebuilds.
    static RegistryRecordFactory factory;
    return factory;
}

} // namespace

DOZE::ImageMap* standInMap(const std::string& pictureName)
{
    auto map = std::make_unique<DOZE::ImageMap>("manifest/", pictureName);
    map->addCell(0, 0, 1, 1, 0, 0, 1, 1);
    // The raw pointer is taken before the move, because map is empty once ownership passes to the
    // image maps.
    DOZE::ImageMap* raw = map.get();
    DOZE::ImageMaps::instance()->addImageMap(std::move(map));
    return raw;
}

void useHomeFolder(const std::string& folder)
{
    // The final 1 overwrites any value already set.
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
}

void buildEntityRegistry()
{
    // Deleting first means a second build starts from new singletons instead of keeping the
    // earlier ones.
    deleteEntityRegistry();
    installEntityDefinitionTables();
    // Called only to make the definitions exist before the factory is installed.
    ElementEntityDefs::instance();
    EntityRecordFactory::install(&recordFactory());
}

void deleteEntityRegistry()
{
    EntityRecordFactory::install(nullptr);
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
}

std::set<std::string> animationsPlayedOnce()
{
    const DOZE::AnimationDefs& animations = *DOZE::AnimationDefs::instance();
    std::set<std::string> once;
    const auto addPlaying = [&](const DOZE::Sprite* sprite) {
        if (sprite != nullptr && sprite->getAnimation() != nullptr &&
            sprite->getAnimation()->getAnimationDef())
            once.insert(animations.getName(sprite->getAnimation()->getAnimationDef()));
    };
    for (const auto& [name, definition] : ElementEntityDefs::instance()->getDefs())
        for (int i = 0; i < definition->getNumVisualReps(); ++i) {
            const VisualRep* rep = definition->getVisualRep(i);
            // The blink is added only when it is defined, so the set never names an unknown
            // animation.
            if (rep->isGooRep() && animations.animationExists(VisualRepGoo::EYELID_ANIMATION))
                once.insert(VisualRepGoo::EYELID_ANIMATION);
            const auto* sprites = dynamic_cast<const VisualRepSprites*>(rep);
            // Only sprite reps that are actions hold play-once animations.
            if (sprites == nullptr || !rep->isAction())
                continue;
            for (int s = 0; s < sprites->getNumSprites(); ++s)
                addPlaying(sprites->getSprite(s));
            addPlaying(sprites->getMiniSprite());
        }
    // Drops any empty name that getName gave.
    once.erase(std::string());
    return once;
}

std::vector<std::string> catalogueLevelNames()
{
    LevelDefinitions live;
    live.initDownloadableLevelsNew();
    LevelDefinitions arcs;
    arcs.initDownloadableLevels();
    LevelDefinitions tablet;
    tablet.initIPad();
    LevelDefinitions phone;
    phone.initIPhone();
    std::set<std::string> names;
    // The set merges names shared by several catalogues; copying it gives a sorted vector.
    for (const LevelDefinitions* catalogue : {&live, &arcs, &tablet, &phone})
        for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list)
            for (const auto& entry : catalogue->getList(static_cast<LevelDefinitions::ListIndex>(list)))
                names.insert(entry->name);
    return std::vector<std::string>(names.begin(), names.end());
}

std::vector<std::string> catalogueMultiLevelFiles()
{
    std::set<std::string> files;
    for (const std::string& name : catalogueLevelNames()) {
        files.insert(name);
        // Where the untimed file name equals the level name, the set keeps just one.
        files.insert(MultiLevel::getUseFilename(name, 0));
    }
    return std::vector<std::string>(files.begin(), files.end());
}

std::unique_ptr<MultiLevel> loadForPlay(const std::string& levelsFolder, const std::string& name, int timeMode)
{
    // The window is local, so it is uninstalled before it is destroyed.
    HeadlessGameWindow window;
    GameWindowServices::install(&window);
    auto multiLevel = std::make_unique<MultiLevel>(nullptr);
    window.multiLevel = multiLevel.get();
    multiLevel->setLevelsFolder(levelsFolder);
    multiLevel->loadCustomForCasual(name, timeMode);
    for (int stage = 0; stage < multiLevel->getNumLevels(); ++stage) {
        Level* level = multiLevel->getLevel(stage);
        level->setNeededImages();
        level->setNeededSounds();
        level->initEntityVisualReps();
    }
    GameWindowServices::install(nullptr);
    return multiLevel;
}

bool writeIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading through the stream buffer leaves an opened stream true, so a missing file is
        // rewritten even when text is empty.
        if (in && old == text)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // This catches a failure to open the file as well as a failed write.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace contenttools

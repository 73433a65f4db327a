// Lists every name the program asks for into a manifest that the demo-data generator reads:
// the names looked up while the entity-definition registry is built, each definition's
// display name, the names looked up while every catalogue level (written here by the level
// generator into a scratch folder) is loaded for play and named for the player, those looked up by
// the front end's screens, the HUD and the dialogs of play in a headless walk through them, the
// picture that shows each definition, the animations played once, the multilevel files of the
// catalogue, and the pictures the editors offer by name. Runs where no data lies, so the list does
// not depend on earlier data.
#include "contenttools.h"
#include "demolevels.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityshadowwindow.h"
#include "headlessvideo.h"
#include "leveldisplayname.h"
#include "multilevel.h"
#include "namemanifest.h"
#include "screenwalk.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace
{

// Registers a stand-in for every cell and animation looked up so far, so that a second
// build of the registry gives every definition its pictures and each can be asked which
// picture shows it.
void addStandIns(const NameManifest& manifest)
{
    for (const std::string& cell : manifest.names(DOZE::NameLookups::IMAGE_CELL))
        DOZE::ImageMaps::instance()->addPair(cell, contenttools::standInMap(cell), 0);
    DOZE::AnimationDefs* animations = DOZE::AnimationDefs::instance();
    for (const std::string& name : manifest.names(DOZE::NameLookups::ANIMATION)) {
        if (animations->animationExists(name))
            continue;
        animations->addAnimation(name);
        animations->operator[](name)->addFrame(contenttools::standInMap(name), 0, 1.0, false, false,
                                               0.0, 0.0, 0.0f, 1.0f, 1.0f, false, false, false, 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manifest file> <private home folder>\n", argv[0]);
        return 2;
    }
    contenttools::useHomeFolder(argv[2]);
    // The walk through the screens draws on no display and plays no sound.
    if (!startHeadlessVideo())
        return 1;
    NameManifest manifest;
    contenttools::buildEntityRegistry();
    // Display names are looked up when shown: the gallery and the HUD show any of them.
    for (const auto& entry : ElementEntityDefs::instance()->getDefs())
        entry.second->getDisplayName();
    for (const std::string& file : contenttools::catalogueMultiLevelFiles())
        manifest.add(DOZE::NameLookups::MULTILEVEL, file);
    for (const char* shape : EntityShadowWindow::SHAPE_NAMES)
        manifest.add(DOZE::NameLookups::IMAGE_CELL, shape);
    const std::string scratch = std::string(argv[2]) + "/levels/";
    std::filesystem::create_directories(scratch);
    for (const std::string& name : contenttools::catalogueLevelNames()) {
        // The level-select screen and the play dialog name each level, deadly or not.
        for (bool deadly : {false, true})
            levelDisplayName(name, deadly);
        demolevels::writeLevel(scratch, name, nullptr, demolevels::creaturesFor(name, *ElementEntityDefs::instance()));
        for (int timeMode : {0, 1})
            contenttools::loadForPlay(scratch, name, timeMode);
    }
    contenttools::deleteEntityRegistry();
    screenwalk::walkFrontEnd(scratch);

    addStandIns(manifest);
    contenttools::buildEntityRegistry();
    for (const auto& [name, definition] : ElementEntityDefs::instance()->getDefs())
        manifest.addCreature(name, definition->getOneNeededImage(), !definition->getUseOthersInterVars());
    for (const std::string& animation : contenttools::animationsPlayedOnce())
        manifest.addPlayedOnce(animation);
    contenttools::deleteEntityRegistry();

    return contenttools::writeIfChanged(argv[1], manifest.text()) ? 0 : 1;
}

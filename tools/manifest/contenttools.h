#ifndef CONTENTTOOLS_H
#define CONTENTTOOLS_H

#include <memory>
#include <set>
#include <string>
#include <vector>

class MultiLevel;

namespace DOZE {
class ImageMap;
}

// What the content tools share: a private home beside the tool, the registry as the game
// builds it, and the names of the level catalogue.
namespace contenttools {

// Points HOME and XDG_DATA_HOME at folder, so that the preferences and the debug file of a
// tool run never touch the user's own. Call before any game singleton is made.
void useHomeFolder(const std::string& folder);

// Builds the entity-definition registry with every table, afresh, and installs it as the
// level reader's entity factory.
void buildEntityRegistry();
// Deletes the registry and the singletons its build made, and uninstalls the factory.
void deleteEntityRegistry();

// The animations of the registry's definitions that play once and are waited on to be done:
// those of the action pictures (attack, spin, turn) and the goo's blink. Names as the
// animation definitions know them; none that is not defined.
std::set<std::string> animationsPlayedOnce();

// Every level name of every catalogue table (live, arc layout, tablet, phone), sorted and
// without repeats.
std::vector<std::string> catalogueLevelNames();
// The multilevel files the game loads for those levels: each name, and its untimed file
// where it has one of its own.
std::vector<std::string> catalogueMultiLevelFiles();

// A one-cell map named after the picture, registered with the image maps, so that whatever
// shows the picture names it where the real pictures are not loaded.
DOZE::ImageMap* standInMap(const std::string& pictureName);

// Loads a catalogue level for play as the game window does (its untimed file for timeMode
// 0), every stage with its pictures and sounds marked needed, while a headless game window
// stands in for the real one. levelsFolder ends with a separator.
std::unique_ptr<MultiLevel> loadForPlay(const std::string& levelsFolder, const std::string& name, int timeMode);

// Writes text to path unless the file already holds exactly that text, so that the build
// steps that read it run again only when it changes. False when it could not be written.
bool writeIfChanged(const std::string& path, const std::string& text);

} // namespace contenttools

#endif

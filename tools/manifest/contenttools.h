#ifndef CONTENTTOOLS_H
#define CONTENTTOOLS_H

#include <string>
#include <vector>

// What the content tools share: a private home beside the tool, the registry as the game
// builds it, and the names of the level catalogue.
namespace contenttools {

// Points HOME and XDG_DATA_HOME at folder, so that the preferences and the debug file of a
// tool run never touch the user's own. Call before any game singleton is made.
void useHomeFolder(const std::string& folder);

// Builds the entity-definition registry with every table, afresh.
void buildEntityRegistry();
// Deletes the registry and the singletons its build made.
void deleteEntityRegistry();

// Every level name of every catalogue table (live, arc layout, tablet, phone), sorted and
// without repeats.
std::vector<std::string> catalogueLevelNames();
// The multilevel files the game loads for those levels: each name, and its untimed file
// where it has one of its own.
std::vector<std::string> catalogueMultiLevelFiles();

// Writes text to path unless the file already holds exactly that text, so that the build
// steps that read it run again only when it changes. False when it could not be written.
bool writeIfChanged(const std::string& path, const std::string& text);

} // namespace contenttools

#endif

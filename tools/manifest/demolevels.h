#ifndef DEMOLEVELS_H
#define DEMOLEVELS_H

#include <string>
#include <vector>

class ElementEntityDefs;
class LevelDefinition;

// The demo levels: for each level of the catalogue a multilevel of STAGES stages, each
// stage the same world at STAGE_SCALE_STEP times the scale of the one before. The goo
// arrives in every stage at the area of a goo GOO_START_WIDTH wide and leaves it at
// STAGE_SCALE_STEP squared times that area (the next stage's arrival area); the stage holds
// a ladder of the level's creatures from well below that area to above it, enough to eat
// the way up at the stage's growth rate, pillars, a patrol path and, at the far edges, a few
// creatures bigger than the goo can yet eat: ones that eat or hurt it, when the level has
// such creatures. Walls run round the floor, WALL_IN_GOO_WIDTHS leaving goos thick:
// thicker than the goo can reach through in one step of the physics, and tiled so the
// player sees them where they stop the goo. The stage's edges, where the camera stops, lie
// FRAME_IN_GOO_WIDTHS beyond the walls' inner sides: the view shows a frame of wall.
namespace demolevels {

constexpr int STAGES = 3;
constexpr double STAGE_SCALE_STEP = 4.0;
constexpr double GROWTH_RATE = 0.5;
constexpr double GOO_START_WIDTH = 40.0;
// The walls' thickness in leaving goos: the goo is never much wider than one, and the
// physics moves no body more than 2 m (67 units) in a step, so not even a goo that the
// physics did not sweep (it sweeps every body against the static walls) reaches through.
constexpr double WALL_IN_GOO_WIDTHS = 2.0;
// How far the edges lie beyond the walls' inner sides, in leaving goos: in a corner the
// frame takes well under a sixth of the view.
constexpr double FRAME_IN_GOO_WIDTHS = 0.25;

// The creatures a level is populated with: the definitions tagged with the level's area
// and number ("ant_dino1" for "dinopart1"), then the rest of its area's ("ant_dino2"), or,
// for a level of no tagged area, a choice of untagged definitions; never the player's own
// definitions nor shots. Sorted by name.
std::vector<std::string> creaturesFor(const std::string& levelName, const ElementEntityDefs& defs);

// The script functions a multilevel names; empty ones keep the multilevel's defaults.
struct LevelFunctions {
    std::string tip;
    std::string comicStart;
    std::string comicEnd;
    std::string music;
};

// The functions of the demo scripts (every "function name(" at the start of a line of the
// ".lua" files in scriptsFolder) that belong to a level: "tips_" + its name, the longest
// "levelmusic_" + a prefix of its name, and "comic_" + a prefix + "_start" for the first
// level of orderedLevels with that prefix, "_end" for the last.
LevelFunctions levelFunctions(const std::string& scriptsFolder, const std::string& levelName,
                              const std::vector<std::string>& orderedLevels);

// Whether a creature of the definition at creatureArea eats or damages the goo at gooArea
// when they touch. The registry must be built.
bool threatensGoo(const std::string& definition, double creatureArea, double gooArea);

// The level the level editor opens with, and the catalogue level whose first stage it is.
constexpr const char* EDITOR_LEVEL = "bone1a";
constexpr const char* EDITOR_LEVEL_SOURCE = "bone1";

// The stage files' name of a level's stage.
std::string stageName(const std::string& levelName, int stage);

// Writes the stages of levelName into levelsFolder and its multilevel file (and its untimed
// file, where it has one) into levelsFolder + "multilevels/", won by size, with the medal
// times and time limit of the catalogue entry (defaults without one). The registry must
// be built. False when a file could not be written.
bool writeLevel(const std::string& levelsFolder, const std::string& levelName, const LevelDefinition* entry,
                const std::vector<std::string>& creatures, const LevelFunctions& functions = LevelFunctions());

// Writes EDITOR_LEVEL into levelsFolder: the first stage of EDITOR_LEVEL_SOURCE, made of the
// creatures given, under that name. The registry must be built. False when a file could not
// be written.
bool writeEditorLevel(const std::string& levelsFolder, const std::vector<std::string>& creatures);

} // namespace demolevels

#endif

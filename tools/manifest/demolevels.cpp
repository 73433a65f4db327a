#include "demolevels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <boost/make_shared.hpp>

#include "contenttools.h"
#include "dozecolour.h"
#include "dozeimagemaps.h"
#include "dozespline.h"
#include "dozevector2d.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entityreaction.h"
#include "layer.h"
#include "level.h"
#include "leveldefinition.h"
#include "multilevel.h"
#include "namehash.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"

namespace demolevels {

namespace {

constexpr double PI = 3.14159265358979;
constexpr double GOLDEN_ANGLE = 2.39996322972865;
// The ladder: the first meal is FIRST_MEAL of the goo's arrival area, each rung MEAL_STEP
// times the one before, RUNG_COPIES creatures a rung, so the goo can miss half of them.
constexpr double FIRST_MEAL = 0.5;
constexpr double MEAL_STEP = 1.25;
constexpr int RUNG_COPIES = 2;
// Creatures too big for the stage: this many, at this multiple of the leaving area.
constexpr int GIANTS = 2;
constexpr double GIANT_AREA = 1.5;
// The pillars' bearing from the centre, off the diagonals so that the goo driven from its
// start into a corner passes them.
constexpr double PILLAR_TURN = PI / 4 + PI / 8;
// Half the side of the stage's floor inside its walls, in widths of the goo as it leaves.
constexpr double HALF_SIDE_IN_GOO_WIDTHS = 7.0;
// The walls show as square tiles of a plain cell of the always-loaded map, tinted.
const char* const WALL_CELL = "gui_groupbox_fill";
const DOZE::Colour WALL_COLOUR(0.36f, 0.38f, 0.46f, 1.0f);
// Without a tagged area, a level takes this many of the untagged definitions.
constexpr size_t UNTAGGED_CHOICE = 12;
// Parts of the names of definitions that are shots, not creatures.
const char* const SHOT_WORDS[] = {"bolt", "shuriken", "laser", "bullet", "shot", "projectile"};

// "ant_dino1" -> "dino1"; empty when the name carries no level tag (letters then digits).
std::string levelTag(const std::string& name)
{
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos)
        return "";
    const std::string tag = name.substr(underscore + 1);
    const size_t digits = tag.find_first_of("0123456789");
    if (digits == 0 || digits == std::string::npos ||
        tag.find_first_not_of("0123456789", digits) != std::string::npos)
        return "";
    return tag;
}

std::string letters(const std::string& tag)
{
    return tag.substr(0, tag.find_first_of("0123456789"));
}

// The digits that end a level name ("dinopart1" -> "1").
std::string trailingNumber(const std::string& name)
{
    const size_t last = name.find_last_not_of("0123456789");
    return last == std::string::npos ? name : name.substr(last + 1);
}

bool isCreature(const ElementEntity& definition)
{
    const std::string& name = definition.getName();
    if (definition.isPlayer() || name.rfind("goo", 0) == 0)
        return false;
    return std::none_of(std::begin(SHOT_WORDS), std::end(SHOT_WORDS),
                        [&](const char* word) { return name.find(word) != std::string::npos; });
}

// Where the n-th creature of a stage stands: on a sunflower spiral from the centre, so the
// small first rungs lie near the goo and later ones further out.
DOZE::Vector2d spiralPoint(int n, double spacing)
{
    const double radius = spacing * std::sqrt(n + 2.0);
    const double angle = n * GOLDEN_ANGLE;
    return DOZE::Vector2d(radius * std::cos(angle), radius * std::sin(angle));
}

// A wall of type "everything": it stops the goo and every creature alike.
boost::shared_ptr<ElementWall> block(const DOZE::Vector2d& centre, double width, double height)
{
    boost::shared_ptr<ElementWall> wall(new ElementWall());
    boost::shared_ptr<ShapeDefConPoly> box(new ShapeDefConPoly());
    // The shapes are in units of the wall's width.
    const double x = 0.5;
    const double y = 0.5 * height / width;
    for (const DOZE::Vector2d& corner : {DOZE::Vector2d(-x, -y), DOZE::Vector2d(x, -y),
                                         DOZE::Vector2d(x, y), DOZE::Vector2d(-x, y)})
        box->addPoint(corner, true);
    wall->getShapes()->addShape(box);
    wall->setPos(centre);
    wall->setWidth(width);
    wall->setHeight(height);
    return wall;
}

// The tile cell's pair; a stand-in where the pictures are not loaded, so the level names it.
const DOZE::ImageMapCellPair* wallCell()
{
    if (DOZE::ImageMaps::instance()->getPair(WALL_CELL) == nullptr)
        DOZE::ImageMaps::instance()->addPair(WALL_CELL, contenttools::standInMap(WALL_CELL), 0);
    return DOZE::ImageMaps::instance()->getPair(WALL_CELL);
}

// Adds an element to the stage, drawn over those added before it.
using Place = std::function<void(const boost::shared_ptr<Element>&)>;

// A wall and the square tiles that show it, edge to edge over its rectangle: what the
// player sees of it is exactly what stops the goo.
void addTiledWall(const Place& place, const DOZE::Vector2d& centre, double width, double height)
{
    place(block(centre, width, height));
    const double side = std::min(width, height);
    const bool horizontal = width >= height;
    const double length = horizontal ? width : height;
    const DOZE::Vector2d along = horizontal ? DOZE::Vector2d(1, 0) : DOZE::Vector2d(0, 1);
    const int tiles = static_cast<int>(std::lround(length / side));
    for (int i = 0; i < tiles; ++i) {
        const auto tile = boost::make_shared<ElementDecoration>();
        tile->setImagePair(wallCell());
        tile->setColour(WALL_COLOUR);
        tile->setWidth(side);
        tile->setHeight(side);
        tile->setPos(centre + along * (side * (i + 0.5) - length / 2));
        tile->calcOtherVars();
        place(tile);
    }
}

// Walls of the given thickness round the floor (±inner on both axes), one a side.
void addEnclosure(const Place& place, double inner, double thickness)
{
    // Top and bottom run the whole side; left and right fit between them.
    const struct {
        int x, y;
    } SIDES[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& side : SIDES) {
        const bool horizontal = side.y != 0;
        const double length = horizontal ? 2 * (inner + thickness) : 2 * inner;
        const DOZE::Vector2d centre = DOZE::Vector2d(side.x, side.y) * (inner + thickness / 2);
        addTiledWall(place, centre, horizontal ? length : thickness, horizontal ? thickness : length);
    }
}

boost::shared_ptr<ElementPath> patrolPath(const std::string& name, double radius)
{
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->setName(name);
    for (int i = 0; i < 8; ++i) {
        const double angle = 2 * PI * i / 8;
        path->getPath().addPoint(DOZE::SplinePoint(DOZE::Vector2d(radius * std::cos(angle), radius * std::sin(angle)),
                                                   DOZE::Vector2d(), DOZE::Vector2d()));
    }
    path->getPath().segmentPath();
    return path;
}

bool nearAny(const DOZE::Vector2d& p, const std::vector<DOZE::Vector2d>& centres, double distance)
{
    return std::any_of(centres.begin(), centres.end(), [&](const DOZE::Vector2d& c) {
        return std::hypot(p.x - c.x, p.y - c.y) < distance;
    });
}

struct StageAreas {
    double arrival;
    double leaving;
};

// The goo's area on arriving in a stage and on leaving it, in the stage's own pixels.
StageAreas stageAreas()
{
    const boost::shared_ptr<ElementEntity> goo = ElementEntityDefs::instance()->getDef("goo");
    const double arrival = goo ? goo->widthToArea(GOO_START_WIDTH) : GOO_START_WIDTH * GOO_START_WIDTH;
    return {arrival, arrival * STAGE_SCALE_STEP * STAGE_SCALE_STEP};
}

// One stage: walls round the floor, pillars, goo starts at the centre, a path, the ladder
// and the giants.
std::unique_ptr<Level> buildStage(const std::string& levelName, int stage,
                                  const std::vector<std::string>& creatures)
{
    const ElementEntityDefs& defs = *ElementEntityDefs::instance();
    auto level = std::make_unique<Level>();
    level->setElementEngine(std::make_unique<ElementEngine>(nullptr));
    ElementEngine& engine = *level->getElementEngine();
    engine.addLayer()->setName("creatures");

    const double arrivalArea = stageAreas().arrival;
    const double leavingArea = stageAreas().leaving;
    const double leavingWidth = GOO_START_WIDTH * STAGE_SCALE_STEP;
    const double halfSide = HALF_SIDE_IN_GOO_WIDTHS * leavingWidth;
    const double wallThickness = WALL_IN_GOO_WIDTHS * leavingWidth;
    const double edge = halfSide + FRAME_IN_GOO_WIDTHS * leavingWidth;
    level->setEdges(-edge, edge, -edge, edge);
    level->setGrowthRate(GROWTH_RATE);

    int priority = 0;
    const Place place = [&](const boost::shared_ptr<Element>& element) {
        element->setDrawPriority(priority++);
        engine.addElement(element, 0);
    };
    // The walls first: everything else, the goo on its start point too, draws over them.
    addEnclosure(place, halfSide, wallThickness);
    const double pillarSide = leavingWidth;
    std::vector<DOZE::Vector2d> pillars;
    for (int i = 0; i < 4; ++i) {
        const double angle = PILLAR_TURN + i * PI / 2;
        pillars.emplace_back(0.55 * halfSide * std::cos(angle), 0.55 * halfSide * std::sin(angle));
        addTiledWall(place, pillars.back(), pillarSide, pillarSide);
    }

    const struct {
        double x;
        bool single, player1, player2;
    } STARTS[] = {{0.0, true, false, false}, {-1.5, false, true, false}, {1.5, false, false, true}};
    for (const auto& row : STARTS) {
        const auto start = boost::make_shared<ElementGooStart>();
        start->setPos(DOZE::Vector2d(row.x * GOO_START_WIDTH, 0.0));
        start->setArea(arrivalArea);
        start->setSinglePlayer(row.single);
        start->setMultiPlayer1(row.player1);
        start->setMultiPlayer2(row.player2);
        place(start);
    }
    place(patrolPath(levelName + "_path" + std::to_string(stage), 0.35 * halfSide));

    if (creatures.empty())
        return level;
    // The rung areas up to the leaving area, then the giants.
    std::vector<double> areas;
    for (double meal = FIRST_MEAL * arrivalArea; meal < leavingArea; meal *= MEAL_STEP)
        for (int copy = 0; copy < RUNG_COPIES; ++copy)
            areas.push_back(meal);
    const size_t ladder = areas.size();
    for (int giant = 0; giant < GIANTS; ++giant)
        areas.push_back(GIANT_AREA * leavingArea);

    // The ladder is food: hunters on it would eat the goo's meals before the goo does.
    std::vector<std::string> threats, prey;
    for (const std::string& name : creatures) {
        if (threatensGoo(name, GIANT_AREA * leavingArea, leavingArea))
            threats.push_back(name);
        if (!threatensGoo(name, GIANT_AREA * leavingArea, FIRST_MEAL * arrivalArea))
            prey.push_back(name);
    }
    const std::vector<std::string>& giants = threats.empty() ? creatures : threats;
    const std::vector<std::string>& meals = prey.empty() ? creatures : prey;

    const double spacing = 0.6 * leavingWidth;
    int spot = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        const std::vector<std::string>& pool = i < ladder ? meals : giants;
        const std::string& name = pool[(i + static_cast<size_t>(stage) * 3) % pool.size()];
        const boost::shared_ptr<ElementEntity> creature = defs.getDef(name)->cloneEntity();
        creature->setActualArea(areas[i]);
        creature->setDisplayArea(areas[i]);
        // Clear of the walls by the circle that holds the creature's picture.
        const double radius = creature->getRadius();
        DOZE::Vector2d position;
        if (i < ladder) {
            do
                position = spiralPoint(spot++, spacing);
            while (nearAny(position, pillars, pillarSide * M_SQRT1_2 + radius));
        } else {
            // Giants wait in the far corners, away from the goo's start.
            // Positions are stored as whole units: one more keeps the rounded one clear.
            const double corner = std::min(0.85 * halfSide, halfSide - radius - 1.0);
            position = DOZE::Vector2d(i % 2 == 0 ? corner : -corner, i % 2 == 0 ? -corner : corner);
        }
        creature->setPos(position);
        creature->setAngle(static_cast<double>(nameHash(name + std::to_string(i)) % 360));
        place(creature);
    }
    return level;
}

} // namespace

std::vector<std::string> creaturesFor(const std::string& levelName, const ElementEntityDefs& defs)
{
    std::set<std::string> areas;
    for (const auto& [name, definition] : defs.getDefs())
        if (!levelTag(name).empty())
            areas.insert(letters(levelTag(name)));
    std::string area;
    for (const std::string& candidate : areas)
        if (levelName.rfind(candidate, 0) == 0 && candidate.size() > area.size())
            area = candidate;

    std::vector<std::string> own, sameArea, untagged;
    const std::string ownTag = area + trailingNumber(levelName);
    for (const auto& [name, definition] : defs.getDefs()) {
        if (!isCreature(*definition))
            continue;
        const std::string tag = levelTag(name);
        if (!area.empty() && tag == ownTag)
            own.push_back(name);
        else if (!area.empty() && letters(tag) == area)
            sameArea.push_back(name);
        else if (tag.empty())
            untagged.push_back(name);
    }
    std::vector<std::string> chosen = own;
    chosen.insert(chosen.end(), sameArea.begin(), sameArea.end());
    if (chosen.empty() && !untagged.empty()) {
        // A choice that differs from level to level, the same on every run.
        const size_t first = nameHash(levelName) % untagged.size();
        for (size_t i = 0; i < std::min(UNTAGGED_CHOICE, untagged.size()); ++i)
            chosen.push_back(untagged[(first + i * 7) % untagged.size()]);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

bool threatensGoo(const std::string& definition, double creatureArea, double gooArea)
{
    const ElementEntityDefs& defs = *ElementEntityDefs::instance();
    const boost::shared_ptr<ElementEntity> creatureDefinition = defs.getDef(definition);
    const boost::shared_ptr<ElementEntity> gooDefinition = defs.getDef("goo");
    if (!creatureDefinition || !gooDefinition)
        return false;
    const boost::shared_ptr<ElementEntity> creature = creatureDefinition->cloneEntity();
    const boost::shared_ptr<ElementEntity> goo = gooDefinition->cloneEntity();
    creature->setActualArea(creatureArea);
    goo->setActualArea(gooArea);
    const int reaction = creature->getReactionEffect(goo.get());
    return reaction == REACTION_EAT || reaction == REACTION_DAMAGE || reaction == REACTION_DAMAGE_DESTROY_SELF;
}

std::string stageName(const std::string& levelName, int stage)
{
    return levelName + "_stage" + std::to_string(stage + 1);
}

LevelFunctions levelFunctions(const std::string& scriptsFolder, const std::string& levelName,
                              const std::vector<std::string>& orderedLevels)
{
    std::set<std::string> defined;
    const std::string FUNCTION = "function ";
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(scriptsFolder, error)) {
        if (file.path().extension() != ".lua")
            continue;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            const size_t paren = line.find('(');
            if (line.rfind(FUNCTION, 0) == 0 && paren != std::string::npos)
                defined.insert(line.substr(FUNCTION.size(), paren - FUNCTION.size()));
        }
    }
    LevelFunctions functions;
    if (defined.count("tips_" + levelName) != 0)
        functions.tip = "tips_" + levelName;
    const std::string MUSIC = "levelmusic_";
    const std::string COMIC = "comic_";
    for (const std::string& function : defined) {
        if (function.rfind(MUSIC, 0) == 0) {
            const std::string prefix = function.substr(MUSIC.size());
            if (levelName.rfind(prefix, 0) == 0 && function.size() > functions.music.size())
                functions.music = function;
        }
        for (const char* end : {"_start", "_end"}) {
            const std::string suffix = end;
            if (function.rfind(COMIC, 0) != 0 || function.size() <= COMIC.size() + suffix.size() ||
                function.compare(function.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string prefix = function.substr(COMIC.size(), function.size() - COMIC.size() - suffix.size());
            const auto startsWithPrefix = [&](const std::string& level) { return level.rfind(prefix, 0) == 0; };
            const bool first = suffix == "_start";
            const auto found = first ? std::find_if(orderedLevels.begin(), orderedLevels.end(), startsWithPrefix)
                                     : std::find_if(orderedLevels.rbegin(), orderedLevels.rend(), startsWithPrefix).base();
            const bool matches = first ? found != orderedLevels.end() && *found == levelName
                                       : found != orderedLevels.begin() && *(found - 1) == levelName;
            if (matches)
                (first ? functions.comicStart : functions.comicEnd) = function;
        }
    }
    return functions;
}

bool writeLevel(const std::string& levelsFolder, const std::string& levelName, const LevelDefinition* entry,
                const std::vector<std::string>& creatures, const LevelFunctions& functions)
{
    bool ok = true;
    for (int stage = 0; stage < STAGES; ++stage)
        ok = buildStage(levelName, stage, creatures)->saveToFolder(levelsFolder, stageName(levelName, stage)) && ok;

    MultiLevel multiLevel(nullptr);
    multiLevel.setLevelsFolder(levelsFolder);
    multiLevel.setEditing(true);
    for (int stage = 0; stage < STAGES; ++stage) {
        multiLevel.addLevel(stageName(levelName, stage));
        Level* level = multiLevel.getLevel(stage);
        level->setMeterPerPix(std::pow(STAGE_SCALE_STEP, stage));
        level->setTriggerArea(stageAreas().leaving);
    }
    if (entry) {
        multiLevel.setGoldTime(entry->times[LevelDefinition::TIME_GOLD]);
        multiLevel.setSilverTime(entry->times[LevelDefinition::TIME_SILVER]);
        multiLevel.setBronzeTime(entry->times[LevelDefinition::TIME_BRONZE]);
        multiLevel.setTimeLimit(entry->times[LevelDefinition::TIME_ALLOWANCE]);
    }
    multiLevel.setVictoryType(MultiLevel::VICTORY_SIZE);
    multiLevel.setTipScriptFunction(functions.tip);
    multiLevel.setComicStartFunction(functions.comicStart);
    multiLevel.setComicEndFunction(functions.comicEnd);
    if (!functions.music.empty())
        multiLevel.setMusicLevelFunction(functions.music);
    std::filesystem::create_directories(levelsFolder + "multilevels");
    // The untimed game plays some levels from a file of their own: the same stages here.
    for (const std::string& file : {levelName, MultiLevel::getUseFilename(levelName, 0)})
        ok = multiLevel.save(file) && ok;
    return ok;
}

bool writeEditorLevel(const std::string& levelsFolder, const std::vector<std::string>& creatures)
{
    return buildStage(EDITOR_LEVEL_SOURCE, 0, creatures)->saveToFolder(levelsFolder, EDITOR_LEVEL);
}

} // namespace demolevels

#ifndef GAMELEVELS_H
#define GAMELEVELS_H

// Levels for the game window's tests and benchmarks: a few entity definitions registered
// through a table, the level reader's factory over the registry, and writers of stages and
// multilevels through the world's own level writers.
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "entityrecordfactory.h"

class ElementEntityDefs;

namespace gametest {

// Definitions of the test table:
//   "goo"    the player: eats everything smaller and grows;
//   "crumb"  a tallied morsel (row 0);
//   "gem"    a tallied special morsel (special 1);
//   "rider"  a tallied morsel that survives one stage change (transfer levels 1, special 1);
//   "cat"    a tallied creature that eats everything smaller, the goo included;
//   "fog"    untallied (row -1).
// Each is a circle of the full width.
void testDefinitionTable(ElementEntityDefs* defs);
// The same with pictures: the goo's own picture, the "mouse" cell for "crumb" and the
// "rock" cell for "cat".
void picturedDefinitionTable(ElementEntityDefs* defs);

struct Creature {
    Creature(const std::string& definitionName, const DOZE::Vector2d& position, double startArea,
             const DOZE::Vector2d& startVelocity = DOZE::Vector2d())
        : definition(definitionName), pos(position), area(startArea), velocity(startVelocity)
    {
    }

    std::string definition;
    DOZE::Vector2d pos;
    double area;
    DOZE::Vector2d velocity; // widths per second at the start
};

struct GooStartSpec {
    DOZE::Vector2d pos;
    double area;
    bool singlePlayer = true;
    bool player1 = false;
    bool player2 = false;
};

struct DecorationSpec {
    std::string cell;
    DOZE::Vector2d pos;
    double width;
};

struct WallSpec {
    DOZE::Vector2d centre;
    double width;
    double height;
};

// One stage file pair: edges +-halfSize, one layer.
struct StageSpec {
    std::string name;
    double halfSize = 2000.0;
    double growthRate = 0.5;
    bool sideView = false;
    std::vector<GooStartSpec> starts;
    std::vector<Creature> creatures;
    std::vector<WallSpec> walls;
    std::vector<DecorationSpec> decorations;
    // A path of three points through the stage (for the conversion test).
    std::vector<DOZE::Vector2d> pathPoints;
};

struct StageEntry {
    std::string name;
    double metresPerPixel = 1.0;
    DOZE::Vector2d posOnNext;
    double triggerArea = 100000.0;
    int triggerSpecial = -1;
    bool gooToStart = false;
};

struct MultiSpec {
    std::vector<StageEntry> stages;
    int victoryType = 0;
    int numSpecialEntities = 1;
    std::string smallFailString;
    std::string tipScript;
};

// The level reader's factory: copies of the registered definitions.
class DefinitionFactory : public EntityRecordFactory {
public:
    boost::shared_ptr<Element> createEntity(const std::string& definitionName, Level* level) override;
    void entityRead(Element&) override {}
};

// Write into folder (ending with a separator; multilevels go to its "multilevels" folder,
// which must exist); false when a file could not be written. The definitions must be
// registered and the factory installed.
bool writeStage(const std::string& folder, const StageSpec& stage);
bool writeMultiLevel(const std::string& folder, const std::string& name, const MultiSpec& spec);

} // namespace gametest

#endif

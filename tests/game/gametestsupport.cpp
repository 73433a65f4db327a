#include "gametestsupport.h"

#include <cstdlib>
#include <filesystem>

#include "condition.h"
#include "dozepath.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entityreaction.h"
#include "gamewindow.h"
#include "level.h"
#include "multilevel.h"
#include "options.h"
#include "physicsbody.h"
#include "scriptmanager.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"

namespace gametest {

namespace {

struct Definition {
    const char* name;
    int tallyRow;
    int special;
    int transferLevels;
    bool player;
    bool eats;
};

// Sizes come from the levels; these are the kinds.
const Definition DEFINITIONS[] = {
    {"goo", -1, 0, 0, true, true},
    {"crumb", 0, 0, 0, false, false},
    {"gem", 0, 1, 0, false, false},
    {"rider", 0, 1, 1, false, false},
    {"cat", 0, 0, 0, false, true},
    {"fog", -1, 0, 0, false, false},
};

boost::shared_ptr<ElementEntity> makeDefinition(const Definition& kind)
{
    boost::shared_ptr<ElementEntity> entity(new ElementEntity());
    entity->setName(kind.name, false);
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(0.5);
    entity->getShapes()->addShape(circle);
    entity->setEatenEntityIndex(kind.tallyRow);
    entity->setSpecial(kind.special);
    entity->setTransferLevels(kind.transferLevels);
    entity->setPlayer(kind.player);
    if (kind.eats) {
        entity->setGrowEat(true);
        entity->addEntityReactionAllEntities(Condition::SMALLER, REACTION_EAT);
    }
    entity->setWidth(10.0);
    entity->calcOtherVars();
    return entity;
}

} // namespace

void testDefinitionTable(ElementEntityDefs* defs)
{
    for (const Definition& kind : DEFINITIONS) {
        defs->addDef(makeDefinition(kind));
    }
}

void GameFixture::SetUp()
{
    DOZE::Timer::dt = 0.016;
    Options::instance();
    ElementEntityDefs::deleteInstance();
    ElementEntityDefs::setTables({definitionTable()});
    ContactRules::install(&rules);
    EntityRecordFactory::install(&factory);
    DOZE::Service<GameScreens>::install(&screens);
    const char* tmp = std::getenv("TMPDIR");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    levelsFolder = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + test->test_suite_name() + "_" + test->name() + "/";
    std::filesystem::remove_all(levelsFolder);
    std::filesystem::create_directories(levelsFolder + "multilevels");
}

void GameFixture::TearDown()
{
    DOZE::Service<GameScreens>::install(nullptr);
    EntityRecordFactory::install(nullptr);
    ContactRules::install(nullptr);
    ElementEntityDefs::deleteInstance();
    ScriptManager::deleteInstance();
}

boost::shared_ptr<Element> GameFixture::DefinitionFactory::createEntity(const std::string& definitionName,
                                                                         Level* level)
{
    const boost::shared_ptr<ElementEntity> definition = ElementEntityDefs::instance()->getDef(definitionName);
    if (!definition) {
        return boost::shared_ptr<Element>();
    }
    boost::shared_ptr<ElementEntity> entity = definition->cloneEntity();
    entity->setLevel(level);
    return entity;
}

void GameFixture::writeStage(const StageSpec& spec) const
{
    Level stage;
    stage.setElementEngine(std::unique_ptr<ElementEngine>(new ElementEngine(nullptr)));
    ElementEngine* engine = stage.getElementEngine();
    engine->setEditing(true);
    engine->addLayer();
    stage.setEdges(-spec.halfSize, spec.halfSize, -spec.halfSize, spec.halfSize);
    stage.setGrowthRate(spec.growthRate);
    stage.setSideView(spec.sideView);
    for (const GooStartSpec& startSpec : spec.starts) {
        boost::shared_ptr<ElementGooStart> start(new ElementGooStart());
        start->setPos(startSpec.pos);
        start->setArea(startSpec.area);
        start->setSinglePlayer(startSpec.singlePlayer);
        start->setMultiPlayer1(startSpec.player1);
        start->setMultiPlayer2(startSpec.player2);
        engine->addElement(start, 0);
    }
    for (const Creature& creature : spec.creatures) {
        boost::shared_ptr<ElementEntity> entity = ElementEntityDefs::instance()->getDef(creature.definition)->cloneEntity();
        entity->setPos(creature.pos);
        entity->setActualArea(creature.area);
        entity->setDisplayArea(creature.area);
        engine->addElement(entity, 0);
    }
    for (const WallSpec& wallSpec : spec.walls) {
        boost::shared_ptr<ElementWall> wall(new ElementWall());
        boost::shared_ptr<ShapeDefConPoly> square(new ShapeDefConPoly());
        // Shapes are in widths: the height is a fraction of the width.
        const double halfHeight = 0.5 * wallSpec.height / wallSpec.width;
        for (const DOZE::Vector2d& corner : {DOZE::Vector2d(-0.5, -halfHeight), DOZE::Vector2d(0.5, -halfHeight),
                                             DOZE::Vector2d(0.5, halfHeight), DOZE::Vector2d(-0.5, halfHeight)}) {
            square->addPoint(corner, true);
        }
        wall->getShapes()->addShape(square);
        wall->setPos(wallSpec.centre);
        wall->setWidth(wallSpec.width);
        wall->setHeight(wallSpec.height);
        engine->addElement(wall, 0);
    }
    for (const DecorationSpec& decorationSpec : spec.decorations) {
        boost::shared_ptr<ElementDecoration> decoration(new ElementDecoration());
        decoration->setImageName(decorationSpec.cell);
        decoration->setPos(decorationSpec.pos);
        decoration->setWidth(decorationSpec.width);
        decoration->calcOtherVars();
        engine->addElement(decoration, 0);
    }
    if (!spec.pathPoints.empty()) {
        boost::shared_ptr<ElementPath> path(new ElementPath());
        path->setName("route");
        for (const DOZE::Vector2d& point : spec.pathPoints) {
            path->getPath().addPoint(DOZE::SplinePoint(point, DOZE::Vector2d(-20, 0), DOZE::Vector2d(20, 0)));
        }
        path->getPath().segmentPath();
        engine->addElement(path, 0);
    }
    ASSERT_TRUE(stage.saveToFolder(levelsFolder, spec.name)) << spec.name;
}

void GameFixture::writeMultiLevel(const std::string& name, const MultiSpec& spec) const
{
    MultiLevel multi(nullptr);
    multi.setLevelsFolder(levelsFolder);
    for (const StageEntry& entry : spec.stages) {
        multi.addLevel(entry.name);
        Level* stage = multi.getLevel(multi.getNumLevels() - 1);
        stage->setMeterPerPix(entry.metresPerPixel);
        stage->setPosOnNextMulti(entry.posOnNext);
        stage->setTriggerArea(entry.triggerArea);
        stage->setTriggerSpecial(entry.triggerSpecial);
        stage->setGooToStart(entry.gooToStart);
    }
    multi.setVictoryType(spec.victoryType);
    multi.setNumSpecialEntities(spec.numSpecialEntities);
    multi.setSmallerFailureStringID(spec.smallFailString);
    multi.setTipScriptFunction(spec.tipScript);
    multi.setMusicLevelFunction("");
    ASSERT_TRUE(multi.save(name)) << name;
}

std::unique_ptr<GameWindow> GameFixture::makeGameWindow() const
{
    std::unique_ptr<GameWindow> game(new GameWindow());
    game->setLevelsFolder(levelsFolder);
    return game;
}

void GameFixture::steer(int gooIndex, const DOZE::Vector2d& target, double speed)
{
    steering.push_back({gooIndex, target, speed});
}

void GameFixture::runFrames(GameWindow& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        applySteering(game);
        game.updateSelf();
    }
}

void GameFixture::applySteering(GameWindow& game)
{
    for (const Steering& push : steering) {
        const boost::shared_ptr<ElementEntity>& goo = game.getGreyGooEntity(push.gooIndex);
        if (!goo || goo->isDead() || goo->getB2Body() == nullptr) {
            continue;
        }
        DOZE::Vector2d direction = push.target - goo->getPos();
        const double distance = direction.getLength();
        direction.normalize();
        PhysicsBody::setLinearVelocity(goo->getB2Body(), direction * std::min(push.speed, distance * 10.0));
    }
}

} // namespace gametest

/*
 * Builds the test entity definitions from a kind table, lets the level reader make entities as
 * clones of the registered definitions, and writes stage and multilevel files through Level and
 * MultiLevel. testDefinitionTable has to run before writeStage, because writeStage clones
 * definitions by name from ElementEntityDefs' instance. picturedDefinitionTable adds pictures to
 * the same definitions after building them. Each writer builds its object in memory, fills it from
 * the spec, saves it and returns what the save returned.
 */
#include "gamelevels.h"

#include "condition.h"
#include "dozepath.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entitypartmakers.h"
#include "entityreaction.h"
#include "level.h"
#include "multilevel.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"
#include "visualrepgoo.h"
#include "visualrepimages.h"

namespace gametest {

namespace {

// One kind of entity. tallyRow goes to setEatenEntityIndex, where -1 marks the untallied kinds.
// special and transferLevels go to the entity unchanged. player marks the goo and gives it its
// sounds, and eats gives the grow-and-eat-smaller reaction.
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

// Every definition is a circle of radius 0.5, the full width in shape units, at width 10. A
// creature's size in a stage comes from its own area. calcOtherVars follows all the setters;
// picturedDefinitionTable calls it again after its own changes.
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
    if (kind.player) {
        // Every goo carries its voice; the game window binds the player's set.
        entity->createEntityGooSounds();
    }
    if (kind.eats) {
        entity->setGrowEat(true);
        // The reaction applies to every other entity that the condition finds smaller. The cat has
        // it too, so a cat can eat the goo.
        entity->addEntityReactionAllEntities(Condition::SMALLER, REACTION_EAT);
    }
    entity->setWidth(10.0);
    entity->calcOtherVars();
    return entity;
}

} // namespace

void testDefinitionTable(ElementEntityDefs* defs)
{
    registerEntityPartMakers();
    for (const Definition& kind : DEFINITIONS) {
        defs->addDef(makeDefinition(kind));
    }
}

void picturedDefinitionTable(ElementEntityDefs* defs)
{
    // Starts from the plain table and then looks up each pictured kind by name; gem, rider and fog
    // keep no picture.
    testDefinitionTable(defs);
    const struct {
        const char* name;
        int naturalWidth;
        const char* cell; // null: the goo's picture
    } pictures[] = {{"goo", 128, nullptr}, {"crumb", 64, "mouse"}, {"cat", 56, "rock"}};
    for (const auto& entry : pictures) {
        // Every name in pictures is also in DEFINITIONS, so this lookup finds a definition the
        // call above has just added.
        ElementEntity* definition = defs->getDefRawPointer(entry.name);
        definition->setNaturalWidth(entry.naturalWidth);
        if (entry.cell == nullptr) {
            definition->addVisualRep(new VisualRepGoo());
        } else {
            auto* picture = new VisualRepImages();
            picture->addImage(entry.cell);
            definition->addVisualRep(picture);
        }
        // Runs again because natural width and look changed after makeDefinition's own call.
        definition->calcOtherVars();
    }
    // Only the goo gets a shadow, cast onto itself and offset by (0.06, 0.08).
    ElementEntity* goo = defs->getDefRawPointer("goo");
    goo->setShadowType(EntityLook::SHADOW_SELF);
    goo->setShadowOffsetEnt(DOZE::Vector2d(0.06, 0.08));
}

// An unknown name gives an empty pointer. A known name gives a fresh clone bound to level, so the
// registered definition itself is never returned.
boost::shared_ptr<Element> DefinitionFactory::createEntity(const std::string& definitionName,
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

bool writeStage(const std::string& levelsFolder, const StageSpec& spec)
{
    Level stage;
    // The engine has no parent (nullptr), and the stage owns it through the unique_ptr.
    stage.setElementEngine(std::unique_ptr<ElementEngine>(new ElementEngine(nullptr)));
    ElementEngine* engine = stage.getElementEngine();
    engine->setEditing(true);
    // Every element below goes into layer 0, the only layer added here.
    engine->addLayer();
    // With the default halfSize of 2000, the stage spans -2000 to 2000 on both axes.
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
        // The name must be registered, because the clone is taken from getDef's result without a
        // check. Both the actual area and the displayed area start at the spec's area.
        boost::shared_ptr<ElementEntity> entity = ElementEntityDefs::instance()->getDef(creature.definition)->cloneEntity();
        entity->setPos(creature.pos);
        entity->setActualArea(creature.area);
        entity->setDisplayArea(creature.area);
        entity->setInitialVelX(creature.velocity.x);
        entity->setInitialVelY(creature.velocity.y);
        engine->addElement(entity, 0);
    }
    for (const WallSpec& wallSpec : spec.walls) {
        boost::shared_ptr<ElementWall> wall(new ElementWall());
        boost::shared_ptr<ShapeDefConPoly> square(new ShapeDefConPoly());
        // Shapes are in widths: the height is a fraction of the width.
        const double halfHeight = 0.5 * wallSpec.height / wallSpec.width;
        // The four corners are added in turn around the rectangle.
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
        // Runs after the width is set, so the derived values use that width.
        decoration->calcOtherVars();
        engine->addElement(decoration, 0);
    }
    // A path is written only when points are given. Each point gets horizontal tangents of -20 and
    // +20, and the path is segmented once, after all its points are in.
    if (!spec.pathPoints.empty()) {
        boost::shared_ptr<ElementPath> path(new ElementPath());
        path->setName("route");
        for (const DOZE::Vector2d& point : spec.pathPoints) {
            path->getPath().addPoint(DOZE::SplinePoint(point, DOZE::Vector2d(-20, 0), DOZE::Vector2d(20, 0)));
        }
        path->getPath().segmentPath();
        engine->addElement(path, 0);
    }
    // The stage is saved under spec.name in levelsFolder, and the result is that save's result.
    return stage.saveToFolder(levelsFolder, spec.name);
}

bool writeMultiLevel(const std::string& levelsFolder, const std::string& name, const MultiSpec& spec)
{
    // Each addLevel makes a stage, and getLevel(getNumLevels() - 1) then returns that newest stage
    // so its transition values can be set. For example, the third entry is fetched at index 2.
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
    // Saves under name alone; the multilevel's levels folder was set above.
    return multi.save(name);
}

} // namespace gametest

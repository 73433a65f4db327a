// The generated demo data against the program itself: nothing that the registry or a level
// asks for is missing, every catalogue level can be played through by eating, and every
// stage is walled in.
#include "contenttools.h"
#include "demolevels.h"
#include "demomanifest.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemaps.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozestringtable.h"
#include "dozetimer.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementwall.h"
#include "entityshadowwindow.h"
#include "layer.h"
#include "level.h"
#include "multilevel.h"
#include "physicsadapter.h"
#include "shapedef.h"
#include "shapedefs.h"
#include "soundeffectsystem.h"
#include "visualrep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace
{

std::string levelsFolder()
{
    return DOZE::Pathnames::instance()->getLevels();
}

class DemoContent : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { contenttools::buildEntityRegistry(); }
    // The player's definition comes with the fifth table, which also reads the creatures'
    // sizes and shapes; until it is in, the levels cannot be played.
    void SetUp() override
    {
        if (!ElementEntityDefs::instance()->getDefRawPointer("goo"))
            GTEST_SKIP() << "the player's definition \"goo\" is not registered";
    }
    static void TearDownTestSuite()
    {
        contenttools::deleteEntityRegistry();
        ElementEntityDefs::setTables({});
    }
};

TEST_F(DemoContent, NoNameTheRegistryOrAnyLevelAsksForIsMissing)
{
    std::set<std::string> missing;
    DOZE::NameLookups::setListener([&](DOZE::NameLookups::Kind kind, const std::string& name, bool found) {
        if (!found)
            missing.insert(std::string(DOZE::NameLookups::kindName(kind)) + " " + name);
    });
    contenttools::buildEntityRegistry();
    for (const std::string& name : contenttools::catalogueLevelNames())
        for (int timeMode : {0, 1})
            contenttools::loadForPlay(levelsFolder(), name, timeMode);
    DOZE::NameLookups::setListener(nullptr);
    for (const std::string& name : missing)
        ADD_FAILURE() << "missing " << name;
}

TEST_F(DemoContent, EveryNameOfTheManifestIsInTheData)
{
    DemoManifest manifest;
    ASSERT_TRUE(manifest.load(GOO_TEST_MANIFEST));
    const auto levelFile = [](const std::string& name) {
        return std::filesystem::exists(levelsFolder() + name + ".xml") &&
               std::filesystem::exists(levelsFolder() + name + ".bin");
    };
    const std::map<std::string, std::function<bool(const std::string&)>> EXISTS = {
        {"imagemap", [](const std::string& n) { return DOZE::ImageMaps::get(n) != nullptr; }},
        {"cell", [](const std::string& n) { return DOZE::ImageMaps::instance()->pairExists(n); }},
        {"animation", [](const std::string& n) { return DOZE::AnimationDefs::instance()->animationExists(n); }},
        {"sound", [](const std::string& n) { return SoundEffectSystem::instance()->getSoundEffect(n) != nullptr; }},
        {"loopsound", [](const std::string& n) { return SoundEffectSystem::instance()->getSoundEffectLoop(n) != nullptr; }},
        {"string", [](const std::string& n) { return DOZE::StringTable::instance()->stringExists(n); }},
        {"chunkedimage",
         [](const std::string& n) {
             return std::filesystem::exists(DOZE::Pathnames::instance()->getGraphics() + n + ".xml");
         }},
        {"entitydef", [](const std::string& n) { return ElementEntityDefs::instance()->getDefRawPointer(n) != nullptr; }},
        {"level", levelFile},
        {"multilevel",
         [](const std::string& n) { return std::filesystem::exists(levelsFolder() + "multilevels/" + n + ".xml"); }},
    };
    int checked = 0;
    for (const auto& [kind, exists] : EXISTS)
        for (const std::string& name : manifest.names(kind)) {
            EXPECT_TRUE(exists(name)) << kind << " " << name;
            ++checked;
        }
    EXPECT_GT(checked, 0);
}

// A name an editor offers in a list is a picture the designer can choose: the manifest lists
// it, so the data has it, and a choice of it is kept.
TEST_F(DemoContent, EveryPictureTheEditorsOfferIsInTheData)
{
    DemoManifest manifest;
    ASSERT_TRUE(manifest.load(GOO_TEST_MANIFEST));
    for (const char* name : EntityShadowWindow::SHAPE_NAMES) {
        EXPECT_EQ(manifest.names("cell").count(name), 1u) << name << " is not in the manifest";
        EXPECT_TRUE(DOZE::ImageMaps::instance()->pairExists(name)) << name << " is not in the data";
    }
}

// The level editor opens on this level: without it the editor starts on an empty screen.
TEST_F(DemoContent, TheLevelTheEditorOpensWithIsThere)
{
    for (const char* extension : {".xml", ".bin"})
        EXPECT_TRUE(std::filesystem::exists(levelsFolder() + demolevels::EDITOR_LEVEL + extension))
            << demolevels::EDITOR_LEVEL << extension;
}

// An animation that loops never reports done: an attack would hold its pose for good.
TEST_F(DemoContent, EveryAnimationPlayedOnceEnds)
{
    const std::set<std::string> once = contenttools::animationsPlayedOnce();
    EXPECT_FALSE(once.empty()) << "no definition plays an animation once";
    for (const std::string& name : once)
        EXPECT_FALSE(DOZE::AnimationDefs::get(name)->getLooping()) << name << " loops";
}

// A creature with an attack picture, as a level holds it: the attack plays, then the
// creature goes back to a picture chosen by its speed.
TEST_F(DemoContent, AnAttackAnimationPlaysAndEnds)
{
    const auto hasAttackPicture = [](const ElementEntity& definition) {
        for (int i = 0; i < definition.getNumVisualReps(); ++i)
            if (definition.getVisualRep(i)->getType() == VisualRep::ATTACK)
                return true;
        return false;
    };
    const auto& defs = ElementEntityDefs::instance()->getDefs();
    const auto attacker = std::find_if(defs.begin(), defs.end(), [&](const auto& entry) {
        return hasAttackPicture(*entry.second);
    });
    ASSERT_NE(attacker, defs.end()) << "no creature has an attack picture";
    SCOPED_TRACE(attacker->first);
    const auto entity = boost::dynamic_pointer_cast<ElementEntity>(attacker->second->clone());
    ASSERT_TRUE(entity);
    DOZE::Timer::dt = 0.016;
    entity->calcOtherVars();
    entity->postAddElement();
    entity->update();
    entity->playAttackAnimation();
    ASSERT_TRUE(entity->getCurrentVisualRepIsAction());
    entity->update();
    EXPECT_TRUE(entity->getCurrentVisualRepIsAction()) << "the attack ended at once";
    // Ten seconds of frames: longer than any demo animation.
    for (int frame = 0; frame < 625 && entity->getCurrentVisualRepIsAction(); ++frame)
        entity->update();
    EXPECT_FALSE(entity->getCurrentVisualRepIsAction()) << "the attack never ended";
}

// The goo's area after eating, in turn, everything smaller than it that the stage holds,
// at the stage's growth rate, starting from arrival; eating stops when nothing is smaller.
double areaAfterEating(std::vector<double> areas, double arrival, double growthRate)
{
    std::sort(areas.begin(), areas.end());
    double goo = arrival;
    for (double area : areas) {
        if (area >= goo)
            break;
        goo += area * growthRate;
    }
    return goo;
}

// A body is built with the entity's width as scale: its shapes are measured in widths and
// must lie within the picture, or every creature of a stage overlaps every other at once.
TEST_F(DemoContent, EveryCollisionShapeLiesWithinItsPicture)
{
    for (const auto& [name, definition] : ElementEntityDefs::instance()->getDefs()) {
        const double halfReach = 0.5 * std::max(1.0, definition->getAspectRatio());
        for (const boost::shared_ptr<ShapeDef>& shape : definition->getShapes()->getShapes()) {
            const double reach = std::max({-shape->getExtentX1(), shape->getExtentX2(),
                                           -shape->getExtentY1(), shape->getExtentY2()});
            EXPECT_LE(reach, 2 * halfReach) << name << ": a shape reaches " << reach << " widths out";
        }
    }
}

TEST_F(DemoContent, EveryCatalogueLevelCanBeGrownThroughByEating)
{
    for (const std::string& name : contenttools::catalogueLevelNames()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<MultiLevel> multiLevel = contenttools::loadForPlay(levelsFolder(), name, 1);
        ASSERT_GE(multiLevel->getNumLevels(), 1);
        EXPECT_EQ(multiLevel->getVictoryType(), MultiLevel::VICTORY_SIZE);
        double arrival = 0.0;
        for (int stage = 0; stage < multiLevel->getNumLevels(); ++stage) {
            SCOPED_TRACE(stage);
            const Level& level = *multiLevel->getLevel(stage);
            if (stage == 0) {
                const auto& starts = level.getGooStarts();
                const auto single = std::find_if(starts.begin(), starts.end(),
                                                 [](const auto& start) { return start->getSinglePlayer(); });
                ASSERT_NE(single, starts.end());
                arrival = (*single)->getArea();
            } else {
                arrival = multiLevel->convertLevelArea(multiLevel->getLevel(stage - 1)->getTriggerArea(), stage - 1, stage);
            }
            std::vector<boost::shared_ptr<Element>> elements;
            level.getElementEngine()->getAllEntities(elements);
            std::vector<double> areas;
            bool threat = false;
            bool predatorsInLevel = false;
            for (const boost::shared_ptr<Element>& element : elements) {
                const auto entity = boost::dynamic_pointer_cast<ElementEntity>(element);
                ASSERT_TRUE(entity);
                areas.push_back(entity->getActualArea());
                // A creature the goo must keep away from: one that would eat or hurt it now,
                // of those that would at some size.
                threat = threat || demolevels::threatensGoo(entity->getName(), entity->getActualArea(), arrival);
                predatorsInLevel = predatorsInLevel ||
                                   demolevels::threatensGoo(entity->getName(), 1e9, 1.0);
                EXPECT_FALSE(entity->getShapes()->getShapes().empty()) << entity->getName();
                EXPECT_GT(entity->getNaturalWidth(), 0) << entity->getName();
            }
            ASSERT_TRUE(std::any_of(areas.begin(), areas.end(), [&](double a) { return a < arrival; }))
                << "nothing smaller than the arriving goo of area " << arrival << ", smallest "
                << (areas.empty() ? 0.0 : *std::min_element(areas.begin(), areas.end()));
            EXPECT_GE(areaAfterEating(areas, arrival, level.getGrowthRate()), level.getTriggerArea());
            EXPECT_TRUE(threat || !predatorsInLevel) << "no creature can end the goo's game";
        }
    }
}

// The farthest the physics moves a body in one step: 2 m.
constexpr double LONGEST_STEP = 2.0 * PhysicsUnits::METRES_TO_SPRITE;
// Points tried along each edge, and across the band of wall about it.
constexpr int ALONG_SAMPLES = 64;
constexpr int ACROSS_SAMPLES = 8;

struct Rect {
    double left, top, right, bottom;

    static Rect around(const Element& element)
    {
        return {element.getPos().x - element.getWidth() / 2,
                element.getPos().y - element.getHeight() / 2,
                element.getPos().x + element.getWidth() / 2,
                element.getPos().y + element.getHeight() / 2};
    }
    bool contains(const DOZE::Vector2d& p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool overlaps(const Rect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Every element of the stage.
std::vector<boost::shared_ptr<Element>> elementsOf(const Level& level)
{
    std::vector<boost::shared_ptr<Element>> elements;
    const int margin = 1000;
    for (int i = 0; i < level.getElementEngine()->getNumLayers(); ++i)
        level.getElementEngine()->getLayer(i)->getUnsortedElements(
            static_cast<int>(level.getEdgeLeft()) - margin,
            static_cast<int>(level.getEdgeTop()) - margin,
            static_cast<int>(level.getEdgeRight()) + margin,
            static_cast<int>(level.getEdgeBottom()) + margin, elements);
    return elements;
}

// The walls' band runs from the frame inside the edges (what the camera shows of them)
// outward, as thick as the goo can reach through; walls and tiles cover it all.
TEST_F(DemoContent, EveryStageIsWalledInThickerThanTheGooCanReachAndTheWallsShow)
{
    const boost::shared_ptr<ElementEntity> goo =
        ElementEntityDefs::instance()->getDef("goo")->cloneEntity();
    for (const std::string& name : contenttools::catalogueLevelNames()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<MultiLevel> multiLevel =
            contenttools::loadForPlay(levelsFolder(), name, 1);
        for (int stage = 0; stage < multiLevel->getNumLevels(); ++stage) {
            SCOPED_TRACE(stage);
            const Level& level = *multiLevel->getLevel(stage);
            // The walls (the pillars among them) and the tiles; the goo starts and the
            // creatures must lie clear of the walls.
            std::vector<Rect> walls, tiles, inside;
            for (const boost::shared_ptr<Element>& element : elementsOf(level)) {
                if (const auto* wall = dynamic_cast<const ElementWall*>(element.get());
                    wall && wall->getWallType() == 1)
                    walls.push_back(Rect::around(*wall));
                else if (dynamic_cast<const ElementDecoration*>(element.get()) != nullptr)
                    tiles.push_back(Rect::around(*element));
            }
            for (const auto& start : level.getGooStarts()) {
                const double radius = goo->areaToWidth(start->getArea()) / 2;
                inside.push_back({start->getPos().x - radius, start->getPos().y - radius,
                                  start->getPos().x + radius, start->getPos().y + radius});
            }
            std::vector<boost::shared_ptr<Element>> entities;
            level.getElementEngine()->getAllEntities(entities);
            for (const boost::shared_ptr<Element>& entity : entities)
                inside.push_back({entity->getExtentX1(), entity->getExtentY1(),
                                  entity->getExtentX2(), entity->getExtentY2()});

            const double leavingWidth = goo->areaToWidth(level.getTriggerArea());
            const double thickness = leavingWidth + LONGEST_STEP;
            const double frame = demolevels::FRAME_IN_GOO_WIDTHS * leavingWidth;
            const Rect edges{level.getEdgeLeft(), level.getEdgeTop(), level.getEdgeRight(),
                             level.getEdgeBottom()};
            const auto covered = [](const std::vector<Rect>& rects, const DOZE::Vector2d& p) {
                return std::any_of(rects.begin(), rects.end(),
                                   [&](const Rect& r) { return r.contains(p); });
            };
            int uncovered = 0, unseen = 0;
            for (int i = 0; i <= ALONG_SAMPLES; ++i)
                for (int j = 0; j < ACROSS_SAMPLES; ++j) {
                    const double along = static_cast<double>(i) / ALONG_SAMPLES;
                    const double depth = frame - thickness * (j + 0.5) / ACROSS_SAMPLES;
                    const double x = edges.left + along * (edges.right - edges.left);
                    const double y = edges.top + along * (edges.bottom - edges.top);
                    for (const DOZE::Vector2d& p : {DOZE::Vector2d(x, edges.top + depth),
                                                    DOZE::Vector2d(x, edges.bottom - depth),
                                                    DOZE::Vector2d(edges.left + depth, y),
                                                    DOZE::Vector2d(edges.right - depth, y)}) {
                        uncovered += covered(walls, p) ? 0 : 1;
                        unseen += covered(tiles, p) ? 0 : 1;
                    }
                }
            EXPECT_EQ(uncovered, 0)
                << "points of the band " << thickness << " wide about the edges without a wall";
            EXPECT_EQ(unseen, 0) << "points of the band " << thickness
                                 << " wide about the edges without a tile";
            for (const Rect& thing : inside) {
                EXPECT_TRUE(thing.left >= edges.left && thing.right <= edges.right &&
                            thing.top >= edges.top && thing.bottom <= edges.bottom)
                    << "something at (" << thing.left << ", " << thing.top
                    << ") lies outside the edges";
                EXPECT_FALSE(std::any_of(walls.begin(), walls.end(),
                                         [&](const Rect& w) { return w.overlaps(thing); }))
                    << "something at (" << thing.left << ", " << thing.top << ") lies in a wall";
            }
        }
    }
}

} // namespace

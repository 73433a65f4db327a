// The goo stays where the player sees it: on a table of demo stages (a main level, every
// stage of one level, a bonus level) the real game window is driven with the arrow keys
// straight in each of the four directions and the four diagonals for 20 s of game time,
// and every frame the goo must lie inside the stage's edges and inside the camera's view;
// left alone for 60 s, no creature's body may lie outside the edges. Every frame the goo's picture
// stops where the walls' shapes stop it and no wall's picture is drawn over it. At the end of a
// drive along an axis the picture shows the wall between the goo and the side of the screen; at
// the end of a drive into a corner the walls frame the view and take no more than a sixth of it
// outside the rows of the HUD's panels.
// Each stage and drive is a case of its own ("dinopart1_stage1_left"); the cases play one after
// another in one program.
#include "KGameEntry.h"
#include "KWindow.h"

#include "dozemanager.h"
#include "dozeservice.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementwall.h"
#include "gamehud.h"
#include "gamewindow.h"
#include "layer.h"
#include "level.h"
#include "levelrun.h"
#include "multilevel.h"
#include "options.h"
#include "physicsbody.h"
#include "screentest.h"
#include "spritecamera.h"
#include "steering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double DRIVE_SECONDS = 20.0;
constexpr double LEFT_ALONE_SECONDS = 60.0;
// A drive must carry the goo at least this share of the way from the stage's middle to the
// edge it heads for: else it proves nothing about the edge.
constexpr double REACH_SHARE = 0.5;
// The wall counts as shown when this share of the screen between the goo and the side it
// was driven to differs from the floor (the commonest colour as far behind the goo) by more
// than the tolerance in some channel.
constexpr double WALL_SHARE = 0.6;
constexpr int COLOUR_TOLERANCE = 24;
// Updates allowed for a level to load and its first stage to show its goo.
constexpr int START_UPDATES = 200;
// How far the goo's picture may reach into a wall, as a share of its width: the physics
// lets bodies touch with a small overlap.
constexpr double PICTURE_INTO_WALL = 0.02;
// In a corner, the largest share of the view that the walls (and what lies beyond the edges)
// may take, and the points of the view tried on each axis to measure it.
constexpr double CORNER_WALL_SHARE = 1.0 / 6.0;
constexpr int VIEW_SAMPLES = 200;

struct Stage {
    const char* level;
    int stage; // from 0
};

// A level of the main list, every stage of one level, a bonus level.
const Stage STAGES[] = {
    {"dinopart1", 0}, {"lab1", 0}, {"lab1", 1}, {"lab1", 2}, {"labcalliper1", 0}};

struct Drive {
    const char* name;
    int x, y; // arrow keys held: -1, 0 or 1 on each axis, y down
};

// The eight drives; none: left alone.
const Drive DRIVES[] = {{"left", -1, 0},     {"right", 1, 0},     {"up", 0, -1},
                        {"down", 0, 1},      {"upleft", -1, -1},  {"upright", 1, -1},
                        {"downleft", -1, 1}, {"downright", 1, 1}, {"none", 0, 0}};

struct Case {
    Stage stage;
    Drive drive;
};

std::string caseName(const Case& c)
{
    return std::string(c.stage.level) + "_stage" + std::to_string(c.stage.stage + 1) + "_" +
           c.drive.name;
}

void PrintTo(const Case& c, std::ostream* out) { *out << caseName(c); }

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Stage& stage : STAGES)
        for (const Drive& drive : DRIVES)
            all.push_back({stage, drive});
    return all;
}

struct Box {
    double left, top, right, bottom;

    bool inside(const Box& other) const
    {
        return left >= other.left && top >= other.top && right <= other.right &&
               bottom <= other.bottom;
    }
    bool contains(double x, double y) const
    {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    // How deep the two overlap: the smaller of the overlaps across and down; 0 or less when
    // they do not.
    double overlap(const Box& other) const
    {
        return std::min(std::min(right, other.right) - std::max(left, other.left),
                        std::min(bottom, other.bottom) - std::max(top, other.top));
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom
               << ")";
}

Box edgesOf(const Level& stage)
{
    return {stage.getEdgeLeft(), stage.getEdgeTop(), stage.getEdgeRight(), stage.getEdgeBottom()};
}

Box extentsOf(const ElementEntity& entity)
{
    return {entity.getExtentX1(), entity.getExtentY1(), entity.getExtentX2(), entity.getExtentY2()};
}

// What the walls stop of a creature: the box about its body's shapes where they are now.
// Its extents are the circle that holds its picture at any angle, which reaches past a wall
// the creature presses against. A creature without a body is stopped by nothing, and its
// extents are all there is to measure.
Box bodyOf(const ElementEntity& creature)
{
    DOZE::Vector2d min, max;
    const b2Body* body = creature.getB2Body();
    if (body == nullptr || !PhysicsBody::getSolidBounds(body, min, max))
        return extentsOf(creature);
    return {min.x, min.y, max.x, max.y};
}

Box rectangleOf(const Element& element)
{
    const double x = element.getPos().x, y = element.getPos().y;
    const double halfWidth = element.getWidth() / 2, halfHeight = element.getHeight() / 2;
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

// The square about the goo's picture, a disc as wide as the goo.
Box pictureOf(const ElementEntity& goo)
{
    const double half = goo.getWidth() / 2;
    return {goo.getPos().x - half, goo.getPos().y - half, goo.getPos().x + half,
            goo.getPos().y + half};
}

// When an element draws in a stage: layers drawn above come last, then by layer and priority.
using DrawOrder = std::tuple<bool, int, int>;

DrawOrder drawOrderOf(const ElementEngine& engine, Element& element)
{
    const int layer = engine.findElementLayer(&element);
    return {layer >= 0 && engine.getLayer(layer)->getDrawAbove(), layer, element.getDrawPriority()};
}

// The walls of a stage (each stops the goo) and the pictures drawn over them.
struct Walls {
    std::vector<Box> shapes;
    struct Picture {
        Box box;
        DrawOrder order;
    };
    std::vector<Picture> pictures;
};

Walls wallsOf(const Level& stage)
{
    const ElementEngine& engine = *stage.getElementEngine();
    std::vector<boost::shared_ptr<Element>> elements;
    const int margin = 1 << 20;
    for (int i = 0; i < engine.getNumLayers(); ++i)
        engine.getLayer(i)->getUnsortedElements(-margin, -margin, margin, margin, elements);
    Walls walls;
    for (const boost::shared_ptr<Element>& element : elements)
        if (dynamic_cast<const ElementWall*>(element.get()) != nullptr)
            walls.shapes.push_back(rectangleOf(*element));
    for (const boost::shared_ptr<Element>& element : elements) {
        if (dynamic_cast<const ElementDecoration*>(element.get()) == nullptr)
            continue;
        const Box box = rectangleOf(*element);
        if (std::any_of(walls.shapes.begin(), walls.shapes.end(),
                        [&](const Box& wall) { return wall.overlap(box) > 0; }))
            walls.pictures.push_back({box, drawOrderOf(engine, *element)});
    }
    return walls;
}

// How far the goo's round picture reaches into a wall: its radius less the distance from its
// centre to the wall's nearest point. (Its square would meet a wall's corner that the disc
// stays clear of.)
double depthInto(const Box& wall, const ElementEntity& goo)
{
    const double x = goo.getPos().x, y = goo.getPos().y;
    const double nearestX = std::clamp(x, wall.left, wall.right);
    const double nearestY = std::clamp(y, wall.top, wall.bottom);
    return goo.getWidth() / 2 - std::hypot(x - nearestX, y - nearestY);
}

// The goo's picture reaches no further into a wall than the physics lets bodies overlap, and
// no wall's picture that it overlaps may be drawn after it (nor in a tie, drawn in any order).
void expectGooOverWalls(const Level& stage, const Walls& walls, ElementEntity& goo, double elapsed)
{
    const Box picture = pictureOf(goo);
    const double allowed = PICTURE_INTO_WALL * goo.getWidth();
    for (const Box& wall : walls.shapes)
        EXPECT_LE(depthInto(wall, goo), allowed)
            << "after " << elapsed << " s the goo's picture " << picture << " reaches "
            << depthInto(wall, goo) << " into the wall " << wall;
    const DrawOrder gooOrder = drawOrderOf(*stage.getElementEngine(), goo);
    for (const Walls::Picture& wall : walls.pictures)
        EXPECT_FALSE(picture.overlap(wall.box) > 0 && wall.order >= gooOrder)
            << "after " << elapsed << " s the wall's picture " << wall.box
            << " is drawn over the goo's picture " << picture;
}

// In a corner: the share of the view that shows wall or what lies beyond the edges, outside
// the rows of the HUD's panels (the camera shows beyond an edge there to keep the goo clear of
// them).
void expectCornerFramed(const Box& view, const Box& edges, const Walls& walls)
{
    const std::vector<BoxExtents> panels = DOZE::service<GameHud>().getPanelBoxes();
    const int height = Options::instance()->getGameHeight();
    int wall = 0, counted = 0;
    for (int j = 0; j < VIEW_SAMPLES; ++j) {
        const double row = height * (j + 0.5) / VIEW_SAMPLES;
        if (std::any_of(panels.begin(), panels.end(),
                        [&](const BoxExtents& p) { return row >= p.top && row <= p.bottom; }))
            continue;
        for (int i = 0; i < VIEW_SAMPLES; ++i) {
            const double x = view.left + (view.right - view.left) * (i + 0.5) / VIEW_SAMPLES;
            const double y = view.top + (view.bottom - view.top) * (j + 0.5) / VIEW_SAMPLES;
            const bool shown = !edges.contains(x, y) ||
                               std::any_of(walls.shapes.begin(), walls.shapes.end(),
                                           [&](const Box& w) { return w.contains(x, y); });
            wall += shown ? 1 : 0;
            ++counted;
        }
    }
    const double share = static_cast<double>(wall) / std::max(1, counted);
    EXPECT_LE(share, CORNER_WALL_SHARE)
        << "in the corner the view " << view << " shows " << share << " of wall";
}

// What the camera shows of the stage.
Box viewOf(const SpriteCamera& camera)
{
    const Options& options = *Options::instance();
    const double halfWidth = camera.getZoom() * options.getGameWidth() / 2;
    const double halfHeight = camera.getZoom() * options.getGameHeight() / 2;
    return {camera.getPos().x - halfWidth, camera.getPos().y - halfHeight,
            camera.getPos().x + halfWidth, camera.getPos().y + halfHeight};
}

using Colour = std::uint32_t;

Colour colourAt(const screentest::Pixels& picture, int width, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return picture[at] << 16 | picture[at + 1] << 8 | picture[at + 2];
}

bool near(Colour a, Colour b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                     static_cast<int>((b >> shift) & 0xff)) > COLOUR_TOLERANCE)
            return false;
    return true;
}

// The commonest colour in the rectangle (x2, y2 excluded).
Colour commonest(const screentest::Pixels& picture, int width, int x1, int y1, int x2, int y2)
{
    std::map<Colour, int> counts;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            ++counts[colourAt(picture, width, x, y)];
    Colour best = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            best = colour;
            most = count;
        }
    return best;
}

// Draws the frame and checks that between the goo and the side of the screen it was driven
// to (along an axis) something other than the floor behind it shows: the wall.
void expectWallShows(GameWindow& game, const ElementEntity& goo, const Drive& drive)
{
    const int width = Options::instance()->getGameWidth();
    const int height = Options::instance()->getGameHeight();
    KWindow* window = DOZE::Manager::instance()->getWindow();
    vazizDraw();
    const screentest::Pixels picture = screentest::readFrame(window, width, height);
    window->flipBackBuffer(false);
    ASSERT_EQ(picture.size(), static_cast<size_t>(width) * height * 3);
    const SpriteCamera& camera = *game.getSpriteCamera(0);
    const Box view = viewOf(camera);
    const auto onScreen = [&](double v, double from, int size) {
        return std::clamp(static_cast<int>((v - from) / camera.getZoom()), 0, size);
    };
    const Box extents = extentsOf(goo);
    const int gooLeft = onScreen(extents.left, view.left, width);
    const int gooRight = onScreen(extents.right, view.left, width);
    const int gooTop = onScreen(extents.top, view.top, height);
    const int gooBottom = onScreen(extents.bottom, view.top, height);
    // The strip beyond the goo, and as much of the screen behind it.
    int x1 = gooLeft, x2 = gooRight, y1 = gooTop, y2 = gooBottom;
    int bx1 = x1, bx2 = x2, by1 = y1, by2 = y2;
    if (drive.x < 0) {
        x1 = 0, x2 = gooLeft, bx1 = gooRight, bx2 = std::min(width, gooRight + gooLeft);
    } else if (drive.x > 0) {
        x1 = gooRight, x2 = width, bx2 = gooLeft, bx1 = std::max(0, gooLeft - (width - gooRight));
    } else if (drive.y < 0) {
        y1 = 0, y2 = gooTop, by1 = gooBottom, by2 = std::min(height, gooBottom + gooTop);
    } else {
        y1 = gooBottom, y2 = height, by2 = gooTop, by1 = std::max(0, gooTop - (height - gooBottom));
    }
    const Colour floor = commonest(picture, width, bx1, by1, bx2, by2);
    int shown = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            shown += near(colourAt(picture, width, x, y), floor) ? 0 : 1;
    const int area = (x2 - x1) * (y2 - y1);
    EXPECT_GT(area, 0) << "the goo at the side of the screen it was driven to hides the wall";
    EXPECT_GE(shown, WALL_SHARE * area)
        << "between the goo and the side of the screen " << shown << " of " << area
        << " pixels differ from the floor " << std::hex << floor;
}

class LevelWalls : public levelrun::Test, public ::testing::WithParamInterface<Case> {
protected:
    // The level loaded and moved on to the stage, its goo placed; null when that fails.
    static GameWindow* startOnStage(const Stage& stage)
    {
        GameWindow* game = levelrun::start(stage.level, 1, false);
        for (int i = 0; game != nullptr && i < START_UPDATES && !goo(*game); ++i) {
            levelrun::update();
            SteeringInput::readOnPast(*game);
        }
        if (game == nullptr || !goo(*game))
            return nullptr;
        MultiLevel* multiLevel = game->getMultiLevel();
        if (stage.stage > 0 &&
            (stage.stage >= multiLevel->getNumLevels() ||
             !game->startOnSubLevel(multiLevel->getLevel(stage.stage)->getFilename())))
            return nullptr;
        return game;
    }

    static const boost::shared_ptr<ElementEntity>* goo(GameWindow& game)
    {
        if (game.getMultiLevel() == nullptr || game.getLevel() == nullptr ||
            game.getNumGreyGoos() < 1 || !game.getGreyGooEntity(0))
            return nullptr;
        return &game.getGreyGooEntity(0);
    }
};

TEST_P(LevelWalls, TheGooAndTheCreaturesStayInside)
{
    if (!ElementEntityDefs::instance()->getDef("goo"))
        GTEST_SKIP() << "no level can be played yet: the registry has no \"goo\" definition";
    const Drive& drive = GetParam().drive;
    GameWindow* game = startOnStage(GetParam().stage);
    ASSERT_NE(game, nullptr) << "the stage could not be started";
    const bool leftAlone = drive.x == 0 && drive.y == 0;
    const double seconds = leftAlone ? LEFT_ALONE_SECONDS : DRIVE_SECONDS;
    const Level* const firstStage = game->getLevel();
    const Box firstEdges = edgesOf(*firstStage);

    SteeringInput player;
    player.hold(DOZE::Vector2d(drive.x, drive.y));
    // How far the goo got toward the edges it heads for, as a share of the way from the
    // middle, while it stayed on the first stage and alive.
    double reached = 0.0;
    bool eaten = false;
    const Level* wallsStage = nullptr;
    Walls walls;
    const int updates = static_cast<int>(std::lround(seconds / levelrun::FRAME_SECONDS));
    for (int i = 0; i < updates && !HasFailure(); ++i) {
        levelrun::update();
        SteeringInput::readOnPast(*game);
        const Level& stage = *game->getLevel();
        const Box edges = edgesOf(stage);
        const boost::shared_ptr<ElementEntity>* current = goo(*game);
        if (current == nullptr || (*current)->isDead()) {
            eaten = true;
            continue;
        }
        const ElementEntity& theGoo = **current;
        const Box extents = extentsOf(theGoo);
        const double elapsed = (i + 1) * levelrun::FRAME_SECONDS;
        EXPECT_TRUE(extents.inside(edges)) << "after " << elapsed << " s the goo at " << extents
                                           << " lies outside the edges " << edges;
        const Box view = viewOf(*game->getSpriteCamera(0));
        EXPECT_TRUE(extents.inside(view)) << "after " << elapsed << " s the goo at " << extents
                                          << " lies outside the camera's view " << view;
        if (&stage != wallsStage) {
            walls = wallsOf(stage);
            wallsStage = &stage;
        }
        expectGooOverWalls(stage, walls, **current, elapsed);
        if (&stage == firstStage && !leftAlone) {
            const DOZE::Vector2d centre((edges.left + edges.right) / 2,
                                        (edges.top + edges.bottom) / 2);
            const double shareX =
                drive.x * (theGoo.getPos().x - centre.x) / ((edges.right - edges.left) / 2);
            const double shareY =
                drive.y * (theGoo.getPos().y - centre.y) / ((edges.bottom - edges.top) / 2);
            reached =
                std::max(reached, drive.x != 0 && drive.y != 0 ? std::min(shareX, shareY)
                                                               : (drive.x != 0 ? shareX : shareY));
        }
    }
    if (!leftAlone && !eaten) {
        EXPECT_GE(reached, REACH_SHARE)
            << "the goo got only " << reached << " of the way to the edge " << firstEdges;
        if ((drive.x == 0) != (drive.y == 0))
            expectWallShows(*game, **goo(*game), drive);
        else if (game->getLevel() == firstStage)
            expectCornerFramed(viewOf(*game->getSpriteCamera(0)), firstEdges, wallsOf(*firstStage));
    }

    // Whatever stage the game is on now: no creature's body lies outside its edges.
    std::vector<boost::shared_ptr<Element>> elements;
    game->getLevel()->getElementEngine()->getAllEntities(elements);
    const Box edges = edgesOf(*game->getLevel());
    for (const boost::shared_ptr<Element>& element : elements) {
        const auto* creature = dynamic_cast<const ElementEntity*>(element.get());
        if (creature != nullptr && !creature->isDead()) {
            EXPECT_TRUE(bodyOf(*creature).inside(edges))
                << creature->getName() << "'s body at " << bodyOf(*creature)
                << " lies outside the edges " << edges;
        }
    }
    std::printf("%s: %s, %.2f of the way\n", caseName(GetParam()).c_str(),
                eaten ? "goo eaten" : "goo alive", reached);
}

INSTANTIATE_TEST_SUITE_P(DemoStages, LevelWalls, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& tested) {
                             return caseName(tested.param);
                         });

} // namespace

// Play with its HUD and the pause, victory and failure dialogs over it, drawn on a real
// (virtual) display and compared with stored pictures. The HUD's pictures, the medals and
// the particles come from a small picture sheet of the test's own; the dialog frames and
// buttons from the demo data.
//
// Set GOO_UPDATE_REFERENCE=1 to rewrite the reference pictures from this run.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>
#include <stb_image_write.h>

#include "darklines.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "eatendisplay.h"
#include "eatenentitydefs.h"
#include "elemententitydefs.h"
#include "failurewindow.h"
#include "gamedisplay.h"
#include "gamehudwindows.h"
#include "gamepaused.h"
#include "gametestsupport.h"
#include "gamewindow.h"
#include "leveldefinitions.h"
#include "screentest.h"
#include "victorywindow.h"

using DOZE::Vector2d;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int CHANNEL_TOLERANCE = 8;
constexpr int DIFFERING_PIXELS = WIDTH * HEIGHT / 200;
const std::string REFERENCES = GOO_GAME_REFERENCE_DIR "/";

// One named picture of the sheet: a framed rectangle of one colour.
struct SheetCell {
    const char* name;
    int x, y, width, height;
    unsigned char r, g, b, a;
};

// The HUD's, the medals' and the particles' pictures, laid out on a 256 x 256 sheet.
const SheetCell SHEET[] = {
    {"growthbar_back", 0, 0, 226, 56, 40, 60, 120, 220},
    {"growthbar_countdown", 0, 56, 100, 74, 120, 60, 40, 220},
    {"timer", 0, 130, 90, 36, 30, 30, 30, 230},
    {"eatendisplay_background", 0, 166, 240, 64, 250, 250, 250, 255},
    {"medalgold", 100, 56, 32, 32, 240, 200, 20, 255},
    {"medalsilver", 132, 56, 32, 32, 190, 190, 200, 255},
    {"medalbronze", 164, 56, 32, 32, 180, 110, 40, 255},
    {"particle1", 196, 56, 16, 16, 255, 255, 255, 255},
    {"particle2", 212, 56, 16, 16, 255, 255, 255, 255},
    {"particle3", 228, 56, 16, 16, 255, 255, 255, 255},
    {"particle5", 196, 72, 16, 16, 255, 255, 255, 255},
    {"reticle", 212, 72, 12, 12, 255, 255, 255, 255},
    {"helperarrow", 100, 88, 40, 16, 255, 255, 255, 255},
    {"helperarrowback", 140, 88, 40, 16, 0, 0, 0, 255},
};
constexpr int SHEET_SIZE = 256;

// Writes the sheet into folder and registers its map and named cells, always loaded.
void registerSheet(const std::string& folder)
{
    std::vector<unsigned char> rgba(SHEET_SIZE * SHEET_SIZE * 4, 0);
    for (const SheetCell& cell : SHEET) {
        for (int y = cell.y; y < cell.y + cell.height; ++y) {
            for (int x = cell.x; x < cell.x + cell.width; ++x) {
                const bool border = x < cell.x + 2 || y < cell.y + 2 ||
                                    x >= cell.x + cell.width - 2 || y >= cell.y + cell.height - 2;
                unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * SHEET_SIZE + x) * 4];
                pixel[0] = border ? 0 : cell.r;
                pixel[1] = border ? 0 : cell.g;
                pixel[2] = border ? 0 : cell.b;
                pixel[3] = cell.a;
            }
        }
    }
    ASSERT_NE(stbi_write_png((folder + "hudsheet.png").c_str(), SHEET_SIZE, SHEET_SIZE, 4,
                             rgba.data(), SHEET_SIZE * 4),
              0);
    std::unique_ptr<DOZE::ImageMap> map(new DOZE::ImageMap(folder, "hudsheet"));
    map->setDim(SHEET_SIZE, SHEET_SIZE);
    for (const SheetCell& cell : SHEET) {
        map->addCell(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height, 0, 0, cell.width,
                     cell.height);
    }
    map->setAlwaysNeeded(true);
    map->loadAllGraphics();
    DOZE::ImageMap* registered = map.get();
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    maps->addImageMap(std::move(map));
    int index = 0;
    for (const SheetCell& cell : SHEET) {
        maps->addPair(cell.name, registered, index++);
    }
}

class HudScreens : public gametest::GameFixture {
protected:
    ElementEntityDefs::Table definitionTable() const override
    {
        return &gametest::picturedDefinitionTable;
    }

    // The frame after one more update and draw.
    screentest::Pixels shoot()
    {
        DOZE::Manager* manager = DOZE::Manager::instance();
        manager->update();
        DOZE::Timer::dt = 0.016;
        manager->draw();
        return screentest::readFrame(manager->getWindow(), WIDTH, HEIGHT);
    }

    // Compares with the reference of that name; keeps the frame for a look when it differs.
    void expectMatches(const screentest::Pixels& frame, const std::string& name)
    {
        const std::string reference = REFERENCES + name + ".png";
        const int differing =
            screentest::compareWithReference(frame, WIDTH, HEIGHT, reference, CHANNEL_TOLERANCE);
        ASSERT_GE(differing, 0) << "missing or mis-sized reference " << name;
        EXPECT_LE(differing, DIFFERING_PIXELS) << name;
        const std::string darkLines = screentest::darkLinesAgainstReference(
            frame, WIDTH, HEIGHT, reference,
            screentest::rendererName(DOZE::Manager::instance()->getWindow()));
        EXPECT_TRUE(darkLines.empty()) << name << ": dark where the stored picture is lit:\n"
                                       << darkLines;
        if (differing > DIFFERING_PIXELS) {
            stbi_write_png((name + "_actual.png").c_str(), WIDTH, HEIGHT, 3, frame.data(),
                           WIDTH * 3);
        }
    }
};

// Shows a dialog as its in-transition would leave it: visible, always active, on top.
void showDialog(DOZE::Window& dialog)
{
    dialog.setVisible(true);
    dialog.setAlwaysActive(true);
    DOZE::Manager::instance()->moveChildToTopMes(&dialog);
}

TEST_F(HudScreens, PlayAndTheDialogsOverItMatchTheirReferences)
{
    gametest::GameDisplay display(WIDTH, HEIGHT);
    std::string error;
    ASSERT_TRUE(display.open(error)) << error;
    DOZE::Manager* manager = DOZE::Manager::instance();
    registerSheet(folder());

    // A timed level of the catalogue, so the clock shows; crumbs to eat beside the goo.
    LevelDefinition* entry = LevelDefinitions::instance()->addLevelDefinition(
        LevelDefinitions::SINGLE_PLAYER_LEVELS, "hudscene", false, 0, 0, 1);
    LevelDefinitions::setTimes(entry, 20, 30, 40, 60);
    gametest::StageSpec stage;
    stage.name = "hudscenestage";
    stage.halfSize = 800.0;
    stage.starts = {{Vector2d(0, 0), 4000.0}};
    stage.creatures = {{"crumb", Vector2d(40, 0), 600.0, Vector2d()},
                       {"crumb", Vector2d(-230, -100), 2500.0, Vector2d()},
                       {"cat", Vector2d(-170, 150), 9000.0, Vector2d()}};
    writeStage(stage);
    gametest::MultiSpec multi;
    gametest::StageEntry stageEntry;
    stageEntry.name = "hudscenestage";
    stageEntry.triggerArea = 20000.0;
    multi.stages = {stageEntry};
    writeMultiLevel("hudscene", multi);

    // The tally's row 0 (the crumbs' row) with the crumb's picture.
    if (EatenEntityDefs::instance()->getNumDefs() == 0) {
        EatenEntityDefs::instance()->addAndSetEaten("crumb",
                                                    ElementEntityDefs::instance()->getDef("crumb"));
        EatenEntityDefs::instance()->initDefs();
    }
    std::srand(28);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    GamePaused paused;
    VictoryWindow victory;
    FailureWindow failure;
    for (DOZE::Window* window :
         {static_cast<DOZE::Window*>(game.get()), static_cast<DOZE::Window*>(&paused),
          static_cast<DOZE::Window*>(&victory), static_cast<DOZE::Window*>(&failure)}) {
        manager->addWindow(window);
    }
    ASSERT_TRUE(game->loadLevel("hudscene", 1, 1, false));
    // The creatures' sheet carries the goo's pictures too.
    ASSERT_NE(DOZE::ImageMaps::get("creatures"), nullptr);
    DOZE::ImageMaps::get("creatures")->setNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
    game->setAlwaysActive(true);
    game->setPaused(false);

    // Play until the goo has eaten the crumb beside it; the eaten display is then shown at
    // once (its slide runs on the real clock) and play goes on to a fixed frame.
    EatenDisplay* eaten = game->getHud()->getEatenDisplay();
    int frame = 0;
    for (; frame < 60 && !eaten->isVisible(); ++frame) {
        manager->update();
        DOZE::Timer::dt = 0.016;
    }
    ASSERT_TRUE(eaten->isVisible()) << "the goo ate nothing";
    eaten->setTransition(nullptr);
    for (; frame < 70; ++frame) {
        manager->update();
        DOZE::Timer::dt = 0.016;
    }
    expectMatches(shoot(), "hud_play");

    // Paused: the dialog over the darkened level.
    game->setPaused(true);
    game->setAlwaysActive(false);
    showDialog(paused);
    manager->update();
    expectMatches(shoot(), "hud_pause");

    // Won: the game window gone, the victory window counting its tally part way.
    paused.setVisible(false);
    paused.setAlwaysActive(false);
    game->setVisible(false);
    victory.setEatenEntities(game->getEatenEntities());
    victory.setLevelTime(25430, "hudscene", 1, false, 1);
    showDialog(victory);
    victory.messageActivate();
    victory.transitionFinished(true);
    for (int i = 0; i < 40; ++i) {
        manager->update();
        DOZE::Timer::dt = 0.016;
    }
    EXPECT_EQ(victory.getMedal(), 1) << "25.43 s: silver";
    expectMatches(shoot(), "hud_victory");

    // Lost instead: the failure window with its message.
    victory.setVisible(false);
    victory.setAlwaysActive(false);
    failure.setMessageType(FailureWindow::EATEN);
    showDialog(failure);
    manager->update();
    expectMatches(shoot(), "hud_failure");

    for (DOZE::Window* window :
         {static_cast<DOZE::Window*>(&failure), static_cast<DOZE::Window*>(&victory),
          static_cast<DOZE::Window*>(&paused), static_cast<DOZE::Window*>(game.get())}) {
        manager->removeWindow(window);
    }
    game.reset();
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    DOZE::Manager::deleteInstance();
    return result;
}

// The level editor as the user drives it: the first showing, the menus' states and the undo
// labels, the shortcuts, the wheel and the arrow keys, the pointer's position label, the
// layer actions, the documents and what each save writes, and start-up with and without
// "-editors".
#include "leveleditortest.h"

#include "commandhistory.h"
#include "dozecheckbox.h"
#include "dozedevent.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "dozetimer.h"
#include "dozetogglebuttongroup.h"
#include "dozetooltip.h"
#include "elementengine.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "mainmenu.h"
#include "multilevel.h"
#include "spritecamera.h"
#include "tool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// The fixture's level folder holds this demo level; the Ctrl+S test reads its .xml there before
// and after saving.
const std::string DEMO_LEVEL = "bone1_stage1";

using LevelEditorWindow = LevelEditorTest;

// Reads the element engine's layer count, not the editor's layer list, so tests can check that the
// two agree after each action.
int numLayers(const LevelEditor& editor) { return editor.getElementEngine()->getNumLayers(); }

TEST_F(LevelEditorWindow, FirstShowingChoosesPaintAndLoadsTheFirstLevelOnce)
{
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->getToolBar()->getSelectedIndex(), LevelEditor::TOOL_PAINT);
    ASSERT_NE(editor->getLevel(), nullptr);
    EXPECT_EQ(editor->getCurrentFilename(), LevelEditor::FIRST_LEVEL);
    EXPECT_FLOAT_EQ(editor->getBackgroundGreen(), 1.0f);

    // Loading another level and then hiding and showing the window must keep that level; if each
    // showing reloaded FIRST_LEVEL, the filename would revert.
    editor->loadLevel(DEMO_LEVEL);
    editor->setVisible(false);
    editor->setVisible(true);
    frames(2);
    EXPECT_EQ(editor->getCurrentFilename(), DEMO_LEVEL) << "showing again keeps the loaded level";
}

TEST_F(LevelEditorWindow, UndoLabelsAndSaveItemsFollowTheHistory)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    auto item = [this](LevelEditor::MenuItem i) { return editor->getMenuItem(i); };
    EXPECT_EQ(item(LevelEditor::UNDO)->getText(), "Undo");
    EXPECT_FALSE(item(LevelEditor::UNDO)->isEnabled());
    EXPECT_EQ(item(LevelEditor::REDO)->getText(), "Redo");
    EXPECT_FALSE(item(LevelEditor::REDO)->isEnabled());
    // With no change made yet, Save is off while Save As stays on.
    EXPECT_FALSE(item(LevelEditor::SAVE_LEVEL)->isEnabled());
    EXPECT_TRUE(item(LevelEditor::SAVE_LEVEL_AS)->isEnabled());
    EXPECT_FALSE(item(LevelEditor::SAVE_MULTILEVEL_AS)->isEnabled());

    const int before = numLayers(*editor);
    clickMenuItem(LevelEditor::ADD_LAYER);
    EXPECT_EQ(numLayers(*editor), before + 1);
    // The engine gains the layer and the editor's own layer count must follow it.
    EXPECT_EQ(editor->getNumLayers(), before + 1) << "the layer list follows";
    EXPECT_EQ(item(LevelEditor::UNDO)->getText(), "Undo Add Layer");
    EXPECT_TRUE(item(LevelEditor::UNDO)->isEnabled());
    EXPECT_TRUE(item(LevelEditor::SAVE_LEVEL)->isEnabled());

    // After one undo nothing is left to undo, so the Undo item falls back to its bare label and
    // the command's name moves to Redo.
    clickMenuItem(LevelEditor::UNDO);
    EXPECT_EQ(numLayers(*editor), before);
    EXPECT_EQ(item(LevelEditor::REDO)->getText(), "Redo Add Layer");
    EXPECT_TRUE(item(LevelEditor::REDO)->isEnabled());
    EXPECT_EQ(item(LevelEditor::UNDO)->getText(), "Undo");
}

TEST_F(LevelEditorWindow, CtrlShortcutsUndoRedoAndSave)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    const int before = numLayers(*editor);
    clickMenuItem(LevelEditor::ADD_LAYER);
    // Ctrl+Z undoes the added layer and Ctrl+Y redoes it, so the level ends one layer longer than
    // loaded.
    ctrlKey(SDL_SCANCODE_Z);
    EXPECT_EQ(numLayers(*editor), before);
    ctrlKey(SDL_SCANCODE_Y);
    EXPECT_EQ(numLayers(*editor), before + 1);

    const std::string xml = levels + DEMO_LEVEL + ".xml";
    const std::string original = readFile(xml);
    // The level now has an extra layer, so the saved .xml must differ from the copy read before;
    // saving also clears the changes flag.
    ctrlKey(SDL_SCANCODE_S);
    EXPECT_NE(readFile(xml), original) << "Ctrl+S saves a level with changes";
    EXPECT_FALSE(editor->getCommandHistory()->getChangesMade());

    // While a dialog is open the shortcuts wait.
    clickMenuItem(LevelEditor::GRID_PROPERTIES);
    ASSERT_TRUE(editor->anySubwindowsOpen());
    // The grid dialog is open, so this Ctrl+Z must leave the redone layer in place.
    ctrlKey(SDL_SCANCODE_Z);
    EXPECT_EQ(numLayers(*editor), before + 1);
}

TEST_F(LevelEditorWindow, WheelZoomsAndArrowKeysPan)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    SpriteCamera* camera = editor->getSpriteCamera();
    DOZE::DEvent wheel;
    wheel.type = DOZE::DEvent::TYPE_WHEEL_UP;
    editor->messageCallback(wheel);
    // The wheel sets zoom and desired zoom at once, with no easing; e.g. with dt 0.02 wheel up
    // gives 0.8 × 1.02 = 0.816, and wheel down then gives 0.816 × 1.2 × 1.02 = 0.998784.
    const double in = 0.8 * (1.0 + DOZE::Timer::dt);
    EXPECT_DOUBLE_EQ(camera->getZoom(), in);
    EXPECT_DOUBLE_EQ(camera->getDesiredZoom(), in);
    wheel.type = DOZE::DEvent::TYPE_WHEEL_DOWN;
    editor->messageCallback(wheel);
    EXPECT_DOUBLE_EQ(camera->getZoom(), in * 1.2 * (1.0 + DOZE::Timer::dt));

    // A fixed zoom and origin make the pan per frame predictable: 600 screen pixels a second times
    // zoom 2, e.g. 24 units in a frame of dt 0.02.
    camera->setZoom(2.0);
    camera->setPos(DOZE::Vector2d(0.0, 0.0));
    key(SDL_SCANCODE_RIGHT, SDL_KEYDOWN);
    const double x = camera->getPos().x;
    frames(1);
    EXPECT_NEAR(camera->getPos().x - x, 2.0 * 600.0 * DOZE::Timer::dt, 1e-9)
        << "600 screen pixels a second";
    // Holding F multiplies the pan tenfold, 240 units in that same frame.
    key(SDL_SCANCODE_F, SDL_KEYDOWN);
    const double fastX = camera->getPos().x;
    frames(1);
    EXPECT_NEAR(camera->getPos().x - fastX, 10.0 * 2.0 * 600.0 * DOZE::Timer::dt, 1e-9)
        << "ten times with F";
    // Both keys are released; two more frames must leave the camera where it stopped.
    key(SDL_SCANCODE_F, SDL_KEYUP);
    key(SDL_SCANCODE_RIGHT, SDL_KEYUP);
    const double stopped = camera->getPos().x;
    frames(2);
    EXPECT_DOUBLE_EQ(camera->getPos().x, stopped);
}

TEST_F(LevelEditorWindow, ThePointerLabelGivesThePositionInHundredths)
{
    editor->loadLevel(DEMO_LEVEL);
    SpriteCamera* camera = editor->getSpriteCamera();
    // A zoom and a place at which the pixels fall between whole units.
    camera->setZoom(3.0);
    camera->setPos(DOZE::Vector2d(0.123, -0.456));
    frames(2);
    // Each pixel is converted with the editor's own mapping and formatted with the same "%.2f", so
    // the expected text rounds exactly as the label should.
    for (const auto& [x, y] : {std::pair{301, 207}, std::pair{17, 431}}) {
        frame(x, y, false);
        const DOZE::Vector2d p = editor->screenToSpriteCurrentLayer(DOZE::Vector2d(x, y));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.2f, %.2f", p.x, p.y);
        EXPECT_EQ(editor->getPointerLabel()->getText(), expected) << x << ", " << y;
    }
}

TEST_F(LevelEditorWindow, LayerActionsMoveAndRemoveTheSelectedLayerAsOneStep)
{
    editor->loadLevel(DEMO_LEVEL);
    ElementEngine* engine = editor->getElementEngine();
    engine->addLayer();
    editor->repopulateLayerListBox();
    frames(1);
    const int n = engine->getNumLayers();
    ASSERT_GE(n, 2);
    const Layer* first = engine->getLayer(0);
    editor->setSelectedLayer(0);
    // Layer 0 cannot move down, so no command is recorded and Undo stays unavailable.
    clickMenuItem(LevelEditor::LAYER_DOWN);
    EXPECT_EQ(engine->getLayer(0), first) << "the first layer cannot move down";
    EXPECT_FALSE(editor->getCommandHistory()->undoAvailable());
    clickMenuItem(LevelEditor::LAYER_UP);
    EXPECT_EQ(engine->getLayer(1), first);
    EXPECT_EQ(editor->getMenuItem(LevelEditor::UNDO)->getText(), "Undo Move Layer Up");

    editor->setSelectedLayer(1);
    // Layer 1 is now the original first layer; removing it and undoing once must restore it at the
    // same index.
    clickMenuItem(LevelEditor::REMOVE_LAYER);
    EXPECT_EQ(engine->getNumLayers(), n - 1);
    EXPECT_EQ(editor->getNumLayers(), n - 1);
    clickMenuItem(LevelEditor::UNDO);
    EXPECT_EQ(engine->getNumLayers(), n);
    EXPECT_EQ(engine->getLayer(1), first);

    // Hiding a layer's box hides it from drawing.
    std::vector<bool> visible;
    // Clicking the first layer's box hides that layer alone; the rest stay drawn.
    clickCentre(*editor->getLayerBox(0));
    editor->getVisibleLayers(visible);
    ASSERT_EQ(static_cast<int>(visible.size()), n);
    EXPECT_FALSE(visible[0]);
    EXPECT_TRUE(visible[1]);
}

TEST_F(LevelEditorWindow, ALayerOfALongNameShowsItShortenedInItsButtonAndWholeInItsTooltip)
{
    editor->loadLevel(DEMO_LEVEL);
    ElementEngine* engine = editor->getElementEngine();
    // The final Z differs from the W run, so the check on the shortened text's end shows that the
    // name's real tail is kept.
    const std::string name = std::string(299, 'W') + "Z";
    engine->getLayer(0)->setName(name);
    editor->repopulateLayerListBox();
    frames(1);
    auto* button = dynamic_cast<DOZE::TextButton*>(editor->getLayerList()->getButton(0));
    ASSERT_NE(button, nullptr);
    EXPECT_LE(button->getTextWidth(), button->getPixWidth()) << button->getText();
    const std::string& shown = button->getText();
    // The shown text is split at the ellipsis: what comes before it must begin the name and what
    // follows must end it.
    const std::size_t mark = shown.find("...");
    ASSERT_NE(mark, std::string::npos) << shown;
    EXPECT_EQ(name.compare(0, mark, shown, 0, mark), 0) << "it begins the name";
    const std::string end = shown.substr(mark + 3);
    ASSERT_FALSE(end.empty()) << shown;
    EXPECT_EQ(name.compare(name.size() - end.size(), end.size(), end), 0) << "it ends the name";
    // The button must fit on the screen and sit right of its visibility box.
    EXPECT_LT(button->getRight(), DOZE::Manager::currentScreenWidth());
    EXPECT_LT(editor->getLayerBox(0)->getRight(), button->getLeft())
        << "the visibility box stays clear of the name";
    // The pointer resting on the button shows the whole name, on the screen.
    button->setTooltipVisibleAfter(0.0);
    for (int i = 0; i < 3; ++i)
        frame((button->getLeft() + button->getRight()) / 2,
              (button->getTop() + button->getBottom()) / 2, false);
    const DOZE::Tooltip& tooltip = *DOZE::Manager::instance()->getTooltip();
    ASSERT_TRUE(tooltip.isShowing());
    EXPECT_EQ(tooltip.getText(), name);
    EXPECT_GE(tooltip.getX(), 0);
    // The whole tooltip lies within the screen's width.
    EXPECT_LE(tooltip.getX() + tooltip.getWidth(), DOZE::Manager::currentScreenWidth());
}

// The editors come with the switch, and only with it.
class StartUpWithoutEditors : public frontendtest::ProgramTest {};

TEST_F(StartUpWithoutEditors, NoEditorAndNoEditorButtons)
{
    // Started without the switch, no editor window exists under the editor's name.
    EXPECT_EQ(DOZE::Manager::instance()->getChild(LevelEditor::NAME), nullptr);
    auto* mainMenu = dynamic_cast<MainMenu*>(DOZE::Manager::instance()->getChild(MainMenu::NAME));
    ASSERT_NE(mainMenu, nullptr);
    // None of the main menu's four editor buttons is visible.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(mainMenu->getEditorButton(i)->isVisible()) << i;
}

TEST_F(LevelEditorWindow, StartUpWithEditorsShowsTheButtonsOfTheEditorsThatExist)
{
    auto* mainMenu = dynamic_cast<MainMenu*>(DOZE::Manager::instance()->getChild(MainMenu::NAME));
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_TRUE(mainMenu->getEditorButton(0)->isVisible());
    // Even with editors on, the fourth button stays hidden.
    EXPECT_FALSE(mainMenu->getEditorButton(3)->isVisible())
        << "no window answers the old editor's button";
}

} // namespace

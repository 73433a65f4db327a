// The level editor's dialogs driven with the mouse: each property dialog's values reaching
// the level through one undoable command, and the multilevel levels window.
#include "leveleditortest.h"

#include "addlevelwindow.h"
#include "answerdialog.h"
#include "closinglevelsavewindow.h"
#include "commandhistory.h"
#include "confirmwindow.h"
#include "dozebutton.h"
#include "dozecheckbox.h"
#include "dozegraphicbutton.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemenubutton.h"
#include "dozescrollable.h"
#include "dozeslider.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "elementengine.h"
#include "gridpropertieswindow.h"
#include "layer.h"
#include "layerpropertieswindow.h"
#include "level.h"
#include "leveleditor.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "multilevelpropertieswindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "editornoticewindow.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>

namespace {

// A demo stage that is loaded on its own and used as the first stage of the built multilevels.
const std::string DEMO_LEVEL = "bone1_stage1";
// The second stage in the built multilevels, so that the move and remove steps can tell the two
// stages apart.
const std::string OTHER_LEVEL = "bone1_stage2";

using LevelEditorDialogs = LevelEditorTest;

// Show Grid passes straight through, and the grid dialog's values arrive as one undoable command.
// An X offset of 40 on a 32-wide grid is held as 8, that is 40 less one cell. An empty Y offset
// reads as 0. Undo puts back a size other than 32.
TEST_F(LevelEditorDialogs, GridDialogAppliesOneUndoableCommand)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    clickMenuItem(LevelEditor::SHOW_GRID);
    EXPECT_TRUE(editor->getShowGrid());
    EXPECT_TRUE(editor->getMenuItem(LevelEditor::SHOW_GRID)->getChecked());
    clickMenuItem(LevelEditor::GRID_PROPERTIES);
    GridPropertiesWindow* grid = editor->getGridDialog();
    ASSERT_TRUE(grid->isVisible());
    grid->getSizeXInput()->setText("32");
    grid->getSizeYInput()->setText("16");
    grid->getOffsetXInput()->setText("40");
    grid->getOffsetYInput()->setText("");
    clickCentre(*grid->getOkButton());
    EXPECT_FALSE(grid->isVisible());
    int sizeX = 0, sizeY = 0, offsetX = 0, offsetY = 0;
    editor->getGridProperties(sizeX, sizeY, offsetX, offsetY);
    EXPECT_EQ(sizeX, 32);
    EXPECT_EQ(sizeY, 16);
    EXPECT_EQ(offsetX, 8);
    EXPECT_EQ(offsetY, 0);
    EXPECT_TRUE(editor->getShowGrid()) << "show and snap pass through";
    EXPECT_EQ(editor->getMenuItem(LevelEditor::UNDO)->getText(), "Undo Grid Properties");
    clickMenuItem(LevelEditor::UNDO);
    editor->getGridProperties(sizeX, sizeY, offsetX, offsetY);
    EXPECT_NE(sizeX, 32);
}

// Ok with an empty name keeps the dialog open and leaves the layer's name unchanged. Ok with a
// name and a parallax applies both, and one Undo restores the old name.
TEST_F(LevelEditorDialogs, LayerDialogRenamesTheLayerAndRefusesAnEmptyName)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    editor->setSelectedLayer(0);
    clickMenuItem(LevelEditor::LAYER_PROPERTIES);
    LayerPropertiesWindow* dialog = editor->getLayerDialog();
    ASSERT_TRUE(dialog->isVisible());
    Layer* layer = editor->getElementEngine()->getLayer(0);
    const std::string oldName = layer->getName();
    EXPECT_EQ(dialog->getNameInput()->getText(), oldName);
    dialog->getNameInput()->setText("");
    clickCentre(*dialog->getOkButton());
    EXPECT_TRUE(dialog->isVisible()) << "an empty name is refused";
    EXPECT_EQ(layer->getName(), oldName);
    dialog->getNameInput()->setText("front");
    dialog->getParallaxXInput()->setText("0.25");
    clickCentre(*dialog->getOkButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(layer->getName(), "front");
    EXPECT_DOUBLE_EQ(layer->getParallaxX(), 0.25);
    clickMenuItem(LevelEditor::UNDO);
    EXPECT_EQ(layer->getName(), oldName);
}

// Names longer than typing makes one (put in the files by hand) are held whole by the
// dialogs' fields: Ok with only a number changed keeps a layer's name and a multilevel's
// script function.
TEST_F(LevelEditorDialogs, OkKeepsALongNameThatWasNotTouched)
{
    // A 300-character name is set directly on the layer. It is not typed, so nothing in the dialog
    // shortened it on the way in.
    const std::string longName(300, 'n');
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    editor->setSelectedLayer(0);
    Layer* layer = editor->getElementEngine()->getLayer(0);
    layer->setName(longName);
    clickMenuItem(LevelEditor::LAYER_PROPERTIES);
    LayerPropertiesWindow* layerDialog = editor->getLayerDialog();
    ASSERT_TRUE(layerDialog->isVisible());
    // Only the parallax is changed. Ok must then write back the long name as the field held it.
    layerDialog->getParallaxXInput()->setText("0.25");
    clickCentre(*layerDialog->getOkButton());
    EXPECT_FALSE(layerDialog->isVisible());
    EXPECT_DOUBLE_EQ(layer->getParallaxX(), 0.25);
    EXPECT_EQ(layer->getName(), longName);

    editor->loadMultiLevel("bone1");
    frames(1);
    MultiLevel* multiLevel = editor->getMultiLevel();
    ASSERT_NE(multiLevel, nullptr);
    // The long text is set directly as the comic-end function, so the multilevel dialog opens with
    // it untouched.
    multiLevel->setComicEndFunction(longName);
    clickMenuItem(LevelEditor::MULTILEVEL_PROPERTIES);
    MultiLevelPropertiesWindow* multiLevelDialog = editor->getMultiLevelDialog();
    ASSERT_TRUE(multiLevelDialog->isVisible());
    multiLevelDialog->getIntInput(MultiLevelPropertiesWindow::TIME_LIMIT)->setText("301");
    // Ok may lie below an 800 x 600 screen's bottom edge.
    multiLevelDialog->buttonReleased(multiLevelDialog->getOkButton());
    EXPECT_FALSE(multiLevelDialog->isVisible());
    EXPECT_EQ(multiLevel->getTimeLimit(), 301);
    EXPECT_EQ(multiLevel->getComicEndFunction(), longName);
}

TEST_F(LevelEditorDialogs, LevelDialogKeepsTheEdgesDecimals)
{
    editor->loadLevel(DEMO_LEVEL);
    frames(1);
    Level* level = editor->getLevel();
    // The edges are given decimals with no exact short form. In this order they set left, right,
    // top and bottom, as the getters below confirm.
    level->setEdges(-1000.125, 1000.0, -12.7, 640.5);
    level->setGrowthRate(2.0);
    clickMenuItem(LevelEditor::LEVEL_PROPERTIES);
    LevelPropertiesWindow* dialog = editor->getLevelDialog();
    ASSERT_TRUE(dialog->isVisible());
    // Edge inputs 0 and 1 show the left and top edges. A growth rate of 2.0 is shown as "2", with
    // no decimals.
    EXPECT_EQ(dialog->getEdgeInput(0)->getText(), "-1000.125");
    EXPECT_EQ(dialog->getEdgeInput(1)->getText(), "-12.7");
    EXPECT_EQ(dialog->getGrowthRateInput()->getText(), "2");
    // Edge input 3 is the bottom edge.
    dialog->getEdgeInput(3)->setText("700.75");
    dialog->getGrowthRateInput()->setText("1.5");
    clickCentre(*dialog->getOkButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(level->getEdgeLeft(), -1000.125);
    EXPECT_DOUBLE_EQ(level->getEdgeTop(), -12.7);
    EXPECT_DOUBLE_EQ(level->getEdgeBottom(), 700.75);
    EXPECT_DOUBLE_EQ(level->getGrowthRate(), 1.5);
    // Two changed fields make a single command, and one Undo restores both.
    EXPECT_EQ(editor->getCommandHistory()->getNumCommands(), 1);
    clickMenuItem(LevelEditor::UNDO);
    EXPECT_DOUBLE_EQ(level->getEdgeBottom(), 640.5);
    EXPECT_DOUBLE_EQ(level->getGrowthRate(), 2.0);
}

TEST_F(LevelEditorDialogs, MultiLevelDialogPassesTheMedalTimesInOrder)
{
    editor->loadMultiLevel("bone1");
    frames(1);
    MultiLevel* multiLevel = editor->getMultiLevel();
    // The victory type starts as none, so that the change to "specials" can be told apart from the
    // data's own value.
    multiLevel->setVictoryType(MultiLevel::VICTORY_NONE);
    clickMenuItem(LevelEditor::MULTILEVEL_PROPERTIES);
    MultiLevelPropertiesWindow* dialog = editor->getMultiLevelDialog();
    ASSERT_TRUE(dialog->isVisible());
    using D = MultiLevelPropertiesWindow;
    // Each time goes to the field of its own medal. The checks below read them back by medal, so
    // any swap between fields would show.
    dialog->getIntInput(D::BRONZE_TIME)->setText("90");
    dialog->getIntInput(D::SILVER_TIME)->setText("70");
    dialog->getIntInput(D::GOLD_TIME)->setText("40");
    dialog->getTextInput(D::COMIC_END)->setText("comicend_test");
    dialog->getVictoryList()->setSelected("specials");
    // The dialog is taller than an 800 x 600 screen: its Ok lies below the bottom edge.
    dialog->buttonReleased(dialog->getOkButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(multiLevel->getGoldTime(), 40);
    EXPECT_EQ(multiLevel->getSilverTime(), 70);
    EXPECT_EQ(multiLevel->getBronzeTime(), 90);
    EXPECT_EQ(multiLevel->getVictoryType(), MultiLevel::VICTORY_SPECIALS);
    EXPECT_EQ(multiLevel->getComicEndFunction(), "comicend_test");
    // A single Undo resets the victory type and empties the comic-end function, which shows that
    // all the fields went through one command.
    clickMenuItem(LevelEditor::UNDO);
    EXPECT_EQ(multiLevel->getVictoryType(), MultiLevel::VICTORY_NONE);
    EXPECT_EQ(multiLevel->getComicEndFunction(), "");
}

// Numbers that no level can hold, typed into the level editor's own dialogs: a number too
// large for its type, one outside the int range and a negative size, count or time are each
// refused naming the field; the dialog stays open with the typed text and the document keeps
// its values (so that nothing such reaches its files).
TEST_F(LevelEditorDialogs, NumberFieldsRefuseWhatNoLevelCanHold)
{
    editor->loadMultiLevel("bone1");
    frames(1);
    editor->setSelectedLayer(0);
    Level* level = editor->getLevel();
    MultiLevel* multiLevel = editor->getMultiLevel();
    // The edges, time limit and trigger special are recorded before the loop, to show afterwards
    // that no refused case changed them.
    const double edges[4] = {level->getEdgeLeft(), level->getEdgeTop(), level->getEdgeRight(),
                             level->getEdgeBottom()};
    const int timeLimit = multiLevel->getTimeLimit();
    const int special = level->getTriggerSpecial();
    using M = MultiLevelPropertiesWindow;
    using S = MultiLevelLevelsWindow;
    // clang-format off
    const struct {
        // The menu item that opens the dialog of this case.
        LevelEditor::MenuItem item;
        // A lambda rather than a pointer, so that the input is looked up after its dialog has been
        // opened.
        std::function<DOZE::TextInput*()> field;
        const char* typed;
        // The exact message that the dialog must give. It names the field and the range that was
        // broken.
        const char* refusal;
    } cases[] = {
        {LevelEditor::LEVEL_PROPERTIES, [&] { return editor->getLevelDialog()->getEdgeInput(2); },
         "1e999", "Right Edge must be a number from -1.79769e+308 to 1.79769e+308"},
        {LevelEditor::LEVEL_PROPERTIES, [&] { return editor->getLevelDialog()->getWaterLevelInput(); },
         "99999999999", "Water Level must be a whole number from -2147483648 to 2147483647"},
        {LevelEditor::LAYER_PROPERTIES, [&] { return editor->getLayerDialog()->getParallaxXInput(); },
         "-1e999", "Parallax X must be a number from -1.79769e+308 to 1.79769e+308"},
        {LevelEditor::GRID_PROPERTIES,  [&] { return editor->getGridDialog()->getSizeXInput(); },
         "-8", "Size X must not be negative"},
        {LevelEditor::GRID_PROPERTIES,  [&] { return editor->getGridDialog()->getOffsetYInput(); },
         "-99999999999", "Offset Y must be a whole number from -2147483648 to 2147483647"},
        {LevelEditor::MULTILEVEL_PROPERTIES, [&] { return editor->getMultiLevelDialog()->getIntInput(M::TIME_LIMIT); },
         "-5", "Time Limit must not be negative"},
        {LevelEditor::MULTILEVEL_PROPERTIES, [&] { return editor->getMultiLevelDialog()->getIntInput(M::NUM_SPECIAL); },
         "99999999999", "Num Special must be a whole number from 0 to 2147483647"},
        {LevelEditor::MULTILEVEL_LEVELS, [&] { return editor->getStagesDialog()->getInput(0, S::TRIGGER_SPECIAL); },
         "99999999999", "trigSpec of \"bone1_stage1\" must be a whole number from -2147483648 to 2147483647"},
        {LevelEditor::MULTILEVEL_LEVELS, [&] { return editor->getStagesDialog()->getInput(0, S::POS_X); },
         "1e999", "posX of \"bone1_stage1\" must be a number from -1.79769e+308 to 1.79769e+308"},
    };
    // clang-format on
    const auto dialogOf = [&](LevelEditor::MenuItem item) -> AnswerDialog* {
        // The stages window is the default branch, which covers MULTILEVEL_LEVELS.
        switch (item) {
        case LevelEditor::LEVEL_PROPERTIES:
            return editor->getLevelDialog();
        case LevelEditor::LAYER_PROPERTIES:
            return editor->getLayerDialog();
        case LevelEditor::GRID_PROPERTIES:
            return editor->getGridDialog();
        case LevelEditor::MULTILEVEL_PROPERTIES:
            return editor->getMultiLevelDialog();
        default:
            return editor->getStagesDialog();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickMenuItem(c.item);
        AnswerDialog* dialog = dialogOf(c.item);
        ASSERT_TRUE(dialog->isVisible());
        // The number of commands before Ok; a refused value must not add any.
        const int commands = editor->getCommandHistory()->getNumCommands();
        c.field()->setText(c.typed);
        // Ok: the stages window's own, else the dialog's (below an 800 x 600 screen's edge
        // for the tallest, so pressed directly).
        dialog->buttonReleased(c.item == LevelEditor::MULTILEVEL_LEVELS
                                   ? editor->getStagesDialog()->getButton(S::OK)
                                   : dialog->getOkButton());
        frames(1);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        EXPECT_EQ(c.field()->getText(), c.typed) << "with the typed text";
        EXPECT_EQ(dialog->getRefusal(), c.refusal);
        EXPECT_EQ(editor->getCommandHistory()->getNumCommands(), commands);
        // The stages window is hidden directly, and every other dialog is closed through Cancel,
        // so that the next case opens it afresh.
        if (c.item == LevelEditor::MULTILEVEL_LEVELS)
            editor->getStagesDialog()->setVisible(false);
        else
            dialog->buttonReleased(dialog->getCancelButton());
        frames(1);
    }
    EXPECT_DOUBLE_EQ(level->getEdgeLeft(), edges[0]);
    EXPECT_DOUBLE_EQ(level->getEdgeTop(), edges[1]);
    EXPECT_DOUBLE_EQ(level->getEdgeRight(), edges[2]);
    EXPECT_DOUBLE_EQ(level->getEdgeBottom(), edges[3]);
    EXPECT_EQ(multiLevel->getTimeLimit(), timeLimit);
    EXPECT_EQ(level->getTriggerSpecial(), special);
    // A refused posX of 1e999 must not have reached the stage's position on the multilevel.
    EXPECT_TRUE(std::isfinite(level->getPosOnNextMulti().x));
}

TEST_F(LevelEditorDialogs, MultiLevelLevelsWindowAddsMovesAndRemovesStages)
{
    // Starts from an empty multilevel. Each name is added through the Add Level window's first
    // button, which closes the window.
    clickMenuItem(LevelEditor::NEW_MULTILEVEL);
    clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
    MultiLevelLevelsWindow* stages = editor->getStagesDialog();
    ASSERT_TRUE(stages->isVisible());
    AddLevelWindow* add = stages->getAddLevelWindow();
    for (const std::string& name : {DEMO_LEVEL, OTHER_LEVEL}) {
        clickCentre(*stages->getButton(MultiLevelLevelsWindow::ADD));
        ASSERT_TRUE(add->isVisible());
        add->getNameInput()->setText(name);
        clickCentre(*add->getFirstButton());
        frames(1);
        EXPECT_FALSE(add->isVisible());
    }
    MultiLevel* multiLevel = editor->getMultiLevel();
    ASSERT_EQ(multiLevel->getNumLevels(), 2);
    EXPECT_EQ(stages->getNumRows(), 2);
    // The first stage added becomes the one being edited.
    EXPECT_EQ(editor->getCurrentLevelIndex(), 0) << "the first stage added became the edited one";
    // With two rows the window is 20 + 2 × 25 + 130 = 200 pixels tall.
    EXPECT_EQ(stages->getPixHeight(), 20 + 2 * 25 + 130);

    // Showing the table changes no stage; a row's values reach its stage.
    Level* first = multiLevel->getLevel(0);
    first->setMeterPerPix(0.123456);
    // setVars refills the table from the stages. It must not write the shown values back, or the
    // 0.123456 would be changed.
    stages->setVars();
    frames(1);
    EXPECT_DOUBLE_EQ(first->getMeterPerPix(), 0.123456);
    // A text field in row 0 and a slider in row 1 each reach their own stage after a frame, and
    // the change leaves the multilevel needing a save.
    stages->getInput(0, MultiLevelLevelsWindow::TRIGGER_AREA)->setText("1");
    stages->getSlider(1, MultiLevelLevelsWindow::OPACITY)->setSliderValue(0.5);
    frames(1);
    EXPECT_DOUBLE_EQ(first->getTriggerArea(), 1.0);
    EXPECT_DOUBLE_EQ(multiLevel->getLevel(1)->getPreviewOpacity(), 0.5);
    EXPECT_TRUE(editor->needClosingSaveWindow());

    // Clicking the second row edits it; Up moves it first.
    clickCentre(*stages->getLevelButtons()->getButton(1));
    EXPECT_EQ(editor->getCurrentLevelIndex(), 1);
    clickCentre(*stages->getButton(MultiLevelLevelsWindow::UP));
    EXPECT_EQ(multiLevel->getLevel(0)->getFilename(), OTHER_LEVEL);
    EXPECT_EQ(editor->getCurrentLevelIndex(), 0);

    // Remove asks first.
    clickCentre(*stages->getButton(MultiLevelLevelsWindow::REMOVE));
    // Remove names the edited stage, which is now OTHER_LEVEL. Yes removes it, and the editor
    // moves to the remaining stage.
    ConfirmWindow* confirm = stages->getConfirmWindow();
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->getLabelText(), "Do you want to remove " + OTHER_LEVEL + "?");
    clickCentre(*confirm->getYesButton());
    frames(1);
    EXPECT_EQ(multiLevel->getNumLevels(), 1);
    EXPECT_EQ(multiLevel->getLevel(0)->getFilename(), DEMO_LEVEL);
    EXPECT_EQ(editor->getLevel(), multiLevel->getLevel(0));
    clickCentre(*stages->getButton(MultiLevelLevelsWindow::OK));
    EXPECT_FALSE(stages->isVisible());
}

// The README's way to a level of one's own: stages added under names that have no files yet
// are new, empty stages, typed into an Add Level field that opens empty each time, and saved
// with the multilevel.
TEST_F(LevelEditorDialogs, StagesAddedUnderNewNamesAreTypedAfreshAndSavedWithTheMultiLevel)
{
    clickMenuItem(LevelEditor::NEW_MULTILEVEL);
    clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
    MultiLevelLevelsWindow* stages = editor->getStagesDialog();
    AddLevelWindow* add = stages->getAddLevelWindow();
    // Each name is typed with the keyboard into a field that must open empty, even after the
    // previous name was typed into it.
    for (const std::string name : {"myst1", "myst2"}) {
        clickCentre(*stages->getButton(MultiLevelLevelsWindow::ADD));
        ASSERT_TRUE(add->isVisible());
        EXPECT_EQ(add->getNameInput()->getText(), "") << "the field opens empty";
        clickCentre(*add->getNameInput());
        typeText(name);
        EXPECT_EQ(add->getNameInput()->getText(), name);
        clickCentre(*add->getFirstButton());
        frames(1);
        ASSERT_FALSE(add->isVisible());
    }
    clickCentre(*stages->getButton(MultiLevelLevelsWindow::OK));
    MultiLevel* multiLevel = editor->getMultiLevel();
    ASSERT_EQ(multiLevel->getNumLevels(), 2);
    EXPECT_EQ(multiLevel->getLevel(1)->getFilename(), "myst2");
    // Adds one layer to the edited stage, which is expected back after the multilevel is reloaded.
    clickMenuItem(LevelEditor::ADD_LAYER);
    frames(1);

    clickMenuItem(LevelEditor::SAVE_MULTILEVEL_AS);
    editor->getSaveMultiLevelDialog()->getNameInput()->setText("mymulti");
    clickCentre(*editor->getSaveMultiLevelDialog()->getFirstButton());
    frames(1);
    // A notice after Save would mean the save failed, and its message is printed.
    EXPECT_FALSE(editor->getNoticeDialog()->isVisible())
        << editor->getNoticeDialog()->getMessage();
    // Each stage is saved as its own xml and bin pair next to the multilevel's file in
    // multilevels/. Afterwards nothing is left to save.
    for (const char* file : {"myst1.xml", "myst1.bin", "myst2.xml", "myst2.bin",
                             "multilevels/mymulti.xml"})
        EXPECT_TRUE(std::filesystem::exists(levels + file)) << file;
    EXPECT_FALSE(editor->needClosingSaveWindow());
    editor->loadMultiLevel("mymulti");
    // The multilevel reloads with both stages, the first reads without failure, and the edited
    // stage has one layer.
    ASSERT_EQ(editor->getMultiLevel()->getNumLevels(), 2);
    EXPECT_FALSE(editor->getMultiLevel()->getLevel(0)->getLoadFailed());
    EXPECT_EQ(editor->getElementEngine()->getNumLayers(), 1);
}

// Ok in the stages window without a change leaves nothing to save; a changed row does.
TEST_F(LevelEditorDialogs, MultiLevelLevelsOkWithoutAChangeIsNoChange)
{
    MultiLevelLevelsWindow* stages = editor->getStagesDialog();
    // Each run loads bone1 anew, so it starts with nothing to save. The row 1 click only changes
    // the edited stage, and the To Start box of row 0 is toggled only when asked.
    const auto showAndOk = [&](bool toggleToStart) {
        editor->loadMultiLevel("bone1");
        frames(1);
        ASSERT_FALSE(editor->needClosingSaveWindow());
        clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
        ASSERT_TRUE(stages->isVisible());
        frames(3);
        clickCentre(*stages->getLevelButtons()->getButton(1));
        if (toggleToStart)
            stages->getToStartBox(0)->setSelected(!stages->getToStartBox(0)->getSelected());
        clickCentre(*stages->getButton(MultiLevelLevelsWindow::OK));
        frames(1);
        EXPECT_FALSE(stages->isVisible());
    };
    // Toggling a box is a change that needs a save. The reload in the second run clears it, and an
    // Ok with no toggle must not set it again.
    showAndOk(true);
    EXPECT_TRUE(editor->needClosingSaveWindow());
    showAndOk(false);
    EXPECT_FALSE(editor->needClosingSaveWindow()) << "Ok without a change is no change";
    // With nothing to save, Exit shows no save question and leaves the editor.
    clickMenuItem(LevelEditor::EXIT);
    EXPECT_FALSE(editor->getClosingLevelSaveWindow()->isVisible());
    EXPECT_FALSE(editor->isVisible()) << "Exit goes straight to the main menu";
}

// More stages than the screen has room for: the window stays on the screen below the menu bar
// with as many rows as fit, none over another, and its scroll bar reaches every other row.
TEST_F(LevelEditorDialogs, MultiLevelLevelsWindowScrollsToTheRowsBeyondTheScreen)
{
    clickMenuItem(LevelEditor::NEW_MULTILEVEL);
    MultiLevel* multiLevel = editor->getMultiLevel();
    ASSERT_NE(multiLevel, nullptr);
    const int screenHeight = DOZE::Manager::currentScreenHeight();
    // Five more rows than the screen height holds at ROW_STEP each, so the window cannot show them
    // all. The stages alternate between the two demo levels.
    const int count = screenHeight / MultiLevelLevelsWindow::ROW_STEP + 5;
    for (int i = 0; i < count; ++i)
        multiLevel->addLevel(i % 2 == 0 ? DEMO_LEVEL : OTHER_LEVEL);
    editor->setCurrentLevelIndex(0);
    clickMenuItem(LevelEditor::MULTILEVEL_LEVELS);
    MultiLevelLevelsWindow* stages = editor->getStagesDialog();
    ASSERT_TRUE(stages->isVisible());
    ASSERT_EQ(stages->getNumRows(), count);

    EXPECT_GE(stages->getTop(), editor->getMenuBarBottom()) << "the menu bar hides the header";
    EXPECT_LE(stages->getBottom(), screenHeight) << "the window reaches off the screen";
    const int shown = stages->getNumShownRows();
    EXPECT_LT(shown, count);
    // The window uses all the space it has: one more row would pass the screen's bottom.
    EXPECT_GT(stages->getBottom() + MultiLevelLevelsWindow::ROW_STEP, screenHeight)
        << "the screen has room for another row";
    // Row boundaries are measured on the TRANSFER slider. Each shown row must end at or above the
    // next one's top.
    for (int row = 0; row + 1 < shown; ++row)
        EXPECT_LE(stages->getSlider(row, MultiLevelLevelsWindow::TRANSFER)->getBottom(),
                  stages->getSlider(row + 1, MultiLevelLevelsWindow::TRANSFER)->getTop())
            << "row " << row << " runs into the next";
    // The first row beyond the shown ones stays hidden.
    EXPECT_FALSE(stages->getInput(shown, MultiLevelLevelsWindow::POS_X)->isVisible());

    // The bar's arrow scrolls by a row; at the bottom the last row is shown where the first
    // was, and a click on its button edits that stage.
    DOZE::Scrollable* scroller = stages->getRowScroller();
    ASSERT_TRUE(scroller->isVisible());
    // One press of the down arrow scrolls by exactly one row, and row 0 is hidden.
    clickCentre(*scroller->getDownButton());
    frames(1);
    EXPECT_EQ(stages->getFirstShownRow(), 1);
    EXPECT_FALSE(stages->getLevelButtons()->getButton(0)->isVisible());
    // A content position past the end is clamped to the bottom. The last shown row is then the
    // final stage.
    scroller->setContentY(count * MultiLevelLevelsWindow::ROW_STEP);
    frames(2);
    EXPECT_EQ(stages->getFirstShownRow() + shown, count);
    DOZE::Button* last = stages->getLevelButtons()->getButton(count - 1);
    ASSERT_TRUE(last->isVisible());
    // The last row's button sits shown - 1 steps below the first shown row's button, in the slot
    // where row 0 was first drawn.
    EXPECT_EQ(last->getTop(), stages->getLevelButtons()->getButton(count - shown)->getTop() +
                                  (shown - 1) * MultiLevelLevelsWindow::ROW_STEP);
    clickCentre(*last);
    EXPECT_EQ(editor->getCurrentLevelIndex(), count - 1);

    // A stage edited from a row scrolled out of sight keeps the row's value; moving the
    // edited stage keeps its row in sight.
    stages->getInput(0, MultiLevelLevelsWindow::TRIGGER_AREA)->setText("7");
    frames(1);
    EXPECT_DOUBLE_EQ(multiLevel->getLevel(0)->getTriggerArea(), 7.0);
    // Making stage 0 the edited one and refilling the table scrolls its row back into view.
    editor->setCurrentLevelIndex(0);
    stages->setVars();
    frames(1);
    EXPECT_EQ(stages->getFirstShownRow(), 0) << "the edited stage's row is not shown";
    clickCentre(*stages->getButton(MultiLevelLevelsWindow::OK));
    EXPECT_FALSE(stages->isVisible());
}

} // namespace

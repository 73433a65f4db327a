// The element property windows on the offscreen program over an editing level: values typed
// and confirmed reach the level through one undoable command, undo restores the element,
// Cancel changes nothing; the entity window's colour and record dialogs, the decoration
// window's colour and picture dialogs.
#include "celloranimationwindow.h"
#include "colourpickerwindow.h"
#include "commandhistory.h"
#include "contvarmovedirection.h"
#include "contvarpathfollow.h"
#include "decorationwindow.h"
#include "dialogkit_testsupport.h"
#include "answerdialog.h"
#include "dozecheckbox.h"
#include "dozelistbox.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editortestsupport.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entityemitter.h"
#include "entityemitterwindow.h"
#include "entitypropertieswindow.h"
#include "goostartwindow.h"
#include "level.h"
#include "movedirectionwindow.h"
#include "pathfollowwindow.h"
#include "pathpropertieswindow.h"
#include "propertywindowhost.h"
#include "spritetoscreen.h"
#include "wallpropertieswindow.h"

#include <gtest/gtest.h>

namespace {

// The fixture is also the host of every window it opens. Commands go to the fake editor `target`
// and are recorded in `history`, so each check reads the history count, the engine's layers and
// the selection the command leaves.
class PropertyWindows : public dialogkittest::EditorWindowTest, public PropertyWindowHost {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        auto window = std::make_unique<DOZE::Window>();
        // The host window uses virtual coordinates for both position and size, and covers a 1 by 1
        // virtual area.
        window->setUseVirtCoordPos(true, true);
        window->setUseVirtCoordDim(true, true);
        window->setVirtSize(1.0, 1.0);
        host = show(std::move(window));
        level = editortest::makeEditingLevel();
        engine = level->getElementEngine();
        // Adds layer 0, on which add() places each element.
        engine->addLayer();
        target = std::make_unique<editortest::FakeEditor>(engine);
        view.setToView(0.0, 0.0, 1.0, 1.0, 1.0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    }

    void TearDown() override
    {
        // The windows are destroyed before the editor and level they were given, so none of them
        // outlives what it points at.
        windows.clear();
        target.reset();
        level.reset();
        EditorWindowTest::TearDown();
    }

    CommandTarget* getCommandTarget() override { return target.get(); }
    // `history` is mutable so that this const getter can hand out a pointer through which undo and
    // commands change it.
    CommandHistory* getCommandHistory() const override { return &history; }
    boost::shared_ptr<SpriteToScreen> getSpriteToScreen() const override
    {
        // Each call copy-constructs a fresh SpriteToScreen from `view`, so later changes to `view`
        // do not reach objects already returned.
        return boost::shared_ptr<SpriteToScreen>(new SpriteToScreen(view));
    }
    DOZE::Window* getHostWindow() override { return host; }

    // A window of the test on the host window, shown for the element.
    template <class W>
    W* open(const boost::shared_ptr<Element>& element)
    {
        // The vector owns the window. The returned raw pointer stays valid until TearDown clears
        // `windows`, and the static_cast is sound because the window was just made as a W.
        windows.push_back(std::make_unique<W>(this));
        W* window = static_cast<W*>(windows.back().get());
        host->addWindow(window);
        // setVars comes before showing, so the window fills its fields from the element. The two
        // frames let it handle the first input only after that.
        window->setVars(engine, element);
        window->setVisible(true);
        frames(2);
        return window;
    }

    boost::shared_ptr<Element> add(const boost::shared_ptr<Element>& element)
    {
        // The element goes to the front of layer 0.
        editortest::addAtFront(*engine, 0, element);
        return element;
    }

    // The element that took the edited one's place (the command selects it).
    boost::shared_ptr<Element> replacement() const { return target->selection.elements.front(); }

    DOZE::Window* host = nullptr;
    std::unique_ptr<Level> level;
    ElementEngine* engine = nullptr;
    std::unique_ptr<editortest::FakeEditor> target;
    mutable CommandHistory history;
    SpriteToScreen view;
    std::vector<std::unique_ptr<DOZE::Window>> windows;
};

TEST_F(PropertyWindows, WallTypeReachesTheLevelThroughOneUndoableChange)
{
    const auto wall = add(editortest::makeWall(DOZE::Vector2d(0, 0), 100, 50));
    WallPropertiesWindow* window = open<WallPropertiesWindow>(wall);
    EXPECT_EQ(window->getTypeList()->getSelectedString(), "everything");
    window->getTypeList()->setSelected("edge");
    clickCentre(*window->getOkButton());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(history.getNumCommands(), 1);
    // -1 means no layer holds the old wall. The command put a new element in its place instead of
    // changing it.
    EXPECT_EQ(engine->findElementLayer(wall.get()), -1);
    EXPECT_EQ(static_cast<ElementWall&>(*replacement()).getWallType(), ElementWall::EDGE);
    EXPECT_EQ(static_cast<ElementWall&>(*wall).getWallType(), ElementWall::EVERYTHING)
        << "never written";
    // Undo puts the original wall object back on layer 0.
    history.undo();
    EXPECT_EQ(engine->findElementLayer(wall.get()), 0);
}

TEST_F(PropertyWindows, CancelChangesNothingAndRecordsNothing)
{
    const auto path = add(editortest::makePath("river", DOZE::Vector2d(10, 10)));
    PathPropertiesWindow* window = open<PathPropertiesWindow>(path);
    EXPECT_EQ(window->getNameField()->getText(), "river");
    typeInto(*window->getNameField(), "stream");
    clickCentre(*window->getCancelButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(history.getNumCommands(), 0);
    EXPECT_EQ(static_cast<ElementPath&>(*path).getName(), "river");
    EXPECT_EQ(engine->findElementLayer(path.get()), 0);

    // The same window is filled again from the untouched path, which shows that Cancel left
    // nothing behind for the next opening.
    window->setVars(engine, path);
    window->setVisible(true);
    typeInto(*window->getNameField(), "stream");
    clickCentre(*window->getOkButton());
    EXPECT_EQ(static_cast<ElementPath&>(*replacement()).getName(), "stream");
}

// A path's name longer than typing makes one (put in the level's file by hand) is held whole:
// Ok leaves it as it was.
TEST_F(PropertyWindows, OkKeepsAPathsLongNameWhole)
{
    // 300 'r' characters, more than typing into the field produces.
    const std::string longName(300, 'r');
    const auto path = add(editortest::makePath(longName, DOZE::Vector2d(10, 10)));
    PathPropertiesWindow* window = open<PathPropertiesWindow>(path);
    EXPECT_EQ(window->getNameField()->getText(), longName);
    clickCentre(*window->getOkButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(static_cast<ElementPath&>(*replacement()).getName(), longName);
}

// Path-follow records find a path by name (the first of it), so a name another path of the
// level holds, on any layer, is refused; a path may keep its own name, and any number of paths
// may be unnamed. The refusal goes once the name is mended.
TEST_F(PropertyWindows, APathNameAnotherPathOfTheLevelHoldsIsRefused)
{
    // A second layer lets "ridge" sit on layer 1, so the refusal is checked across layers.
    engine->addLayer();
    const auto edited = add(editortest::makePath("river", DOZE::Vector2d(10, 10)));
    // A second unnamed path, so that the "" case checks that an empty name may repeat.
    add(editortest::makePath("", DOZE::Vector2d(300, 10)));
    editortest::addAtFront(*engine, 1, editortest::makePath("ridge", DOZE::Vector2d(10, 300)));
    PathPropertiesWindow* window = open<PathPropertiesWindow>(edited);
    // A case with `taken` true expects the name accepted and one command. Only the exact "ridge"
    // is refused: "Ridge" and "ridge " show that matching keeps case and spaces, and "river" is
    // the path's own name.
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {
        {"ridge", false}, {"river", true}, {"Ridge", true}, {"ridge ", true}, {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The window is refilled from `edited` on every pass. The undo below has put `edited` back
        // on layer 0, so each case starts from the same path.
        window->setVars(engine, edited);
        window->setVisible(true);
        frames(1);
        typeInto(*window->getNameField(), c.typed);
        clickCentre(*window->getOkButton());
        EXPECT_EQ(window->isVisible(), !c.taken);
        EXPECT_EQ(history.getNumCommands(), c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(static_cast<ElementPath&>(*replacement()).getName(), c.typed);
            // Undo restores `edited`, and clear empties the history so that the next accepted case
            // counts exactly one command again.
            history.undo();
            history.clear();
            continue;
        }
        EXPECT_EQ(window->getRefusal(), "Another path of the level is named \"ridge\"");
        ASSERT_NE(window->getRefusalText(), nullptr);
        EXPECT_TRUE(window->getRefusalText()->isVisible());
        // The refusal is worked out again each frame from the field's text, so mending the name
        // clears it without another Ok.
        typeInto(*window->getNameField(), "ridge2");
        frames(1);
        EXPECT_EQ(window->getRefusal(), "") << "gone once mended";
        // Cancel closes the refused window without a command, ready for the next case.
        clickCentre(*window->getCancelButton());
    }
    EXPECT_EQ(engine->findElementLayer(edited.get()), 0);
}

TEST_F(PropertyWindows, GooStartShowsSixDecimalsAndTakesItsGamesAndArea)
{
    const auto start = add(editortest::makeGooStart(DOZE::Vector2d(0, 0)));
    static_cast<ElementGooStart&>(*start).setArea(100.0);
    GooStartWindow* window = open<GooStartWindow>(start);
    // The area is shown with six decimals: 100.0 reads "100.000000".
    EXPECT_EQ(window->getAreaField()->getText(), "100.000000");
    typeInto(*window->getAreaField(), "250.5");
    // By the checks below, clicking box 0 turns single player off and clicking box 2 turns
    // two-player on.
    clickCentre(*window->getBox(0));
    clickCentre(*window->getBox(2));
    clickCentre(*window->getOkButton());
    const auto& edited = static_cast<ElementGooStart&>(*replacement());
    EXPECT_DOUBLE_EQ(edited.getArea(), 250.5);
    EXPECT_FALSE(edited.getSinglePlayer());
    EXPECT_TRUE(edited.getMultiPlayer2());
    // Undo brings back the original start, whose area was never changed.
    history.undo();
    EXPECT_DOUBLE_EQ(static_cast<ElementGooStart&>(*start).getArea(), 100.0);
    history.redo();
    // Redo takes the original off the engine again.
    EXPECT_EQ(engine->findElementLayer(start.get()), -1);
}

TEST_F(PropertyWindows, DecorationTakesItsSubDialogsChoicesOnlyWithItsOwnOk)
{
    const auto decoration = add(editortest::makeDecoration(DOZE::Vector2d(0, 0), 40.0));
    // A reference to the original object, kept to show that the window never writes into it.
    const auto& original = static_cast<ElementDecoration&>(*decoration);
    DecorationWindow* window = open<DecorationWindow>(decoration);
    EXPECT_FALSE(window->getFlipXBox()->getSelected()) << "filled from the decoration";
    // The clip fields are filled from the decoration too; its left clip shows "0".
    EXPECT_EQ(window->getClipField(DecorationWindow::CLIP_LEFT)->getText(), "0");

    clickCentre(*window->getImageButton());
    CellOrAnimationWindow* picker = window->getPictureDialog();
    ASSERT_TRUE(picker->isVisible());
    // While the picker is open, this click does not reach the window's Ok, so the window stays
    // open.
    clickCentre(*window->getOkButton());
    EXPECT_TRUE(window->isVisible()) << "the open picker takes every click";
    DOZE::ListBox* cells = picker->getCellList();
    ASSERT_GE(cells->getNumItems(), 2);
    // The last cell is chosen because the picker's Ok without a choice takes the first cell pair,
    // as the next test shows. The picture therefore differs from that default only if at least two
    // cells exist.
    const std::string chosen = cells->getString(cells->getNumItems() - 1);
    cells->setSelected(cells->getNumItems() - 1);
    clickCentre(*picker->getOkButton());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(window->getPicture().getCellPairName(), chosen);
    // The picker's Ok changes only the window's own picture until the window's Ok.
    EXPECT_EQ(original.getCellOrAnimation().getType(), 0) << "not yet the decoration's";

    clickCentre(*window->getColourButton());
    ColourPickerWindow* colour = window->getColourDialog();
    ASSERT_TRUE(colour->isVisible());
    // Field 0 is the red component, as the refusal "R must be from 0 to 1" in a later test shows.
    typeInto(*colour->getField(0), "0.25");
    clickCentre(*colour->getCancelButton());
    EXPECT_FALSE(colour->isVisible());
    // The window's colour stays at the original red of 1.0.
    EXPECT_FLOAT_EQ(window->getColour().r, 1.0f) << "Cancel drops the colour chosen";

    clickCentre(*window->getFlipXBox());
    // Emptying the field checks how an empty clip field is read.
    typeInto(*window->getClipField(DecorationWindow::CLIP_LEFT), "");
    clickCentre(*window->getOkButton());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(history.getNumCommands(), 1);
    const auto& edited = static_cast<ElementDecoration&>(*replacement());
    EXPECT_TRUE(edited.getFlipX());
    EXPECT_EQ(edited.getCellOrAnimation().getCellPairName(), chosen);
    EXPECT_EQ(edited.getClipLeft(), 0) << "an emptied field reads as 0";
    // The colour cancelled earlier is not applied; red is still 1.0.
    EXPECT_FLOAT_EQ(edited.getColour().r, 1.0f);
    EXPECT_FALSE(original.getFlipX()) << "never written";
    history.undo();
    EXPECT_EQ(engine->findElementLayer(decoration.get()), 0);
}

TEST_F(PropertyWindows, DecorationCancelDropsAPictureChosenInItsPicker)
{
    const auto decoration = add(editortest::makeDecoration(DOZE::Vector2d(0, 0), 40.0));
    DecorationWindow* window = open<DecorationWindow>(decoration);
    clickCentre(*window->getImageButton());
    // The picker's Ok is clicked with no cell selected.
    clickCentre(*window->getPictureDialog()->getOkButton());
    EXPECT_EQ(window->getPicture().getType(), 1) << "the first cell pair was chosen";
    clickCentre(*window->getCancelButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(history.getNumCommands(), 0);
    // The decoration keeps its original picture type 0; nothing reached it.
    EXPECT_EQ(static_cast<ElementDecoration&>(*decoration).getCellOrAnimation().getType(), 0);
}

class EntityProperties : public PropertyWindows {
protected:
    void SetUp() override
    {
        PropertyWindows::SetUp();
        const auto& defs = ElementEntityDefs::instance()->getDefs();
        ASSERT_FALSE(defs.empty());
        // The entity is of the first type in the definitions map, which must not be empty. The
        // window is open on it before each test body runs.
        entity = add(editortest::makeEntity(defs.begin()->first, DOZE::Vector2d(0, 0), 400.0));
        window = open<EntityPropertiesWindow>(entity);
    }
    // Valid only after the window's Ok has run a command and selected the replacement entity.
    ElementEntity& edited() const { return static_cast<ElementEntity&>(*replacement()); }

    boost::shared_ptr<Element> entity;
    EntityPropertiesWindow* window = nullptr;
};

TEST_F(EntityProperties, TypedValuesAndTheChosenColourReachTheEntity)
{
    typeInto(*window->getField(EntityPropertiesWindow::TRANSFER_LEVELS), "3");
    typeInto(*window->getField(EntityPropertiesWindow::SPECIAL), "2");
    typeInto(*window->getField(EntityPropertiesWindow::VELOCITY_X), "1.5");
    // An emptied field is taken as 0 rather than refused.
    typeInto(*window->getField(EntityPropertiesWindow::ANGULAR_VELOCITY), "");
    clickCentre(*window->getColourButton());
    ColourPickerWindow* colour = window->getColourDialog();
    ASSERT_TRUE(colour->isVisible());
    typeInto(*colour->getField(0), "0.5");
    // The colour dialog's Ok writes into the window's colour only. The entity's own colour stays
    // 1.0, as the last check shows.
    clickCentre(*colour->getOkButton());
    EXPECT_FALSE(colour->isVisible());
    EXPECT_FLOAT_EQ(window->getColour().r, 0.5f);
    clickCentre(*window->getOkButton());
    ASSERT_EQ(history.getNumCommands(), 1);
    EXPECT_EQ(edited().getTransferLevels(), 3);
    EXPECT_EQ(edited().getSpecial(), 2);
    EXPECT_DOUBLE_EQ(edited().getInitialVelX(), 1.5);
    EXPECT_DOUBLE_EQ(edited().getInitialAngularVel(), 0.0) << "an emptied field reads as 0";
    EXPECT_FLOAT_EQ(edited().getColour().r, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<ElementEntity&>(*entity).getColour().r, 1.0f);
}

TEST_F(EntityProperties, TickedRecordsAreMadeEditedAndRemovedUndoably)
{
    // A record's Edit button stays disabled until its box is ticked.
    EXPECT_TRUE(window->getEditButton(EntityPropertiesWindow::MOVE_DIRECTION)->getState() ==
                DOZE::Button::STATE_DISABLED);
    clickCentre(*window->getRecordBox(EntityPropertiesWindow::MOVE_DIRECTION));
    clickCentre(*window->getRecordBox(EntityPropertiesWindow::EMITTER));
    frames(1);
    // Ticking creates a move-direction record in the window, whose max speed and accel match what
    // getExistingMaxSpeedAccel reports for the entity.
    ASSERT_TRUE(window->getMoveDirection());
    double speed = -1, accel = -1;
    ASSERT_TRUE(EntityPropertiesWindow::getExistingMaxSpeedAccel(entity, speed, accel));
    EXPECT_DOUBLE_EQ(window->getMoveDirection()->maxSpeed, speed);
    EXPECT_DOUBLE_EQ(window->getMoveDirection()->accel, accel);
    clickCentre(*window->getEditButton(EntityPropertiesWindow::MOVE_DIRECTION));
    auto* dialog = window->getMoveDirectionDialog();
    ASSERT_TRUE(dialog->isVisible());
    // Widget 5 of the move-direction dialog is the direction field; the check of `direction`
    // against 45 below relies on this.
    typeInto(*static_cast<DOZE::TextInput*>(dialog->getWidget(5)), "45");
    clickCentre(*dialog->getOkButton());
    frames(1);
    EXPECT_FALSE(dialog->isVisible());
    clickCentre(*window->getOkButton());
    const auto record = boost::dynamic_pointer_cast<ContVarMoveDirection>(
        edited().getPart(EntityPart::MOVE_DIRECTION));
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->direction, 45.0);
    const auto emitter =
        boost::dynamic_pointer_cast<EntityEmitter>(edited().getPart(EntityPart::EMITTER));
    ASSERT_TRUE(emitter);
    // The emitter was only ticked, never edited, so it carries its default values.
    EXPECT_EQ(emitter->maxEntities, 10) << "the defaults";
    // The original entity never got the record.
    EXPECT_FALSE(static_cast<ElementEntity&>(*entity).getPart(EntityPart::MOVE_DIRECTION));

    // Unticking removes the record from the next copy; undo brings it back.
    const boost::shared_ptr<Element> withRecords = replacement();
    window->setVars(engine, withRecords);
    window->setVisible(true);
    frames(1);
    clickCentre(*window->getRecordBox(EntityPropertiesWindow::MOVE_DIRECTION));
    clickCentre(*window->getOkButton());
    EXPECT_FALSE(edited().getPart(EntityPart::MOVE_DIRECTION));
    history.undo();
    // Undo puts back `withRecords`, which still holds its move-direction record.
    EXPECT_EQ(engine->findElementLayer(withRecords.get()), 0);
    EXPECT_TRUE(static_cast<ElementEntity&>(*withRecords).getPart(EntityPart::MOVE_DIRECTION));
}

TEST_F(EntityProperties, CancelLeavesTheEntityAsItWas)
{
    typeInto(*window->getField(EntityPropertiesWindow::SPECIAL), "9");
    clickCentre(*window->getRecordBox(EntityPropertiesWindow::PATH_FOLLOW));
    frames(1);
    clickCentre(*window->getCancelButton());
    EXPECT_EQ(history.getNumCommands(), 0);
    const auto& original = static_cast<ElementEntity&>(*entity);
    // The original still has special 0 and no path-follow record, though "9" was typed and the box
    // ticked before Cancel.
    EXPECT_EQ(original.getSpecial(), 0);
    EXPECT_FALSE(original.getPart(EntityPart::PATH_FOLLOW));
    EXPECT_EQ(engine->findElementLayer(entity.get()), 0);
}

// Numbers that no level can hold, typed into the entity window, its record dialogs and its
// colour dialog: a number too large for its type, one outside the int range and a negative
// size, count or time are each refused naming the field; the dialog stays open with the
// typed text and nothing is taken.
TEST_F(EntityProperties, NumberFieldsRefuseWhatNoLevelCanHold)
{
    // EMITTER, PATH_FOLLOW and MOVE_DIRECTION must stay consecutive and in the order of `records`.
    // `open` indexes with dialog - EMITTER, so PATH_FOLLOW - EMITTER = 1 picks records[1].
    enum Dialog { ENTITY, EMITTER, PATH_FOLLOW, MOVE_DIRECTION, COLOUR };
    // clang-format off
    const struct { Dialog dialog; int field; const char* typed; const char* refusal; } cases[] = {
        {ENTITY,         EntityPropertiesWindow::TRANSFER_LEVELS, "-99999999999",
         "Transfer Levels must be a whole number from 0 to 2147483647"},
        {ENTITY,         EntityPropertiesWindow::TRANSFER_LEVELS, "-1",
         "Transfer Levels must not be negative"},
        {ENTITY,         EntityPropertiesWindow::SPECIAL,         "99999999999",
         "Special must be a whole number from -2147483648 to 2147483647"},
        {ENTITY,         EntityPropertiesWindow::VELOCITY_Y,      "1e999",
         "Initial Velocity Y must be a number from -1.79769e+308 to 1.79769e+308"},
        {EMITTER,        2,  "-50",         "EmitWidth must not be negative"},
        {EMITTER,        4,  "-0.5",        "RedRange must not be negative"},
        {EMITTER,        9,  "1e999",       "EmitMinPeriod must be a number from 0 to 1.79769e+308"},
        {EMITTER,        12, "-3",          "MaxEntities must not be negative"},
        {EMITTER,        12, "99999999999", "MaxEntities must be a whole number from 0 to 2147483647"},
        {PATH_FOLLOW,    3,  "-1",          "MaxSpeed must not be negative"},
        {PATH_FOLLOW,    8,  "-2",          "Aim Ahead must not be negative"},
        {MOVE_DIRECTION, 4,  "1e999",       "Accel must be a number from 0 to 1.79769e+308"},
        {MOVE_DIRECTION, 6,  "-10",         "Direction Variation must not be negative"},
        {COLOUR,         0,  "2",           "R must be from 0 to 1"},
        {COLOUR,         3,  "-0.1",        "A must be from 0 to 1"},
    };
    // clang-format on
    const EntityPropertiesWindow::Record records[] = {EntityPropertiesWindow::EMITTER,
                                                      EntityPropertiesWindow::PATH_FOLLOW,
                                                      EntityPropertiesWindow::MOVE_DIRECTION};
    // Saved so the final Ok can show that no refused value was taken.
    const int transferLevels = static_cast<ElementEntity&>(*entity).getTransferLevels();
    // All three records are ticked so that their Edit buttons open their dialogs.
    for (const EntityPropertiesWindow::Record record : records)
        clickCentre(*window->getRecordBox(record));
    frames(1);
    const auto open = [&](Dialog dialog) -> AnswerDialog* {
        switch (dialog) {
        case ENTITY:
            // The entity window is already open from SetUp; nothing needs clicking.
            return window;
        case COLOUR:
            clickCentre(*window->getColourButton());
            return window->getColourDialog();
        default:
            clickCentre(*window->getEditButton(records[dialog - EMITTER]));
            return dialog == EMITTER       ? static_cast<AnswerDialog*>(window->getEmitterDialog())
                   : dialog == PATH_FOLLOW ? static_cast<AnswerDialog*>(window->getPathFollowDialog())
                                           : window->getMoveDirectionDialog();
        }
    };
    const auto field = [&](Dialog dialog, int index) -> DOZE::TextInput* {
        switch (dialog) {
        case ENTITY:
            return window->getField(index);
        case COLOUR:
            return window->getColourDialog()->getField(index);
        case EMITTER:
            // Sub-dialog fields are reached by widget index and cast to text inputs; each case's
            // `field` number is such an index.
            return static_cast<DOZE::TextInput*>(window->getEmitterDialog()->getWidget(index));
        case PATH_FOLLOW:
            return static_cast<DOZE::TextInput*>(window->getPathFollowDialog()->getWidget(index));
        default:
            return static_cast<DOZE::TextInput*>(
                window->getMoveDirectionDialog()->getWidget(index));
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AnswerDialog* dialog = open(c.dialog);
        ASSERT_TRUE(dialog->isVisible());
        DOZE::TextInput* typedInto = field(c.dialog, c.field);
        // The shown text is restored after each case, so the next case and the final Ok see a
        // valid value.
        const std::string shown = typedInto->getText();
        typeInto(*typedInto, c.typed);
        clickCentre(*dialog->getOkButton());
        frames(1);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        EXPECT_FALSE(dialog->getOkPressed());
        EXPECT_EQ(typedInto->getText(), c.typed) << "with the typed text";
        ASSERT_NE(dialog->getRefusalText(), nullptr);
        EXPECT_EQ(dialog->getRefusalText()->getText(), c.refusal);
        EXPECT_EQ(history.getNumCommands(), 0);
        typeInto(*typedInto, shown);
        // Sub-dialogs are cancelled to close them; the entity window stays open through every
        // case.
        if (c.dialog != ENTITY) {
            clickCentre(*dialog->getCancelButton());
            frames(1);
        }
    }
    // After every refusal the window's record copies still hold their defaults.
    EXPECT_DOUBLE_EQ(window->getEmitter()->emitWidth, 0.0) << "no record took a value";
    EXPECT_EQ(window->getEmitter()->maxEntities, 10);
    EXPECT_GE(window->getPathFollow()->maxSpeed, 0.0);
    EXPECT_FLOAT_EQ(window->getColour().r, 1.0f);
    // With every field restored, the window's Ok is accepted as one command.
    clickCentre(*window->getOkButton());
    ASSERT_EQ(history.getNumCommands(), 1) << "what holds is still taken";
    EXPECT_EQ(edited().getTransferLevels(), transferLevels);
}

// The record dialogs work on the window's copies: the entity's own record changes only with
// With two fields wrong, the refusal names the first; mending it makes the refusal name the
// other at the next frame, without another Ok, and mending that makes it go.
TEST_F(EntityProperties, ARefusalNamesAFieldThatIsStillWrong)
{
    // The colour dialog is the same object each time it opens, so it is fetched once.
    ColourPickerWindow* colour = window->getColourDialog();
    // clang-format off
    const struct {
        bool inColour;
        int first, second;
        const char* typedFirst;
        const char* typedSecond;
        const char* refusedFirst;
        const char* refusedSecond;
    } cases[] = {
        {false, EntityPropertiesWindow::TRANSFER_LEVELS, EntityPropertiesWindow::VELOCITY_X, "-1", "1e999",
         "Transfer Levels must not be negative",
         "Initial Velocity X must be a number from -1.79769e+308 to 1.79769e+308"},
        {true, 0, 2, "2", "-1", "R must be from 0 to 1", "B must be from 0 to 1"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedFirst);
        // Only the colour case needs its dialog opened; the entity window is already showing.
        if (c.inColour)
            clickCentre(*window->getColourButton());
        AnswerDialog* dialog = c.inColour ? static_cast<AnswerDialog*>(colour) : window;
        const auto field = [&](int index) {
            return c.inColour ? colour->getField(index) : window->getField(index);
        };
        ASSERT_TRUE(dialog->isVisible());
        typeInto(*field(c.first), c.typedFirst);
        typeInto(*field(c.second), c.typedSecond);
        clickCentre(*dialog->getOkButton());
        frames(1);
        ASSERT_NE(dialog->getRefusalText(), nullptr);
        EXPECT_EQ(dialog->getRefusalText()->getText(), c.refusedFirst);
        // Once the first field is valid, the next frame's check finds the second field wrong and
        // names it.
        typeInto(*field(c.first), "1");
        frames(1);
        EXPECT_EQ(dialog->getRefusal(), c.refusedSecond);
        EXPECT_EQ(dialog->getRefusalText()->getText(), c.refusedSecond);
        EXPECT_TRUE(dialog->getRefusalText()->isVisible());
        // With both fields valid the refusal clears, but the dialog stays open because no Ok was
        // pressed since.
        typeInto(*field(c.second), "0");
        frames(1);
        EXPECT_EQ(dialog->getRefusal(), "");
        EXPECT_FALSE(dialog->getRefusalText()->isVisible());
        EXPECT_TRUE(dialog->isVisible()) << "nothing was answered";
        EXPECT_FALSE(dialog->getOkPressed());
        // The colour dialog is closed by Cancel so that nothing from it is applied.
        if (c.inColour)
            clickCentre(*colour->getCancelButton());
    }
    EXPECT_EQ(history.getNumCommands(), 0);
}

// the window's Ok, in its one undoable command.
TEST_F(EntityProperties, ARecordDialogEditsACopyThatOnlyTheWindowsOkCommits)
{
    // The entity is given a record of its own with direction 10, to show that dialogs edit only a
    // copy of it.
    boost::shared_ptr<ContVarMoveDirection> own(new ContVarMoveDirection());
    own->direction = 10.0;
    static_cast<ElementEntity&>(*entity).setPart(EntityPart::MOVE_DIRECTION, own);
    auto* dialog = window->getMoveDirectionDialog();
    const auto editDirection = [&](const char* typed) {
        // The window is refilled because the record above was set after SetUp had opened it.
        window->setVars(engine, entity);
        window->setVisible(true);
        frames(1);
        clickCentre(*window->getEditButton(EntityPropertiesWindow::MOVE_DIRECTION));
        ASSERT_TRUE(dialog->isVisible());
        typeInto(*static_cast<DOZE::TextInput*>(dialog->getWidget(5)), typed);
        clickCentre(*dialog->getOkButton());
        frames(1);
        ASSERT_FALSE(dialog->isVisible());
    };

    editDirection("45");
    // The dialog's Ok wrote 45 into the window's copy, so the entity's record still reads 10.
    EXPECT_DOUBLE_EQ(own->direction, 10.0) << "the dialog's Ok writes into the window's copy";
    clickCentre(*window->getCancelButton());
    EXPECT_DOUBLE_EQ(own->direction, 10.0);
    EXPECT_EQ(history.getNumCommands(), 0);
    // A cancelled window leaves the history with no commands and no changes made.
    EXPECT_FALSE(history.getChangesMade());

    editDirection("45");
    clickCentre(*window->getOkButton());
    ASSERT_EQ(history.getNumCommands(), 1) << "one undo step";
    EXPECT_TRUE(history.getChangesMade());
    const auto committed = boost::dynamic_pointer_cast<ContVarMoveDirection>(
        edited().getPart(EntityPart::MOVE_DIRECTION));
    ASSERT_TRUE(committed);
    EXPECT_DOUBLE_EQ(committed->direction, 45.0);
    // The level's record is a separate object from the window's copy, so later edits in the window
    // cannot reach the level.
    EXPECT_NE(committed, window->getMoveDirection()) << "the level holds a record of its own";
    EXPECT_DOUBLE_EQ(own->direction, 10.0);
    history.undo();
    EXPECT_EQ(engine->findElementLayer(entity.get()), 0);
    // Undo puts back the original entity holding the very record object `own`, still at 10.
    EXPECT_EQ(static_cast<ElementEntity&>(*entity).getPart(EntityPart::MOVE_DIRECTION), own);
    EXPECT_DOUBLE_EQ(own->direction, 10.0);
}

// Values no level can hold are refused in the window, which stays open and says why; a number
// in exponent notation is taken.
TEST_F(PropertyWindows, ImpossibleValuesAreRefusedVisibly)
{
    const auto start = add(editortest::makeGooStart(DOZE::Vector2d(0, 0)));
    static_cast<ElementGooStart&>(*start).setArea(100.0);
    GooStartWindow* window = open<GooStartWindow>(start);
    // clang-format off
    const struct { const char* typed; const char* refusal; } refused[] = {
        {"-1",    "Area must be above 0"},
        {"0",     "Area must be above 0"},
        {"",      "Area must be above 0"},
        {"1e999", "Area must be a number above 0 and at most 1.79769e+308"},
        {"1e",    "Area must be a number"},
        {"-",     "Area must be a number"},
        {"1.2.3", "Area must be a number"},
    };
    // clang-format on
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        typeInto(*window->getAreaField(), c.typed);
        // The field keeps exactly what was typed; nothing is rewritten on refusal.
        EXPECT_EQ(window->getAreaField()->getText(), c.typed) << "typed as it is";
        clickCentre(*window->getOkButton());
        EXPECT_TRUE(window->isVisible());
        ASSERT_NE(window->getRefusalText(), nullptr);
        EXPECT_EQ(window->getRefusalText()->getText(), c.refusal);
        EXPECT_EQ(history.getNumCommands(), 0);
    }
    // Exponent notation is accepted: "1e3" becomes 1000.
    typeInto(*window->getAreaField(), "1e3");
    clickCentre(*window->getOkButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_DOUBLE_EQ(static_cast<ElementGooStart&>(*replacement()).getArea(), 1000.0);

    // The record dialogs: a number that is not one, and a size multiplier not above 0.
    EntityEmitterWindow emitter;
    host->addWindow(&emitter);
    emitter.setVisible(true);
    boost::shared_ptr<EntityEmitter> record(new EntityEmitter());
    emitter.setVars(record);
    frames(1);
    const struct {
        int row;
        const char* typed;
        const char* refusal;
    } records[] = {
        {0, "0", "MinSizeMult must be above 0"},
        {1, "-2", "MaxSizeMult must be above 0"},
        {2, "1e999", "EmitWidth must be a number from 0 to 1.79769e+308"},
    };
    for (const auto& c : records) {
        SCOPED_TRACE(c.typed);
        // The record is never written while values are refused, so setVars refills every field
        // from the same unchanged values for each case.
        emitter.setVars(record);
        typeInto(*static_cast<DOZE::TextInput*>(emitter.getWidget(c.row)), c.typed);
        clickCentre(*emitter.getOkButton());
        EXPECT_FALSE(emitter.getOkPressed());
        ASSERT_NE(emitter.getRefusalText(), nullptr);
        EXPECT_EQ(emitter.getRefusalText()->getText(), c.refusal);
        // minSizeMult keeps its default of 1.0 through every refusal.
        EXPECT_DOUBLE_EQ(record->minSizeMult, 1.0) << "nothing written";
    }
    emitter.setVars(record);
    // "2.5e-1" is read as 0.25 and written into the record when Ok is accepted.
    typeInto(*static_cast<DOZE::TextInput*>(emitter.getWidget(0)), "2.5e-1");
    clickCentre(*emitter.getOkButton());
    EXPECT_TRUE(emitter.getOkPressed());
    EXPECT_DOUBLE_EQ(record->minSizeMult, 0.25);
    host->removeWindow(&emitter);
}

} // namespace

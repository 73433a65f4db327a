// The entity's record dialogs (path follow, move direction, emitter) on the offscreen
// program: they show a record in its text forms, Ok writes every widget into the very record
// given, Cancel leaves it as it was.
#include "dialogkit_testsupport.h"
#include "dozecheckbox.h"
#include "dozelistbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "entityemitterwindow.h"
#include "movedirectionwindow.h"
#include "pathfollowwindow.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the record dialogs: each test opens a fresh dialog through the kit's show, then
// reads and types its text inputs by widget index. text and type cast with static_cast and no
// check, so only indices that really hold a DOZE::TextInput may be passed to them.
class RecordWindows : public dialogkittest::EditorWindowTest {
protected:
    // Full-screen containment is set before show takes the unique_ptr, because the window can no
    // longer be reached through it after the move. The test uses the pointer that show returns.
    template <class W>
    W* open()
    {
        auto window = std::make_unique<W>();
        window->setFullScreenContains(true);
        return show(std::move(window));
    }
    std::string text(DOZE::Window* widget) const
    {
        return static_cast<DOZE::TextInput*>(widget)->getText();
    }
    void type(DOZE::Window* widget, const std::string& value)
    {
        typeInto(*static_cast<DOZE::TextInput*>(widget), value);
    }
};

TEST_F(RecordWindows, PathFollowShowsTheRecordAndOkWritesIntoTheSameObject)
{
    PathFollowWindow* window = open<PathFollowWindow>();
    auto record = boost::shared_ptr<ContVarPathFollow>(new ContVarPathFollow());
    record->pathName = "river";
    record->type = 2;
    record->maxSpeed = 2.25;
    // 0.00000049 is below 0.0000005, so at six decimals it rounds to 0.000000 and the field shows
    // "0".
    record->priority = 0.00000049;
    window->setVars(record);
    EXPECT_EQ(text(window->getWidget(0)), "0") << "rounded to six decimals";
    // Widget 1 shows what a fresh ContVarPathFollow holds, since the test never sets that field.
    EXPECT_EQ(text(window->getWidget(1)), "0.55");
    EXPECT_FALSE(static_cast<DOZE::CheckBox*>(window->getWidget(2))->getSelected());
    EXPECT_EQ(text(window->getWidget(3)), "2.25");
    EXPECT_EQ(text(window->getWidget(5)), "river");
    EXPECT_EQ(static_cast<DOZE::ListBox*>(window->getWidget(7))->getSelected(), 2);

    // Only widgets 3 to 6 change: maximum speed 7.5, accel and path name emptied, and a click on
    // widget 6. Every other widget keeps the text that setVars gave it.
    type(window->getWidget(3), "7.5");
    type(window->getWidget(4), "");
    type(window->getWidget(5), "");
    clickCentre(*window->getWidget(6));
    clickCentre(*window->getOkButton());
    EXPECT_TRUE(window->getOkPressed());
    EXPECT_TRUE(window->isVisible()) << "the owner hides it";
    // The comparison is between shared_ptrs, so it passes only when Ok wrote into the record that
    // was passed in, not into a copy.
    EXPECT_EQ(window->getContVarPathFollow(), record);
    EXPECT_DOUBLE_EQ(record->maxSpeed, 7.5);
    EXPECT_DOUBLE_EQ(record->accel, 0.0) << "not a number reads as 0";
    EXPECT_EQ(record->pathName, "") << "nothing is checked";
    EXPECT_TRUE(record->loop);
    // The priority field still shows "0" from setVars, and Ok rewrites the field from that text,
    // so the record's 0.00000049 is lost.
    EXPECT_DOUBLE_EQ(record->priority, 0.0);
    EXPECT_EQ(record->type, 2);
}

// Type 5 has no item in widget 7's list, so nothing is selected. Ok then writes the list's
// selection, -1, back over the 5.
TEST_F(RecordWindows, APathTypeOutOfRangeShowsNoItemAndOkWritesMinusOne)
{
    PathFollowWindow* window = open<PathFollowWindow>();
    auto record = boost::shared_ptr<ContVarPathFollow>(new ContVarPathFollow());
    record->type = 5;
    window->setVars(record);
    EXPECT_EQ(static_cast<DOZE::ListBox*>(window->getWidget(7))->getSelected(), -1);
    clickCentre(*window->getOkButton());
    EXPECT_EQ(record->type, -1);
}

TEST_F(RecordWindows, CancelLeavesTheRecordAndTheTypedTexts)
{
    MoveDirectionWindow* window = open<MoveDirectionWindow>();
    auto record = boost::shared_ptr<ContVarMoveDirection>(new ContVarMoveDirection());
    window->setVars(record);
    // A fresh ContVarMoveDirection is shown with "-1" in widget 7.
    EXPECT_EQ(text(window->getWidget(7)), "-1");
    type(window->getWidget(5), "90");
    clickCentre(*window->getCancelButton());
    clickCentre(*window->getOkButton());
    EXPECT_TRUE(window->getCancelPressed());
    EXPECT_FALSE(window->getOkPressed()) << "the first answer stands";
    EXPECT_DOUBLE_EQ(record->direction, 0.0);
    EXPECT_EQ(text(window->getWidget(5)), "90");
    // Calling setVars again resets the Cancel flag and reloads every text from the record, so the
    // typed "90" gives way to the record's direction of 0.
    window->setVars(record);
    EXPECT_FALSE(window->getCancelPressed());
    EXPECT_EQ(text(window->getWidget(5)), "0");
}

// Each row of the table gives a widget index, the text a fresh EntityEmitter shows there, and the
// text typed over it. All rows are typed before the single Ok, so one press writes all five
// settings.
TEST_F(RecordWindows, EmitterIntegersAndDecimalsGoToTheirSettings)
{
    EntityEmitterWindow* window = open<EntityEmitterWindow>();
    auto record = boost::shared_ptr<EntityEmitter>(new EntityEmitter());
    window->setVars(record);
    // clang-format off
    const struct { int row; const char* shown; const char* typed; } cases[] = {
        {0,  "1",  "0.5"},
        {9,  "5",  "12"},
        {10, "10", "3"},
        {11, "0",  "4"},
        {12, "10", "25"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(text(window->getWidget(c.row)), c.shown) << c.row;
        type(window->getWidget(c.row), c.typed);
    }
    clickCentre(*window->getOkButton());
    EXPECT_DOUBLE_EQ(record->minSizeMult, 0.5);
    EXPECT_DOUBLE_EQ(record->emitMinPeriod, 12.0);
    // Minimum period 12 and maximum 3 are both written unchanged.
    EXPECT_DOUBLE_EQ(record->emitMaxPeriod, 3.0)
        << "a minimum above the maximum is written as typed";
    EXPECT_EQ(record->priorityRange, 4);
    EXPECT_EQ(record->maxEntities, 25);
}

} // namespace

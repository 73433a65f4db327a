// The editors' small dialogs on the offscreen program: their titles clear of their texts at
// each window size, and a refusal as a designer meets it: readable on the panel, naming the
// bound a number passes, gone once the field holds, and nothing of it left over the buttons
// when the dialog is shown again.
#include "dialogkit_testsupport.h"

#include "contrastratio.h"
#include "screenbox.h"
#include "screentest.h"

#include "celloranimationwindow.h"
#include "closinglevelsavewindow.h"
#include "colourpickerwindow.h"
#include "dozecheckbox.h"
#include "dozefont.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editornoticewindow.h"
#include "entityemitterwindow.h"
#include "entityshadowwindow.h"
#include "gridpropertieswindow.h"
#include "layerpropertieswindow.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "movedirectionwindow.h"
#include "multilevelpropertieswindow.h"
#include "options.h"
#include "pathfollowwindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "searchandreplaceallwindow.h"
#include "searchandreplaceprioritywindow.h"
#include "searchandreplacewindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WindowSize {
    int width;
    int height;
};

// The title's line as FancyWindow draws it: centred, from the title's top, one line of the
// title font.
ScreenBox titleBox(const AnswerDialog& dialog)
{
    const int width = dialog.getTitleFont()->getStringWidth(dialog.getTitle());
    const int middle = (dialog.getLeft() + dialog.getRight()) / 2;
    return {middle - width / 2, dialog.getTitleTop(), middle - width / 2 + width,
            dialog.getTitleTop() + dialog.getTitleFont()->getHeightPix()};
}

// The shown widgets of the dialog that draw text.
std::vector<const DOZE::Window*> textWidgets(const DOZE::Window& dialog)
{
    std::vector<const DOZE::Window*> found;
    for (const DOZE::Window* child : dialog.getChildren())
        if (child->isVisible() && (dynamic_cast<const DOZE::Label*>(child) ||
                                   dynamic_cast<const DOZE::CheckBox*>(child) ||
                                   dynamic_cast<const DOZE::TextButton*>(child) ||
                                   dynamic_cast<const DOZE::TextInput*>(child)))
            found.push_back(child);
    return found;
}

class DialogTitles : public dialogkittest::EditorWindowTest,
                     public ::testing::WithParamInterface<WindowSize> {
protected:
    void prepareOptions() override
    {
        Options::instance()->setWidth(GetParam().width);
        Options::instance()->setHeight(GetParam().height);
    }
};

// No title touches a text of its dialog: each text widget lies at least a pixel away from
// the title's line. (The offscreen desktop is 1280 x 960: the largest size it takes.)
TEST_P(DialogTitles, NoTitleTouchesATextOfItsDialog)
{
    ASSERT_EQ(DOZE::Manager::instance()->getRoot()->getPixWidth(), GetParam().width);
    const std::map<std::string, std::function<std::unique_ptr<AnswerDialog>()>> dialogs = {
        {"search and replace", [] { return std::make_unique<SearchAndReplaceWindow>(); }},
        {"search and replace all", [] { return std::make_unique<SearchAndReplaceAllWindow>(); }},
        {"search and replace priority",
         [] { return std::make_unique<SearchAndReplacePriorityWindow>(); }},
        {"layer properties", [] { return std::make_unique<LayerPropertiesWindow>(); }},
        {"cell or animation", [] { return std::make_unique<CellOrAnimationWindow>(); }},
        {"level properties", [] { return std::make_unique<LevelPropertiesWindow>(); }},
        {"multilevel properties", [] { return std::make_unique<MultiLevelPropertiesWindow>(); }},
        {"grid properties", [] { return std::make_unique<GridPropertiesWindow>(); }},
        {"colour picker", [] { return std::make_unique<ColourPickerWindow>(); }},
        {"emitter", [] { return std::make_unique<EntityEmitterWindow>(); }},
        {"move direction", [] { return std::make_unique<MoveDirectionWindow>(); }},
        {"path follow", [] { return std::make_unique<PathFollowWindow>(); }},
        {"closing level save", [] { return std::make_unique<ClosingLevelSaveWindow>(); }},
        {"load level", [] { return std::make_unique<LoadLevelWindow>(); }},
        {"load multilevel", [] { return std::make_unique<LoadMultiLevelWindow>(); }},
        {"save level", [] { return std::make_unique<SaveLevelWindow>(); }},
        {"save multilevel", [] { return std::make_unique<SaveMultiLevelWindow>(); }},
        {"entity shadow", [] { return std::make_unique<EntityShadowWindow>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        AnswerDialog* dialog = show(make());
        const ScreenBox title = titleBox(*dialog);
        const ScreenBox around{title.left - 1, title.top - 1, title.right + 1, title.bottom + 1};
        for (const DOZE::Window* widget : textWidgets(*dialog)) {
            const ScreenBox box = ScreenBox::of(*widget);
            EXPECT_FALSE(box.overlaps(around))
                << "the title " << title.describe() << " touches " << box.describe();
        }
        dialog->setVisible(false);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, DialogTitles,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1024, 768},
                                           WindowSize{1280, 960}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

class Refusals : public dialogkittest::EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        dialog = show(std::make_unique<LevelPropertiesWindow>());
        dialog->getWaterLevelInput()->setText("0");
        for (int edge = 0; edge < 4; ++edge)
            dialog->getEdgeInput(edge)->setText(edge < 2 ? "0" : "2000");
        dialog->getGrowthRateInput()->setText("1");
    }
    // A number too large for the right edge, answered with Ok.
    void refuseTheRightEdge()
    {
        typeInto(*dialog->getEdgeInput(2), "1e999");
        clickCentre(*dialog->getOkButton());
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_NE(dialog->getRefusalText(), nullptr);
        ASSERT_TRUE(dialog->getRefusalText()->isVisible());
    }

    LevelPropertiesWindow* dialog = nullptr;
};

// "1e999" passes the largest double: the refusal names the range, as a whole number's does.
TEST_F(Refusals, ANumberPastItsTypeIsRefusedNamingTheRange)
{
    refuseTheRightEdge();
    EXPECT_EQ(dialog->getRefusalText()->getText(),
              "Right Edge must be a number from -1.79769e+308 to 1.79769e+308");
    typeInto(*dialog->getEdgeInput(0), "-1e999");
    typeInto(*dialog->getEdgeInput(2), "100");
    clickCentre(*dialog->getOkButton());
    EXPECT_EQ(dialog->getRefusal(),
              "Left Edge must be a number from -1.79769e+308 to 1.79769e+308");
}

// The refusal's drawn text reaches 4.5:1 against the panel drawn around it: the panel is the
// commonest colour in its box, the text the pixel that differs from it most.
TEST_F(Refusals, TheRefusalReadsOnThePanel)
{
    refuseTheRightEdge();
    DOZE::Manager::instance()->draw();
    const screentest::Pixels frame =
        screentest::readFrame(DOZE::Manager::instance()->getWindow(), SCREEN_WIDTH, SCREEN_HEIGHT);
    const ScreenBox box = ScreenBox::of(*dialog->getRefusalText());
    ASSERT_FALSE(box.empty());
    const auto luminanceAt = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * SCREEN_WIDTH + x) * 3;
        return contrastratio::luminance(frame[at] / 255.0, frame[at + 1] / 255.0,
                                        frame[at + 2] / 255.0);
    };
    std::map<double, int> counts;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ++counts[luminanceAt(x, y)];
    double panel = 0.0;
    int most = 0;
    for (const auto& [luminance, count] : counts)
        if (count > most) {
            most = count;
            panel = luminance;
        }
    double best = 1.0;
    for (const auto& entry : counts)
        best = std::max(best, contrastratio::ratio(entry.first, panel));
    EXPECT_GE(best, contrastratio::NORMAL_TEXT);
}

// Once the field holds, the refusal goes without another Ok; so does a refusal of the
// dialog's own rule (edges the wrong way round) once the edges hold.
TEST_F(Refusals, ARefusalGoesOnceTheFieldHolds)
{
    refuseTheRightEdge();
    typeInto(*dialog->getEdgeInput(2), "2000");
    frames(1);
    EXPECT_EQ(dialog->getRefusal(), "");
    EXPECT_FALSE(dialog->getRefusalText()->isVisible());

    typeInto(*dialog->getEdgeInput(0), "3000");
    clickCentre(*dialog->getOkButton());
    EXPECT_EQ(dialog->getRefusal(), "Left must be below Right, and Top below Bottom");
    typeInto(*dialog->getEdgeInput(0), "0");
    frames(1);
    EXPECT_EQ(dialog->getRefusal(), "");
    EXPECT_FALSE(dialog->getRefusalText()->isVisible());
}

// Shown again after a refusal and its fix, the dialog draws nothing over its buttons: no
// shown widget (nor a part of one, such as a scroll bar's arrows) lies over Ok or Cancel.
TEST_F(Refusals, ShownAgainAfterARefusalNothingLiesOverTheButtons)
{
    refuseTheRightEdge();
    typeInto(*dialog->getEdgeInput(2), "2000");
    clickCentre(*dialog->getCancelButton());
    ASSERT_FALSE(dialog->isVisible());
    dialog->setVisible(true);
    frames(2);
    const std::function<void(const DOZE::Window&)> check = [&](const DOZE::Window& window) {
        for (const DOZE::Window* child : window.getChildren()) {
            if (!child->isVisible() || child == dialog->getOkButton() ||
                child == dialog->getCancelButton())
                continue;
            for (const DOZE::TextButton* button :
                 {dialog->getOkButton(), dialog->getCancelButton()})
                EXPECT_FALSE(ScreenBox::of(*child).overlaps(ScreenBox::of(*button)))
                    << ScreenBox::of(*child).describe() << " over " << button->getText();
            check(*child);
        }
    };
    check(*dialog);
}

// The notice of a level with eight values not of their type shows the whole message, down
// to what the designer is to do, within the screen of 800 x 600.
class Notice : public dialogkittest::EditorWindowTest {
protected:
    void prepareOptions() override
    {
        Options::instance()->setWidth(800);
        Options::instance()->setHeight(600);
    }
};

TEST_F(Notice, ALongMessageIsShownWhole)
{
    EditorNoticeWindow* notice = show(std::make_unique<EditorNoticeWindow>("Level Editor"));
    std::string values;
    for (const char* name : {"gravityX", "gravityY", "waterlevel", "edgeleft", "edgetop",
                             "edgeright", "edgebottom", "growthrate"})
        values += std::string(values.empty() ? "" : ", ") + "level " + name + "=\"x\"";
    const std::string message =
        "Level \"bone1_stage1\" did not load whole: \"bone1_stage1.xml\" has values not of their "
        "type (" +
        values +
        "). Save Level will not write over what did not load; use Save Level As with another "
        "name.";
    notice->setMessage(message);
    frames(1);
    std::string shown;
    for (const DOZE::Window* child : notice->getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* label = dynamic_cast<const DOZE::Label*>(child))
            shown += label->getText() + " ";
        if (const auto* box = dynamic_cast<const DOZE::TextBox*>(child)) {
            shown += box->getText() + " ";
            EXPECT_TRUE(box->getContentHeight() <= box->getPixHeight() || box->hasVerticalBar())
                << "every line is in the box or scrolls into it";
            EXPECT_TRUE(ScreenBox::of(*box).inside(ScreenBox::of(*notice)));
        }
    }
    EXPECT_NE(shown.find("Save Level As with another name."), std::string::npos) << shown;
    EXPECT_TRUE(ScreenBox::of(*notice).inside({0, 0, 800, 600}))
        << ScreenBox::of(*notice).describe();
}

} // namespace

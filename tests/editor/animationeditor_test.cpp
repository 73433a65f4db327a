// The animation editor driven on the offscreen program over a copy of the demo animations:
// lists and filter, animation and frame fields, frames, nudges, playback, batch offsets,
// script functions, the search-and-replace dialogs, and what Save writes.
#include "animationeditor.h"
#include "confirmwindow.h"
#include "dialogkit_testsupport.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozecheckbox.h"
#include "dozecolour.h"
#include "dozefont.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepathnames.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editorlook.h"
#include "editornoticewindow.h"
#include "KWindow.h"
#include "options.h"
#include "quitquestionwindow.h"
#include "screentest.h"
#include "scriptmanager.h"
#include "searchandreplaceallwindow.h"
#include "searchandreplaceprioritywindow.h"
#include "searchandreplacewindow.h"
#include "settingstestsupport.h"

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What a definition holds, for comparing one registry with another.
struct FrameValues {
    // The cell is kept as the pair name that ImageMaps gives for the frame's cellPair, not as the
    // index itself, so frames read from two registries compare by the cell they show.
    std::string cell;
    double time, offsetX, offsetY;
    float angle, scale, opacity;
    bool flipX, flipY, interpolate, smoothIn, smoothOut;
    int priority;
    bool operator==(const FrameValues& o) const
    {
        // Every number is compared with plain ==, not within a tolerance, so a save followed by a
        // reload must bring back each time, offset, angle, scale and opacity exactly as it was.
        return cell == o.cell && time == o.time && offsetX == o.offsetX && offsetY == o.offsetY &&
               angle == o.angle && scale == o.scale && opacity == o.opacity && flipX == o.flipX &&
               flipY == o.flipY && interpolate == o.interpolate && smoothIn == o.smoothIn &&
               smoothOut == o.smoothOut && priority == o.priority;
    }
};

// A snapshot of one definition: its own fields, the four extents as getExtentX1, getExtentX2,
// getExtentY1 and getExtentY2 return them, and its frames in order.
struct DefinitionValues {
    double time, centreX, centreY;
    bool looping;
    int priority, x1, x2, y1, y2;
    std::vector<FrameValues> frames;
    bool operator==(const DefinitionValues& o) const
    {
        // frames == o.frames compares the vectors element by element through
        // FrameValues::operator==, so the frame count and frame order must match as well.
        return time == o.time && centreX == o.centreX && centreY == o.centreY &&
               looping == o.looping && priority == o.priority && x1 == o.x1 && x2 == o.x2 &&
               y1 == o.y1 && y2 == o.y2 && frames == o.frames;
    }
};

// Copies every value out of the definition at the moment of the call, so a snapshot taken before a
// click still holds the old values and can show afterwards whether anything was stored.
DefinitionValues valuesOf(const DOZE::AnimationDef& definition)
{
    // The braced list fills the members in declaration order: time, centreX, centreY, looping,
    // priority, x1, x2, y1, y2, and last an empty frames vector that the loop below fills.
    DefinitionValues values{definition.getTime(),          definition.getCustomCenterX(),
                            definition.getCustomCenterY(), definition.getLooping(),
                            definition.getPriority(),      definition.getExtentX1(),
                            definition.getExtentX2(),      definition.getExtentY1(),
                            definition.getExtentY2(),      {}};
    // Walks the frames by index from 0 to getNumFrames() - 1, so an animation without frames gives
    // an empty vector.
    for (int i = 0; i < definition.getNumFrames(); ++i) {
        const DOZE::AnimationFrame& f = *definition.getFrame(i);
        // Each pushed element follows FrameValues' member order, with the cell turned into its
        // pair name first.
        values.frames.push_back({DOZE::ImageMaps::instance()->getPairName(f.cellPair), f.time,
                                 f.offsetX, f.offsetY, f.angle, f.scale, f.opacity, f.flipX,
                                 f.flipY, f.interpolate, f.smoothIn, f.smoothOut, f.priority});
    }
    return values;
}

// Maps an uppercase letter to its key code by its distance from 'A'. For example, 'F' gives KEY_A
// + 5 and 'W' gives KEY_A + 22. Only 'A' to 'Z' are passed in this file.
int letter(char c) { return DOZE::Input::KEY_A + (c - 'A'); }

// Each test gets a fresh AnimationEditor, shown on the offscreen program, over its own copy of the
// demo animation data.
class AnimationEditorTest : public dialogkittest::EditorWindowTest {
protected:
    void prepareOptions() override
    {
        EditorWindowTest::prepareOptions();
        // The editor saves into a copy of the demo animations of the test's own.
        if (dataXml.empty()) {
            const std::string folder = freshFolder("animationeditor");
            // Both data paths point into the test's own folder, the xml at the copy and the bin
            // beside it, so Save writes there and not into the editable assets.
            dataXml = folder + "animationdefs.xml";
            std::filesystem::copy_file(
                DOZE::Pathnames::instance()->getEditableAssets() + "animationdefs.xml", dataXml);
            // This must happen before the editor is built in SetUp, because the editor lists
            // whatever the registry loads from these paths.
            DOZE::AnimationDefs::setDataPaths(dataXml, folder + "animationdefs.bin");
        }
    }

    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // editor is the pointer that show hands back; each SetUp replaces it with the newly shown
        // editor.
        editor = show(std::make_unique<AnimationEditor>());
    }

    void TearDown() override
    {
        // The data paths are reset only after the base teardown has run, so a later test does not
        // start from this test's copy.
        EditorWindowTest::TearDown();
        DOZE::AnimationDefs::setDataPaths("", "");
    }

    // Starts the program again over the same files.
    void restart()
    {
        // Only the base teardown runs here, not this class's TearDown, so the data paths stay on
        // the copy and the new editor loads the files the last Save left.
        EditorWindowTest::TearDown();
        SetUp();
    }

    void clickButton(const std::string& text)
    {
        // Buttons are found by their label text, including the mnemonic brackets, as in
        // "D(u)plicate".
        DOZE::Button* button = editor->findButton(text);
        // A fatal assertion inside a void helper returns from the helper only. The calling test
        // goes on, with the failure recorded.
        ASSERT_NE(button, nullptr) << text;
        clickCentre(*button);
    }

    // Opens a menu of the bar and releases its entry.
    void chooseMenu(int menu, const std::string& entry)
    {
        // The menu index counts along the bar. The tests use 0 for Save and Exit, 1 for the
        // background colours and 2 for the view entries such as Bounds.
        clickCentre(*editor->getMenuBar()->getItemButton(menu));
        clickButton(entry);
    }

    void filter(const std::string& pattern)
    {
        // The patterns the tests pass use * and bracket sets, as in "zz_*" and "[fz]*".
        typeInto(*editor->getFilterField(), pattern);
        clickButton("Filter");
    }

    // A new animation with a name of the test's, selected.
    void addAnimationNamed(const std::string& name)
    {
        // Add creates and selects an animation under a number name. The new name is then typed in
        // and stored with Set Anim, and the assertion checks that the renamed animation is the one
        // selected.
        clickButton("Add");
        typeInto(*editor->getAnimationField(AnimationEditor::ANIM_NAME), name);
        clickButton("Set Anim");
        ASSERT_EQ(editor->getAnimationsList()->getSelectedString(), name);
    }

    // Search & Replace All over the listed animations, answered with Ok.
    void searchAndReplaceAll(const std::string& search, const std::string& replace)
    {
        clickButton("Search & Replace All");
        // The dialog belongs to the editor and is checked to be open before its fields are typed
        // into.
        SearchAndReplaceAllWindow* dialog = editor->getSearchAndReplaceAllWindow();
        ASSERT_TRUE(dialog->isVisible());
        typeInto(*dialog->getSearchField(), search);
        typeInto(*dialog->getReplaceField(), replace);
        clickCentre(*dialog->getOkButton());
    }

    void runLua(const std::string& chunk)
    {
        // The chunk is compiled on the script manager's Lua state, so it can call the functions
        // the editor registers there.
        lua_State* state = ScriptManager::instance()->getScript();
        // Loading pushes the compiled chunk as a function. If the load fails, the helper stops
        // before anything runs.
        ASSERT_EQ(luaL_loadstring(state, chunk.c_str()), LUA_OK);
        // The chunk is run with no arguments and no results, so nothing is left on the stack for
        // the caller.
        ASSERT_EQ(ScriptManager::runFunction(state, 0, 0), LUA_OK);
    }

    static DOZE::AnimationDef* def(const std::string& name)
    {
        // Looks the name up in the registry; the tests treat nullptr as no animation of that name.
        return DOZE::AnimationDefs::get(name);
    }

    // Path of the copied animationdefs.xml. It stays empty until the first prepareOptions.
    std::string dataXml;
    AnimationEditor* editor = nullptr;
};

TEST_F(AnimationEditorTest, ShowingFillsTheListsAndLoadsTheFirstAnimation)
{
    // The demo data must hold at least two animations for the first one's selection to mean
    // anything.
    ASSERT_GT(editor->getAnimationsList()->getNumItems(), 1);
    EXPECT_EQ(editor->getAnimationsList()->getSelected(), 0);
    // The list is filled in the registry's name order, so its first row is the registry's first
    // name.
    const std::string first = DOZE::AnimationDefs::instance()->getNames().front();
    EXPECT_EQ(editor->getAnimationsList()->getString(0), first);
    EXPECT_EQ(editor->getAnimationField(AnimationEditor::ANIM_NAME)->getText(), first);
    // The cells list holds one row per image pair while no filter is set.
    EXPECT_EQ(editor->getCellsList()->getNumItems(),
              static_cast<int>(DOZE::ImageMaps::instance()->getPairNames().size()));
    // The background colour's first component is red.
    EXPECT_FLOAT_EQ(editor->getBackgroundColour()[0], 0.0f) << "black after construction";
}

TEST_F(AnimationEditorTest, FilterListsMatchesAndNamesMadeOfDigits)
{
    // "123" goes straight into the registry, which is how Add names animations too. It must still
    // be listed although it does not match "fish_*".
    DOZE::AnimationDefs::instance()->addAnimation("123");
    filter("fish_*");
    ASSERT_GT(editor->getAnimationsList()->getNumItems(), 1);
    for (int i = 0; i < editor->getAnimationsList()->getNumItems(); ++i) {
        const std::string name = editor->getAnimationsList()->getString(i);
        EXPECT_TRUE(name == "123" || name.compare(0, 5, "fish_") == 0) << name;
    }
    EXPECT_NE(editor->getAnimationsList()->getItem("123"), -1);
    // The cells list is filtered by the same pattern, but its "0null" row stays.
    for (int i = 0; i < editor->getCellsList()->getNumItems(); ++i) {
        const std::string name = editor->getCellsList()->getString(i);
        EXPECT_TRUE(name == "0null" || name.compare(0, 5, "fish_") == 0) << name;
    }
}

TEST_F(AnimationEditorTest, SetAnimStoresTheFieldsAndRefusesAUsedName)
{
    addAnimationNamed("zz_one");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "2.5");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_PRIORITY), "-3");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_CENTRE_X), "0.25");
    // A new animation does not loop, so one click on the box turns looping on.
    clickCentre(*editor->getLoopBox());
    clickButton("Set Anim");
    DOZE::AnimationDef* one = def("zz_one");
    ASSERT_NE(one, nullptr);
    EXPECT_DOUBLE_EQ(one->getTime(), 2.5);
    EXPECT_EQ(one->getPriority(), -3);
    EXPECT_DOUBLE_EQ(one->getCustomCenterX(), 0.25);
    EXPECT_TRUE(one->getLooping());
    EXPECT_EQ(editor->getAnimationField(AnimationEditor::ANIM_LENGTH)->getText(), "2.5");

    // A length of 0 is not stored.
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "0");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_PRIORITY), "7");
    clickButton("Set Anim");
    EXPECT_DOUBLE_EQ(one->getTime(), 2.5);
    EXPECT_EQ(one->getPriority(), 7);

    // Another animation's name is refused, in the notice as a refusal, and nothing is stored;
    // the selection stays.
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_NAME), "eyelid");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_PRIORITY), "8");
    // The snapshot is taken after the refused name and the new priority are typed but before Set
    // Anim, so any stored field would show up in the comparison.
    const DefinitionValues before = valuesOf(*one);
    clickButton("Set Anim");
    EditorNoticeWindow* notice = editor->getNotice();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getMessage(), "Animation Name \"eyelid\" is another animation's name");
    const DOZE::Colour& colour = notice->getText()->getTextColour();
    EXPECT_FLOAT_EQ(colour.r, editorlook::REFUSAL_R);
    EXPECT_FLOAT_EQ(colour.g, editorlook::REFUSAL_G);
    EXPECT_FLOAT_EQ(colour.b, editorlook::REFUSAL_B);
    // def("zz_one") still gives the same object, so the animation was neither renamed nor
    // replaced.
    EXPECT_EQ(def("zz_one"), one);
    EXPECT_TRUE(valuesOf(*one) == before) << "nothing stored";
    EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), "zz_one");
    EXPECT_EQ(editor->getAnimationField(AnimationEditor::ANIM_NAME)->getText(), "eyelid")
        << "the typed name stays, to be mended";
    // Ok closes the notice so that the next click reaches the editor.
    clickCentre(*notice->getOkButton());
    EXPECT_FALSE(notice->isVisible());
}

// A name longer than the name field's box is held whole: Set Anim with only the length
// changed stores the length and keeps the name, also in the saved file.
TEST_F(AnimationEditorTest, SetAnimKeepsALongNameThatWasNotTouched)
{
    // The name is 60 characters long: "zz" and 58 letters A.
    const std::string name = "zz" + std::string(58, 'A');
    DOZE::AnimationDefs::instance()->addAnimation(name);
    filter("zz*");
    editor->getAnimationsList()->setSelected(name);
    DOZE::TextInput* nameField = editor->getAnimationField(AnimationEditor::ANIM_NAME);
    // This precondition makes sure the field holds more text than its box shows. That is the case
    // where a name could be cut to what is visible.
    ASSERT_GT(nameField->getFont()->getStringWidth(name), nameField->getBoxWidth())
        << "the name is wider than the field's box";
    EXPECT_EQ(nameField->getText(), name);
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "3");
    clickButton("Set Anim");
    EXPECT_FALSE(editor->getNotice()->isVisible());
    ASSERT_NE(def(name), nullptr);
    EXPECT_DOUBLE_EQ(def(name)->getTime(), 3.0);
    EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), name);
    chooseMenu(0, "Save");
    // The whole file is read as bytes, and the name is looked for as the exact attribute text.
    std::ifstream file(dataXml, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("name=\"" + name + "\""), std::string::npos);
}

// Set Anim gives the typed name with the spaces at its ends trimmed, as a player's name is.
// A name that is empty or spaces alone is refused in the notice as another animation's name
// is: nothing is stored, the typed text and the selection stay. A loaded name with spaces at
// its ends is kept as it is when it is not touched.
TEST_F(AnimationEditorTest, SetAnimTrimsTheNameAndRefusesAnEmptyOrBlankOne)
{
    // Case i starts on an animation of its own, "zz_case" i.
    // clang-format off
    const struct { const char* typed; const char* refusal; const char* name; } cases[] = {
        {"",               "Animation Name must not be empty",                      nullptr},
        {"   ",            "Animation Name must not be spaces alone",               nullptr},
        {"  eyelid ",      "Animation Name \"eyelid\" is another animation's name", nullptr},
        {"  zz_trimmed  ", nullptr,                                                 "zz_trimmed"},
        {"zz_case4 ",      nullptr,                                                 "zz_case4"},
    };
    // clang-format on
    DOZE::TextInput* nameField = editor->getAnimationField(AnimationEditor::ANIM_NAME);
    // A priority of 9 is typed in every case. A stored rename then shows it, and a refusal shows
    // that nothing at all was stored.
    DOZE::TextInput* priorityField = editor->getAnimationField(AnimationEditor::ANIM_PRIORITY);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // Case i starts on "zz_case" followed by i. For case 4 that is "zz_case4", so its typed
        // "zz_case4 " trims back to its own name. That is allowed, while case 2's "  eyelid "
        // trims to a name another animation holds.
        const std::string start = "zz_case" + std::to_string(i);
        addAnimationNamed(start);
        DOZE::AnimationDef* definition = def(start);
        ASSERT_NE(definition, nullptr);
        const DefinitionValues before = valuesOf(*definition);
        // Neither a refusal nor a rename may change the number of registered animations.
        const std::size_t count = DOZE::AnimationDefs::instance()->getNames().size();
        typeInto(*priorityField, "9");
        typeInto(*nameField, c.typed);
        clickButton("Set Anim");
        EXPECT_EQ(DOZE::AnimationDefs::instance()->getNames().size(), count);
        if (c.refusal) {
            ASSERT_TRUE(editor->getNotice()->isVisible());
            EXPECT_EQ(editor->getNotice()->getMessage(), c.refusal);
            EXPECT_EQ(def(start), definition);
            EXPECT_TRUE(valuesOf(*definition) == before) << "nothing stored";
            EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), start);
            EXPECT_EQ(nameField->getText(), c.typed) << "the typed name stays, to be mended";
            // Ok clears the notice before the next case clicks Add.
            clickCentre(*editor->getNotice()->getOkButton());
        } else {
            EXPECT_FALSE(editor->getNotice()->isVisible());
            // On success the same definition is found under the trimmed name.
            EXPECT_EQ(def(c.name), definition);
            EXPECT_EQ(definition->getPriority(), 9);
            EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), c.name);
            EXPECT_EQ(nameField->getText(), c.name);
        }
    }

    const std::string spaced = " zz_spaced ";
    // The name with spaces at its ends goes straight into the registry, the only way to have such
    // a name, since Set Anim trims what is typed.
    DOZE::AnimationDefs::instance()->addAnimation(spaced);
    filter("*zz_spaced*");
    editor->getAnimationsList()->setSelected(spaced);
    ASSERT_EQ(nameField->getText(), spaced);
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "3");
    // Only the length changed, so the untouched name is kept as loaded, spaces and all.
    clickButton("Set Anim");
    EXPECT_FALSE(editor->getNotice()->isVisible());
    ASSERT_NE(def(spaced), nullptr) << "an untouched name is not renamed";
    EXPECT_DOUBLE_EQ(def(spaced)->getTime(), 3.0);
    EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), spaced);
}

// Add names the new animation by a random number from 0 to 499, or by the next free number
// when that one is taken: every click adds exactly one animation, and selects it.
TEST_F(AnimationEditorTest, EveryAddAddsOneAnimationUnderAFreeName)
{
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    // The names "0" to "499" take every number Add can pick at random, so each click must fall
    // back to the next free number: 500, then 501, then 502.
    for (int n = 0; n < 500; ++n)
        registry->addAnimation(std::to_string(n));
    const std::size_t before = registry->getNames().size();
    for (int i = 1; i <= 3; ++i) {
        clickButton("Add");
        EXPECT_EQ(registry->getNames().size(), before + i);
        EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), std::to_string(499 + i));
    }
}

// Numbers that the definitions cannot hold are refused by Set Anim and Set Frame, which then
// store nothing and tell which field in the notice, titled with the animation editor's name:
// a negative length or scale, a number too large for its type and an opacity outside 0 to 1.
TEST_F(AnimationEditorTest, SetAnimAndSetFrameRefuseWhatNoDefinitionCanHold)
{
    addAnimationNamed("zz_numbers");
    // One frame of fish_1 is added and selected, so that Set Frame has a frame to refuse to
    // change.
    editor->getCellsList()->setSelected("fish_1");
    clickButton("Add (F)rame");
    editor->getFramesList()->setSelected(0);
    DOZE::AnimationDef* definition = def("zz_numbers");
    ASSERT_NE(definition, nullptr);
    const DefinitionValues before = valuesOf(*definition);
    // clang-format off
    const struct { bool frame; int field; const char* typed; const char* refusal; } cases[] = {
        {false, AnimationEditor::ANIM_LENGTH,    "-0.6",         "Anim Length must not be negative"},
        {false, AnimationEditor::ANIM_LENGTH,    "1e999",        "Anim Length must be a number from 0 to 1.79769e+308"},
        {false, AnimationEditor::ANIM_PRIORITY,  "99999999999",
         "Animation Priority must be a whole number from -2147483648 to 2147483647"},
        {false, AnimationEditor::ANIM_CENTRE_Y,  "-1e999",       "Center Y must be a number from -1.79769e+308 to 1.79769e+308"},
        {true,  AnimationEditor::FRAME_LENGTH,   "-3",           "Frame Length must not be negative"},
        {true,  AnimationEditor::FRAME_ANGLE,    "1e300",        "Frame Angle must be a number from -3.40282e+38 to 3.40282e+38"},
        {true,  AnimationEditor::FRAME_SCALE,    "-1.5",         "Frame Scale must not be negative"},
        {true,  AnimationEditor::FRAME_OPACITY,  "2",            "Frame Opacity must be from 0 to 1"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DOZE::TextInput* field =
            c.frame ? editor->getFrameField(c.field) : editor->getAnimationField(c.field);
        // Each field's shown text is kept and typed back at the end of the case. Every later case
        // then starts from valid fields, and its refusal can only come from its own field.
        const std::string shown = field->getText();
        typeInto(*field, c.typed);
        // Animation fields are stored by Set Anim and frame fields by Set Frame.
        clickButton(c.frame ? "Set Frame" : "Set Anim");
        ASSERT_TRUE(editor->getNotice()->isVisible());
        EXPECT_EQ(editor->getNotice()->getTitle(), "Animation Editor");
        EXPECT_EQ(editor->getNotice()->getMessage(), c.refusal);
        EXPECT_EQ(field->getText(), c.typed) << "the typed text stays";
        // Compared with the snapshot taken once before the loop, because no case may store
        // anything.
        EXPECT_TRUE(valuesOf(*definition) == before) << "nothing stored";
        clickCentre(*editor->getNotice()->getOkButton());
        EXPECT_FALSE(editor->getNotice()->isVisible());
        typeInto(*field, shown);
    }
}

TEST_F(AnimationEditorTest, DuplicateTwiceNumbersTheCopiesAndKeepsTheSelection)
{
    addAnimationNamed("zz_dup");
    // One click and one Ctrl+U, the key's second argument being Ctrl, each make a copy. The copies
    // are numbered 1 and 2, and the original stays selected.
    clickButton("D(u)plicate");
    key(letter('U'), true, false);
    EXPECT_NE(def("zz_dup copy 1"), nullptr);
    EXPECT_NE(def("zz_dup copy 2"), nullptr);
    EXPECT_EQ(editor->getAnimationsList()->getSelectedString(), "zz_dup");
}

TEST_F(AnimationEditorTest, DeleteAsksAndRemovesEveryShowingEntry)
{
    addAnimationNamed("zz_del");
    // S(h)ow adds a row per click even for the same animation, giving three rows for zz_del.
    for (int i = 0; i < 3; ++i)
        clickButton("S(h)ow");
    EXPECT_EQ(editor->getShowingList()->getNumItems(), 3);
    clickButton("Delete");
    ConfirmWindow* confirm = editor->getConfirmWindow();
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->getLabelText(), "Delete zz_del?");
    clickCentre(*confirm->getYesButton());
    // One frame is run before the window is checked, and the question is answered by then.
    frames(1);
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(def("zz_del"), nullptr);
    // Every showing row of the deleted animation is gone, not only one of the three.
    EXPECT_EQ(editor->getShowingList()->getNumItems(), 0);
}

// Two animations of 200-letter names that differ only in the last letter: their rows in the
// animations list and their Delete questions are drawn apart, each keeping the name's end.
TEST_F(AnimationEditorTest, TwoLongNamesThatDifferOnlyAtTheEndStayApartInTheListAndTheQuestion)
{
    // The two names are 200 characters each: 199 letters A and then '1' or '2'.
    const std::string names[] = {std::string(199, 'A') + "1", std::string(199, 'A') + "2"};
    for (const std::string& name : names)
        DOZE::AnimationDefs::instance()->addAnimation(name);
    filter("AAAA*");
    DOZE::ListBox* list = editor->getAnimationsList();
    ASSERT_EQ(list->getNumItems(), 2);
    // Both rows are shortened in the list, yet what is shown still differs, so the shortening
    // keeps the distinguishing end of each name.
    EXPECT_LT(list->getShownString(0, 0).size(), names[0].size()) << "shortened";
    EXPECT_NE(list->getShownString(0, 0), list->getShownString(1, 0));

    ConfirmWindow* confirm = editor->getConfirmWindow();
    screentest::Pixels questions[2];
    for (int i = 0; i < 2; ++i) {
        list->setSelected(i);
        clickButton("Delete");
        ASSERT_TRUE(confirm->isVisible());
        EXPECT_EQ(confirm->getLabelText(), "Delete " + names[i] + "?");
        frames(1);
        // The frame is drawn and read back while the question is open, so the capture holds the
        // question as drawn.
        DOZE::Manager::instance()->draw();
        questions[i] = screentest::readFrame(DOZE::Manager::instance()->getWindow(), SCREEN_WIDTH,
                                             SCREEN_HEIGHT);
        // No is clicked on each question, so neither animation is deleted.
        clickCentre(*confirm->getNoButton());
        frames(1);
        ASSERT_FALSE(confirm->isVisible());
    }
    int differing = 0;
    for (int y = confirm->getTop(); y < confirm->getBottom(); ++y)
        for (int x = confirm->getLeft(); x < confirm->getRight(); ++x) {
            // The frame is read as three bytes per pixel, row after row across SCREEN_WIDTH. The
            // pixel at (x, y) starts at (y * SCREEN_WIDTH + x) * 3.
            const std::size_t at = (static_cast<std::size_t>(y) * SCREEN_WIDTH + x) * 3;
            // Only pixels inside the confirm window's rectangle are counted. A pixel counts when
            // any of its three bytes differs.
            differing += questions[0][at] != questions[1][at] ||
                         questions[0][at + 1] != questions[1][at + 1] ||
                         questions[0][at + 2] != questions[1][at + 2];
        }
    EXPECT_GT(differing, 0) << "the two questions look the same";
    EXPECT_NE(def(names[0]), nullptr) << "No deletes nothing";
    EXPECT_NE(def(names[1]), nullptr);
}

TEST_F(AnimationEditorTest, FramesAreAddedSetMovedAndRemoved)
{
    addAnimationNamed("zz_frames");
    // The pattern "[fz]*" keeps both the fish cells and the zz_ animations listed. Filtering
    // refills the lists, so the animation is selected again after it.
    filter("[fz]*");
    editor->getAnimationsList()->setSelected("zz_frames");
    editor->getCellsList()->setSelected("fish_1");
    clickButton("Add (F)rame");
    editor->getCellsList()->setSelected("fish_2");
    // Ctrl+F does what Add (F)rame does, this time with fish_2.
    key(letter('F'), true, false);
    DOZE::AnimationDef* definition = def("zz_frames");
    ASSERT_EQ(definition->getNumFrames(), 2);
    EXPECT_EQ(editor->getFramesList()->getString(1), "fish_2");
    EXPECT_EQ(editor->getFramesList()->getSelected(), -1) << "a refill leaves no frame selected";

    editor->getFramesList()->setSelected(1);
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_LENGTH), "3");
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_ANGLE), "45.5");
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_SCALE), "0");
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_OPACITY), "0");
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_PRIORITY), "4");
    clickCentre(*editor->getFrameBox(AnimationEditor::FLIP_X));
    clickButton("Set Frame");
    const DOZE::AnimationFrame* frame = definition->getFrame(1);
    EXPECT_DOUBLE_EQ(frame->time, 3.0);
    EXPECT_FLOAT_EQ(frame->angle, 45.5f);
    // Scale and opacity treat zero differently: a scale of 0 leaves 1, while an opacity of 0 is
    // stored.
    EXPECT_FLOAT_EQ(frame->scale, 1.0f) << "a scale of 0 is not stored";
    EXPECT_FLOAT_EQ(frame->opacity, 0.0f) << "an opacity of 0 is";
    EXPECT_EQ(frame->priority, 4);
    EXPECT_TRUE(frame->flipX);
    EXPECT_DOUBLE_EQ(frame->timeFraction, 0.75);

    clickButton("Up");
    // Up moves the same frame object to index 0, and the selection moves with it.
    EXPECT_EQ(definition->getFrame(0), frame);
    EXPECT_EQ(editor->getFramesList()->getString(0), "fish_2");
    EXPECT_EQ(editor->getFramesList()->getSelected(), 0);
    // Remove takes the selected frame at index 0, fish_2, which leaves fish_1.
    clickButton("Remove");
    ASSERT_EQ(definition->getNumFrames(), 1);
    EXPECT_EQ(editor->getFramesList()->getString(0), "fish_1");
}

TEST_F(AnimationEditorTest, QuickCtrlNudgesGrowAndShiftNudgesAreFine)
{
    addAnimationNamed("zz_nudge");
    filter("[fz]*");
    editor->getAnimationsList()->setSelected("zz_nudge");
    key(letter('F'), true, false);
    editor->getFramesList()->setSelected(0);
    // Fifteen frames pass before the presses begin, so the run of presses counts from its first
    // one.
    frames(15);
    for (int i = 0; i < 40; ++i)
        key(letter('D'), true, false);
    DOZE::AnimationFrame* frame = def("zz_nudge")->getFrame(0);
    // The step grows while Ctrl+D is repeated quickly. The first 16 presses move 1, the next 15
    // move 5 and the last 9 move 25: 16 + 75 + 225 = 316.
    EXPECT_DOUBLE_EQ(frame->offsetX, 16 * 1 + 15 * 5 + 9 * 25);
    frames(15);
    // After another pause, Ctrl+Shift+W moves up by the fine step of 0.01. Up is the negative y
    // direction.
    key(letter('W'), true, true);
    EXPECT_DOUBLE_EQ(frame->offsetY, -0.01);
    // The label shows the whole-number x as 316 and the y as -0.01.
    EXPECT_EQ(editor->getOffsetLabel()->getText(), "Offset: (316, -0.01)");
    key(letter('A'), false, false);
    EXPECT_DOUBLE_EQ(frame->offsetX, 316) << "without Ctrl nothing moves";
}

TEST_F(AnimationEditorTest, PlayRunsToTheEndOfANonLoopingAnimationAndTheFramesFollow)
{
    addAnimationNamed("zz_play");
    filter("[fz]*");
    editor->getAnimationsList()->setSelected("zz_play");
    for (const char* cell : {"fish_0", "fish_1"}) {
        editor->getCellsList()->setSelected(cell);
        key(letter('F'), true, false);
    }
    // A length of 0.2 over two frames places frame 1's start at 0.1.
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "0.2");
    clickButton("Set Anim");
    editor->getFramesList()->setSelected(1);
    // Selecting frame 1 puts the time just past its start, 0.1 + 0.001. The slider shows this as a
    // share of the length: 0.101 / 0.2 = 0.505.
    EXPECT_DOUBLE_EQ(editor->getTimePosition(), 0.1 + 0.001);
    EXPECT_NEAR(editor->getTimeSlider()->getSliderValue(), 0.505, 1e-9);
    clickButton("Play");
    // Thirty frames is enough to pass the 0.2 mark, and a non-looping animation stops there rather
    // than wrapping.
    frames(30);
    EXPECT_FALSE(editor->isPlaying());
    EXPECT_DOUBLE_EQ(editor->getTimePosition(), 0.2);
    EXPECT_EQ(editor->getTimeLabel()->getText(), "0.20");
    // The last frame is selected when play ends, since the frames list follows the playing time.
    EXPECT_EQ(editor->getFramesList()->getSelected(), 1);
}

TEST_F(AnimationEditorTest, BackgroundEntriesCheckOneAndViewEntriesToggle)
{
    // Background entries are exclusive: checking Red unchecks Black.
    chooseMenu(1, "Red");
    EXPECT_FLOAT_EQ(editor->getBackgroundColour()[0], 1.0f);
    EXPECT_FLOAT_EQ(editor->getBackgroundColour()[1], 0.0f);
    auto* red = static_cast<DOZE::MenuButton*>(editor->findButton("Red"));
    auto* black = static_cast<DOZE::MenuButton*>(editor->findButton("Black"));
    EXPECT_TRUE(red->getChecked());
    EXPECT_FALSE(black->getChecked());
    auto* bounds = static_cast<DOZE::MenuButton*>(editor->findButton("Bounds"));
    EXPECT_FALSE(bounds->getChecked());
    // View entries toggle on their own, as Bounds does here.
    chooseMenu(2, "Bounds");
    EXPECT_TRUE(bounds->getChecked());
}

TEST_F(AnimationEditorTest, ScriptFunctionsMoveScaleAndCentreTheShowingFrames)
{
    addAnimationNamed("zz_batch");
    filter("[fz]*");
    editor->getAnimationsList()->setSelected("zz_batch");
    // One frame is added and Ctrl+H is pressed twice, so the animation is in the showing list two
    // times.
    key(letter('F'), true, false);
    key(letter('H'), true, false);
    key(letter('H'), true, false);
    DOZE::AnimationDef* definition = def("zz_batch");
    DOZE::AnimationFrame* frame = definition->getFrame(0);
    // The offset is applied once per showing row: 10 twice gives 20, and y stays 0.
    runLua("moveFramePositions(10)");
    EXPECT_DOUBLE_EQ(frame->offsetX, 20) << "shown twice, moved twice";
    EXPECT_DOUBLE_EQ(frame->offsetY, 0);
    // Scaling is also applied per row: 20 × 2 × 2 = 80.
    runLua("scaleFramePositions(2)");
    EXPECT_DOUBLE_EQ(frame->offsetX, 80);
    runLua("topToRightAnims()");
    // The extent -100..300 has its x midpoint at (-100 + 300) / 2 = 100. Centring takes that off
    // once per showing row, 200 in all.
    definition->setExtent(-100, 300, -50, 50);
    runLua("centerFramePositionsX()");
    EXPECT_DOUBLE_EQ(frame->offsetX, 80 - 2 * 100);
    // The extents stay as set, so a second centring takes off another 200.
    runLua("centerFramePositionsX()");
    EXPECT_DOUBLE_EQ(frame->offsetX, 80 - 4 * 100) << "the extents do not follow the frames";
    // With x running -400..400 and y -50..50, both midpoints are 0, so centring in x or in y
    // leaves the offset as it was.
    definition->setExtent(-400, 400, -50, 50);
    const double before = frame->offsetX;
    runLua("centerFramePositionsX() centerFramePositionsY()");
    EXPECT_DOUBLE_EQ(frame->offsetX, before);
}

TEST_F(AnimationEditorTest, SearchAndReplaceSwitchesCellsThatExist)
{
    addAnimationNamed("zz_cells");
    filter("[fz]*");
    editor->getAnimationsList()->setSelected("zz_cells");
    // Frames of fish_0 and fish_1 are added, so the search "_0" matches only the first.
    for (const char* cell : {"fish_0", "fish_1"}) {
        editor->getCellsList()->setSelected(cell);
        key(letter('F'), true, false);
    }
    clickButton("Search & Replace");
    SearchAndReplaceWindow* dialog = editor->getSearchAndReplaceWindow();
    ASSERT_TRUE(dialog->isVisible());
    typeInto(*dialog->getSearchField(), "_0");
    typeInto(*dialog->getReplaceField(), "_3");
    clickCentre(*dialog->getOkButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(editor->getFramesList()->getString(0), "fish_3");
    EXPECT_EQ(editor->getFramesList()->getString(1), "fish_1");

    // An empty search, or a replacement holding the search, ends.
    for (const auto& pair : {std::make_pair("", "x"), std::make_pair("fish", "fishfish")}) {
        clickButton("Search & Replace");
        typeInto(*dialog->getSearchField(), pair.first);
        typeInto(*dialog->getReplaceField(), pair.second);
        clickCentre(*dialog->getOkButton());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(editor->getFramesList()->getString(0), "fish_3") << "no cell of that name";
    }
}

TEST_F(AnimationEditorTest, SearchAndReplaceAllRenamesAndCutsCopySuffixes)
{
    addAnimationNamed("zz_sra");
    // The duplicate is named "zz_sra copy 1".
    clickButton("D(u)plicate");
    addAnimationNamed("zz_other");
    clickButton("D(u)plicate");
    // Deleting zz_other leaves "zz_other copy 1", whose plain name is now free.
    DOZE::AnimationDefs::instance()->deleteAnimation("zz_other");
    filter("zz_*");
    // zz_sra becomes zz_done. "zz_sra copy 1" would become zz_done with its suffix cut, but that
    // name is already taken, so it keeps its own name. "zz_other copy 1" has its suffix cut and
    // takes the free "zz_other".
    searchAndReplaceAll("sra", "done");
    EXPECT_NE(def("zz_done"), nullptr);
    EXPECT_NE(def("zz_sra copy 1"), nullptr) << "its new plain name was taken: it keeps its own";
    EXPECT_NE(def("zz_other"), nullptr) << "the copy took the free name";
    EXPECT_EQ(def("zz_other copy 1"), nullptr);
    ASSERT_TRUE(editor->getNotice()->isVisible()) << "the name left is not told";
    EXPECT_EQ(editor->getNotice()->getMessage(),
              "Search And Replace All changed their frames but not the names of\n"
              "\"zz_sra copy 1\": \"zz_done\" is another animation's name");
    clickCentre(*editor->getNotice()->getOkButton());

    // A second run in which every name can be given must not show the notice.
    filter("zz_other");
    searchAndReplaceAll("other", "third");
    EXPECT_NE(def("zz_third"), nullptr);
    EXPECT_FALSE(editor->getNotice()->isVisible()) << "every name was given";
}

// The names Search & Replace All gives are trimmed too; one that is left empty is refused by
// the registry, and the animation keeps its name, as the notice tells.
TEST_F(AnimationEditorTest, SearchAndReplaceAllTrimsTheNamesItGives)
{
    addAnimationNamed("zz_sp");
    addAnimationNamed("zz_sp_x");
    filter("zz_sp*");
    // zz_sp becomes "  ", which trims to empty, so it is refused and the name stays. zz_sp_x
    // becomes "  _x", which trims to "_x".
    searchAndReplaceAll("zz_sp", "  ");
    EXPECT_NE(def("zz_sp"), nullptr);
    EXPECT_EQ(def("  "), nullptr);
    EXPECT_NE(def("_x"), nullptr);
    EXPECT_EQ(def("  _x"), nullptr);
    ASSERT_TRUE(editor->getNotice()->isVisible()) << "the name left is not told";
    EXPECT_EQ(editor->getNotice()->getMessage(),
              "Search And Replace All changed their frames but not the names of\n"
              "\"zz_sp\": its new name would be empty");
}

TEST_F(AnimationEditorTest, SearchAndReplacePriorityAddsOrReplaces)
{
    addAnimationNamed("zz_prio");
    filter("zz_prio");
    DOZE::AnimationDef* definition = def("zz_prio");
    // The animation's priority is 5. The two frames have priorities 0 and -1, with everything else
    // at its default.
    definition->setPriority(5);
    definition->addFrame("fish_0", 1.0, false, false, 0, 0, 0, 1, 1, false, false, false, 0);
    definition->addFrame("fish_0", 1.0, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    clickButton("Search & Replace Priority");
    SearchAndReplacePriorityWindow* dialog = editor->getSearchAndReplacePriorityWindow();
    typeInto(*dialog->getReplaceField(), "10");
    // With box 2 clicked, the 10 is added to the animation's priority, 5 + 10 = 15, while both
    // frames keep theirs.
    clickCentre(*dialog->getBox(2));
    clickCentre(*dialog->getOkButton());
    EXPECT_EQ(definition->getPriority(), 15);
    EXPECT_EQ(definition->getFrame(0)->priority, 0);
    EXPECT_EQ(definition->getFrame(1)->priority, -1);

    clickButton("Search & Replace Priority");
    // The second click on box 2 sets it back. The 8 then replaces the frame priority that matches
    // the empty search, which stands for 0.
    clickCentre(*dialog->getBox(2));
    typeInto(*dialog->getSearchField(), "");
    typeInto(*dialog->getReplaceField(), "8");
    clickCentre(*dialog->getOkButton());
    EXPECT_EQ(definition->getPriority(), 15);
    EXPECT_EQ(definition->getFrame(0)->priority, 8) << "an empty search stands for 0";
}

TEST_F(AnimationEditorTest, AnEditedAnimationIsSavedAndReloadsEqual)
{
    addAnimationNamed("zz_trip");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "1.25");
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_PRIORITY), "2");
    clickButton("Set Anim");
    filter("[fz]*");
    editor->getAnimationsList()->setSelected("zz_trip");
    for (const char* cell : {"fish_0", "fish_1", "fish_2"}) {
        editor->getCellsList()->setSelected(cell);
        key(letter('F'), true, false);
    }
    editor->getFramesList()->setSelected(2);
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_LENGTH), "2.5");
    typeInto(*editor->getFrameField(AnimationEditor::FRAME_SCALE), "1.5");
    clickButton("Set Frame");
    // Ctrl+H shows the animation once, so moveFramePositions(3.5, -2) moves each frame by exactly
    // 3.5 in x and -2 in y.
    key(letter('H'), true, false);
    runLua("moveFramePositions(3.5, -2)");
    filter("zz_trip*");
    // The rename reaches the showing list too, and its row now reads zz_round.
    searchAndReplaceAll("trip", "round");
    ASSERT_NE(def("zz_round"), nullptr);
    EXPECT_EQ(editor->getShowingList()->getString(0), "zz_round");
    chooseMenu(0, "Save");
    // The snapshot is taken after Save, because Save recomputes the extents, giving x1 -400.
    const DefinitionValues saved = valuesOf(*def("zz_round"));
    EXPECT_EQ(saved.x1, -400) << "extents recomputed at save";
    EXPECT_EQ(saved.frames.size(), 3u);
    EXPECT_DOUBLE_EQ(saved.frames[0].offsetX, 3.5);

    // The restarted editor reloads from the saved file. The reloaded zz_round must equal the
    // snapshot exactly, and zz_trip must be gone.
    restart();
    ASSERT_NE(def("zz_round"), nullptr);
    EXPECT_EQ(def("zz_trip"), nullptr);
    EXPECT_TRUE(valuesOf(*def("zz_round")) == saved);
}

TEST_F(AnimationEditorTest, ExitSavesButNeverOverAFileThatCouldNotBeRead)
{
    // The file is cut off inside an attribute, so reading it fails at the next start.
    settingstest::writeFile(dataXml, "<animationdefs><animationdef name=");
    restart();
    EXPECT_TRUE(DOZE::AnimationDefs::instance()->xmlLoadFailed());
    DOZE::AnimationDefs::instance()->addAnimation("zz_new");
    // When the load failed, save refuses and returns false.
    EXPECT_FALSE(editor->save());
    chooseMenu(0, "Exit");
    EXPECT_FALSE(editor->isVisible());
    // Exit still closes the editor, and the unreadable file is left byte for byte as written.
    EXPECT_EQ(settingstest::readFile(dataXml), "<animationdefs><animationdef name=");
}

// Closing the program through the window manager with an edit that was set but not saved
// asks first: Cancel keeps the program running, Save writes the edit and quits; with nothing
// changed it quits at once.
TEST_F(AnimationEditorTest, TheWindowManagersCloseAsksAboutAnUnsavedEdit)
{
    KWindow* window = DOZE::Manager::instance()->getWindow();
    // Before any edit, closing quits at once. setQuit(false) then lets the test go on.
    closeThroughWindowManager();
    EXPECT_TRUE(window->isQuit()) << "nothing to lose";
    window->setQuit(false);

    const std::string name = editor->getAnimationsList()->getSelectedString();
    ASSERT_NE(def(name), nullptr);
    const double length = def(name)->getTime();
    typeInto(*editor->getAnimationField(AnimationEditor::ANIM_LENGTH), "0.9");
    clickButton("Set Anim");
    ASSERT_DOUBLE_EQ(def(name)->getTime(), 0.9);
    // The file's contents before the question are kept, so the test can show that Cancel writes
    // nothing.
    const std::string onDisk = settingstest::readFile(dataXml);
    closeThroughWindowManager();
    QuitQuestionWindow* question = editor->getQuitQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible()) << "the unsaved edit is asked about";
    EXPECT_FALSE(window->isQuit()) << "the program waits for the answer";
    clickCentre(*question->getCancelButton());
    EXPECT_FALSE(question->isVisible());
    EXPECT_FALSE(window->isQuit());
    EXPECT_EQ(settingstest::readFile(dataXml), onDisk);

    closeThroughWindowManager();
    ASSERT_TRUE(question->isVisible());
    // Save writes the pending edit and then quits. The close after it has nothing left to ask
    // about.
    clickCentre(*question->getSaveButton());
    EXPECT_TRUE(window->isQuit()) << "saved, then quits";
    window->setQuit(false);
    closeThroughWindowManager();
    EXPECT_TRUE(window->isQuit()) << "nothing left to save";
    window->setQuit(false);
    // The 0.9 read back after the restart shows that Save reached the disk. The final check shows
    // that 0.9 really differed from the length the animation started with.
    restart();
    ASSERT_NE(def(name), nullptr);
    EXPECT_DOUBLE_EQ(def(name)->getTime(), 0.9);
    EXPECT_NE(length, 0.9);
}

// The width and height, in pixels, that one preview test runs at.
struct WindowSize {
    int width;
    int height;
};

class AnimationEditorPreview : public AnimationEditorTest,
                               public ::testing::WithParamInterface<WindowSize> {
protected:
    // The window size is written into the options after the base preparation, before SetUp shows
    // the editor.
    void prepareOptions() override
    {
        AnimationEditorTest::prepareOptions();
        Options::instance()->setWidth(GetParam().width);
        Options::instance()->setHeight(GetParam().height);
    }
};

// The preview lies between the columns: drawn at its largest zoom with every widget hidden,
// the pixels that the current animation changes lie clear of where each list stands.
TEST_P(AnimationEditorPreview, ThePreviewLiesClearOfTheLists)
{
    const int width = GetParam().width;
    const int height = GetParam().height;
    // This precondition makes sure the root window took the requested width.
    ASSERT_EQ(DOZE::Manager::instance()->getRoot()->getPixWidth(), width);
    DOZE::ListBox* animations = editor->getAnimationsList();
    const int selected = animations->getSelected();
    ASSERT_GE(selected, 0);
    // A slider value of 1.0 is the largest zoom, where the preview is biggest.
    editor->getZoomSlider()->setSliderValue(1.0);
    // Every cell drawable, as the main menu's button makes them.
    DOZE::ImageMaps::instance()->setAllNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
    const DOZE::ListBox* lists[] = {editor->getCellsList(), animations, editor->getShowingList(),
                                    editor->getFramesList()};
    std::vector<DOZE::Window*> shown;
    // Each visible child is hidden and remembered. Only the preview is drawn, and the children are
    // shown again before the lists' places are read.
    for (DOZE::Window* child : editor->getChildren())
        if (child->isVisible()) {
            shown.push_back(child);
            child->setVisible(false);
        }
    const auto drawn = [&] {
        DOZE::Manager::instance()->draw();
        return screentest::readFrame(DOZE::Manager::instance()->getWindow(), width, height);
    };
    // The same scene is drawn twice, once with the animation selected and once with nothing
    // selected. Their difference is what the preview adds.
    const screentest::Pixels preview = drawn();
    animations->setSelected(-1);
    const screentest::Pixels empty = drawn();
    animations->setSelected(selected);
    for (DOZE::Window* child : shown)
        child->setVisible(true);
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels are three bytes each, row by row across the window width.
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            // A pixel counts as changed when its three channel differences sum to more than 24.
            // left, right, top and bottom grow to the smallest box holding every changed pixel.
            if (std::abs(preview[at] - empty[at]) + std::abs(preview[at + 1] - empty[at + 1]) +
                    std::abs(preview[at + 2] - empty[at + 2]) >
                24) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    // left stays at width and right at 0 when no pixel changed, so this fails when nothing was
    // drawn.
    ASSERT_LT(left, right) << "the preview is drawn";
    for (const DOZE::ListBox* list : lists) {
        // The preview's box and a list's box are clear of each other when one lies wholly to one
        // side of the other, or wholly above or below it.
        const bool clear = list->getRight() <= left || right <= list->getLeft() ||
                           list->getBottom() <= top || bottom <= list->getTop();
        EXPECT_TRUE(clear) << "the preview " << left << ".." << right << " x " << top << ".."
                           << bottom << " lies under a list at " << list->getLeft() << ".."
                           << list->getRight() << " x " << list->getTop() << ".."
                           << list->getBottom();
    }
}

// Each size becomes its own test, named by its width and height, such as "800x600".
INSTANTIATE_TEST_SUITE_P(WindowSizes, AnimationEditorPreview,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1024, 768},
                                           WindowSize{1280, 960}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace

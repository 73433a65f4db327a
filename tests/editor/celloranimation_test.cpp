// The cell-or-animation picker driven on the offscreen program: its two lists through the
// wildcard filter, the single choice across both lists, loading a value, and its answers.
#include "celloranimationwindow.h"
#include "dialogkit_testsupport.h"
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Copies a list's rows in display order, from row 0 to getNumItems() - 1, so a list can be
// compared directly with a vector of expected names; an empty list gives an empty vector.
Names rows(const DOZE::ListBox& list)
{
    Names names;
    for (int i = 0; i < list.getNumItems(); ++i)
        names.push_back(list.getString(i));
    return names;
}

// Names that every filter lets through: digits only, and the null image map.
bool alwaysListed(const std::string& name)
{
    // The emptiness check is needed because std::all_of is true on an empty range, so without it
    // an empty name would count as always listed.
    return name == "0null" || (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
               return c >= '0' && c <= '9';
           }));
}

// Builds the rows a filter should leave: names keeps its order, and an entry stays if it is always
// listed or wanted accepts it. For {"0null", "7", "tree", "rock"} and a wanted that accepts only
// "rock", the result is {"0null", "7", "rock"}.
Names kept(const Names& names, const std::function<bool(const std::string&)>& wanted)
{
    Names out;
    for (const std::string& name : names)
        if (alwaysListed(name) || wanted(name))
            out.push_back(name);
    return out;
}

// Each test gets a freshly shown picker loaded by setVars(), plus snapshots of both registries'
// names, which the tests treat as the unfiltered contents of the two lists.
class CellOrAnimationPicker : public dialogkittest::EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // After a fatal failure in the base set-up there is nothing to show the picker on, so the
        // rest is skipped.
        if (HasFatalFailure())
            return;
        picker = show(std::make_unique<CellOrAnimationWindow>());
        picker->setVars();
        frames(1);
        cells = DOZE::ImageMaps::instance()->getPairNames();
        animations = DOZE::AnimationDefs::instance()->getNames();
        // At least two names are needed because the tests use front() and back() as two different
        // entries.
        ASSERT_GE(cells.size(), 2u) << "the demo data names cell pairs";
        ASSERT_GE(animations.size(), 2u) << "the demo data names animations";
    }

    // Typing only sets the field, and the click on the filter button applies it here; the setVars
    // test instead relies on setVars reading the typed text itself.
    void filterWith(const std::string& pattern)
    {
        typeInto(*picker->getFilterField(), pattern);
        clickCentre(*picker->getFilterButton());
    }
    // A click on the list's first row.
    void clickFirstRow(const DOZE::ListBox& list) { click(list.getLeft() + 10, list.getTop() + 4); }

    // show was handed the window's unique_ptr, so picker only points at the window.
    CellOrAnimationWindow* picker = nullptr;
    Names cells;
    Names animations;
};

TEST_F(CellOrAnimationPicker, TheDefaultFilterListsEverythingWithTheFirstCellChosen)
{
    EXPECT_EQ(picker->getFilterField()->getText(), "*");
    EXPECT_EQ(rows(*picker->getCellList()), cells);
    EXPECT_EQ(rows(*picker->getAnimationList()), animations);
    // Row 0 of the cell list is chosen, and -1 means the animation list has no selection.
    EXPECT_EQ(picker->getCellList()->getSelected(), 0);
    EXPECT_EQ(picker->getAnimationList()->getSelected(), -1);
    const CellOrAnimation choice = picker->getCellOrAnimation();
    EXPECT_EQ(choice.getType(), CellOrAnimation::CELL_PAIR);
    EXPECT_EQ(choice.getCellPairName(), cells.front());
}

TEST_F(CellOrAnimationPicker, TheFilterNarrowsBothListsAndPicksTheFirstMatchingCell)
{
    // Each pattern is taken from the demo data, so it matches at least one entry: the last cell
    // pair's first two characters as a prefix, and the last animation's final character as a
    // suffix.
    const std::string cellStart = cells.back().substr(0, 2);
    const std::string animationEnd = animations.back().substr(animations.back().size() - 1);
    struct Case {
        std::string pattern;
        std::function<bool(const std::string&)> wanted;
    };
    // Each predicate restates its pattern's wildcard rule by hand: a prefix test for "x*", a
    // suffix test for "*x", exactly one character for "?", and nothing for a name no entry has.
    // kept adds the always-listed names to each.
    const Case cases[] = {
        {cellStart + "*", [&](const std::string& n) { return n.rfind(cellStart, 0) == 0; }},
        {"*" + animationEnd,
         [&](const std::string& n) {
             return n.size() >= animationEnd.size() &&
                    n.compare(n.size() - animationEnd.size(), animationEnd.size(), animationEnd) ==
                        0;
         }},
        {"?", [](const std::string& n) { return n.size() == 1; }},
        {"no such name*", [](const std::string&) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A chosen animation is dropped by the next filtering.
        clickFirstRow(*picker->getAnimationList());
        filterWith(c.pattern);
        const Names wantCells = kept(cells, c.wanted);
        EXPECT_EQ(rows(*picker->getCellList()), wantCells);
        EXPECT_EQ(rows(*picker->getAnimationList()), kept(animations, c.wanted));
        // Filtering leaves no animation chosen, although one was clicked just before it.
        EXPECT_EQ(picker->getAnimationList()->getSelected(), -1);
        const CellOrAnimation choice = picker->getCellOrAnimation();
        // With no cell left, nothing is selected and the answer is NONE; otherwise the first
        // remaining cell is chosen without a click.
        if (wantCells.empty()) {
            EXPECT_EQ(picker->getCellList()->getSelected(), -1);
            EXPECT_EQ(choice.getType(), CellOrAnimation::NONE);
        } else {
            EXPECT_EQ(picker->getCellList()->getSelected(), 0);
            EXPECT_EQ(choice.getType(), CellOrAnimation::CELL_PAIR);
            EXPECT_EQ(choice.getCellPairName(), wantCells.front());
        }
        // Resetting to "*" means the next case clicks the first row of the full animation list and
        // starts from both whole lists.
        filterWith("*");
    }
}

TEST_F(CellOrAnimationPicker, ChoosingInOneListClearsTheOther)
{
    clickFirstRow(*picker->getAnimationList());
    EXPECT_EQ(picker->getCellList()->getSelected(), -1);
    CellOrAnimation choice = picker->getCellOrAnimation();
    EXPECT_EQ(choice.getType(), CellOrAnimation::ANIMATION_DEF);
    EXPECT_EQ(choice.getAnimationDefName(), animations.front());

    clickFirstRow(*picker->getCellList());
    EXPECT_EQ(picker->getAnimationList()->getSelected(), -1);
    choice = picker->getCellOrAnimation();
    EXPECT_EQ(choice.getType(), CellOrAnimation::CELL_PAIR);
    EXPECT_EQ(choice.getCellPairName(), cells.front());
}

TEST_F(CellOrAnimationPicker, SetVarsSelectsTheValueUnlessTheFilterHidesIt)
{
    CellOrAnimation cell;
    cell.setCellPairName(cells.back());
    CellOrAnimation animation;
    animation.setAnimationDefName(animations.back());
    // A filter that shows the first cell pair alone: the last one and every animation hidden.
    const std::string onlyFirstCell = cells.front();
    struct Case {
        const char* what;
        CellOrAnimation value;
        bool hidden;
        int type;
        std::string name;
    };
    const Case cases[] = {
        {"shown cell", cell, false, CellOrAnimation::CELL_PAIR, cells.back()},
        {"shown animation", animation, false, CellOrAnimation::ANIMATION_DEF, animations.back()},
        {"nothing", CellOrAnimation(), false, CellOrAnimation::CELL_PAIR, cells.front()},
        // Both lists end without a selection.
        {"hidden cell", cell, true, CellOrAnimation::NONE, ""},
        // The failed selection leaves the first cell pair chosen.
        {"hidden animation", animation, true, CellOrAnimation::CELL_PAIR, cells.front()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The filter is typed but not applied with the button: setVars rebuilds the lists from the
        // field's text, which is how the hidden cases hide their value.
        typeInto(*picker->getFilterField(), c.hidden ? onlyFirstCell : "*");
        picker->setVars(c.value);
        if (c.hidden) {
            EXPECT_EQ(rows(*picker->getCellList()),
                      kept(cells, [&](const std::string& n) { return n == onlyFirstCell; }));
            EXPECT_EQ(rows(*picker->getAnimationList()),
                      kept(animations, [&](const std::string& n) { return n == onlyFirstCell; }));
        }
        const CellOrAnimation choice = picker->getCellOrAnimation();
        EXPECT_EQ(choice.getType(), c.type);
        // The name is checked only for the type that carries one; a NONE answer is checked by its
        // type alone.
        if (c.type == CellOrAnimation::CELL_PAIR) {
            EXPECT_EQ(choice.getCellPairName(), c.name);
        }
        if (c.type == CellOrAnimation::ANIMATION_DEF) {
            EXPECT_EQ(choice.getAnimationDefName(), c.name);
            EXPECT_EQ(picker->getCellList()->getSelected(), -1);
        }
    }
}

// The lists are rebuilt only when their names or the filter changed: every change of a
// registry's names shows at the next setVars, and a row chosen before is dropped.
TEST_F(CellOrAnimationPicker, SetVarsFollowsTheRegistriesNames)
{
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    DOZE::AnimationDefs* defs = DOZE::AnimationDefs::instance();
    // The cases build on each other in order: the pair added with the map is dropped by replacing
    // the map, and the animation is added, renamed, then deleted.
    const std::string map = "zz_picker_map";
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"cell pair added",
         [&] {
             maps->addImageMap(std::make_unique<DOZE::ImageMap>(map));
             maps->addPair("zz_picker_cell", DOZE::ImageMaps::get(map), 0);
         }},
        // The replaced map's cell pairs go with it.
        {"map replaced", [&] { maps->addImageMap(std::make_unique<DOZE::ImageMap>(map)); }},
        {"animation added", [&] { defs->addAnimation("zz_picker_animation"); }},
        {"animation renamed",
         [&] { defs->changeName(defs->get("zz_picker_animation"), "zz_picker_renamed"); }},
        {"animation deleted", [&] { defs->deleteAnimation("zz_picker_renamed"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Choosing an animation first lets each case also check that rebuilding drops it and
        // reselects the first cell.
        clickFirstRow(*picker->getAnimationList());
        c.change();
        picker->setVars();
        // The expected rows are read from the registries at this point, not from the SetUp
        // snapshot, so each change must show in the lists.
        EXPECT_EQ(rows(*picker->getCellList()), maps->getPairNames());
        EXPECT_EQ(rows(*picker->getAnimationList()), defs->getNames());
        EXPECT_EQ(picker->getCellList()->getSelected(), 0);
        EXPECT_EQ(picker->getAnimationList()->getSelected(), -1);
    }
    // The replaced map took its pair with it and the animation was deleted, so the lists match the
    // SetUp names again.
    EXPECT_EQ(rows(*picker->getCellList()), cells);
    EXPECT_EQ(rows(*picker->getAnimationList()), animations);
}

TEST_F(CellOrAnimationPicker, TheFirstAnswerStaysUntilTheNextSetVars)
{
    EXPECT_TRUE(picker->getOkButton()->isVisible());
    EXPECT_TRUE(picker->getCancelButton()->isVisible());
    // Cancel's right edge sits 20 pixels inside the picker's right edge, and its bottom 10 pixels
    // above the picker's bottom.
    EXPECT_EQ(picker->getCancelButton()->getRight(), picker->getRight() - 20);
    EXPECT_EQ(picker->getCancelButton()->getBottom(), picker->getBottom() - 10);

    // Only the first press counts: the second OK and the later Cancel leave the answer at OK.
    clickCentre(*picker->getOkButton());
    clickCentre(*picker->getOkButton());
    clickCentre(*picker->getCancelButton());
    EXPECT_TRUE(picker->getOkPressed());
    EXPECT_FALSE(picker->getCancelPressed());
    // setVars clears the answer, so Cancel can now be the first press.
    picker->setVars();
    EXPECT_FALSE(picker->getOkPressed());
    clickCentre(*picker->getCancelButton());
    EXPECT_TRUE(picker->getCancelPressed());
    EXPECT_FALSE(picker->getOkPressed());

    picker->setHasOkCancel(false);
    EXPECT_FALSE(picker->getOkButton()->isVisible());
    EXPECT_FALSE(picker->getCancelButton()->isVisible());
    picker->setHasOkCancel(true);
    EXPECT_TRUE(picker->getOkButton()->isVisible());
    EXPECT_TRUE(picker->getCancelButton()->isVisible());
}

} // namespace

#ifndef CELLORANIMATIONWINDOW_H
#define CELLORANIMATIONWINDOW_H

#include <string>
#include <vector>

#include "answerdialog.h"
#include "celloranimation.h"

namespace DOZE {
class Button;
class Label;
class ListBox;
class TextButton;
class TextInput;
class Window;
} // namespace DOZE

// The level editor's choice of what a decoration shows: every named cell pair of
// DOZE::ImageMaps and every animation definition of DOZE::AnimationDefs, each in its own
// list, in name order, narrowed by a wildcard filter ("*" at first; "Filter" applies it).
// A list is rebuilt only when its names or the filter changed since it was filled (the
// paint tool refills on every activation, and the demo data names thousands of cells).
// At most one entry of the two lists is selected. The picker never shows, hides or closes
// itself and never calls its owner: the owner reads getCellOrAnimation whenever it likes, or
// shows Ok and Cancel and polls the answer flags (AnswerDialog), which setVars clears.
class CellOrAnimationWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "celloranimation";
    static constexpr const char* TITLE = "CellAnimation";
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 600;
    // Ok and Cancel stand this far above the bottom edge.
    static constexpr int ANSWER_BOTTOM = 10;

    CellOrAnimationWindow();
    ~CellOrAnimationWindow() override;

    void itemSelected(DOZE::Window* window, int index) override;

    // Shows or hides Ok and Cancel together.
    void setHasOkCancel(bool on);
    // The picker this high (HEIGHT at most), its two lists sharing what is left of it.
    void fitToHeight(int height);
    // Clears the answers and refills both lists: the first matching cell pair is selected.
    void setVars();
    // The same, then selects the value's name in its list; a name the filter hides clears
    // that list's selection (a hidden animation so leaves the first cell pair selected).
    void setVars(const CellOrAnimation& value);
    // The selected cell pair, else the selected animation, else nothing (type 0).
    CellOrAnimation getCellOrAnimation() const;

    // Refill through the filter: the cells select their first entry, the animations none.
    void populateListBoxes();
    void populateCellListBox();
    void populateAnimationsListBox();

    DOZE::ListBox* getCellList() const { return cellList; }
    DOZE::ListBox* getAnimationList() const { return animationList; }
    DOZE::TextInput* getFilterField() const { return filterField; }
    DOZE::TextButton* getFilterButton() const { return filterButton; }

protected:
    void otherButtonReleased(DOZE::Button* button) override;

private:
    // How far every row moved down to clear the title.
    int down = 0;
    // What a list was filled from: the filter and the registry's names version.
    struct Filling {
        std::string pattern;
        unsigned version = 0;
        bool filled = false;
    };

    // Whether the list must be filled again: the filter or the names (version) differ from
    // the filling recorded, which then becomes the current one.
    bool fillingChanged(Filling& filling, unsigned version) const;
    // Clears the list and adds the names the filter lets through, in their order.
    void fillList(DOZE::ListBox& list, const std::vector<std::string>& names) const;

    DOZE::ListBox* cellList;
    DOZE::Label* animationsLabel;
    DOZE::ListBox* animationList;
    DOZE::TextInput* filterField;
    DOZE::TextButton* filterButton;
    Filling cellFilling;
    Filling animationFilling;
};

#endif

#ifndef MULTILEVELLEVELSWINDOW_H
#define MULTILEVELLEVELSWINDOW_H

#include <memory>
#include <vector>

#include "answerdialog.h"
#include "retiredwindows.h"

class AddLevelWindow;
class ConfirmWindow;
class MultiLevelStagesHost;

namespace DOZE {
class Scrollable;
class Slider;
class ToggleButtonGroup;
} // namespace DOZE

// The stages of the edited multilevel ("multilevellevels"), one row each: a button that
// makes the stage the edited level, its two preview opacities, its scale in metres per
// pixel, its position in the next stage, its trigger area and special and its goo-to-start
// flag. As many rows are shown as the screen has room for; a scroll bar beside them moves
// through the others. Add appends a level file as a stage, Remove takes the selected stage out
// after a question, Up and Down move it. Not undoable: while shown, every frame writes every row
// into its stage, and a row that changes what the multilevel file keeps, as an added, removed
// or moved stage does, marks the multilevel as changed. Numbers are shown so that they read
// back as the same values: showing the table changes no stage.
class MultiLevelLevelsWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "multilevellevels";
    enum Column {
        OPACITY,
        TRANSFER,
        METRES_PER_PIXEL,
        POS_X,
        POS_Y,
        TRIGGER_AREA,
        TRIGGER_SPECIAL,
        TO_START,
        NUM_COLUMNS
    };
    // Pixels from one row to the next: its sliders are 24 high.
    static constexpr int ROW_STEP = 25;
    enum ButtonIndex { OK, APPLY, ADD, REMOVE, UP, DOWN, NUM_BUTTONS };

    // Makes the add-level dialog and the question, hidden, as the editor's children.
    explicit MultiLevelLevelsWindow(MultiLevelStagesHost* editor);
    ~MultiLevelLevelsWindow() override;

    // Rebuilds the rows from the editor's multilevel and selects the current stage.
    void setVars();
    // Writes every row into its stage. A scale or trigger area that is not above 0 is not
    // written (the stage keeps its own) and is refused in the window; false then, and Ok
    // keeps the window open.
    bool apply();
    void updateSelf() override;
    void itemSelected(DOZE::Window* window, int index) override;

    DOZE::TextButton* getButton(int index) const { return buttons[index]; }
    DOZE::ToggleButtonGroup* getLevelButtons() const { return levelButtons.get(); }
    int getNumRows() const { return static_cast<int>(rows.size()); }
    DOZE::Slider* getSlider(int row, Column column) const;
    DOZE::TextInput* getInput(int row, Column column) const;
    DOZE::CheckBox* getToStartBox(int row) const;
    // The rows shown, from the first one.
    int getFirstShownRow() const { return firstShownRow; }
    int getNumShownRows() const { return numShownRows; }
    // Shown while some rows are not.
    DOZE::Scrollable* getRowScroller() const { return rowScroller.get(); }
    AddLevelWindow* getAddLevelWindow() const { return addLevelWindow.get(); }
    ConfirmWindow* getConfirmWindow() const { return confirmWindow.get(); }

protected:
    // The six buttons; the dialog has no Ok and Cancel answers of its own.
    void otherButtonReleased(DOZE::Button* button) override;

private:
    struct Row;

    void clearRows();
    // Shows the rows from the first one that fit, the others hidden.
    void placeRows();
    // The first shown row the scroll bar's position stands for.
    int scrolledFirstRow() const;
    // Makes the edited stage's row one of the shown ones.
    void scrollToCurrentRow();
    void pollAddLevel();
    void pollConfirm();
    // Moves the selected stage by one; the edited stage index follows.
    void moveSelected(bool up);

    MultiLevelStagesHost* editor;
    DOZE::TextButton* buttons[NUM_BUTTONS];
    std::unique_ptr<DOZE::ToggleButtonGroup> levelButtons;
    std::vector<std::unique_ptr<Row>> rows;
    std::unique_ptr<DOZE::Scrollable> rowScroller;
    int firstShownRow = 0;
    int numShownRows = 0;
    // The widgets of rebuilt rows, deleted at the next update.
    RetiredWindows retired;
    std::unique_ptr<AddLevelWindow> addLevelWindow;
    std::unique_ptr<ConfirmWindow> confirmWindow;
};

#endif

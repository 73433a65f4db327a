/*
 * Lays out a table with one row per stage. The constructor builds the fixed buttons, headers,
 * button group and scroller, and adds the add-level and confirm dialogs to the host window.
 * setVars rebuilds one Row of widgets per stage and sizes the window to the screen, and placeRows
 * positions only the scrolled-to rows. Every updateSelf follows the scroll bar, writes all rows
 * into their stages through apply, then polls the two child dialogs; their Ok or Yes change the
 * multilevel and rebuild the rows. Replaced widgets are handed to retired and cleared at the start
 * of the next update.
 */
#include "multilevellevelswindow.h"

#include <tuple>

#include "addlevelwindow.h"
#include "confirmwindow.h"
#include "dozecheckbox.h"
#include "dozefonts.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozescrollable.h"
#include "dozeslider.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextfit.h"
#include "dozetextinput.h"
#include "dozetogglebuttongroup.h"
#include "editorbutton.h"
#include "editorlook.h"
#include "fieldvalues.h"
#include "level.h"
#include "multilevel.h"
#include "multilevelstageshost.h"

namespace {

constexpr int WIDTH = 750;
// Only the height the dialog is first built with; setVars sets the real height from the row count.
constexpr int BUILT_HEIGHT = 340;
// The window's height is HEIGHT_TOP + shown rows * ROW_STEP + HEIGHT_BOTTOM, so 3 shown rows give
// 20 + 75 + 130 = 225.
constexpr int HEIGHT_TOP = 20;
constexpr int HEIGHT_BOTTOM = 130;
constexpr int HEADER_TOP = 10;
constexpr int BUTTONS_LEFT = 20;
// The scroll bar's gap to the window's right edge.
constexpr int SCROLLER_RIGHT = 8;
// As wide as there is room before the first column, for the stages' names.
constexpr int LEVEL_BUTTON_WIDTH = 95;
constexpr int LEVEL_BUTTON_HEIGHT = 20;
constexpr int SLIDER_BELOW = 15;
constexpr int INPUT_BELOW = 16;
constexpr int SLIDER_WIDTH = 60;
constexpr int INPUT_HEIGHT = 20;
// A stage named in a refusal takes at most this much of its line.
constexpr int NAME_IN_REFUSAL_WIDTH = 250;

// One entry per Column, in the enum's order; x is the left edge shared by the header label and
// that column's widgets in every row.
struct ColumnRow {
    const char* label;
    int x;
    // Inputs only: 0 for a slider or the check box.
    int inputWidth;
    // Inputs only: an int (else a double) and what it may hold.
    bool whole;
    fieldvalues::Bound bound;
    double minimum;
};
// clang-format off
const ColumnRow COLUMNS[MultiLevelLevelsWindow::NUM_COLUMNS] = {
    {"Opacity",     120, 0,  false, fieldvalues::ANY_VALUE,     0.0},
    {"Transfer",    200, 0,  false, fieldvalues::ANY_VALUE,     0.0},
    {"MeterPerPix", 280, 90, false, fieldvalues::ABOVE_MINIMUM, Level::MIN_METRES_PER_PIXEL},
    {"posX",        380, 70, false, fieldvalues::ANY_VALUE,     0.0},
    {"posY",        460, 70, false, fieldvalues::ANY_VALUE,     0.0},
    {"trigArea",    540, 70, true,  fieldvalues::ABOVE_MINIMUM, 0.0},
    {"trigSpec",    620, 70, true,  fieldvalues::ANY_VALUE,     0.0},
    {"toStart",     700, 0,  false, fieldvalues::ANY_VALUE,     0.0},
};

// The constructor aligns each button to its halign side and to the bottom, so x and y are offsets
// from those sides: Ok is 100 from the right and 20 up, Add 20 from the left and 50 up.
struct ButtonRow {
    const char* text;
    int halign;
    int x, y;
};
const ButtonRow BUTTONS[MultiLevelLevelsWindow::NUM_BUTTONS] = {
    {"Ok",     DOZE::Window::ALIGN_RIGHT, 100, 20},
    {"Apply",  DOZE::Window::ALIGN_RIGHT, 20,  20},
    {"Add",    DOZE::Window::ALIGN_LEFT,  20,  50},
    {"Remove", DOZE::Window::ALIGN_LEFT,  20,  20},
    {"Up",     DOZE::Window::ALIGN_LEFT,  100, 50},
    {"Down",   DOZE::Window::ALIGN_LEFT,  100, 20},
};
// clang-format on

void placeAt(DOZE::Window& widget, int x, int y)
{
    // Turns off virtual coordinates and alignment so that x and y are plain pixels from the
    // top-left, whatever the widget had before.
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    widget.setPixAlPos(x, y);
}

// The six buttons stand in place of Ok and Cancel.
AnswerDialog::Answers ownButtons()
{
    // Starts from acting() and changes only whether the built-in pair is shown and where refusals
    // sit.
    AnswerDialog::Answers answers = AnswerDialog::acting();
    answers.shown = false;
    // Above the Add and Up buttons.
    answers.refusalBottom = 90;
    return answers;
}

// What the multilevel file keeps of a stage (the preview opacities are not kept): a row that
// changes none of it is no change to save.
using StoredValues = std::tuple<double, double, double, double, int, bool>;
// apply takes this tuple before and after writing a row; tuple inequality compares member by
// member, so any one differing value counts as a change.
StoredValues storedValues(const Level& stage)
{
    return {stage.getMeterPerPix(),   stage.getPosOnNextMulti().x, stage.getPosOnNextMulti().y,
            stage.getTriggerArea(),   stage.getTriggerSpecial(),   stage.getGooToStart()};
}

} // namespace

// One stage's widgets, owned here and added to the window. sliders holds OPACITY and TRANSFER;
// only inputs METRES_PER_PIXEL through TRIGGER_SPECIAL are made, so the other slots of inputs stay
// null.
struct MultiLevelLevelsWindow::Row {
    std::unique_ptr<DOZE::Slider> sliders[2];
    std::unique_ptr<DOZE::TextInput> inputs[NUM_COLUMNS];
    std::unique_ptr<DOZE::CheckBox> toStart;
};

MultiLevelLevelsWindow::MultiLevelLevelsWindow(MultiLevelStagesHost* owner)
    : AnswerDialog("MultiLevel Levels", NAME, WIDTH, BUILT_HEIGHT, ownButtons()), editor(owner)
{
    setTitle("");
    // Each button takes its own alignment from BUTTONS; the kit is set back to top-left afterwards
    // for the headers.
    for (int i = 0; i < NUM_BUTTONS; ++i) {
        kit.setAlign(BUTTONS[i].halign, ALIGN_BOTTOM);
        buttons[i] = kit.button(BUTTONS[i].text, BUTTONS[i].x, BUTTONS[i].y, ANSWER_WIDTH);
    }
    // Its own Ok answers Return; nothing here cancels.
    setAnswerButtons(buttons[OK], nullptr);
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
    for (const ColumnRow& column : COLUMNS)
        kit.label(column.label, column.x, HEADER_TOP);
    levelButtons = std::make_unique<DOZE::ToggleButtonGroup>();
    placeAt(*levelButtons, BUTTONS_LEFT, HEADER_TOP);
    // Zero size until placeRows fits it around the shown buttons.
    levelButtons->setPixSize(0, 0);
    levelButtons->setListener(this);
    addWindow(levelButtons.get());
    rowScroller = std::make_unique<DOZE::Scrollable>();
    // One arrow step moves the view by exactly one row.
    rowScroller->setArrowStep(ROW_STEP);
    // Hidden until setVars finds more stages than it can show.
    rowScroller->setVisible(false);
    addWindow(rowScroller.get());

    // Both child dialogs are added to the host's window rather than this one, while this object
    // keeps owning them.
    addLevelWindow = std::make_unique<AddLevelWindow>(editor);
    addLevelWindow->setVisible(false);
    editor->getHostWindow()->addWindow(addLevelWindow.get());
    confirmWindow = std::make_unique<ConfirmWindow>(QuestionStakes::GUARDS_DATA);
    confirmWindow->setVisible(false);
    editor->getHostWindow()->addWindow(confirmWindow.get());
}

// Empties the button group and hands every row widget to retired before the members go.
MultiLevelLevelsWindow::~MultiLevelLevelsWindow() { clearRows(); }

// row must lie in 0..getNumRows()-1. getSlider takes only OPACITY or TRANSFER; getInput gives null
// for those and for TO_START.
DOZE::Slider* MultiLevelLevelsWindow::getSlider(int row, Column column) const
{
    return rows[static_cast<std::size_t>(row)]->sliders[column].get();
}

DOZE::TextInput* MultiLevelLevelsWindow::getInput(int row, Column column) const
{
    return rows[static_cast<std::size_t>(row)]->inputs[column].get();
}

DOZE::CheckBox* MultiLevelLevelsWindow::getToStartBox(int row) const
{
    return rows[static_cast<std::size_t>(row)]->toStart.get();
}

void MultiLevelLevelsWindow::clearRows()
{
    levelButtons->clear();
    for (auto& row : rows) {
        // Retired rather than destroyed at once; updateSelf empties retired at its start.
        for (auto& slider : row->sliders)
            retired.retire(std::move(slider));
        for (auto& input : row->inputs)
            retired.retire(std::move(input));
        retired.retire(std::move(row->toStart));
    }
    rows.clear();
}

void MultiLevelLevelsWindow::setVars()
{
    // Every call rebuilds all rows from scratch, even when the stages are unchanged.
    clearRows();
    const MultiLevel* multiLevel = editor->getMultiLevel();
    // No multilevel gives zero rows, so only the fixed buttons remain.
    const int n = multiLevel != nullptr ? multiLevel->getNumLevels() : 0;
    for (int i = 0; i < n; ++i) {
        const Level* stage = multiLevel->getLevel(i);
        // The button shows the stage's file name fitted to 95 pixels; choosing it makes that stage
        // current through itemSelected.
        auto* levelButton = new EditorButton(LEVEL_BUTTON_WIDTH, LEVEL_BUTTON_HEIGHT);
        levelButton->setFittedText(stage->getFilename());
        levelButtons->addButton(levelButton);

        auto row = std::make_unique<Row>();
        const double opacities[2] = {stage->getPreviewOpacity(), stage->getTransferOpacity()};
        // Slider 0 holds the preview opacity and slider 1 the transfer opacity, matching OPACITY
        // and TRANSFER.
        for (int s = 0; s < 2; ++s) {
            auto slider = std::make_unique<DOZE::Slider>(DOZE::Slider::SMALL);
            slider->setSliderValue(opacities[s]);
            slider->setListener(this);
            addWindow(slider.get());
            row->sliders[s] = std::move(slider);
        }
        // Indexed by Column, with empty entries for the slider and check-box columns, which have
        // no input. The trigger area is rounded because its column takes whole numbers.
        const std::string texts[NUM_COLUMNS] = {
            "",
            "",
            DOZE::doubleToStringExact(stage->getMeterPerPix()),
            DOZE::doubleToStringExact(stage->getPosOnNextMulti().x),
            DOZE::doubleToStringExact(stage->getPosOnNextMulti().y),
            DOZE::intToString(DOZE::roundToInt(stage->getTriggerArea())),
            DOZE::intToString(stage->getTriggerSpecial()),
            ""};
        // c runs from 2 to 6, over the input columns only.
        for (int c = METRES_PER_PIXEL; c <= TRIGGER_SPECIAL; ++c) {
            auto input = std::make_unique<DOZE::TextInput>();
            input->setFont(editorlook::FONT);
            input->setCharacterLimit(WidgetKit::FIELD_LIMIT);
            // whole chooses between ints and floats: trigArea and trigSpec take ints, the other
            // three take floats.
            input->setFloatsOnly(!COLUMNS[c].whole);
            input->setIntsOnly(COLUMNS[c].whole);
            input->setText(texts[c]);
            input->setListener(this);
            // As the kit's fields: typing goes on into it after Ok is refused.
            input->setKeepsKeyboard(true);
            // The keyboard comes back to the stage's own field when the rows are built again.
            input->setRecordField(stage->getFilename(), COLUMNS[c].label);
            addWindow(input.get());
            row->inputs[c] = std::move(input);
        }
        row->toStart = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
        row->toStart->setFont(editorlook::FONT);
        row->toStart->setSelected(stage->getGooToStart());
        row->toStart->setListener(this);
        addWindow(row->toStart.get());
        rows.push_back(std::move(row));
    }

    // As many rows as the screen holds below the menu bar with the header and the buttons,
    // above the margin that keeps the frame in sight.
    const int screenHeight = DOZE::Manager::currentScreenHeight();
    // For example, a screen 800 high with a margin of 10 and a menu bar ending at 30 gives (790 -
    // 30 - 20 - 130) / 25 = 24 rows.
    const int bottom = screenHeight - editorlook::SCREEN_MARGIN;
    const int top = editor->getMenuBarBottom();
    // A screen height of 0 or less leaves nothing to measure, so every row is shown.
    const int roomForRows =
        screenHeight > 0 ? (bottom - top - HEIGHT_TOP - HEIGHT_BOTTOM) / ROW_STEP : n;
    // At least one row, even on a small screen, but never more than there are stages; with no
    // stages the result is 0.
    numShownRows = std::min(n, std::max(1, roomForRows));
    setPixHeight(HEIGHT_TOP + numShownRows * ROW_STEP + HEIGHT_BOTTOM);
    // The top-left corner stays unless the window would leave the screen or lie under the
    // menu bar.
    if (screenHeight > 0 && getPixAlPosY() + getPixHeight() > bottom)
        setPixAlPosY(std::max(top, bottom - getPixHeight()));

    // The scroller sits at the right edge beside the rows and is as tall as the shown rows. Its
    // content covers every row: 10 stages with 4 shown give 250 pixels of content in a 100-pixel
    // bar.
    const int barWidth = rowScroller->getBarWidth();
    placeAt(*rowScroller, WIDTH - SCROLLER_RIGHT - barWidth, HEADER_TOP + SLIDER_BELOW);
    rowScroller->setPixSize(barWidth, numShownRows * ROW_STEP);
    rowScroller->setContentHeight(n * ROW_STEP);
    rowScroller->setVisible(numShownRows < n);
    levelButtons->setSelectedIndex(editor->getCurrentLevelIndex());
    // Keeps the previous scroll position across rebuilds where it still fits: with 10 stages and 4
    // shown it stays in 0..6. With no stages the range is 0..0.
    firstShownRow = std::clamp(firstShownRow, 0, n - numShownRows);
    // Then moves the view only as far as needed to show the current stage; placeRows uses the
    // result.
    scrollToCurrentRow();
    placeRows();
}

void MultiLevelLevelsWindow::scrollToCurrentRow()
{
    const int current = editor->getCurrentLevelIndex();
    // With no current stage, or one beyond the rows, the scroll stays as it is.
    if (current < 0 || current >= getNumRows())
        return;
    // Scrolls as little as possible: a stage above the view becomes the first row, one below
    // becomes the last. With 4 shown from row 0 and current stage 6, the first shown row becomes 6
    // - 4 + 1 = 3.
    if (current < firstShownRow)
        firstShownRow = current;
    else if (current >= firstShownRow + numShownRows)
        firstShownRow = current - numShownRows + 1;
    // Moves the bar to match, so scrolledFirstRow reads the same row back in updateSelf and does
    // not re-place the rows.
    rowScroller->setContentY(firstShownRow * ROW_STEP);
}

int MultiLevelLevelsWindow::scrolledFirstRow() const
{
    // Rounds to the nearest row using ROW_STEP / 2 = 12: content y 37 gives 49 / 25 = 1, while 38
    // gives 50 / 25 = 2.
    const int first = (rowScroller->getContentY() + ROW_STEP / 2) / ROW_STEP;
    // max(0, ...) keeps the clamp range valid when there are no rows.
    return std::clamp(first, 0, std::max(0, getNumRows() - numShownRows));
}

void MultiLevelLevelsWindow::placeRows()
{
    for (int i = 0; i < getNumRows(); ++i) {
        // Every row is placed, shown or not; rows above the view get negative y values.
        const bool shown = i >= firstShownRow && i < firstShownRow + numShownRows;
        // Relative to the first shown row: row 5 with row 3 first sits at 10 + 2 * 25 = 60.
        const int y = HEADER_TOP + (i - firstShownRow) * ROW_STEP;
        DOZE::Button* levelButton = levelButtons->getButton(i);
        placeAt(*levelButton, 0, y);
        levelButton->setVisible(shown);
        Row& row = *rows[static_cast<std::size_t>(i)];
        for (int s = 0; s < 2; ++s) {
            // Sliders sit 15 below the row's top, inputs and the check box 16 below.
            placeAt(*row.sliders[s], COLUMNS[s].x, y + SLIDER_BELOW);
            row.sliders[s]->setPixWidth(SLIDER_WIDTH);
            row.sliders[s]->setVisible(shown);
        }
        for (int c = METRES_PER_PIXEL; c <= TRIGGER_SPECIAL; ++c) {
            placeAt(*row.inputs[c], COLUMNS[c].x, y + INPUT_BELOW);
            row.inputs[c]->setPixSize(COLUMNS[c].inputWidth, INPUT_HEIGHT);
            row.inputs[c]->setVisible(shown);
        }
        placeAt(*row.toStart, COLUMNS[TO_START].x, y + INPUT_BELOW);
        row.toStart->setVisible(shown);
    }
    // Around the shown buttons.
    levelButtons->setPixSize(
        LEVEL_BUTTON_WIDTH,
        numShownRows > 0 ? HEADER_TOP + (numShownRows - 1) * ROW_STEP + LEVEL_BUTTON_HEIGHT : 0);
}

bool MultiLevelLevelsWindow::apply()
{
    MultiLevel* multiLevel = editor->getMultiLevel();
    if (multiLevel == nullptr)
        return true;
    // Only rows that still have a stage are written, should the stage count differ from the rows.
    const int n = std::min(multiLevel->getNumLevels(), getNumRows());
    std::string refusal;
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        Level* stage = multiLevel->getLevel(i);
        const Row& row = *rows[static_cast<std::size_t>(i)];
        const StoredValues before = storedValues(*stage);
        // Opacities are written without any check.
        stage->setPreviewOpacity(row.sliders[OPACITY]->getSliderValue());
        stage->setTransferOpacity(row.sliders[TRANSFER]->getSliderValue());
        // A value no stage can hold stays out of it (the stage keeps its own), and the window
        // says so.
        const std::string name =
            "\"" +
            DOZE::TextFit::shortened(*DOZE::Fonts::instance()->getFont(editorlook::FONT),
                                     stage->getFilename(), NAME_IN_REFUSAL_WIDTH) +
            "\"";
        // Filled by fieldvalues::check for the input columns only; holds stays false for the other
        // columns.
        double values[NUM_COLUMNS] = {};
        bool holds[NUM_COLUMNS] = {};
        for (int c = METRES_PER_PIXEL; c <= TRIGGER_SPECIAL; ++c) {
            const ColumnRow& column = COLUMNS[c];
            // The label names the column and the stage, e.g. MeterPerPix of "name"; an empty
            // answer counts as the field holding a value.
            const std::string why = fieldvalues::check(
                *row.inputs[c],
                {std::string(column.label) + " of " + name, column.whole, column.bound,
                 column.minimum},
                values[c]);
            holds[c] = why.empty();
            // Only the first refusal across all rows is kept and shown, but every row is still
            // written.
            if (refusal.empty())
                refusal = why;
        }
        if (holds[METRES_PER_PIXEL])
            stage->setMeterPerPix(values[METRES_PER_PIXEL]);
        const DOZE::Vector2d position = stage->getPosOnNextMulti();
        // x and y are judged apart, so a valid posX is written even when posY is refused.
        stage->setPosOnNextMulti(DOZE::Vector2d(holds[POS_X] ? values[POS_X] : position.x,
                                                holds[POS_Y] ? values[POS_Y] : position.y));
        if (holds[TRIGGER_AREA])
            stage->setTriggerArea(values[TRIGGER_AREA]);
        if (holds[TRIGGER_SPECIAL])
            stage->setTriggerSpecial(static_cast<int>(values[TRIGGER_SPECIAL]));
        stage->setGooToStart(row.toStart->getSelected());
        // A row whose kept values end up equal to its old ones, such as one that is untouched
        // since setVars, leaves the flag as it was.
        changed = changed || storedValues(*stage) != before;
    }
    // Only ever set to true here, so apply never clears an earlier change.
    if (changed)
        editor->setMultiLevelChanged(true);
    if (refusal.empty())
        clearRefusal();
    else
        refuse(refusal);
    return refusal.empty();
}

void MultiLevelLevelsWindow::updateSelf()
{
    AnswerDialog::updateSelf();
    retired.clear();
    // Re-places the rows only when the scroll bar now stands for a different first row.
    if (const int first = scrolledFirstRow(); first != firstShownRow) {
        firstShownRow = first;
        placeRows();
    }
    // Runs every frame, so edits reach the stages without Ok or Apply. Its result is dropped here;
    // only the refusal it shows matters.
    apply();
    // Polled after apply, so rows rebuilt by a child dialog are written from the next frame on.
    pollAddLevel();
    pollConfirm();
}

void MultiLevelLevelsWindow::pollAddLevel()
{
    MultiLevel* multiLevel = editor->getMultiLevel();
    // Only a visible add dialog is read; hiding it after Ok or Cancel ends the polling.
    if (!addLevelWindow->isVisible() || multiLevel == nullptr)
        return;
    if (addLevelWindow->getOkPressed()) {
        multiLevel->addLevel(addLevelWindow->getLevelname());
        editor->setMultiLevelChanged(true);
        // The first stage added becomes the edited one; later additions leave the current index
        // alone.
        if (multiLevel->getNumLevels() == 1)
            editor->setCurrentLevelIndex(0);
        setVars();
        addLevelWindow->setVisible(false);
    } else if (addLevelWindow->getCancelPressed()) {
        addLevelWindow->setVisible(false);
    }
}

void MultiLevelLevelsWindow::pollConfirm()
{
    MultiLevel* multiLevel = editor->getMultiLevel();
    if (!confirmWindow->isVisible() || multiLevel == nullptr)
        return;
    if (confirmWindow->isYesPressed()) {
        const int selected = levelButtons->getSelectedIndex();
        multiLevel->removeLevel(selected);
        editor->setMultiLevelChanged(true);
        const int n = multiLevel->getNumLevels();
        // Keeps the same index when it still exists, otherwise moves to the new last stage.
        // Removing index 2 of 3 makes 1 current, and removing the only stage gives -1.
        editor->setCurrentLevelIndex(n == 0 ? -1 : std::max(0, std::min(selected, n - 1)));
        setVars();
        confirmWindow->setVisible(false);
    } else if (confirmWindow->isNoPressed()) {
        confirmWindow->setVisible(false);
    }
}

void MultiLevelLevelsWindow::moveSelected(bool up)
{
    MultiLevel* multiLevel = editor->getMultiLevel();
    const int selected = levelButtons->getSelectedIndex();
    // Only a move the multilevel accepts marks a change, yet the rows are rebuilt either way.
    if (multiLevel != nullptr &&
        (up ? multiLevel->moveLevelUp(selected) : multiLevel->moveLevelDown(selected))) {
        editor->setMultiLevelChanged(true);
        editor->setCurrentLevelIndex(editor->getCurrentLevelIndex() + (up ? -1 : 1));
    }
    setVars();
}

void MultiLevelLevelsWindow::otherButtonReleased(DOZE::Button* button)
{
    // Ok closes only when apply has nothing to refuse.
    if (button == buttons[OK]) {
        if (apply())
            setVisible(false);
    } else if (button == buttons[APPLY]) {
        apply();
    } else if (button == buttons[ADD]) {
        // Readies the add dialog each time before showing it.
        addLevelWindow->initVars();
        addLevelWindow->setVisible(true);
    } else if (button == buttons[REMOVE]) {
        const MultiLevel* multiLevel = editor->getMultiLevel();
        const int selected = levelButtons->getSelectedIndex();
        // Needs a selected stage within range; otherwise Remove does nothing.
        if (multiLevel == nullptr || selected < 0 || selected >= multiLevel->getNumLevels())
            return;
        // The whole name, which the button may show cut.
        confirmWindow->setLabelText("Do you want to remove " +
                                    multiLevel->getLevel(selected)->getFilename() + "?");
        confirmWindow->setVisible(true);
    } else if (button == buttons[UP] || button == buttons[DOWN]) {
        moveSelected(button == buttons[UP]);
    }
}

void MultiLevelLevelsWindow::itemSelected(DOZE::Window* window, int index)
{
    // Only the stage buttons change the current stage; other windows reaching this listener are
    // ignored.
    if (window == levelButtons.get())
        editor->setCurrentLevelIndex(index);
}

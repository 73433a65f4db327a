/*
 * Builds a fixed column of labelled fields placed by rowTop, in the FULL or COMPACT layout chosen
 * by editorlook::rowLayoutFor. There are five whole-number inputs, the victory-type list and five
 * text inputs. setVars fills them from the multilevel through the getters in INT_ROWS and
 * TEXT_ROWS. acceptAnswer reads them back by IntField and TextField index into one
 * CommandSetMultiLevelProperties committed to the host's history. setVars must run first: without
 * a host, acceptAnswer fails.
 */
#include "multilevelpropertieswindow.h"

#include "commandsetmultilevelproperties.h"
#include "dozelistbox.h"
#include "dozetextinput.h"
#include "editorlook.h"
#include "multilevel.h"
#include "propertywindowhost.h"

#include <string>

namespace {

// Wide enough for its title.
constexpr int WIDTH = 270;
constexpr int LEFT = 20;
// Each input lies this far below its label.
constexpr int INPUT_BELOW = 15;
constexpr int TEXT_WIDTH = 200;

// Rows from the top: four before the victory type's list, which takes row 4, the rest after.
struct IntRow {
    const char* label;
    int row;
    // Called on the edited multilevel in setVars to fill the row's input.
    int (MultiLevel::*get)() const;
};
// clang-format off
const IntRow INT_ROWS[MultiLevelPropertiesWindow::NUM_INT_FIELDS] = {
    {"Time Limit",  0, &MultiLevel::getTimeLimit},
    {"Bronze Time", 1, &MultiLevel::getBronzeTime},
    {"Silver Time", 2, &MultiLevel::getSilverTime},
    {"Gold Time",   3, &MultiLevel::getGoldTime},
    {"Num Special", 5, &MultiLevel::getNumSpecialEntities},
};

struct TextRow {
    const char* label;
    int row;
    // Called on the edited multilevel in setVars to fill the row's text field.
    const std::string& (MultiLevel::*get)() const;
};
const TextRow TEXT_ROWS[MultiLevelPropertiesWindow::NUM_TEXT_FIELDS] = {
    {"Smaller Failure Text", 6,  &MultiLevel::getSmallerFailureStringID},
    {"Start Tip Function",   7,  &MultiLevel::getTipScriptFunction},
    {"Comic Start",          8,  &MultiLevel::getComicStartFunction},
    {"Comic End",            9,  &MultiLevel::getComicEndFunction},
    {"Music Level Function", 10, &MultiLevel::getMusicLevelFunction},
};
// clang-format on

constexpr int VICTORY_ROW = 4;
constexpr int VICTORY_LIST_WIDTH = 200;
constexpr int VICTORY_LIST_HEIGHT = 100;
constexpr int VICTORY_COLUMN_RIGHT = 1000;
// The compact rows start higher, which leaves room for a refusal above the buttons.
constexpr editorlook::RowLayout FULL{45, 800, 60};
constexpr editorlook::RowLayout COMPACT{30, 560, 40};

// A row's top: the victory type's list takes the room of its own height after its label.
int rowTop(int row, const editorlook::RowLayout& layout)
{
    // Rows up to 4 step evenly. Row 5 lands at firstTop + 4 * step + 100 + step, one step past the
    // list's bottom, and each later row one step further.
    if (row <= VICTORY_ROW)
        return layout.firstTop + row * layout.step;
    const int afterList =
        layout.firstTop + VICTORY_ROW * layout.step + VICTORY_LIST_HEIGHT + layout.step;
    return afterList + (row - VICTORY_ROW - 1) * layout.step;
}

} // namespace

MultiLevelPropertiesWindow::MultiLevelPropertiesWindow()
    : AnswerDialog("MultiLevel Properties", NAME, WIDTH,
                   editorlook::rowLayoutFor(FULL, COMPACT).height, acting())
{
    const editorlook::RowLayout& layout = editorlook::rowLayoutFor(FULL, COMPACT);
    // down is added to every top below, for the labels, the inputs and the list alike.
    const int down = moveBelowTitle(layout.firstTop);
    for (int i = 0; i < NUM_INT_FIELDS; ++i) {
        const int top = rowTop(INT_ROWS[i].row, layout) + down;
        kit.label(INT_ROWS[i].label, LEFT, top);
        // Times and a count.
        intInputs[i] = kit.number({INT_ROWS[i].label, true, fieldvalues::NOT_NEGATIVE}, LEFT,
                                  top + INPUT_BELOW, 0);
    }
    const int victoryTop = rowTop(VICTORY_ROW, layout) + down;
    kit.label("Victory Type", LEFT, victoryTop);
    victoryList = kit.list(LEFT, victoryTop + INPUT_BELOW, VICTORY_LIST_WIDTH, VICTORY_LIST_HEIGHT,
                           VICTORY_COLUMN_RIGHT);
    // With a selection required, acceptAnswer's getSelectedString names one of the two types
    // listed here.
    victoryList->setMustBeSelected(true);
    // Items are the types' own strings: setVars selects by them, and acceptAnswer turns them back
    // with victoryTypeStringToInt.
    victoryList->addItem(MultiLevel::victoryTypeIntToString(MultiLevel::VICTORY_SIZE));
    victoryList->addItem(MultiLevel::victoryTypeIntToString(MultiLevel::VICTORY_SPECIALS));
    for (int i = 0; i < NUM_TEXT_FIELDS; ++i) {
        const int top = rowTop(TEXT_ROWS[i].row, layout) + down;
        kit.label(TEXT_ROWS[i].label, LEFT, top);
        textInputs[i] = kit.field(WidgetKit::ANY_TEXT, LEFT, top + INPUT_BELOW, TEXT_WIDTH);
    }
}

MultiLevelPropertiesWindow::~MultiLevelPropertiesWindow() = default;

void MultiLevelPropertiesWindow::setVars(PropertyWindowHost* owner, MultiLevel* edited)
{
    editor = owner;
    multiLevel = edited;
    // Walks intInputs in step with INT_ROWS, so the array's order decides which input gets which
    // value.
    DOZE::TextInput** intInput = intInputs;
    for (const IntRow& row : INT_ROWS)
        (*intInput++)->setText((multiLevel->*row.get)());
    victoryList->setSelected(MultiLevel::victoryTypeIntToString(multiLevel->getVictoryType()));
    DOZE::TextInput** textInput = textInputs;
    for (const TextRow& row : TEXT_ROWS)
        (*textInput++)->setWholeText((multiLevel->*row.get)());
}

bool MultiLevelPropertiesWindow::acceptAnswer()
{
    // Without a host from setVars there is no command history, so Ok fails.
    if (editor == nullptr)
        return false;
    // Reads by enum index, while setVars filled by table order; the IntField and TextField orders
    // must match INT_ROWS and TEXT_ROWS for each value to come from its own field.
    auto number = [this](IntField field) { return intInputs[field]->getTextInt(); };
    auto text = [this](TextField field) { return textInputs[field]->getText(); };
    CommandSetMultiLevelProperties::Properties values;
    values.timeLimit = number(TIME_LIMIT);
    values.victoryType = MultiLevel::victoryTypeStringToInt(victoryList->getSelectedString());
    values.numSpecialEntities = number(NUM_SPECIAL);
    values.goldTime = number(GOLD_TIME);
    values.silverTime = number(SILVER_TIME);
    values.bronzeTime = number(BRONZE_TIME);
    values.smallerFailureStringID = text(SMALLER_FAILURE);
    values.tipScriptFunction = text(START_TIP);
    values.comicStartFunction = text(COMIC_START);
    values.comicEndFunction = text(COMIC_END);
    values.musicLevelFunction = text(MUSIC_LEVEL);
    return commit(*editor->getCommandHistory(),
                  std::make_unique<CommandSetMultiLevelProperties>(multiLevel, values));
}

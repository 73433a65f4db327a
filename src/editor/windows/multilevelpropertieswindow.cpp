#include "multilevelpropertieswindow.h"

#include "commandsetmultilevelproperties.h"
#include "dozelistbox.h"
#include "dozetextinput.h"
#include "leveleditor.h"
#include "multilevel.h"

#include <string>

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 800;
constexpr int LEFT = 20;
// Each input lies this far below its label.
constexpr int INPUT_BELOW = 15;
constexpr int TEXT_WIDTH = 200;

struct IntRow {
    const char* label;
    int top;
    int (MultiLevel::*get)() const;
};
// clang-format off
const IntRow INT_ROWS[MultiLevelPropertiesWindow::NUM_INT_FIELDS] = {
    {"Time Limit",  60,  &MultiLevel::getTimeLimit},
    {"Bronze Time", 105, &MultiLevel::getBronzeTime},
    {"Silver Time", 150, &MultiLevel::getSilverTime},
    {"Gold Time",   195, &MultiLevel::getGoldTime},
    {"Num Special", 385, &MultiLevel::getNumSpecialEntities},
};

struct TextRow {
    const char* label;
    int top;
    const std::string& (MultiLevel::*get)() const;
};
const TextRow TEXT_ROWS[MultiLevelPropertiesWindow::NUM_TEXT_FIELDS] = {
    {"Smaller Failure Text", 430, &MultiLevel::getSmallerFailureStringID},
    {"Start Tip Function",   475, &MultiLevel::getTipScriptFunction},
    {"Comic Start",          520, &MultiLevel::getComicStartFunction},
    {"Comic End",            565, &MultiLevel::getComicEndFunction},
    {"Music Level Function", 610, &MultiLevel::getMusicLevelFunction},
};
// clang-format on

constexpr int VICTORY_TOP = 240;
constexpr int VICTORY_LIST_WIDTH = 200;
constexpr int VICTORY_LIST_HEIGHT = 100;
constexpr int VICTORY_COLUMN_RIGHT = 1000;

} // namespace

MultiLevelPropertiesWindow::MultiLevelPropertiesWindow()
    : AnswerDialog("MultiLevel Properties", NAME, WIDTH, HEIGHT, acting())
{
    for (int i = 0; i < NUM_INT_FIELDS; ++i) {
        kit.label(INT_ROWS[i].label, LEFT, INT_ROWS[i].top);
        intInputs[i] = kit.field(WidgetKit::INTEGER, LEFT, INT_ROWS[i].top + INPUT_BELOW, 0);
    }
    kit.label("Victory Type", LEFT, VICTORY_TOP);
    victoryList = kit.list(LEFT, VICTORY_TOP + INPUT_BELOW, VICTORY_LIST_WIDTH, VICTORY_LIST_HEIGHT,
                           VICTORY_COLUMN_RIGHT);
    victoryList->setMustBeSelected(true);
    victoryList->addItem(MultiLevel::victoryTypeIntToString(MultiLevel::VICTORY_SIZE));
    victoryList->addItem(MultiLevel::victoryTypeIntToString(MultiLevel::VICTORY_SPECIALS));
    for (int i = 0; i < NUM_TEXT_FIELDS; ++i) {
        kit.label(TEXT_ROWS[i].label, LEFT, TEXT_ROWS[i].top);
        textInputs[i] =
            kit.field(WidgetKit::ANY_TEXT, LEFT, TEXT_ROWS[i].top + INPUT_BELOW, TEXT_WIDTH);
    }
}

MultiLevelPropertiesWindow::~MultiLevelPropertiesWindow() = default;

void MultiLevelPropertiesWindow::setVars(LevelEditor* owner, MultiLevel* edited)
{
    editor = owner;
    multiLevel = edited;
    DOZE::TextInput** intInput = intInputs;
    for (const IntRow& row : INT_ROWS)
        (*intInput++)->setText((multiLevel->*row.get)());
    victoryList->setSelected(MultiLevel::victoryTypeIntToString(multiLevel->getVictoryType()));
    DOZE::TextInput** textInput = textInputs;
    for (const TextRow& row : TEXT_ROWS)
        (*textInput++)->setText((multiLevel->*row.get)());
}

bool MultiLevelPropertiesWindow::acceptAnswer()
{
    if (editor == nullptr)
        return false;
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

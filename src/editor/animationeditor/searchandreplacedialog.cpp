/*
 * Builds the shared search-and-replace dialog from a Layout: fixed height, placed at (100, 100),
 * two labelled fields and up to three check boxes stacked 40 pixels apart, all moved down by the
 * same title shift. Subclasses read the boxes through isTicked by index and the fields through
 * getSearchString and getReplaceString.
 */
#include "searchandreplacedialog.h"

#include "dozecheckbox.h"
#include "dozetextinput.h"

namespace {

// Every dialog is this tall whatever its layout; only the width and field width vary.
constexpr int HEIGHT = 330;
constexpr int PLACE_X = 100;
constexpr int PLACE_Y = 100;
constexpr int MARGIN_X = 20;
constexpr int SEARCH_LABEL_Y = 25;
constexpr int SEARCH_FIELD_Y = 45;
constexpr int REPLACE_LABEL_Y = 85;
constexpr int REPLACE_FIELD_Y = 105;
constexpr int FIRST_BOX_Y = 145;
constexpr int BOX_STEP = 40;

// Relabels Ok as Replace and places both answers 30 pixels from their sides and the bottom, 100
// wide each.
AnswerDialog::Answers replaceAnswers()
{
    AnswerDialog::Answers answers;
    answers.okText = "Replace";
    answers.okFromLeft = true;
    answers.okX = 30;
    answers.cancelX = 30;
    answers.fromBottom = 30;
    answers.width = 100;
    answers.wholeScreen = true;
    return answers;
}

} // namespace

SearchAndReplaceDialog::SearchAndReplaceDialog(const Layout& layout)
    : AnswerDialog(layout.title, layout.name, layout.width, HEIGHT, replaceAnswers())
{
    setAlwaysOnTop(true);
    setMouseMoveToTop(false);
    setAlign(ALIGN_LEFT, ALIGN_TOP);
    setPixAlPos(PLACE_X, PLACE_Y);
    // Whole-number fields are checked as ints on Replace.
    const auto field = [&](const char* name, int y) {
        return layout.fieldKind == WidgetKit::INTEGER
                   ? kit.number({name, true}, MARGIN_X, y, layout.fieldWidth)
                   : kit.field(layout.fieldKind, MARGIN_X, y, layout.fieldWidth);
    };
    // One shift is added to every row, so their spacing is kept whatever the title needs.
    const int down = belowTitleShift(SEARCH_LABEL_Y);
    kit.label("Search For:", MARGIN_X, SEARCH_LABEL_Y + down);
    searchField = field("Search For", SEARCH_FIELD_Y + down);
    kit.label("Replace With:", MARGIN_X, REPLACE_LABEL_Y + down);
    replaceField = field("Replace With", REPLACE_FIELD_Y + down);
    // Only the first numBoxes entries are made; the other slots stay null.
    for (int i = 0; i < layout.numBoxes; ++i)
        boxes[i] = kit.checkBox(layout.boxes[i].text, MARGIN_X, FIRST_BOX_Y + BOX_STEP * i + down,
                                layout.boxes[i].ticked);
    setVisible(false);
}

SearchAndReplaceDialog::~SearchAndReplaceDialog() = default;

// A slot left null reads as unticked; index must stay below MAX_BOXES.
bool SearchAndReplaceDialog::isTicked(int index) const
{
    return boxes[index] != nullptr && boxes[index]->getSelected();
}

std::string SearchAndReplaceDialog::getSearchString() const { return searchField->getText(); }

std::string SearchAndReplaceDialog::getReplaceString() const { return replaceField->getText(); }

/*
 * Builds the single-animation dialog: 350 wide, 300-pixel text fields, two unticked boxes.
 */
#include "searchandreplacewindow.h"

namespace {

// clang-format off
const SearchAndReplaceDialog::Layout LAYOUT{
    "Search And Replace", "searchandreplacewindow", 350, 300, WidgetKit::ANY_TEXT, 2,
    {{{"Match Case", false}, {"Only Affect Selected Frame", false}, {"", false}}}};
// clang-format on

} // namespace

SearchAndReplaceWindow::SearchAndReplaceWindow() : SearchAndReplaceDialog(LAYOUT) {}

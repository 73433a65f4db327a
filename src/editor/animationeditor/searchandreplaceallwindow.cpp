/*
 * Builds the Search And Replace All dialog: 300 wide, 250-pixel text fields, three boxes, the last
 * two ticked at first.
 */
#include "searchandreplaceallwindow.h"

namespace {

// clang-format off
const SearchAndReplaceDialog::Layout LAYOUT{
    "Search And Replace All", "searchandreplaceallwindow", 300, 250, WidgetKit::ANY_TEXT, 3,
    {{{"Match Case", false}, {"Animation Name Too", true}, {"Remove Copy Name", true}}}};
// clang-format on

} // namespace

SearchAndReplaceAllWindow::SearchAndReplaceAllWindow() : SearchAndReplaceDialog(LAYOUT) {}

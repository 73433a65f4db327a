/*
 * Builds the priority dialog with whole-number fields and three boxes, the first two ticked.
 */
#include "searchandreplaceprioritywindow.h"

#include "dozetextinput.h"

namespace {

// clang-format off
const SearchAndReplaceDialog::Layout LAYOUT{
    "Search And Replace Priority", "searchandreplacepriority", 350, 250, WidgetKit::INTEGER, 3,
    {{{"Replace Animation Priorities", true}, {"Replace Frame Priorities", true},
      {"Add to Priorities", false}}}};
// clang-format on

} // namespace

SearchAndReplacePriorityWindow::SearchAndReplacePriorityWindow() : SearchAndReplaceDialog(LAYOUT) {}

// Both fields are read through getTextInt, so Replace acts on whatever ints they hold.
int SearchAndReplacePriorityWindow::getSearchPriority() const
{
    return getSearchField()->getTextInt();
}

int SearchAndReplacePriorityWindow::getReplacePriority() const
{
    return getReplaceField()->getTextInt();
}

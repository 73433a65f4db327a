#ifndef SEARCHANDREPLACEPRIORITYWINDOW_H
#define SEARCHANDREPLACEPRIORITYWINDOW_H

#include "searchandreplacedialog.h"

// Replaces or raises the priorities of every listed animation and of their frames.
class SearchAndReplacePriorityWindow : public SearchAndReplaceDialog {
public:
    SearchAndReplacePriorityWindow();
    // The fields as integers; not a number reads as 0.
    int getSearchPriority() const;
    int getReplacePriority() const;
    bool isAnimPriorityReplace() const { return isTicked(0); }
    bool isFramePriorityReplace() const { return isTicked(1); }
    bool isAddToPriority() const { return isTicked(2); }
};

#endif

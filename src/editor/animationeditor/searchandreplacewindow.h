#ifndef SEARCHANDREPLACEWINDOW_H
#define SEARCHANDREPLACEWINDOW_H

#include "searchandreplacedialog.h"

// Replaces text in the cell names of the current animation's frames.
class SearchAndReplaceWindow : public SearchAndReplaceDialog {
public:
    SearchAndReplaceWindow();
    // Offered and read; the replacement always matches case.
    bool isCaseSensitive() const { return isTicked(0); }
    bool isOnlySelectedFrame() const { return isTicked(1); }
};

#endif

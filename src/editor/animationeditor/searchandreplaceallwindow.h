#ifndef SEARCHANDREPLACEALLWINDOW_H
#define SEARCHANDREPLACEALLWINDOW_H

#include "searchandreplacedialog.h"

// Replaces text in the frames' cell names of every listed animation, and in their names.
class SearchAndReplaceAllWindow : public SearchAndReplaceDialog {
public:
    SearchAndReplaceAllWindow();
    // Offered and read; the replacement always matches case.
    bool isCaseSensitive() const { return isTicked(0); }
    bool isAnimationNameToo() const { return isTicked(1); }
    bool isRemoveCopyName() const { return isTicked(2); }
};

#endif

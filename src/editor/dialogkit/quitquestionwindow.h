#ifndef QUITQUESTIONWINDOW_H
#define QUITQUESTIONWINDOW_H

#include <string>

#include "dozequitrequest.h"
#include "unsavedchangeswindow.h"
#include "unsavedwork.h"

// The "Unsaved Changes" question of an editor that saves as a whole (UnsavedWork) when the
// window manager closes the program: while the editor window is shown with unsaved work it is
// asked instead of quitting; Save (once everything is written) and Don't Save then quit the
// program, Cancel keeps it running. Listens to DOZE::QuitRequest for its lifetime; a child of the
// editor window; the work must outlive it.
class QuitQuestionWindow : public UnsavedChangesWindow, public DOZE::QuitListener {
public:
    static constexpr const char* NAME = "quitquestion";

    QuitQuestionWindow(DOZE::Window& editor, UnsavedWork& work);
    ~QuitQuestionWindow() override;

    bool quitRequested() override;

protected:
    std::string saveChanges() override { return work.saveWork(); }
    void followUp() override;

private:
    DOZE::Window& editor;
    UnsavedWork& work;
};

#endif

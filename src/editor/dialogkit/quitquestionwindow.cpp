/*
 * Asks to save before quitting: registered as a quit listener, it refuses the window manager's
 * first close while the editor has unsaved work, and an answer then quits the program.
 */
#include "quitquestionwindow.h"

#include "dozemanager.h"

QuitQuestionWindow::QuitQuestionWindow(DOZE::Window& editorWindow, UnsavedWork& unsaved)
    : UnsavedChangesWindow(NAME), editor(editorWindow), work(unsaved)
{
    setVisible(false);
    editor.addWindow(this);
    DOZE::QuitRequest::add(this);
}

QuitQuestionWindow::~QuitQuestionWindow() { DOZE::QuitRequest::remove(this); }

bool QuitQuestionWindow::quitRequested()
{
    // A hidden editor or saved work lets the quit go ahead without asking.
    if (!editor.isVisible() || !work.hasUnsavedWork())
        return true;
    setMessage("If you don't save " + work.workName() + " then changes will be lost.");
    setVisible(true);
    editor.moveChildToTopMes(this);
    return false;
}

void QuitQuestionWindow::followUp() { DOZE::Manager::instance()->exit(); }

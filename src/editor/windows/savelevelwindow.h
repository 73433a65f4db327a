#ifndef SAVELEVELWINDOW_H
#define SAVELEVELWINDOW_H

#include <memory>
#include <string>

#include "levelfilewindow.h"

class ConfirmWindow;

// "Save Level As" ("savelevel"): saves the edited stand-alone level under the typed name.
// An empty name, or one that is not plain, is refused and the dialog stays open. A name other than
// the document's own whose files exist is saved only after the replace question (on the editor
// window) is answered Yes; No keeps the old files and the dialog open.
class SaveLevelWindow : public LevelFileWindow {
public:
    explicit SaveLevelWindow(Kind kind = SAVE_LEVEL);
    ~SaveLevelWindow() override;

    // Polls the replace question.
    void updateSelf() override;
    ConfirmWindow* getReplaceQuestion() const { return replaceQuestion.get(); }

protected:
    bool useName(const std::string& name) override;

private:
    void save(const std::string& name);

    std::unique_ptr<ConfirmWindow> replaceQuestion;
    // The name the question is about.
    std::string replacing;
};

#endif

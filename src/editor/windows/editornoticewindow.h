#ifndef EDITORNOTICEWINDOW_H
#define EDITORNOTICEWINDOW_H

#include <array>
#include <string>

#include "answerdialog.h"

namespace DOZE {
class Label;
}

// "editornotice": what an editor could not do (a save that wrote nothing) or must warn of (a
// level that did not load whole), titled with that editor's name, in up to LINES lines
// broken at blanks, until Ok hides it. It stays above the other dialogs and takes the whole
// screen's mouse.
class EditorNoticeWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "editornotice";
    static constexpr int LINES = 4;
    // Characters a line holds before it breaks.
    static constexpr int LINE_LENGTH = 80;

    explicit EditorNoticeWindow(const std::string& editorTitle);
    ~EditorNoticeWindow() override;

    void setMessage(const std::string& text);
    // The whole message, as given.
    const std::string& getMessage() const { return message; }
    DOZE::Label* getLine(int i) const { return lines[static_cast<std::size_t>(i)]; }

protected:
    bool acceptAnswer() override;

private:
    std::array<DOZE::Label*, LINES> lines{};
    std::string message;
};

#endif

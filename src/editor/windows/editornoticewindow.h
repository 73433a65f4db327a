#ifndef EDITORNOTICEWINDOW_H
#define EDITORNOTICEWINDOW_H

#include <string>

#include "answerdialog.h"

namespace DOZE {
class TextBox;
}

// "editornotice": what an editor could not do (a save that wrote nothing) or must warn of (a
// level that did not load whole), titled with that editor's name, wrapped at the dialog's
// width, until Ok hides it. The dialog grows for a long message as far as the screen lets it;
// what is still longer scrolls. It stays above the other dialogs and takes the whole screen's
// mouse.
class EditorNoticeWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "editornotice";

    explicit EditorNoticeWindow(const std::string& editorTitle);
    ~EditorNoticeWindow() override;

    void setMessage(const std::string& text);
    // A message that tells why an answer was refused, in the editors' refusal colour.
    void setRefusal(const std::string& text);
    // The whole message, as given.
    const std::string& getMessage() const { return message; }
    DOZE::TextBox* getText() const { return text; }

protected:
    bool acceptAnswer() override;

private:
    void tell(const std::string& text, float r, float g, float b);

    DOZE::TextBox* text = nullptr;
    std::string message;
};

#endif

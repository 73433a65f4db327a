#ifndef SEARCHANDREPLACEDIALOG_H
#define SEARCHANDREPLACEDIALOG_H

#include <array>
#include <string>

#include "answerdialog.h"

namespace DOZE {
class CheckBox;
class TextInput;
} // namespace DOZE

// The animation editor's search-and-replace dialogs: a search field, a replacement field,
// three rows of check boxes at most, "Replace" and the string table's "cancel". Placed 100
// pixels from the parent's left and top edges, always on top and catching every mouse event
// on the screen while shown (so the editor behind gets none), hidden at creation. The
// editor polls the answers (AnswerDialog), acts and hides the dialog.
class SearchAndReplaceDialog : public AnswerDialog {
public:
    static constexpr int MAX_BOXES = 3;
    // One check box: its text and whether it starts ticked.
    struct Box {
        const char* text;
        bool ticked;
    };
    struct Layout {
        const char* title;
        const char* name;
        int width;
        int fieldWidth;
        WidgetKit::FieldKind fieldKind;
        int numBoxes;
        std::array<Box, MAX_BOXES> boxes;
    };

    explicit SearchAndReplaceDialog(const Layout& layout);
    ~SearchAndReplaceDialog() override;

    bool isReplacePressed() const { return getOkPressed(); }
    std::string getSearchString() const;
    std::string getReplaceString() const;
    bool isCancelPressed() const { return getCancelPressed(); }
    DOZE::TextInput* getSearchField() const { return searchField; }
    DOZE::TextInput* getReplaceField() const { return replaceField; }
    DOZE::CheckBox* getBox(int index) const { return boxes[index]; }

protected:
    bool isTicked(int index) const;

private:
    DOZE::TextInput* searchField;
    DOZE::TextInput* replaceField;
    std::array<DOZE::CheckBox*, MAX_BOXES> boxes{};
};

#endif

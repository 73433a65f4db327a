#ifndef EDITORDIALOG_H
#define EDITORDIALOG_H

#include <memory>
#include <string>
#include <vector>

#include "dozefancywindow.h"
#include "dozelistener.h"

class Command;
class LevelEditor;

namespace DOZE {
class CheckBox;
class Label;
class ListBox;
class TextButton;
class TextInput;
} // namespace DOZE

// What the level editor's dialogs share: a small frame with a title, centred when built,
// draggable, not always active, claiming every mouse position while shown; widgets laid out
// in pixels from the dialog's top left (or from the edges their alignment names), owned by
// the dialog, with the dialog as their listener. The editor makes each dialog once, hidden,
// as its child.
class EditorDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    // Ok and Cancel: 70 x 30, 100 and 20 pixels from the right, 20 from the bottom.
    static constexpr int OK_CANCEL_WIDTH = 70;
    static constexpr int OK_RIGHT = 100;
    static constexpr int CANCEL_RIGHT = 20;
    static constexpr int BUTTON_BOTTOM = 20;
    static constexpr int MAX_INPUT_CHARACTERS = 200;

    EditorDialog(const std::string& title, const std::string& name, int width, int height);
    ~EditorDialog() override;

    DOZE::TextButton* getOkButton() const { return okButton; }
    DOZE::TextButton* getCancelButton() const { return cancelButton; }

protected:
    enum class Numbers { ANY, WHOLE, DECIMAL };

    DOZE::Label* addLabel(const std::string& text, int x, int y);
    // width 0 keeps the input's own. The text is limited by its length, not by the box, so
    // that nothing set or typed is cut to what the box shows.
    DOZE::TextInput* addInput(int x, int y, int width, Numbers numbers);
    DOZE::CheckBox* addCheckBox(const std::string& text, int x, int y);
    // One column over the width, left-aligned.
    DOZE::ListBox* addList(int x, int y, int width, int height);
    DOZE::TextButton* addButton(const std::string& text, int buttonType, int width, int halign,
                                int x, int y);
    // Ok (or another first answer) and Cancel at their places.
    void addOkCancel(const std::string& okText, int buttonType);
    // Any window the dialog owns and shows.
    template <class W>
    W* own(std::unique_ptr<W> widget)
    {
        W* kept = widget.get();
        addWindow(kept);
        widgets.push_back(std::move(widget));
        return kept;
    }

    // Runs the command through the editor's history, which owns it from now on; hides the
    // dialog when it succeeded. A refused command leaves the dialog open as it is.
    void commit(LevelEditor& editor, std::unique_ptr<Command> command);

    DOZE::TextButton* okButton = nullptr;
    DOZE::TextButton* cancelButton = nullptr;

private:
    std::vector<std::unique_ptr<DOZE::Window>> widgets;
};

#endif

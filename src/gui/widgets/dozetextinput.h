#ifndef DOZE_TEXTINPUT_H
#define DOZE_TEXTINPUT_H

#include <string>

#include "dozewindow.h"

namespace DOZE {

class Listener;

// A one-line editable text field: single-byte text, an insertion cursor and a blinking
// caret while the field is active (pressed). Typed characters pass the character filters,
// whose flags combine as a union of their sets; with no flag every printable character but
// the backslash is taken. The content is limited by a byte count, or, without one, by the
// width of the box (the field's width less twice the horizontal padding): a character that
// would not fit is refused. A text wider than the box shows its beginning, and the caret
// stays within the box. A password box shows and measures asterisks. Every event that
// changes the text is reported through textChanged; setText never is.
//
// The width is the owner's; the height always follows the font.
class TextInput : public Window {
public:
    static constexpr double CARET_BLINK = 0.5;
    static constexpr char BACKSPACE = 8;

    TextInput();
    ~TextInput() override;

    void updateSelf() override;
    // Only the width may be in virtual units; the height always stays in pixels.
    void setUseVirtCoordDim(bool width, bool height) override;
    void draw() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    // Puts the cursor before the character whose middle lies right of the pointer.
    void messageMousePressed(int x, int y, int button) override;
    void messageActivate() override;
    void messageDeactivate() override;
    // A field that keeps the keyboard stays active when told otherwise; a field becoming
    // active takes the keyboard from the other fields that keep it in its screen (the
    // outermost window it lies in below the root).
    void setActive(bool isActiveNow) override;
    // Typing, backspace, Left and Right.
    void messageCallback(DEvent& e) override;

    void setIntsOnly(bool on) { intsOnly = on; }
    void setFloatsOnly(bool on) { floatsOnly = on; }
    void setLettersOnly(bool on) { lettersOnly = on; }
    // Letters, digits and the space.
    void setLettersOrNumbersOnly(bool on) { lettersOrNumbersOnly = on; }
    void setEmailAddressCharactersOnly(bool on) { emailAddressCharactersOnly = on; }
    void setFenwrightNameOnly(bool on) { fenwrightNameOnly = on; }
    void setFenwrightPasswordOnly(bool on) { fenwrightPasswordOnly = on; }
    void setPasswordBox(bool on) { passwordBox = on; }
    // Maximum length in bytes; negative limits by the box width instead.
    void setCharacterLimit(int limit) { characterLimit = limit; }
    void setListener(Listener* newListener) { listener = newListener; }
    // The field keeps the keys once it has them: a press elsewhere (a button whose action is
    // refused, a notice's Ok, a list, the frame) or its window's deactivation leaves it
    // active, so that typing goes on into it whenever its window is active again; only
    // another field of its screen, pressed, takes them.
    void setKeepsKeyboard(bool on) { keepsKeyboard = on; }
    bool getKeepsKeyboard() const { return keepsKeyboard; }
    // The record (a stage's name, say) and the column the field edits, for a window that
    // builds its fields again: the keyboard goes back only to the field of the same record
    // and column. A field without one is found again only as itself.
    void setRecordField(const std::string& newRecord, const std::string& newColumn)
    {
        record = newRecord;
        column = newColumn;
    }
    const std::string& getRecord() const { return record; }
    const std::string& getColumn() const { return column; }

    // Stores the longest prefix that fits and returns whether the whole string did. The
    // cursor stays where it was, moved back into the text when the text got shorter.
    bool setText(const std::string& newText);
    bool setText(int value);
    // Holds the whole string whatever the limit or the box (a name chosen from a list stays
    // whole); typing still stops at them. The cursor as setText leaves it.
    void setWholeText(const std::string& newText);
    const std::string& getText() const { return text; }
    int getTextInt() const;
    double getTextDouble() const;
    float getTextFloat() const;
    void moveCursorToEnd();
    int getCursorPosition() const { return cursorPosition; }
    bool isCaretVisible() const { return caretVisible; }
    int getBoxWidth() const;
    bool textFitsBox(const std::string& candidate) const;
    static std::string getAsteriskString(const std::string& s);
    // The string cut at its end until it fits the box width.
    std::string cutOffOutsideText(const std::string& s) const;
    // Whether a typed character passes the filters set on this field.
    bool acceptsCharacter(char c) const;
    static bool isValidEmailAddressChar(char c);
    static bool isValidFenwrightNameChar(char c);
    static bool isValidFenwrightPasswordChar(char c);
    // Opens the storefront's on-screen keyboard over the field unless it is open.
    void showSteamVirtualKeyboard() const;

private:
    // The text as drawn and measured: asterisks in a password box.
    std::string shownText() const;
    void typeCharacter(char c);
    void placeCursor(int localX);
    void askForCaretCursor() const;
    // Every field under the window but this one lets the keyboard go.
    void releaseKeptFieldsIn(Window& window);

    std::string text;
    int cursorPosition = 0;
    bool caretVisible = false;
    double caretTimer = 0.0;
    int horizontalPadding = 3;
    int verticalPadding = 1;
    Listener* listener = nullptr;
    bool intsOnly = false;
    bool floatsOnly = false;
    bool lettersOnly = false;
    bool lettersOrNumbersOnly = false;
    bool emailAddressCharactersOnly = false;
    bool fenwrightNameOnly = false;
    bool fenwrightPasswordOnly = false;
    bool passwordBox = false;
    int characterLimit = -1;
    bool keepsKeyboard = false;
    std::string record;
    std::string column;
};

} // namespace DOZE

#endif

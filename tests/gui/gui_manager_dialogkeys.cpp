// The keyboard under dialogs, through the manager's event entry: while a window that takes the
// keys is open over a screen, every key is its alone (the screen's shortcuts too), its first
// field has the keyboard, Return and Escape press its answer buttons, and when it closes the
// field that had the keyboard before has it again; a question over such a dialog gives the
// keyboard back to the dialog's field. Windows are known by their lifetime, never by an address
// a later one may take; a click beside a dialog that leaves the mouse to the screen gives the
// keys to the field clicked; a key held since a dialog opened, and any key's repeats, answer
// nothing in it; Ctrl or Alt with a letter types nothing; a field built again is found by its
// record and column. Keys that need the engine's own records (repeats, modifiers) go through
// SDL's event queue and the engine's pump.
#include "gui_widgets_support.h"

#include "dozebutton.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetextinput.h"

#include "KWindow.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int FIELD_X = 100, FIELD_Y = 100, FIELD_WIDTH = 200;
constexpr int ASK_X = 100, ASK_Y = 200;
constexpr int BUTTON_WIDTH = 100, BUTTON_HEIGHT = 50;
constexpr int DIALOG_X = 400, DIALOG_Y = 100;

// A screen that takes every key down that reaches it as a shortcut, with a field that keeps
// the keyboard and a button that asks.
class Screen : public DOZE::Window {
public:
    void messageCallback(DOZE::DEvent& e) override
    {
        if (e.type == DOZE::DEvent::TYPE_KEY_DOWN)
            ++shortcuts;
        DOZE::Window::messageCallback(e);
    }

    int shortcuts = 0;
};

template <class W>
W* place(DOZE::Window& parent, W& window, int x, int y, int width, int height)
{
    window.setPixAlPos(x, y);
    window.setPixSize(width, height);
    parent.addWindow(&window);
    return &window;
}

template <class W>
W* placed(DOZE::Window& parent, std::unique_ptr<W>& owner, int x, int y, int width, int height)
{
    owner = std::make_unique<W>();
    return place(parent, *owner, x, y, width, height);
}

// A key as SDL reports it (down or up, a repeat of a held key, the modifiers SDL sets), through
// the engine's pump to the manager.
void sdlKey(SDL_Scancode key, Uint32 type, bool repeat = false, Uint16 mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    widgettest::manager()->getWindow()->processEvents();
}

// A dialog over the screen: a field when it asks for a value, and Ok and Cancel, which hide it
// (Ok shows its question instead when it has one, as a save asks before replacing).
class Dialog : public DOZE::Listener {
public:
    Dialog(DOZE::Window& screen, bool asks, bool oneAnswer)
    {
        placed(screen, window, DIALOG_X, DIALOG_Y, 300, 300);
        window->setTakesKeys(true);
        window->setVisible(false);
        if (asks)
            placed(*window, field, 10, 10, FIELD_WIDTH, 0)->setKeepsKeyboard(true);
        placed(*window, ok, 10, 100, BUTTON_WIDTH, BUTTON_HEIGHT)->setListener(this);
        placed(*window, cancel, 150, 100, BUTTON_WIDTH, BUTTON_HEIGHT)->setListener(this);
        window->setAnswerButtons(ok.get(), oneAnswer ? ok.get() : cancel.get());
    }

    void buttonReleased(DOZE::Button* button) override
    {
        answer = button == ok.get() ? "ok" : "cancel";
        if (answer == "ok" && asksOnOk != nullptr)
            asksOnOk->setVisible(true);
        else
            window->setVisible(false);
    }

    DOZE::Window* asksOnOk = nullptr;
    std::unique_ptr<DOZE::Window> window;
    std::unique_ptr<DOZE::TextInput> field;
    std::unique_ptr<DOZE::Button> ok;
    std::unique_ptr<DOZE::Button> cancel;
    std::string answer;
};

// A dialog whose window and field are its members: one built again in the same slot lies at
// the very addresses of the one before it.
struct InPlaceDialog {
    explicit InPlaceDialog(DOZE::Window& screen)
    {
        place(screen, window, DIALOG_X, DIALOG_Y, 300, 300);
        window.setTakesKeys(true);
        place(window, field, 10, 10, FIELD_WIDTH, 0)->setKeepsKeyboard(true);
    }

    DOZE::Window window;
    DOZE::TextInput field;
};

constexpr int ROWS_X = 100, ROWS_Y = 300, ROW_HEIGHT = 30, COLUMN_WIDTH = 120;
constexpr const char* COLUMNS[] = {"name", "area"};

// Rows of fields on the screen, one a record, each field naming its record and column; the
// screen builds them again (as a list of stages does).
class Rows {
public:
    explicit Rows(DOZE::Window& screen) { place(screen, window, ROWS_X, ROWS_Y, 300, 250); }

    void build(const std::vector<std::string>& records)
    {
        fields.clear();
        for (std::size_t row = 0; row < records.size(); ++row) {
            for (int column = 0; column < 2; ++column) {
                fields.push_back(std::make_unique<DOZE::TextInput>());
                DOZE::TextInput& field = *fields.back();
                place(window, field, column * COLUMN_WIDTH, static_cast<int>(row) * ROW_HEIGHT,
                      COLUMN_WIDTH - 20, 0);
                field.setKeepsKeyboard(true);
                field.setRecordField(records[row], COLUMNS[column]);
            }
        }
    }

    DOZE::TextInput* find(const std::string& record, const std::string& column) const
    {
        for (const auto& field : fields)
            if (field->getRecord() == record && field->getColumn() == column)
                return field.get();
        return nullptr;
    }

    DOZE::Window window;
    std::vector<std::unique_ptr<DOZE::TextInput>> fields;
};

class DialogKeys : public widgettest::WidgetTest, public DOZE::Listener {
protected:
    DialogKeys()
    {
        screen = add(std::make_unique<Screen>());
        screen->setPixSize(800, 600);
        placed(*screen, field, FIELD_X, FIELD_Y, FIELD_WIDTH, 0)->setKeepsKeyboard(true);
        placed(*screen, ask, ASK_X, ASK_Y, BUTTON_WIDTH, BUTTON_HEIGHT)->setListener(this);
        // Laid out before the first click.
        frame(0, 0, false);
    }

    void buttonReleased(DOZE::Button*) override { asked->window->setVisible(true); }

    void typeAll(const std::string& text)
    {
        for (char c : text)
            type(c);
    }

    // A click into the screen's field, the text typed (and a shortcut, which the screen takes),
    // then the screen's button that opens the dialog; a frame more, so that the keys reach what
    // has the keyboard now.
    void typeThenAsk(Dialog& dialog, const std::string& text)
    {
        click(FIELD_X + 2, FIELD_Y + 2);
        typeAll(text);
        screen->shortcuts = 0;
        key(DOZE::Input::KEY_F1);
        EXPECT_EQ(screen->shortcuts, 1) << "without a dialog the screen has its shortcuts";
        asked = &dialog;
        click(ASK_X + 2, ASK_Y + 2);
        frame(0, 0, false);
        ASSERT_TRUE(dialog.window->isVisible());
    }

    // A click at the end of the field's text.
    void clickInto(const DOZE::TextInput& into) { click(into.getRight() - 2, into.getTop() + 2); }

    Screen* screen = nullptr;
    std::unique_ptr<DOZE::TextInput> field;
    std::unique_ptr<DOZE::Button> ask;
    Dialog* asked = nullptr;
};

TEST_F(DialogKeys, AnOpenDialogTakesEveryKeyAndReturnOrEscapeAnswersIt)
{
    struct Case {
        const char* name;
        bool asks;
        bool oneAnswer;
        int key;
        const char* answer;
    };
    const Case cases[] = {
        {"a name asked, Return", true, false, DOZE::Input::KEY_RETURN, "ok"},
        {"a name asked, Escape", true, false, DOZE::Input::KEY_ESCAPE, "cancel"},
        {"a question, Return", false, false, DOZE::Input::KEY_RETURN, "ok"},
        {"a question, Escape", false, false, DOZE::Input::KEY_ESCAPE, "cancel"},
        {"a notice of one answer, Escape", false, true, DOZE::Input::KEY_ESCAPE, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog(*screen, c.asks, c.oneAnswer);
        field->setText("");
        typeThenAsk(dialog, "12");
        screen->shortcuts = 0;
        typeAll("ab3");
        key(DOZE::Input::KEY_F1);
        key(DOZE::Input::KEY_A);
        EXPECT_EQ(field->getText(), "12") << "a key reached the field behind the dialog";
        EXPECT_EQ(screen->shortcuts, 0) << "a key reached the screen's shortcuts";
        if (c.asks) {
            EXPECT_EQ(dialog.field->getText(), "ab3") << "the dialog's field has no keyboard";
        }

        key(c.key);
        EXPECT_EQ(dialog.answer, c.answer);
        EXPECT_FALSE(dialog.window->isVisible());
        frames(2, 0, 0, false);
        typeAll("4");
        EXPECT_EQ(field->getText(), "124") << "the field has not the keyboard again";
        if (c.asks) {
            EXPECT_EQ(dialog.field->getText(), "ab3");
        }
    }
}

TEST_F(DialogKeys, AQuestionOverADialogGivesTheKeyboardBackToTheDialogsField)
{
    Dialog dialog(*screen, true, false);
    Dialog question(*screen, false, false);
    typeThenAsk(dialog, "12");
    typeAll("name");
    // Its owner asks it, as a save asks before replacing.
    question.window->setVisible(true);
    frames(2, 0, 0, false);
    typeAll("x");
    key(DOZE::Input::KEY_RETURN);
    EXPECT_EQ(question.answer, "ok") << "Return went past the question";
    EXPECT_TRUE(dialog.answer.empty());
    EXPECT_EQ(dialog.field->getText(), "name") << "a key reached the field behind the question";
    frames(2, 0, 0, false);
    typeAll("2");
    EXPECT_EQ(dialog.field->getText(), "name2") << "the dialog's field has not the keyboard again";
    key(DOZE::Input::KEY_ESCAPE);
    EXPECT_EQ(dialog.answer, "cancel");
    frames(2, 0, 0, false);
    typeAll("3");
    EXPECT_EQ(field->getText(), "123");
}

// Windows are known by their lifetime: a dialog deleted and another built at its address, a
// dialog and the question over it gone in one update, an answer button deleted.
TEST_F(DialogKeys, ADialogBuiltAtADeletedOnesAddressIsANewDialog)
{
    std::optional<InPlaceDialog> slot;
    clickInto(*field);
    typeAll("12");
    slot.emplace(*screen);
    frames(2, 0, 0, false);
    typeAll("a");
    ASSERT_EQ(slot->field.getText(), "a");
    const DOZE::Window* deleted = &slot->window;
    slot.reset();
    slot.emplace(*screen);
    ASSERT_EQ(&slot->window, deleted) << "the slot did not build it in place";
    frames(2, 0, 0, false);
    typeAll("b");
    EXPECT_EQ(slot->field.getText(), "b") << "the new dialog's field has not the keyboard";
    EXPECT_EQ(field->getText(), "12");
    slot->window.setVisible(false);
    frames(2, 0, 0, false);
    typeAll("3");
    EXPECT_EQ(field->getText(), "123") << "the screen's field has not the keyboard again";
}

TEST_F(DialogKeys, ADialogAndTheQuestionOverItGoneInOneUpdateGiveTheScreenItsField)
{
    enum class Gone { HIDDEN, REMOVED, DELETED };
    const std::pair<const char*, Gone> ways[] = {
        {"both hidden", Gone::HIDDEN},
        {"both taken off the screen", Gone::REMOVED},
        {"both deleted", Gone::DELETED},
    };
    for (const auto& [name, gone] : ways) {
        SCOPED_TRACE(name);
        field->setText("");
        std::optional<Dialog> dialog(std::in_place, *screen, true, false);
        std::optional<Dialog> question(std::in_place, *screen, false, false);
        typeThenAsk(*dialog, "12");
        typeAll("name");
        question->window->setVisible(true);
        frames(2, 0, 0, false);
        for (std::optional<Dialog>* going : {&dialog, &question}) {
            if (gone == Gone::HIDDEN)
                (*going)->window->setVisible(false);
            else if (gone == Gone::REMOVED)
                screen->removeWindow((*going)->window.get());
            else
                going->reset();
        }
        frames(2, 0, 0, false);
        typeAll("3");
        EXPECT_EQ(field->getText(), "123") << "the screen's field has not the keyboard again";
    }
}

TEST_F(DialogKeys, ADeletedAnswerButtonAnswersNothing)
{
    Dialog dialog(*screen, true, false);
    typeThenAsk(dialog, "12");
    // As a dialog that builds its buttons again.
    dialog.ok.reset();
    frame(0, 0, false);
    key(DOZE::Input::KEY_RETURN);
    EXPECT_TRUE(dialog.answer.empty());
    EXPECT_TRUE(dialog.window->isVisible());
    typeAll("ab");
    EXPECT_EQ(dialog.field->getText(), "ab");
    key(DOZE::Input::KEY_ESCAPE);
    EXPECT_EQ(dialog.answer, "cancel") << "the other answer button is gone too";
}

// A dialog that leaves the mouse to the screen (a picker beside it): a click on the screen's
// field gives that field the keys, a click back into the dialog's field gives them back, and
// when the dialog closes the keys stay where the last click left them.
TEST_F(DialogKeys, AClickOnAFieldBesideADialogGivesItTheKeys)
{
    Dialog picker(*screen, true, false);
    typeThenAsk(picker, "12");
    typeAll("ab");
    clickInto(*field);
    screen->shortcuts = 0;
    typeAll("34");
    key(DOZE::Input::KEY_F1);
    EXPECT_EQ(field->getText(), "1234") << "the keys did not reach the field clicked";
    EXPECT_EQ(picker.field->getText(), "ab");
    EXPECT_EQ(screen->shortcuts, 0) << "a key reached the screen's shortcuts";
    EXPECT_TRUE(picker.window->isVisible());

    clickInto(*picker.field);
    typeAll("c");
    EXPECT_EQ(picker.field->getText(), "abc") << "the picker's field has not the keys again";
    EXPECT_EQ(field->getText(), "1234");

    clickInto(*field);
    typeAll("5");
    EXPECT_EQ(field->getText(), "12345");
    click(picker.ok->getLeft() + 2, picker.ok->getTop() + 2);
    EXPECT_EQ(picker.answer, "ok");
    frames(2, 0, 0, false);
    typeAll("6");
    EXPECT_EQ(field->getText(), "123456");
    EXPECT_EQ(picker.field->getText(), "abc");
}

// A key that was down when a dialog opened answers nothing in it until it is released, and no
// repeat answers anything; repeats still type in its field.
TEST_F(DialogKeys, AKeyHeldWhenADialogOpensAndRepeatsAnswerNothing)
{
    const std::pair<SDL_Scancode, const char*> answerKeys[] = {
        {SDL_SCANCODE_RETURN, "ok"},
        {SDL_SCANCODE_ESCAPE, "cancel"},
    };
    for (const auto& [answerKey, answer] : answerKeys) {
        SCOPED_TRACE(answer);
        Dialog dialog(*screen, true, false);
        clickInto(*field);
        // Down on the screen, whose action opens the dialog.
        sdlKey(answerKey, SDL_KEYDOWN);
        dialog.window->setVisible(true);
        frames(2, 0, 0, false);
        sdlKey(answerKey, SDL_KEYDOWN, true);
        sdlKey(answerKey, SDL_KEYDOWN, true);
        EXPECT_TRUE(dialog.answer.empty()) << "a repeat of a key held before it answered";
        // Held since it opened, though not marked a repeat.
        sdlKey(answerKey, SDL_KEYDOWN);
        EXPECT_TRUE(dialog.answer.empty()) << "a key held before it answered";
        sdlKey(answerKey, SDL_KEYUP);
        sdlKey(answerKey, SDL_KEYDOWN);
        EXPECT_EQ(dialog.answer, answer) << "a new press did not answer";
        sdlKey(answerKey, SDL_KEYUP);
        frames(2, 0, 0, false);
    }

    // Return answers the dialog, whose answer asks a question: Return's repeats leave the
    // question unanswered.
    Dialog dialog(*screen, true, false);
    Dialog question(*screen, false, false);
    dialog.asksOnOk = question.window.get();
    typeThenAsk(dialog, "");
    sdlKey(SDL_SCANCODE_RETURN, SDL_KEYDOWN);
    EXPECT_EQ(dialog.answer, "ok");
    frames(2, 0, 0, false);
    sdlKey(SDL_SCANCODE_RETURN, SDL_KEYDOWN, true);
    sdlKey(SDL_SCANCODE_RETURN, SDL_KEYDOWN, true);
    EXPECT_TRUE(question.answer.empty()) << "Return's repeats answered the question";
    sdlKey(SDL_SCANCODE_RETURN, SDL_KEYUP);
    sdlKey(SDL_SCANCODE_ESCAPE, SDL_KEYDOWN);
    sdlKey(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
    EXPECT_EQ(question.answer, "cancel");
    frames(2, 0, 0, false);

    // Backspace held in the dialog's field erases a character a repeat.
    typeAll("abcd");
    sdlKey(SDL_SCANCODE_BACKSPACE, SDL_KEYDOWN);
    sdlKey(SDL_SCANCODE_BACKSPACE, SDL_KEYDOWN, true);
    sdlKey(SDL_SCANCODE_BACKSPACE, SDL_KEYDOWN, true);
    sdlKey(SDL_SCANCODE_BACKSPACE, SDL_KEYUP);
    EXPECT_EQ(dialog.field->getText(), "a");
}

TEST_F(DialogKeys, CtrlOrAltWithALetterTypesNothing)
{
    struct Case {
        const char* name;
        SDL_Scancode held;
        Uint16 mod;
    };
    const Case cases[] = {
        {"left Ctrl", SDL_SCANCODE_LCTRL, KMOD_LCTRL},
        {"right Ctrl", SDL_SCANCODE_RCTRL, KMOD_RCTRL},
        // A program's keys carry no modifiers: the engine knows Ctrl is held.
        {"left Ctrl without the event's modifiers", SDL_SCANCODE_LCTRL, KMOD_NONE},
        {"left Alt", SDL_SCANCODE_LALT, KMOD_LALT},
        {"right Alt", SDL_SCANCODE_RALT, KMOD_RALT},
    };
    Dialog dialog(*screen, true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("");
        clickInto(*field);
        for (DOZE::TextInput* into : {field.get(), dialog.field.get()}) {
            if (into == dialog.field.get()) {
                asked = &dialog;
                click(ASK_X + 2, ASK_Y + 2);
                frame(0, 0, false);
                into->setText("");
            }
            sdlKey(c.held, SDL_KEYDOWN, false, c.mod);
            for (const SDL_Scancode letter : {SDL_SCANCODE_S, SDL_SCANCODE_Z, SDL_SCANCODE_1}) {
                sdlKey(letter, SDL_KEYDOWN, false, c.mod);
                sdlKey(letter, SDL_KEYUP, false, c.mod);
            }
            sdlKey(c.held, SDL_KEYUP);
            EXPECT_EQ(into->getText(), "") << "typed with the modifier held";
            sdlKey(SDL_SCANCODE_S, SDL_KEYDOWN);
            sdlKey(SDL_SCANCODE_S, SDL_KEYUP);
            sdlKey(SDL_SCANCODE_LSHIFT, SDL_KEYDOWN);
            sdlKey(SDL_SCANCODE_S, SDL_KEYDOWN, false, KMOD_LSHIFT);
            sdlKey(SDL_SCANCODE_S, SDL_KEYUP, false, KMOD_LSHIFT);
            sdlKey(SDL_SCANCODE_LSHIFT, SDL_KEYUP);
            EXPECT_EQ(into->getText(), "sS") << "a letter alone or with Shift types";
        }
        key(DOZE::Input::KEY_ESCAPE);
        frames(2, 0, 0, false);
    }
}

// A dialog closes while the window behind it has built its fields again: the keyboard goes to
// the field of the record and column that had it, else to none; never to another record's.
TEST_F(DialogKeys, AClosedDialogGivesTheKeyboardToTheFieldOfTheSameRecordAndColumn)
{
    struct Case {
        const char* name;
        std::vector<std::string> rebuilt;
        bool found;
    };
    const Case cases[] = {
        {"the rows built again as they were", {"a", "b", "c"}, true},
        {"a row before it gone", {"b", "c"}, true},
        {"a row put before it", {"z", "a", "b", "c"}, true},
        {"its row gone", {"a", "c"}, false},
        {"its row gone, another in its place", {"a", "z", "c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows(*screen);
        rows.build({"a", "b", "c"});
        frame(0, 0, false);
        clickInto(*rows.find("b", "name"));
        typeAll("1");
        ASSERT_EQ(rows.find("b", "name")->getText(), "1");
        Dialog dialog(*screen, true, false);
        dialog.window->setVisible(true);
        frames(2, 0, 0, false);
        typeAll("x");
        EXPECT_EQ(dialog.field->getText(), "x");
        rows.build(c.rebuilt);
        key(DOZE::Input::KEY_ESCAPE);
        frames(2, 0, 0, false);
        typeAll("7");
        for (const auto& built : rows.fields) {
            const bool gets = c.found && built->getRecord() == "b" && built->getColumn() == "name";
            EXPECT_EQ(built->getText(), gets ? "7" : "")
                << built->getRecord() << "'s " << built->getColumn();
        }
        EXPECT_EQ(field->getText(), "");
        EXPECT_EQ(dialog.field->getText(), "x");
    }
}

} // namespace

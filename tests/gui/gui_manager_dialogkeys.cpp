// The keyboard under dialogs, through the manager's event entry: while a window that takes the
// keys is open over a screen, every key is its alone (the screen's shortcuts too), its first
// field has the keyboard, Return and Escape press its answer buttons, and when it closes the
// field that had the keyboard before has it again; a question over such a dialog gives the
// keyboard back to the dialog's field.
#include "gui_widgets_support.h"

#include "dozebutton.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozetextinput.h"

#include <memory>
#include <string>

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
W* placed(DOZE::Window& parent, std::unique_ptr<W>& owner, int x, int y, int width, int height)
{
    owner = std::make_unique<W>();
    owner->setPixAlPos(x, y);
    owner->setPixSize(width, height);
    parent.addWindow(owner.get());
    return owner.get();
}

// A dialog over the screen: a field when it asks for a value, and Ok and Cancel, which hide it.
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
        window->setVisible(false);
    }

    std::unique_ptr<DOZE::Window> window;
    std::unique_ptr<DOZE::TextInput> field;
    std::unique_ptr<DOZE::Button> ok;
    std::unique_ptr<DOZE::Button> cancel;
    std::string answer;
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

} // namespace

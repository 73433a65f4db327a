// Text input under scripted typing and clicks: the character filters, the two length
// limits, editing keys, cursor placement, change notification and the caret.
#include "gui_widgets_support.h"

#include "dozebutton.h"
#include "dozefont.h"
#include "dozeinput.h"
#include "dozeshapes.h"
#include "dozetextinput.h"
#include "dozetextoverlay.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using widgettest::Recorder;

constexpr int LEFT = 100, TOP = 100, WIDTH = 200;
constexpr int OUTSIDE_X = 400, OUTSIDE_Y = 400;

// The screen's width, all of it white.
constexpr int WHITE_SCREEN_WIDTH = 800, WHITE_SCREEN_HEIGHT = 600;
// The field's text and caret keep this far from its sides.
constexpr int CARET_CLEARANCE = 3;

class WhiteScreen : public DOZE::Window {
public:
    void draw() override
    {
        DOZE::Shapes::instance()->drawFillRect(nullptr, 0, 0, WHITE_SCREEN_WIDTH,
                                               WHITE_SCREEN_HEIGHT, 1.0, 1.0, 1.0, 1.0);
    }
};

class TextInputs : public widgettest::WidgetTest {
protected:
    DOZE::TextInput* makeInput(int width = WIDTH)
    {
        auto made = std::make_unique<DOZE::TextInput>();
        made->setPixAlPos(LEFT, TOP);
        made->setPixWidth(width);
        made->setListener(&recorder);
        DOZE::TextInput* input = add(std::move(made));
        // A click gives the field the focus that key events need.
        click(LEFT + 2, TOP + 2);
        return input;
    }

    void typeAll(const std::string& text)
    {
        for (char c : text)
            type(c);
    }

    Recorder recorder;
};

TEST_F(TextInputs, FiltersKeepTheirCharactersAndCombineAsAUnion)
{
    using Setter = void (DOZE::TextInput::*)(bool);
    struct Case {
        const char* name;
        std::vector<Setter> filters;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"none", {}, "a\\b\tc~\r\x1b\x7f!", "abc~!"},
        {"letters or numbers", {&DOZE::TextInput::setLettersOrNumbersOnly}, "ab 1_2", "ab 12"},
        {"letters", {&DOZE::TextInput::setLettersOnly}, "ab1 c", "abc"},
        {"ints", {&DOZE::TextInput::setIntsOnly}, "-5-x.", "-5-"},
        {"floats", {&DOZE::TextInput::setFloatsOnly}, "1.2.3a-", "1.2.3-"},
        {"ints and letters",
         {&DOZE::TextInput::setIntsOnly, &DOZE::TextInput::setLettersOnly}, "a-1.b", "a-1b"},
        {"e-mail", {&DOZE::TextInput::setEmailAddressCharactersOnly}, "a@b.c d\"(`", "a@b.cd`"},
        {"name", {&DOZE::TextInput::setFenwrightNameOnly}, "a_b -.c\\", "a_b c"},
        {"password", {&DOZE::TextInput::setFenwrightPasswordOnly}, "a b\\\x80\t", "a b\\\x80"},
    };
    for (const Case& c : cases) {
        DOZE::TextInput* input = makeInput();
        // Counted, so that the width of the box does not refuse anything.
        input->setCharacterLimit(100);
        for (Setter filter : c.filters)
            (input->*filter)(true);
        typeAll(c.typed);
        EXPECT_EQ(input->getText(), c.kept) << c.name;
        input->setVisible(false);
    }
}

TEST_F(TextInputs, CharacterLimitCountsBytes)
{
    DOZE::TextInput* input = makeInput();
    input->setCharacterLimit(3);
    typeAll("iiii");
    EXPECT_EQ(input->getText(), "iii");
    typeAll(std::string(1, DOZE::TextInput::BACKSPACE) + "jk");
    EXPECT_EQ(input->getText(), "iij");
    EXPECT_FALSE(input->setText("abcdef"));
    EXPECT_EQ(input->getText(), "abc");

    // A whole text is held beyond the limit; typing stops at it, deleting does not.
    input->setWholeText("abcdef");
    EXPECT_EQ(input->getText(), "abcdef");
    input->moveCursorToEnd();
    typeAll("g");
    EXPECT_EQ(input->getText(), "abcdef");
    typeAll(std::string(1, DOZE::TextInput::BACKSPACE));
    EXPECT_EQ(input->getText(), "abcde");
}

// A text longer than the box shows its beginning, and the caret at its end stands at the
// box's end: nothing of the field is drawn outside its box.
TEST_F(TextInputs, TheCaretOfATextLongerThanTheBoxStaysInTheBox)
{
    // Added first, so drawn under the field: the black caret shows on it.
    add(std::make_unique<WhiteScreen>());
    DOZE::TextInput* input = makeInput();
    input->setCharacterLimit(200);
    const DOZE::Font* font = input->getFont();
    ASSERT_GT(font->getStringWidth(" "), 0);
    // Blanks, so that the caret is the only black in the box, reaching far enough past the
    // box that a caret after them would stand well right of it, on the screen.
    std::string blanks;
    while (font->getStringWidth(blanks) <= input->getBoxWidth() + 50)
        blanks += ' ';
    ASSERT_TRUE(input->setText(blanks));
    input->moveCursorToEnd();
    ASSERT_TRUE(input->isCaretVisible());
    drawFrame();
    const int y = input->getTop() + input->getPixHeight() / 2;
    std::vector<int> black;
    for (int x = 0; x < WHITE_SCREEN_WIDTH; ++x)
        if (pixel(x, y) == widgettest::Rgba{0, 0, 0})
            black.push_back(x);
    ASSERT_FALSE(black.empty()) << "no caret drawn";
    EXPECT_GE(black.front(), input->getRight() - 2 * CARET_CLEARANCE) << "at the box's end";
    EXPECT_LT(black.back(), input->getRight()) << "nothing right of the box";
}

TEST_F(TextInputs, BoxWidthRefusesTheCharacterThatWouldNotFit)
{
    DOZE::TextInput* input = makeInput(60);
    const DOZE::Font* font = input->getFont();
    ASSERT_GT(font->getStringWidth("W"), 0);
    // The longest run of W no wider than the box (the width less 2 × 3 pixels of padding).
    std::string fits;
    while (font->getStringWidth(fits + "W") <= 60 - 6)
        fits += "W";
    typeAll(fits + "WW");
    EXPECT_EQ(input->getText(), fits);

    EXPECT_FALSE(input->setText(fits + "WWW"));
    EXPECT_EQ(input->getText(), fits);
    EXPECT_TRUE(input->setText(""));
    EXPECT_TRUE(input->setText(42));
    EXPECT_EQ(input->getTextInt(), 42);
}

TEST_F(TextInputs, EditingKeysMoveTheCursorAndTellNobody)
{
    DOZE::TextInput* input = makeInput();
    typeAll("abc");
    EXPECT_EQ(recorder.take(), "text text text");
    const struct {
        int keyId;
        int cursor;
    } moves[] = {{DOZE::Input::KEY_LEFT, 2},  {DOZE::Input::KEY_LEFT, 1},
                 {DOZE::Input::KEY_LEFT, 0},  {DOZE::Input::KEY_LEFT, 0},
                 {DOZE::Input::KEY_RIGHT, 1}, {DOZE::Input::KEY_UP, 1}};
    for (const auto& move : moves) {
        key(move.keyId);
        EXPECT_EQ(input->getCursorPosition(), move.cursor);
    }
    EXPECT_EQ(recorder.take(), "");

    type('X');
    EXPECT_EQ(input->getText(), "aXbc");
    type(DOZE::TextInput::BACKSPACE);
    type(DOZE::TextInput::BACKSPACE);
    type(DOZE::TextInput::BACKSPACE);
    EXPECT_EQ(input->getText(), "bc");
    EXPECT_EQ(input->getCursorPosition(), 0);
    // Type, delete, and a backspace at the start that changes nothing.
    EXPECT_EQ(recorder.take(), "text text text");
}

TEST_F(TextInputs, PressPlacesTheCursorBeforeTheCharacterRightOfThePointer)
{
    for (bool password : {false, true}) {
        DOZE::TextInput* input = makeInput();
        input->setPasswordBox(password);
        input->setText("mmm");
        const DOZE::Font* font = input->getFont();
        const std::string shown = password ? "***" : "mmm";
        const int first = font->getStringWidth(shown.substr(0, 1));
        const int two = font->getStringWidth(shown.substr(0, 2));
        // Text starts 3 pixels in; a character's middle divides its two cursor places.
        const struct {
            int x;
            int cursor;
        } presses[] = {
            {3 + first / 2 - 1, 0},
            {3 + first + (two - first) / 2 + 1, 2},
            {WIDTH - 2, 3},
        };
        for (const auto& press : presses) {
            click(LEFT + press.x, TOP + 2);
            EXPECT_EQ(input->getCursorPosition(), press.cursor)
                << (password ? "password at " : "text at ") << press.x;
        }
        input->setVisible(false);
    }
}

TEST_F(TextInputs, CaretBlinksOnlyWhileTheFieldIsActive)
{
    DOZE::TextInput* input = makeInput();
    EXPECT_TRUE(input->isActive());
    EXPECT_TRUE(input->isCaretVisible());
    // The press activated the field; its frame and the release's are the first two updates
    // of the blink. In 0.04 s frames the timer passes 0.5 s at every 13th update.
    std::vector<int> flips;
    bool shown = true;
    for (int update = 3; update <= 30; ++update) {
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        if (input->isCaretVisible() != shown) {
            flips.push_back(update);
            shown = input->isCaretVisible();
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{13, 26}));

    click(OUTSIDE_X, OUTSIDE_Y);
    EXPECT_FALSE(input->isActive());
    EXPECT_FALSE(input->isCaretVisible());
    type('q');
    EXPECT_EQ(input->getText(), "");
}

// Fields that keep the keyboard, as a dialog's after a refused answer: a press on a button of
// their window, on nothing, or the window's deactivation leaves the keys with the field that
// had them; a press on another field, kept or not, takes them.
TEST_F(TextInputs, AFieldThatKeepsTheKeyboardGivesItOnlyToAnotherField)
{
    constexpr int ROW = 40;
    auto holder = std::make_unique<DOZE::Window>();
    holder->setUseVirtCoordPos(false, false);
    holder->setUseVirtCoordDim(false, false);
    holder->setPixAlPos(0, 0);
    holder->setPixSize(OUTSIDE_X + WIDTH, OUTSIDE_Y + ROW);
    DOZE::Window* window = holder.get();
    std::vector<std::unique_ptr<DOZE::TextInput>> fields;
    for (int i = 0; i < 3; ++i) {
        fields.push_back(std::make_unique<DOZE::TextInput>());
        fields[i]->setPixAlPos(LEFT, TOP + i * ROW);
        fields[i]->setPixWidth(WIDTH);
        fields[i]->setKeepsKeyboard(i < 2);
        window->addWindow(fields[i].get());
    }
    auto button = std::make_unique<DOZE::Button>();
    button->setPixAlPos(LEFT, TOP + 3 * ROW);
    button->setPixSize(WIDTH, ROW / 2);
    button->setListener(&recorder);
    window->addWindow(button.get());
    add(std::move(holder));
    const auto at = [](int i) { return TOP + i * ROW + 2; };
    // Each step, then the one character typed: the fields' texts after it.
    const struct {
        const char* step;
        std::function<void()> act;
        char typed;
        std::vector<std::string> texts;
    } steps[] = {
        {"first field pressed", [&] { click(LEFT + 2, at(0)); }, 'a', {"a", "", ""}},
        {"the button pressed", [&] { click(LEFT + 2, at(3)); }, 'b', {"ab", "", ""}},
        {"nothing pressed", [&] { click(OUTSIDE_X, OUTSIDE_Y); }, 'c', {"abc", "", ""}},
        {"window deactivated, then active",
         [&] {
             window->setActive(false);
             focus(window);
         },
         'd',
         {"abcd", "", ""}},
        {"second field pressed", [&] { click(LEFT + 2, at(1)); }, 'e', {"abcd", "e", ""}},
        {"the button again", [&] { click(LEFT + 2, at(3)); }, 'f', {"abcd", "ef", ""}},
        {"the plain field pressed", [&] { click(LEFT + 2, at(2)); }, 'g', {"abcd", "ef", "g"}},
        {"the button, from the plain field",
         [&] { click(LEFT + 2, at(3)); },
         'h',
         {"abcd", "ef", "g"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        type(step.typed);
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i]->getText(), step.texts[i]) << "field " << i;
    }
    EXPECT_EQ(recorder.count("released"), 3);
    for (const auto& field : fields)
        window->removeWindow(field.get());
    window->removeWindow(button.get());
}

TEST_F(TextInputs, HeightFollowsTheFontAndTheCursorStaysInTheText)
{
    DOZE::TextInput* input = makeInput();
    EXPECT_EQ(input->getPixHeight(), input->getFont()->getHeightPix() + 2);
    typeAll("hello");
    input->setText("hi");
    type('!');
    EXPECT_EQ(input->getText(), "hi!");
}

TEST(TextOverlayBlocks, KeepRectangleColourAndAngleFromTheirArguments)
{
    const DOZE::TextOverlayBlock block("text", "font", 9, 1, 2, 3, 4, 0.1, 0.2, 0.3, 0.4, 45.0);
    const int rectangle[] = {block.x1, block.y1, block.x2, block.y2};
    const int expectedRectangle[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rectangle[i], expectedRectangle[i]) << i;
    const double colour[] = {block.r, block.g, block.b, block.a};
    const double expectedColour[] = {0.1, 0.2, 0.3, 0.4};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(colour[i], expectedColour[i]) << i;
    EXPECT_DOUBLE_EQ(block.angle, 45.0);
}

} // namespace

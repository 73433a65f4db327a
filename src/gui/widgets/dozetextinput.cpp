/*
 * Implements a single-line text field. Character events pass the enabled filters and are inserted
 * at the cursor when the result still fits: within characterLimit when that is set, else within
 * the box's pixel width. Backspace deletes left of the cursor, arrow keys move it, and the
 * listener hears textChanged once for each event that altered the text. updateSelf sizes the
 * height to the font and blinks the caret while active; draw paints a grey box, the text masked
 * for passwords and cut to the box, and the caret. A field that keeps the keyboard stays active
 * until another field under the same window below the root is activated.
 */
#include "dozetextinput.h"

#include <algorithm>
#include <cstring>

#include "dozebramblesteamworks.h"
#include "dozedevent.h"
#include "dozefont.h"
#include "dozeinput.h"
#include "dozelistener.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozemousecursor.h"
#include "dozeshapes.h"
#include "dozetext.h"
#include "dozetimer.h"

namespace DOZE {

namespace {

constexpr const char* EMAIL_ADDRESS_CHARACTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'*+-/=?^_`{|}~.@";
// Characters that a name on the score server may not contain.
constexpr const char* FORBIDDEN_NAME_CHARACTERS = "!@#$%^&*()><\\\"'[]{}|?/+=~`.,;:-";
// Bytes below this are control characters.
constexpr int FIRST_TEXT_BYTE = 32;
constexpr double BOX_GREY = 0.8;
// The caret stops this far short of the text's top and bottom.
constexpr int CARET_INSET = 2;

// The NUL check is needed because strchr finds the terminator for '\0', which would otherwise
// count as in every set.
bool isIn(const char* characters, char c)
{
    return c != '\0' && std::strchr(characters, c) != nullptr;
}

} // namespace

// The height stays in pixels, matching the pixel height updateSelf sets from the font.
TextInput::TextInput()
{
    Window::setUseVirtCoordDim(false, false);
}

TextInput::~TextInput() = default;

// The height flag is ignored: only the width may use virtual coordinates.
void TextInput::setUseVirtCoordDim(bool width, bool)
{
    Window::setUseVirtCoordDim(width, false);
}

bool TextInput::isValidEmailAddressChar(char c)
{
    return isIn(EMAIL_ADDRESS_CHARACTERS, c);
}

// Signed comparison: bytes of 128 and above become negative and are refused, as are control bytes
// and the forbidden punctuation.
bool TextInput::isValidFenwrightNameChar(char c)
{
    return static_cast<signed char>(c) >= FIRST_TEXT_BYTE && !isIn(FORBIDDEN_NAME_CHARACTERS, c);
}

// Unsigned comparison: every byte from space upward passes, those of 128 and above included.
bool TextInput::isValidFenwrightPasswordChar(char c)
{
    return static_cast<unsigned char>(c) >= FIRST_TEXT_BYTE;
}

// Filters combine by union: a character passes when any enabled filter takes it, and is refused
// when filters are on but none takes it; with none on, any printable character passes. With
// intsOnly alone, '7' and '-' pass and 'a' is refused; with lettersOnly on as well, 'a' passes
// too.
bool TextInput::acceptsCharacter(char c) const
{
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool filtered[] = {
        intsOnly && (digit || c == '-'),
        // A number in exponent notation ("1e3", "2.5E-4") too.
        floatsOnly && (digit || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+'),
        lettersOnly && letter,
        lettersOrNumbersOnly && (digit || letter || c == ' '),
        emailAddressCharactersOnly && isValidEmailAddressChar(c),
        fenwrightNameOnly && isValidFenwrightNameChar(c),
        fenwrightPasswordOnly && isValidFenwrightPasswordChar(c),
    };
    if (std::any_of(std::begin(filtered), std::end(filtered), [](bool b) { return b; }))
        return true;
    const bool restrictive = intsOnly || floatsOnly || lettersOnly || lettersOrNumbersOnly ||
                             emailAddressCharactersOnly;
    if (restrictive || fenwrightNameOnly || fenwrightPasswordOnly)
        return false;
    return Input::isPrintableChar(c);
}

// One asterisk per byte, so a character of several bytes shows as several asterisks.
std::string TextInput::getAsteriskString(const std::string& s)
{
    return std::string(s.size(), '*');
}

std::string TextInput::shownText() const
{
    return passwordBox ? getAsteriskString(text) : text;
}

int TextInput::getBoxWidth() const
{
    return getPixWidth() - 2 * horizontalPadding;
}

// A non-negative characterLimit replaces the width test: the text fits by byte count however wide
// it draws. Otherwise the shown form, asterisks for a password, is measured against the width
// inside the padding.
bool TextInput::textFitsBox(const std::string& candidate) const
{
    if (characterLimit >= 0)
        return static_cast<int>(candidate.size()) <= characterLimit;
    const std::string measured = passwordBox ? getAsteriskString(candidate) : candidate;
    return getFont()->getStringWidth(measured) <= getBoxWidth();
}

// Drops bytes from the end, so the start of the text is what shows.
std::string TextInput::cutOffOutsideText(const std::string& s) const
{
    std::string cut = s;
    while (!cut.empty() && getFont()->getStringWidth(cut) > getBoxWidth())
        cut.pop_back();
    return cut;
}

// Trims from the end until the text fits and returns false when anything was cut; no character
// filter applies and the listener is not told.
bool TextInput::setText(const std::string& newText)
{
    std::string candidate = newText;
    bool whole = true;
    while (!candidate.empty() && !textFitsBox(candidate)) {
        candidate.pop_back();
        whole = false;
    }
    setWholeText(candidate);
    return whole;
}

// Keeps the cursor from sitting past the end of a shorter text.
void TextInput::setWholeText(const std::string& newText)
{
    text = newText;
    cursorPosition = std::min(cursorPosition, static_cast<int>(text.size()));
}

bool TextInput::setText(int value)
{
    return setText(intToString(value));
}

int TextInput::getTextInt() const
{
    return stringToInt(text);
}

double TextInput::getTextDouble() const
{
    return stringToDouble(text);
}

float TextInput::getTextFloat() const
{
    return stringToFloat(text);
}

void TextInput::moveCursorToEnd()
{
    cursorPosition = static_cast<int>(text.size());
}

// Does nothing without a manager or its storefront object, or while that keyboard is already up;
// the keyboard gets the field's screen rectangle.
void TextInput::showSteamVirtualKeyboard() const
{
    if (!Manager::instanceExists())
        return;
    BrambleSteamworks* storefront = Manager::instance()->getBrambleSteamworks();
    if (storefront && !storefront->getVirtualKeyboardActive())
        storefront->showVirtualKeyboard(getLeft(), getTop(), getPixWidth(), getPixHeight());
}

// Asked for on each move and drag over the field, not once.
void TextInput::askForCaretCursor() const
{
    if (Manager::instanceExists())
        Manager::instance()->getMouseCursor()->setCursorType(MouseCursor::CARET);
}

void TextInput::messageMouseMove(int x, int y, int button, bool moved)
{
    askForCaretCursor();
    Window::messageMouseMove(x, y, button, moved);
}

void TextInput::messageMouseDrag(int x, int y, int button, bool moved)
{
    askForCaretCursor();
    Window::messageMouseDrag(x, y, button, moved);
}

// Each boundary is a character's midpoint, so a click on its left half puts the cursor before it
// and on its right half after it. Padding 4, characters 10 and 8 wide: boundaries at 9 and 18, and
// x 12 gives position 1.
void TextInput::placeCursor(int localX)
{
    const std::string shown = shownText();
    const Font* font = getFont();
    int previousWidth = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const int width = font->getStringWidth(shown.substr(0, i + 1));
        const int boundary = width - (width - previousWidth) / 2 + horizontalPadding;
        if (localX < boundary) {
            cursorPosition = static_cast<int>(i);
            return;
        }
        previousWidth = width;
    }
    cursorPosition = static_cast<int>(shown.size());
}

void TextInput::messageMousePressed(int x, int y, int button)
{
    placeCursor(pixParToCurX(x));
    Window::messageMousePressed(x, y, button);
}

// The caret shows at once and its blink timing restarts.
void TextInput::messageActivate()
{
    caretVisible = true;
    caretTimer = 0.0;
    Window::messageActivate();
}

void TextInput::messageDeactivate()
{
    caretVisible = false;
    Window::messageDeactivate();
}

// A keeping field ignores deactivation; only releaseKeptFieldsIn, calling Window::setActive
// directly, turns it off. Activation first climbs to the ancestor whose parent has no parent and
// releases every other keeping field below it.
void TextInput::setActive(bool isActiveNow)
{
    if (!isActiveNow && keepsKeyboard)
        return;
    if (isActiveNow) {
        // The keyboard, kept or not since, is taken from the other fields of the screen or
        // editor that keep it.
        Window* top = this;
        while (top->getParent() != nullptr && top->getParent()->getParent() != nullptr)
            top = top->getParent();
        releaseKeptFieldsIn(*top);
    }
    Window::setActive(isActiveNow);
}

// Walks the whole subtree depth first, skipping this field so that its own activation does not
// deactivate it.
void TextInput::releaseKeptFieldsIn(Window& window)
{
    for (Window* child : window.getChildren()) {
        auto* field = dynamic_cast<TextInput*>(child);
        if (field != nullptr && field != this && field->keepsKeyboard)
            field->Window::setActive(false);
        releaseKeptFieldsIn(*child);
    }
}

// Insertion is all or nothing: a character that would overflow the limit or the width is dropped,
// nothing trimmed. Backspace is handled apart; "ab" with the cursor at 2 becomes "a" with the
// cursor at 1.
void TextInput::typeCharacter(char c)
{
    if (acceptsCharacter(c)) {
        const std::string candidate =
            text.substr(0, cursorPosition) + c + text.substr(cursorPosition);
        if (textFitsBox(candidate)) {
            text = candidate;
            cursorPosition = std::min(cursorPosition + 1, static_cast<int>(text.size()));
        }
    }
    if (c == BACKSPACE && cursorPosition > 0) {
        text.erase(cursorPosition - 1, 1);
        --cursorPosition;
    }
}

// Comparing the text before and after tells the listener only of real changes, not of cursor moves
// or refused characters; the event then goes on to the base window.
void TextInput::messageCallback(DEvent& e)
{
    const std::string before = text;
    if (e.type == DEvent::TYPE_CHAR) {
        typeCharacter(e.character);
    } else if (e.type == DEvent::TYPE_KEY_DOWN) {
        if (e.key == Input::KEY_LEFT && cursorPosition > 0)
            --cursorPosition;
        else if (e.key == Input::KEY_RIGHT && cursorPosition < static_cast<int>(text.size()))
            ++cursorPosition;
    }
    if (text != before && listener)
        listener->textChanged(this);
    Window::messageCallback(e);
}

// The height is reset from the font each update, so a height set elsewhere does not last. The
// caret flips each time the summed windowing time passes CARET_BLINK, and is hidden with its timer
// reset while inactive.
void TextInput::updateSelf()
{
    setPixHeight(getFont()->getHeightPix() + 2 * verticalPadding);
    if (isActive()) {
        caretTimer += Timer::instance()->getWindowingDeltaT();
        if (caretTimer > CARET_BLINK) {
            flipBool(caretVisible);
            caretTimer = 0.0;
        }
    } else {
        caretVisible = false;
        caretTimer = 0.0;
    }
    Window::updateSelf();
}

// Grey fill, white border, then black text from the padding corner, cut from its end to fit the
// box.
void TextInput::draw()
{
    Shapes* shapes = Shapes::instance();
    Font* font = getFont();
    const double a = getOpacity();
    const int left = getLeft(), top = getTop(), right = getRight(), bottom = getBottom();
    const std::string shown = shownText();
    shapes->drawFillRect(nullptr, left, top, right, bottom, BOX_GREY, BOX_GREY, BOX_GREY, a);
    shapes->drawRectEdge(nullptr, left, top, right, bottom, 1.0, 1.0, 1.0, a);
    font->setColour(0.0, 0.0, 0.0, a);
    font->drawStringFromLeft(cutOffOutsideText(shown), left + horizontalPadding,
                             top + verticalPadding);
    if (caretVisible) {
        // Past the shown beginning of a longer text the caret stands at the box's end.
        const int x = std::min(left + horizontalPadding +
                                   font->getStringWidth(shown.substr(0, cursorPosition)),
                               right - horizontalPadding);
        shapes->drawLine(nullptr, x, top + verticalPadding + CARET_INSET, x,
                         bottom - verticalPadding - CARET_INSET, 0.0, 0.0, 0.0, a);
    }
    Window::draw();
}

} // namespace DOZE

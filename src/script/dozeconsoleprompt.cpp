#include "dozeconsoleprompt.h"

#include "dozedevent.h"
#include "dozedisplaysettings.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozetimer.h"

namespace DOZE {

namespace {

constexpr char BACKQUOTE = '`';
constexpr char BACKSPACE = 8;
constexpr double CURSOR_SHOWN_SECONDS = 0.5;
constexpr double CURSOR_HIDDEN_SECONDS = 0.1;
constexpr int CURSOR_END_WIDTH = 8;
constexpr double OLD_LINE_ALPHA = 0.7;

} // namespace

ConsolePrompt::ConsolePrompt(Manager*) {}

void ConsolePrompt::messageCallback(DEvent& e)
{
    if (e.type == DEvent::TYPE_CHAR) {
        const char c = e.character;
        if (Input::isPrintableChar(c) && c != BACKQUOTE) {
            currentLine.insert(currentLine.begin() + cursorPos, c);
            ++cursorPos;
        } else if (c == BACKSPACE && cursorPos >= 2) {
            currentLine.erase(currentLine.begin() + cursorPos - 1);
            --cursorPos;
        }
        return;
    }
    if (e.type != DEvent::TYPE_KEY_DOWN)
        return;
    switch (e.key) {
    case Input::KEY_RETURN:
        processCurrentLine();
        break;
    case Input::KEY_LEFT:
        if (cursorPos > 1)
            --cursorPos;
        break;
    case Input::KEY_RIGHT:
        if (cursorPos < static_cast<int>(currentLine.size()))
            ++cursorPos;
        break;
    default:
        break;
    }
}

void ConsolePrompt::processCurrentLine()
{
    addOldLine(currentLine);
    currentLine = std::string(1, PROMPT);
    cursorPos = 1;
}

void ConsolePrompt::addOldLine(const std::string& text)
{
    oldLines.push_back(text);
    if (static_cast<int>(oldLines.size()) >= BAND_HEIGHT / LINE_SPACING)
        oldLines.pop_front();
}

void ConsolePrompt::update()
{
    if (!consoleOpen)
        return;
    blinkTime += Timer::instance()->getWindowingDeltaT();
    const double limit = cursorVisible ? CURSOR_SHOWN_SECONDS : CURSOR_HIDDEN_SECONDS;
    if (blinkTime > limit) {
        cursorVisible = !cursorVisible;
        blinkTime = 0.0;
    }
}

void ConsolePrompt::draw()
{
    if (!consoleOpen)
        return;
    Shapes::instance()->drawFillRect(nullptr, 0, 0, service<DisplaySettings>().getWidth(),
                                     BAND_HEIGHT, 0.0, 0.0, 0.1, 0.7);
    Font* font = Fonts::instance()->getFont(CONSOLE_FONT);
    if (font == nullptr)
        return;
    int y = 0;
    font->setColour(1.0, 1.0, 1.0, OLD_LINE_ALPHA);
    for (const std::string& line : oldLines) {
        font->drawStringFromLeft(line, 0, y);
        y += LINE_SPACING;
    }
    font->setColour(1.0, 1.0, 1.0, 1.0);
    font->drawStringFromLeft(currentLine, 0, y);
    if (!cursorVisible)
        return;
    const int x1 = font->getStringWidth(currentLine.substr(0, cursorPos));
    const bool atEnd = cursorPos >= static_cast<int>(currentLine.size());
    const int width =
        atEnd ? CURSOR_END_WIDTH : font->getStringWidth(currentLine.substr(0, cursorPos + 1)) - x1;
    const int lineY = y + font->getHeightPix();
    Shapes::instance()->drawLine(nullptr, x1, lineY, x1 + width, lineY, 1.0, 1.0, 1.0, 1.0);
}

} // namespace DOZE

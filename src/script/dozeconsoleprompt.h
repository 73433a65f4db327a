#ifndef DOZE_CONSOLEPROMPT_H
#define DOZE_CONSOLEPROMPT_H

#include "dozelistener.h"

#include <deque>
#include <string>

namespace DOZE {

class DEvent;
class Manager;

// The developer console: a translucent band across the top of the screen with earlier
// lines and an input line that begins with the prompt ">". The GUI manager owns it and
// gives it every event while it is open. Entered lines are kept as output lines; running
// them as script chunks belongs to the script host.
class ConsolePrompt : public Listener {
public:
    static constexpr int BAND_HEIGHT = 250;
    static constexpr int LINE_SPACING = 15;
    static constexpr int CONSOLE_FONT = 2;
    static constexpr char PROMPT = '>';

    // Closed, with an empty input line.
    explicit ConsolePrompt(Manager* manager);
    ~ConsolePrompt() override = default;
    ConsolePrompt(const ConsolePrompt&) = delete;
    ConsolePrompt& operator=(const ConsolePrompt&) = delete;

    bool getConsolePromptOpen() const { return consoleOpen; }
    void setConsolePromptOpen(bool open) { consoleOpen = open; }
    // Printable characters (not the back-quote) and backspace edit the input line at the
    // cursor; Return enters it; Left and Right move the cursor.
    void messageCallback(DEvent& e);
    // Cursor blink; nothing while closed.
    void update();
    // The band, the earlier lines and the input line; nothing while closed.
    void draw();

    // Appends one output line; keeps the 15 newest.
    void addOldLine(const std::string& text);
    // Enters the input line: it becomes an output line and the input starts again.
    void processCurrentLine();

    const std::string& getCurrentLine() const { return currentLine; }
    int getCursorPos() const { return cursorPos; }
    const std::deque<std::string>& getOldLines() const { return oldLines; }

private:
    std::string currentLine = std::string(1, PROMPT);
    int cursorPos = 1;
    bool cursorVisible = true;
    double blinkTime = 0.0;
    std::deque<std::string> oldLines;
    bool consoleOpen = false;
};

} // namespace DOZE

#endif

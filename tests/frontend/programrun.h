#ifndef PROGRAMRUN_H
#define PROGRAMRUN_H

#include "screentest.h"

#include <functional>
#include <string>
#include <vector>

class KWindow;

// Runs the whole program on the X display through the engine's process entry and main
// loop, with a test script called after each update, and checks what a run leaves behind.
namespace programrun {

// The script gets the number of the update (1 for the first) and the program's window.
using Script = std::function<void(int update, KWindow* window)>;

struct Result {
    int exitCode = -1;
    std::string debugFilePath;
};

// Ends the test without a display (screentest::requireDisplay); the program will use the
// software renderer.
void requireDisplay();
// The preferences folder, emptied: the program starts as on a new machine.
std::string freshPreferences();
Result run(const Script& script);

// What the user's window manager sends when the window's close button is pressed.
void requestWindowClose(KWindow* window);

// The X screen as the user sees it, RGB rows from the top, and its size.
screentest::Pixels grabScreen(int& width, int& height);

// The debug file's lines, and whether they hold these prefixes in this order.
std::vector<std::string> readLines(const std::string& path);
void expectLinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes);
// The manager's shutdown lines, in order.
const std::vector<std::string>& shutdownLines();

} // namespace programrun

#endif

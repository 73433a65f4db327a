#ifndef PROGRAMRUN_H
#define PROGRAMRUN_H

#include "screeninfo.h"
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

// The renderer of the program: SDL's software renderer, or the one SDL picks on a
// player's machine (OpenGL where the display has it). OpenGL loads Mesa, whose allocations
// the leak checker cannot tell from the program's: a test that asks for it runs without
// the leak checker.
enum class Renderer { SOFTWARE, PLAYERS };

// Ends the test without a display (screentest::requireDisplay).
void requireDisplay(Renderer renderer = Renderer::SOFTWARE);
// The preferences folder, emptied: the program starts as on a new machine.
std::string freshPreferences();
// commandLine: the switches after the program's name, as one argument ("-editors").
Result run(const Script& script, const std::string& commandLine = std::string());

// Runs the part in a child process and answers its exit status: 0 when it passed and left
// no leak. A process starts the program once: the display libraries that SDL unloads at its
// end would hide their own allocations from the leak checker on a second start.
int runInChild(const std::function<void()>& part);

// What the user's window manager sends when the window's close button is pressed.
void requestWindowClose(KWindow* window);
// A script's close: the close request at update 10; a failure, and the program ended, when it
// still runs at update 400.
void closeOnCue(int update, KWindow* window);

// The X screen as the user sees it, RGB rows from the top, and its size.
screentest::Pixels grabScreen(int& width, int& height);
// The program's window of that size cut out of the X screen; empty when it is not wholly
// on the screen.
screentest::Pixels windowPicture(KWindow* window, int width, int height);

// The debug file's lines, and whether they hold these prefixes in this order.
std::vector<std::string> readLines(const std::string& path);
void expectLinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes);
// The start-up's own lines and the shutdown's (with some of the manager's after them), in
// order.
const std::vector<std::string>& startupLines();
const std::vector<std::string>& shutdownLines();

// A desktop of 1280 x 1024 (or the size given) that offers 800 x 600 and 1024 x 768 at 32
// bits, in a window and at full screen, whatever the virtual display offers itself.
class TestScreen : public ScreenInfo {
public:
    explicit TestScreen(int desktopWidth = 1280, int desktopHeight = 1024);
    int getDesktopWidth() const override;
    int getDesktopHeight() const override;
    bool checkWindowedMode(int width, int height) const override;
    void enumerateModes(const std::function<void(int, int, int)>& add) const override;

private:
    int desktopWidth, desktopHeight;
};

// An options file in the preferences folder with that display mode.
void writeOptions(const std::string& preferences, int width, int height, bool windowed);

} // namespace programrun

#endif

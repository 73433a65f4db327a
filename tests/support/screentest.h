#ifndef SCREENTEST_H
#define SCREENTEST_H

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

class KWindow;

// Helpers for tests that read frames back from the engine window and drive it with
// pushed SDL events.
namespace screentest {

using Pixels = std::vector<unsigned char>; // RGB rows from the top

struct Rect {
    int x1, y1, x2, y2; // x2 and y2 excluded
};

// The renderer's current target, width x height from the top left, as RGB.
Pixels readFrame(KWindow* window, int width, int height);
// The window's whole output in its pixels, the letterbox around the game too, as the next
// present shows it (the frame finished: KWindowSDL::finishFrame), and its size.
Pixels readOutput(KWindow* window, int& width, int& height);

// Pixels in area (of pictures width pixels wide) where some channel differs by more than
// tolerance.
int differingPixels(const Pixels& a, const Pixels& b, int width, const Rect& area, int tolerance = 8);

// A PNG file as RGB rows with its size; empty when it cannot be read.
Pixels loadPicture(const std::string& path, int& width, int& height);

// Compares a reference picture with the same picture shown scaled into area of a frame
// (frameWidth pixels wide): both are averaged over a grid of cells, cellSize reference pixels
// square, and the answer is the number of cells whose averages differ by more than
// tolerance in some channel. The reference's sides must be multiples of cellSize.
int differingCells(const Pixels& frame, int frameWidth, const Rect& area, const Pixels& reference,
                   int referenceWidth, int referenceHeight, int cellSize, int tolerance);

// Compares a frame with a stored PNG reference: the number of differing pixels, or -1 when
// the reference is missing or has another size. With GOO_UPDATE_REFERENCE set, rewrites the
// reference from the frame instead and answers 0.
int compareWithReference(const Pixels& frame, int width, int height, const std::string& referencePath,
                         int tolerance = 8);

// Ends the program when it finds no X display: as skipped (77) when run by hand, as failed
// when the test command runs it (GOO_DISPLAY_REQUIRED), which always gives it a display.
void requireDisplay();

// Moves the real pointer to (x, y) of the game's picture and handles the window's events until
// the engine reports the pointer there. False when it has not arrived within a few seconds.
bool movePointer(KWindow* window, int x, int y);

// Events addressed to the engine window, as SDL would deliver them.
void pushMouseButton(KWindow* window, Uint32 type, int x, int y);
void pushKey(KWindow* window, SDL_Scancode scancode, Uint32 type);
// One notch of the wheel: up (away from the user) when amount > 0.
void pushWheel(KWindow* window, int amount);
// Presses and releases the keys that type text on the engine's keyboard table (letters,
// digits, blanks and "()'",.:/_-*"), shift held where needed; false, at the first character
// that has no key, with the keys before it pushed.
bool typeText(KWindow* window, const std::string& text);
void tapKey(KWindow* window, SDL_Scancode scancode);
// A left click at (x, y): the pointer moved there (movePointer), the button pressed, then
// released, with three frames of runFrames after each step. False, and no click, when the
// pointer did not arrive.
bool click(KWindow* window, int x, int y, const std::function<void(int count)>& runFrames);

} // namespace screentest

#endif

/*
 * Reads rendered frames back from an SDL-backed engine window, compares them with other frames or
 * with stored PNG references, and drives the window with pointer warps and pushed SDL mouse, wheel
 * and key events. Each window call casts the KWindow to KWindowSDL to reach its SDL window and
 * renderer. readOutput finishes the frame and clears the logical size around readFrame so the
 * whole output is read, then restores it. click chains movePointer, two pushed button events and
 * the caller's runFrames, while typeText maps each character to a scancode through keyFor and
 * wraps shifted keys in a left-shift press and release.
 */
#include "screentest.h"

#include "KInput.h"
#include "KWindowSDL.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace screentest {

namespace {

// How long a warped pointer may take to come back as a window-system event.
constexpr Uint32 POINTER_PATIENCE_MS = 10000;

// Pushed events carry this ID so that SDL routes them to this window; the KWindow must really be a
// KWindowSDL.
Uint32 windowId(KWindow* window)
{
    return SDL_GetWindowID(static_cast<KWindowSDL*>(window)->getSDLWindow());
}

} // namespace

Pixels readFrame(KWindow* window, int width, int height)
{
    // Three bytes per pixel with rows packed, which is why the pitch passed below is width * 3;
    // the size is computed in size_t so the product cannot overflow int.
    Pixels pixels(static_cast<std::size_t>(width) * height * 3);
    const SDL_Rect area{0, 0, width, height};
    SDL_RenderReadPixels(static_cast<KWindowSDL*>(window)->getSDLRenderer(), &area, SDL_PIXELFORMAT_RGB24,
                         pixels.data(), width * 3);
    return pixels;
}

Pixels readOutput(KWindow* window, int& width, int& height)
{
    auto* sdlWindow = static_cast<KWindowSDL*>(window);
    sdlWindow->finishFrame();
    SDL_Renderer* renderer = sdlWindow->getSDLRenderer();
    // Zeroed first so that a failed size query reports 0 x 0 along with the empty result.
    width = height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
        return {};
    // Without the logical size the viewport is the whole output, at a scale of 1; setting it
    // again brings back the same viewport and scale.
    int logicalWidth = 0, logicalHeight = 0;
    // A logical size of 0 x 0 means none was set, so restoring 0 x 0 leaves it unset.
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    Pixels pixels = readFrame(window, width, height);
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    return pixels;
}

// Indexes use the full picture width, so area must lie inside both pictures. Example with
// tolerance 8: a=(100,100,100) and b=(109,100,91) differ by 9 in red, so the pixel counts once and
// blue is never checked.
int differingPixels(const Pixels& a, const Pixels& b, int width, const Rect& area, int tolerance)
{
    int differing = 0;
    for (int y = area.y1; y < area.y2; ++y) {
        for (int x = area.x1; x < area.x2; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                // The bytes are promoted to int, so the difference may be negative before abs.
                if (std::abs(a[i + c] - b[i + c]) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

Pixels loadPicture(const std::string& path, int& width, int& height)
{
    int channels = 0;
    // Asking for 3 channels makes stb convert any stored format to RGB; channels receives the
    // file's own count.
    unsigned char* stored = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (stored == nullptr)
        return {};
    // The stb buffer is copied and then freed, so the returned Pixels owns its memory.
    const Pixels pixels(stored, stored + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(stored);
    return pixels;
}

int differingCells(const Pixels& frame, int frameWidth, const Rect& area, const Pixels& reference,
                   int referenceWidth, int referenceHeight, int cellSize, int tolerance)
{
    // Maps reference pixels to frame pixels. Example: a reference 100 wide shown in an area 200
    // wide gives scaleX 2, so a cell at left 10 of size 10 covers frame x from area.x1+20 to
    // area.x1+40.
    const double scaleX = static_cast<double>(area.x2 - area.x1) / referenceWidth;
    const double scaleY = static_cast<double>(area.y2 - area.y1) / referenceHeight;
    auto average = [](const Pixels& pixels, int width, const Rect& cell, int c) {
        long sum = 0;
        for (int y = cell.y1; y < cell.y2; ++y) {
            for (int x = cell.x1; x < cell.x2; ++x)
                sum += pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c];
        }
        const long count = static_cast<long>(cell.x2 - cell.x1) * (cell.y2 - cell.y1);
        // A cell that truncates to zero size in the frame averages to 0 rather than dividing by
        // zero.
        return count > 0 ? static_cast<int>(sum / count) : 0;
    };
    int differing = 0;
    // The cells step through the reference, and because its sides are multiples of cellSize, every
    // cell lies inside it.
    for (int top = 0; top < referenceHeight; top += cellSize) {
        for (int left = 0; left < referenceWidth; left += cellSize) {
            const Rect inReference{left, top, left + cellSize, top + cellSize};
            const Rect inFrame{area.x1 + static_cast<int>(left * scaleX), area.y1 + static_cast<int>(top * scaleY),
                               area.x1 + static_cast<int>((left + cellSize) * scaleX),
                               area.y1 + static_cast<int>((top + cellSize) * scaleY)};
            for (int c = 0; c < 3; ++c) {
                // The averages are truncated integers; one channel over tolerance is enough to
                // count the cell.
                if (std::abs(average(reference, referenceWidth, inReference, c) - average(frame, frameWidth, inFrame, c)) >
                    tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

int compareWithReference(const Pixels& frame, int width, int height, const std::string& referencePath,
                         int tolerance)
{
    // In update mode the frame becomes the reference and nothing is compared; a failed PNG write
    // answers -1.
    if (std::getenv("GOO_UPDATE_REFERENCE") != nullptr)
        return stbi_write_png(referencePath.c_str(), width, height, 3, frame.data(), width * 3) != 0 ? 0 : -1;
    int storedWidth = 0, storedHeight = 0;
    const Pixels reference = loadPicture(referencePath, storedWidth, storedHeight);
    // -1 cannot be a pixel count, so callers can tell a missing or resized reference apart from a
    // difference.
    if (reference.empty() || storedWidth != width || storedHeight != height)
        return -1;
    return differingPixels(frame, reference, width, {0, 0, width, height}, tolerance);
}

void requireDisplay()
{
    const char* const display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    if (display != nullptr && *display != '\0')
        return;
    if (std::getenv("GOO_DISPLAY_REQUIRED") != nullptr) {
        std::fprintf(stderr, "FAILED: no X display (DISPLAY is empty), though the test command "
                             "gives each on-screen test its own\n");
        std::exit(1);
    }
    std::fprintf(stderr, "skipped: no X display\n");
    // 77 is the conventional skipped-test status of automake-style test harnesses.
    std::exit(77);
}

bool movePointer(KWindow* window, int x, int y)
{
    // The engine's pointer position changes only once the window system's motion event is
    // processed, hence the polling loop.
    KInput::mousePointerTo(x, y);
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        window->processEvents();
        if (KInput::getMouseX() == x && KInput::getMouseY() == y)
            return true;
        // Unsigned subtraction stays correct across SDL_GetTicks wraparound; the wait gives up
        // after 10 seconds.
        if (SDL_GetTicks() - start > POINTER_PATIENCE_MS)
            return false;
        SDL_Delay(1);
    }
}

void pushMouseButton(KWindow* window, Uint32 type, int x, int y)
{
    // Zero-initialised so that fields left unset are 0. The event is only queued; the engine sees
    // it at its next processEvents.
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = windowId(window);
    SDL_PushEvent(&event);
}

void pushKey(KWindow* window, SDL_Scancode scancode, Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    // The keycode comes from the current layout, matching what SDL would report for this scancode.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.windowID = windowId(window);
    SDL_PushEvent(&event);
}

void pushWheel(KWindow* window, int amount)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // Only the vertical wheel is set; x stays 0.
    event.wheel.y = amount;
    event.wheel.windowID = windowId(window);
    SDL_PushEvent(&event);
}

namespace {

struct Key {
    SDL_Scancode scancode;
    bool shift;
};

// The key that types c on the engine's keyboard table; false when there is none.
bool keyFor(char c, Key& key)
{
    if (std::islower(static_cast<unsigned char>(c))) {
        // SDL's letter scancodes are consecutive, so 'c' gives SDL_SCANCODE_A + 2; an uppercase
        // letter uses the same key with shift.
        key = {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), false};
        return true;
    }
    if (std::isupper(static_cast<unsigned char>(c))) {
        key = {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A')), true};
        return true;
    }
    // SDL places 0 after 9, so '0' cannot come from this offset and sits in the table below.
    if (c >= '1' && c <= '9') {
        key = {static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1')), false};
        return true;
    }
    struct Symbol {
        char c;
        Key key;
    };
    // The shifted symbols follow a US layout, for example '(' is shift+9 and ':' is
    // shift+semicolon.
    const Symbol symbols[] = {
        {'0', {SDL_SCANCODE_0, false}},         {'(', {SDL_SCANCODE_9, true}},
        {')', {SDL_SCANCODE_0, true}},          {'\'', {SDL_SCANCODE_APOSTROPHE, false}},
        {',', {SDL_SCANCODE_COMMA, false}},     {'.', {SDL_SCANCODE_PERIOD, false}},
        {':', {SDL_SCANCODE_SEMICOLON, true}},  {'/', {SDL_SCANCODE_SLASH, false}},
        {' ', {SDL_SCANCODE_SPACE, false}},     {'_', {SDL_SCANCODE_MINUS, true}},
        {'"', {SDL_SCANCODE_APOSTROPHE, true}}, {'-', {SDL_SCANCODE_MINUS, false}},
        {'*', {SDL_SCANCODE_8, true}},
    };
    for (const Symbol& symbol : symbols) {
        if (symbol.c == c) {
            key = symbol.key;
            return true;
        }
    }
    return false;
}

} // namespace

void tapKey(KWindow* window, SDL_Scancode scancode)
{
    pushKey(window, scancode, SDL_KEYDOWN);
    pushKey(window, scancode, SDL_KEYUP);
}

bool typeText(KWindow* window, const std::string& text)
{
    for (const char c : text) {
        Key key{};
        if (!keyFor(c, key))
            return false;
        // Shift goes down before the tap and comes up after it, so the queued key is seen as
        // shifted.
        if (key.shift)
            pushKey(window, SDL_SCANCODE_LSHIFT, SDL_KEYDOWN);
        tapKey(window, key.scancode);
        if (key.shift)
            pushKey(window, SDL_SCANCODE_LSHIFT, SDL_KEYUP);
    }
    return true;
}

bool click(KWindow* window, int x, int y, const std::function<void(int count)>& runFrames)
{
    // Three frames after each step let the engine handle the warp, the press and the release in
    // separate frames.
    constexpr int FRAMES_PER_STEP = 3;
    if (!movePointer(window, x, y))
        return false;
    runFrames(FRAMES_PER_STEP);
    pushMouseButton(window, SDL_MOUSEBUTTONDOWN, x, y);
    runFrames(FRAMES_PER_STEP);
    pushMouseButton(window, SDL_MOUSEBUTTONUP, x, y);
    runFrames(FRAMES_PER_STEP);
    return true;
}

} // namespace screentest

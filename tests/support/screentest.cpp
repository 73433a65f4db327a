#include "screentest.h"

#include "KInput.h"
#include "KWindowSDL.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>

namespace screentest {

namespace {

// How long a warped pointer may take to come back as a window-system event.
constexpr Uint32 POINTER_PATIENCE_MS = 10000;

Uint32 windowId(KWindow* window)
{
    return SDL_GetWindowID(static_cast<KWindowSDL*>(window)->getSDLWindow());
}

} // namespace

Pixels readFrame(KWindow* window, int width, int height)
{
    Pixels pixels(static_cast<std::size_t>(width) * height * 3);
    const SDL_Rect area{0, 0, width, height};
    SDL_RenderReadPixels(static_cast<KWindowSDL*>(window)->getSDLRenderer(), &area, SDL_PIXELFORMAT_RGB24,
                         pixels.data(), width * 3);
    return pixels;
}

int differingPixels(const Pixels& a, const Pixels& b, int width, const Rect& area, int tolerance)
{
    int differing = 0;
    for (int y = area.y1; y < area.y2; ++y) {
        for (int x = area.x1; x < area.x2; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a[i + c] - b[i + c]) > tolerance) {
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
    if (std::getenv("GOO_UPDATE_REFERENCE") != nullptr)
        return stbi_write_png(referencePath.c_str(), width, height, 3, frame.data(), width * 3) != 0 ? 0 : -1;
    int storedWidth = 0, storedHeight = 0, channels = 0;
    unsigned char* stored = stbi_load(referencePath.c_str(), &storedWidth, &storedHeight, &channels, 3);
    if (stored == nullptr)
        return -1;
    const Pixels reference(stored, stored + static_cast<std::size_t>(storedWidth) * storedHeight * 3);
    stbi_image_free(stored);
    if (storedWidth != width || storedHeight != height)
        return -1;
    return differingPixels(frame, reference, width, {0, 0, width, height}, tolerance);
}

void requireDisplay()
{
    const char* const display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        return;
    if (std::getenv("GOO_DISPLAY_REQUIRED") != nullptr) {
        std::fprintf(stderr, "FAILED: no X display (DISPLAY is empty), though the test command "
                             "gives each on-screen test its own\n");
        std::exit(1);
    }
    std::fprintf(stderr, "skipped: no X display\n");
    std::exit(77);
}

bool movePointer(KWindow* window, int x, int y)
{
    KInput::mousePointerTo(x, y);
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        window->processEvents();
        int atX = 0, atY = 0;
        SDL_GetMouseState(&atX, &atY);
        if (atX == x && atY == y)
            return true;
        if (SDL_GetTicks() - start > POINTER_PATIENCE_MS)
            return false;
        SDL_Delay(1);
    }
}

void pushMouseButton(KWindow* window, Uint32 type, int x, int y)
{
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
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.windowID = windowId(window);
    SDL_PushEvent(&event);
}

} // namespace screentest

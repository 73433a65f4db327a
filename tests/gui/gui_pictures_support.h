#ifndef GUI_PICTURES_SUPPORT_H
#define GUI_PICTURES_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

class KWindow;

namespace picturetest
{

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The offscreen engine window, WIDTH x HEIGHT, whose frame can be read back. The first one
// sets up the engine's drawing and stays for the rest of the program; the GUI's load bar is
// switched off so that loading never draws over a test. Each TestWindow deletes the
// registries that hold textures (image maps, shapes) when it goes.
class TestWindow
{
public:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    bool isOpen() const { return window != nullptr && open; }
    void clear(uint8_t r, uint8_t g, uint8_t b);
    Rgba pixel(int x, int y) const;
    // Columns x1..x2-1 of row y that are not the background colour.
    std::vector<int> paintedColumns(int y, int x1, int x2, Rgba background) const;

private:
    KWindow* window = nullptr;
    bool open = false;
};

// A fresh empty folder below the test's HOME, ending with a slash.
std::string makeTempFolder(const std::string& name);

// A picture whose every pixel tells where it came from: red = x, green = y, blue = marker,
// opaque. Drawn with nearest filtering and read back, a pixel names its source texel.
std::vector<uint32_t> coordinatePicture(int width, int height, uint8_t marker);
std::vector<uint32_t> solidPicture(int width, int height, Rgba colour);
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgba);
bool writeJpg(const std::string& path, int width, int height, const std::vector<uint32_t>& rgba);
bool writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);

bool operator==(const Rgba& a, const Rgba& b);

} // namespace picturetest

#endif

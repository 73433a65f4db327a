#ifndef DRAWNPICTURE_H
#define DRAWNPICTURE_H

#include "screenbox.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace DOZE {
class Colour;
class Window;
} // namespace DOZE

// What one widget draws of its own, read back from the renderer within the widget's box:
// its picture without its children, and a push button's without its label. Each pixel
// keeps its colour and how much of it the picture covers.
class DrawnPicture {
public:
    // A pixel covered this much (0..255) is drawn: a faint picture counts too.
    static constexpr int DRAWN_ALPHA = 24;

    // What of a widget is drawn: its picture alone, or with the texts it draws on it.
    enum Part { PICTURE, PICTURE_AND_TEXTS };

    // Where a window's picture is read back: its box on the screen, or the whole screen for a
    // window without a size of its own (a picture drawn at its natural size).
    static ScreenBox pictureArea(const DOZE::Window& window);

    // Draws the window's own picture alone in its box on the screen's back buffer, with the
    // renderer the manager draws with, and reads it back; the back buffer keeps it until the
    // next frame clears it.
    static DrawnPicture of(DOZE::Window& window, Part part = PICTURE);
    // What draw puts in area, drawn alone there and read back the same way.
    static DrawnPicture ofDrawing(const ScreenBox& area, const std::function<void()>& draw);
    // Reads the whole screen as the back buffer holds it now, every pixel opaque, into this
    // picture; a picture read again at the screen's size reuses its memory.
    void readScreen();

    const ScreenBox& box() const { return area; }
    bool drawnAt(int x, int y) const;
    // Whether the pixel is drawn here and not the same in under (when there is one): ink that
    // lies over under.
    bool inkAt(int x, int y, const DrawnPicture* under) const;
    // The relative luminance of the pixel's colour, as web pages measure it.
    double luminanceAt(int x, int y) const;
    // Whether some pixel of region is drawn; whether every pixel of it is.
    bool drawnAnywhereIn(const ScreenBox& region) const;
    bool drawnAllOver(const ScreenBox& region) const;
    // Whether the pixel is drawn opaque in colour, give or take a few levels a channel.
    bool colouredAt(int x, int y, const DOZE::Colour& colour) const;
    // The smallest box around the pixels of region that are drawn here and not the same in
    // under (the same picture without what lies over it), or around those drawn here when
    // under is null; empty when there are none.
    ScreenBox inkIn(const ScreenBox& region, const DrawnPicture* under) const;
    // The pixel's colour and cover (alpha) as 0xAARRGGBB; clear outside the picture.
    std::uint32_t argbAt(int x, int y) const;

private:
    ScreenBox area;
    // Row by row over area.
    std::vector<std::uint32_t> argb;
};

#endif

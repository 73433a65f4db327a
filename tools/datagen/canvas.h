#ifndef CANVAS_H
#define CANVAS_H

#include <cstdint>
#include <vector>

// An RGBA colour with byte channels.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Linear blend of two colours, t in [0, 1].
Rgba mix(Rgba from, Rgba to, double t);
// The colour with another alpha.
Rgba withAlpha(Rgba colour, uint8_t alpha);

// A picture in memory: RGBA bytes, rows from the top. Shapes are drawn with
// anti-aliased edges and blended over what is already there.
class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return widthPix; }
    int height() const { return heightPix; }
    const std::vector<uint8_t>& pixels() const { return pixelBytes; }

    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
    // Blends colour over the pixel with the given coverage in [0, 1].
    void blendPixel(int x, int y, Rgba colour, double coverage = 1.0);

    void fillRect(int x, int y, int w, int h, Rgba colour);
    void fillRoundedRect(int x, int y, int w, int h, double radius, Rgba colour);
    void outlineRoundedRect(int x, int y, int w, int h, double radius, double thickness, Rgba colour);
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    void fillCircle(double cx, double cy, double radius, Rgba colour);
    void outlineCircle(double cx, double cy, double radius, double thickness, Rgba colour);
    void fillPolygon(const std::vector<double>& xy, Rgba colour);
    void drawLine(double x0, double y0, double x1, double y1, double thickness, Rgba colour);

    // Copies another canvas with its top-left corner at (x, y), blending by its alpha.
    void paste(const Canvas& source, int x, int y);

    // A rounded rectangle shaded from top to bottom.
    void fillRoundedRectGradient(int x, int y, int w, int h, double radius, Rgba top, Rgba bottom);
    // A copy of the rectangle (x, y, w, h); pixels outside the canvas come out transparent.
    Canvas region(int x, int y, int w, int h) const;
    // The smallest rectangle holding every pixel with some alpha; w = h = 0 when there is none.
    void opaqueBounds(int& x, int& y, int& w, int& h) const;

private:
    // Coverage of a pixel by a shape given as a signed distance (negative inside).
    static double coverageFromDistance(double distance);
    template <typename DistanceFunction>
    void fillByDistance(int x0, int y0, int x1, int y1, Rgba colour, DistanceFunction distance);

    int widthPix;
    int heightPix;
    std::vector<uint8_t> pixelBytes;
};

#endif

/*
 * A software rasteriser for an RGBA canvas stored as packed bytes, top row first. Most shapes are
 * given as a signed distance function (negative inside) handed to fillByDistance. It samples each
 * pixel centre in a clipped box, turns the distance into coverage and blends through blendPixel.
 * Every write goes through setPixel, which drops coordinates outside the canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// The channels promote to int, so to - from may be negative: from 200 to 100 at t = 0.25 gives
// lround(175) = 175.
uint8_t lerpByte(uint8_t from, uint8_t to, double t)
{
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

// Signed distance to a rounded rectangle, where qx and qy measure how far the point lies beyond
// the box shrunk by radius. Example: x = y = 0, w = h = 10, radius 2, point (5, 5) gives qx = qy =
// -3, so -3 - 2 = -5, five pixels inside the edge.
double roundedRectDistance(double px, double py, double x, double y, double w, double h, double radius)
{
    const double halfW = w / 2, halfH = h / 2;
    const double qx = std::fabs(px - (x + halfW)) - (halfW - radius);
    const double qy = std::fabs(py - (y + halfH)) - (halfH - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double segmentDistance(double px, double py, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double lengthSquared = dx * dx + dy * dy;
    // Projects the point onto the segment; a zero-length segment falls back to t = 0, the distance
    // to its single point.
    double t = lengthSquared > 0 ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

} // namespace

Rgba withAlpha(Rgba colour, uint8_t alpha)
{
    colour.a = alpha;
    return colour;
}

Rgba mix(Rgba from, Rgba to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {lerpByte(from.r, to.r, t), lerpByte(from.g, to.g, t), lerpByte(from.b, to.b, t),
            lerpByte(from.a, to.a, t)};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : widthPix(width), heightPix(height), pixelBytes(static_cast<size_t>(width) * height * 4)
{
    // The byte vector starts all zero, so this blends the fill over transparent black. That leaves
    // the fill's own colour and alpha, since with dstA = 0 each channel works out to s.
    fillRect(0, 0, width, height, fill);
    // fillRect blends; a transparent fill must still clear.
    if (fill.a == 0)
        std::fill(pixelBytes.begin(), pixelBytes.end(), 0);
}

Rgba Canvas::pixel(int x, int y) const
{
    // Reads outside give transparent black, which region relies on to pad its copy.
    if (x < 0 || y < 0 || x >= widthPix || y >= heightPix)
        return {0, 0, 0, 0};
    const uint8_t* p = &pixelBytes[(static_cast<size_t>(y) * widthPix + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::setPixel(int x, int y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= widthPix || y >= heightPix)
        return;
    uint8_t* p = &pixelBytes[(static_cast<size_t>(y) * widthPix + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Canvas::blendPixel(int x, int y, Rgba colour, double coverage)
{
    // Returning when srcA <= 0 also keeps outA, which is at least srcA, from being zero in the
    // division below.
    const double srcA = colour.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    if (srcA <= 0)
        return;
    const Rgba dst = pixel(x, y);
    const double dstA = dst.a / 255.0;
    // Straight-alpha "over": white at alpha 128 over opaque black gives outA = 1 and channels
    // lround(255 * 128/255) = 128.
    const double outA = srcA + dstA * (1 - srcA);
    auto channel = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * srcA + d * dstA * (1 - srcA)) / outA));
    };
    setPixel(x, y, {channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b),
                    static_cast<uint8_t>(std::lround(outA * 255))});
}

double Canvas::coverageFromDistance(double distance)
{
    // A distance of -0.5 or less gives full coverage, 0 gives 0.5, and 0.5 or more gives none: a
    // one-pixel anti-aliased edge.
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

template <typename DistanceFunction>
void Canvas::fillByDistance(int x0, int y0, int x1, int y1, Rgba colour, DistanceFunction distance)
{
    // The box is clipped to the canvas, and sampling at x + 0.5 measures from the pixel centre.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, widthPix);
    y1 = std::min(y1, heightPix);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blendPixel(x, y, colour, coverageFromDistance(distance(x + 0.5, y + 0.5)));
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba colour)
{
    for (int py = std::max(y, 0); py < std::min(y + h, heightPix); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, widthPix); ++px)
            blendPixel(px, py, colour);
}

void Canvas::fillRoundedRect(int x, int y, int w, int h, double radius, Rgba colour)
{
    // The box reaches one pixel past each side so partly covered edge pixels are visited.
    fillByDistance(x - 1, y - 1, x + w + 1, y + h + 1, colour, [&](double px, double py) {
        return roundedRectDistance(px, py, x, y, w, h, radius);
    });
}

void Canvas::outlineRoundedRect(int x, int y, int w, int h, double radius, double thickness, Rgba colour)
{
    fillByDistance(x - 1, y - 1, x + w + 1, y + h + 1, colour, [&](double px, double py) {
        const double d = roundedRectDistance(px, py, x, y, w, h, radius);
        // Keeps the band -thickness <= d <= 0 inside the edge: with thickness 4, d = -2 gives -2
        // (drawn) and d = -6 gives 2 (not drawn).
        return std::max(d, -d - thickness);
    });
}

void Canvas::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    for (int py = 0; py < h; ++py) {
        // The first row gets top and the last gets bottom; a one-row gradient is all top.
        const Rgba colour = mix(top, bottom, h > 1 ? py / double(h - 1) : 0.0);
        fillRect(x, y + py, w, 1, colour);
    }
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgba colour)
{
    fillByDistance(int(cx - radius) - 1, int(cy - radius) - 1, int(cx + radius) + 2, int(cy + radius) + 2,
                   colour, [&](double px, double py) { return std::hypot(px - cx, py - cy) - radius; });
}

void Canvas::outlineCircle(double cx, double cy, double radius, double thickness, Rgba colour)
{
    fillByDistance(int(cx - radius) - 1, int(cy - radius) - 1, int(cx + radius) + 2, int(cy + radius) + 2,
                   colour, [&](double px, double py) {
                       // A ring centred on radius - thickness / 2, so it lies between radius -
                       // thickness and radius.
                       return std::fabs(std::hypot(px - cx, py - cy) - (radius - thickness / 2)) - thickness / 2;
                   });
}

void Canvas::fillPolygon(const std::vector<double>& xy, Rgba colour)
{
    // xy holds x, y pairs; an odd trailing value is ignored, and fewer than three points draw
    // nothing.
    const size_t count = xy.size() / 2;
    if (count < 3)
        return;
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < count; ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    fillByDistance(int(minX) - 1, int(minY) - 1, int(maxX) + 2, int(maxY) + 2, colour, [&](double px, double py) {
        bool inside = false;
        double nearest = 1e30;
        for (size_t i = 0, j = count - 1; i < count; j = i++) {
            const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // An even-odd crossing test along a horizontal ray. A horizontal edge fails the first
            // test, so its zero yj - yi is never divided by.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
            nearest = std::min(nearest, segmentDistance(px, py, xi, yi, xj, yj));
        }
        // The nearest edge gives the size of the distance and the crossing parity gives its sign.
        return inside ? -nearest : nearest;
    });
}

void Canvas::drawLine(double x0, double y0, double x1, double y1, double thickness, Rgba colour)
{
    const double r = thickness / 2;
    fillByDistance(int(std::min(x0, x1) - r) - 1, int(std::min(y0, y1) - r) - 1, int(std::max(x0, x1) + r) + 2,
                   int(std::max(y0, y1) + r) + 2, colour,
                   [&](double px, double py) { return segmentDistance(px, py, x0, y0, x1, y1) - r; });
}

void Canvas::paste(const Canvas& source, int x, int y)
{
    for (int py = 0; py < source.height(); ++py)
        for (int px = 0; px < source.width(); ++px) {
            const Rgba colour = source.pixel(px, py);
            // Full coverage, so the source pixel's own alpha decides the blend; pixels landing
            // outside this canvas are dropped.
            blendPixel(x + px, y + py, colour);
        }
}

void Canvas::fillRoundedRectGradient(int x, int y, int w, int h, double radius, Rgba top, Rgba bottom)
{
    // One band per row keeps the anti-aliased edge of fillByDistance.
    for (int row = y - 1; row < y + h + 1; ++row) {
        // Rows y - 1 and y + h give t just outside [0, 1], which mix clamps to the end colours.
        const Rgba colour = mix(top, bottom, h > 1 ? (row - y) / double(h - 1) : 0.0);
        fillByDistance(x - 1, row, x + w + 1, row + 1, colour, [&](double px, double py) {
            return roundedRectDistance(px, py, x, y, w, h, radius);
        });
    }
}

Canvas Canvas::region(int x, int y, int w, int h) const
{
    // Starts transparent and copies with setPixel rather than blending, so alpha comes over
    // unchanged.
    Canvas part(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            part.setPixel(px, py, pixel(x + px, y + py));
    return part;
}

void Canvas::opaqueBounds(int& x, int& y, int& w, int& h) const
{
    // maxX stays -1 only when no pixel has any alpha.
    int minX = widthPix, minY = heightPix, maxX = -1, maxY = -1;
    for (int py = 0; py < heightPix; ++py)
        for (int px = 0; px < widthPix; ++px)
            if (pixel(px, py).a != 0) {
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
    if (maxX < 0) {
        x = y = w = h = 0;
        return;
    }
    x = minX;
    y = minY;
    w = maxX - minX + 1;
    h = maxY - minY + 1;
}

#include "canvas.h"
#include "catalogue.h"
#include "generators.h"
#include "imagemapsheet.h"
#include "palette.h"

#include <algorithm>
#include <cmath>

// The player's goo: a wobbling body (four frames), its head, eyes, pupils and eyelid frames,
// with the body and blink animations that play them.

namespace
{

using namespace palette;

constexpr double PI = 3.14159265358979;
constexpr int BODY_SIZE = 128;
// The body's outline ripples by RIPPLE about its radius; its lobes reach the cell's sides,
// where the goo's collision circle lies.
constexpr double RIPPLE = 3;
constexpr double BODY_RADIUS = BODY_SIZE / 2.0 - RIPPLE;
constexpr int BODY_FRAMES = 4;
constexpr int EYE_SIZE = 28;

// A round outline whose radius ripples with three lobes; phase turns the ripple.
std::vector<double> wobblyCircle(double cx, double cy, double radius, double ripple, double phase)
{
    std::vector<double> xy;
    constexpr int POINTS = 96;
    for (int i = 0; i < POINTS; ++i) {
        const double angle = 2 * PI * i / POINTS;
        const double r = radius + ripple * std::sin(3 * angle + phase);
        xy.push_back(cx + r * std::cos(angle));
        xy.push_back(cy + r * std::sin(angle));
    }
    return xy;
}

Canvas bodyFrame(int frame)
{
    Canvas body(BODY_SIZE, BODY_SIZE);
    const double phase = 2 * PI * frame / BODY_FRAMES;
    const double centre = BODY_SIZE / 2.0;
    body.fillPolygon(wobblyCircle(centre, centre, BODY_RADIUS, RIPPLE, phase), mix(GOO, INK, 0.35));
    body.fillPolygon(wobblyCircle(centre, centre, BODY_RADIUS - 3, RIPPLE, phase), GOO);
    body.fillPolygon(wobblyCircle(centre - 8, centre - 10, 36, 2, phase + 1),
                     mix(GOO, PAPER, 0.25));
    // Specks that drift round as the body wobbles.
    for (int speck = 0; speck < 5; ++speck) {
        const double angle = phase / 3 + speck * 2 * PI / 5;
        body.fillCircle(centre + 34 * std::cos(angle), centre + 34 * std::sin(angle), 3.5,
                        withAlpha(mix(GOO, INK, 0.3), 160));
    }
    return body;
}

// The eyelid closing over the eye: covered is the share of the eye's height under the lid.
Canvas eyelidFrame(double covered)
{
    Canvas lid(EYE_SIZE, EYE_SIZE);
    const double centre = EYE_SIZE / 2.0, radius = EYE_SIZE / 2.0 - 1;
    // The lid is the part of the eye's disc above its edge: the arc where sin(angle) <= s
    // (y grows downwards), closed by the chord.
    const double s = std::clamp(2 * covered - 1, -1.0, 1.0);
    const double from = PI - std::asin(s), to = 2 * PI + std::asin(s);
    std::vector<double> xy;
    constexpr int STEPS = 48;
    for (int i = 0; i <= STEPS; ++i) {
        const double angle = from + (to - from) * i / STEPS;
        xy.push_back(centre + radius * std::cos(angle));
        xy.push_back(centre + radius * std::sin(angle));
    }
    lid.fillPolygon(xy, mix(GOO, INK, 0.15));
    if (s < 1) {
        const double edgeY = centre + radius * s, halfChord = radius * std::sqrt(1 - s * s);
        lid.drawLine(centre - halfChord, edgeY, centre + halfChord, edgeY, 1.5, INK);
    }
    return lid;
}

void addBody(ImageMapSheet& sheet)
{
    AnimationEntry animation{"goo", 1.6, true, 0, 0.5, 0.5, -64, 64, -64, 64, {}};
    for (int frame = 0; frame < BODY_FRAMES; ++frame) {
        const std::string cell = "goo_body_" + std::to_string(frame);
        sheet.addCell(cell, bodyFrame(frame));
        animation.frames.push_back({cell, "", 0, 1.0});
    }
    Catalogue::instance().addAnimation(animation);
}

void addFeatures(ImageMapSheet& features)
{
    Canvas head(96, 96);
    head.fillCircle(48, 48, 44, withAlpha(mix(GOO, PAPER, 0.2), 200));
    head.fillCircle(40, 36, 22, withAlpha(PAPER, 60));
    head.outlineCircle(48, 48, 44, 2, withAlpha(mix(GOO, INK, 0.4), 220));
    features.addCell("goohead", head);

    Canvas eye(EYE_SIZE, EYE_SIZE);
    eye.fillCircle(EYE_SIZE / 2.0, EYE_SIZE / 2.0, EYE_SIZE / 2.0 - 1, PAPER);
    eye.outlineCircle(EYE_SIZE / 2.0, EYE_SIZE / 2.0, EYE_SIZE / 2.0 - 1, 1.5, INK);
    features.addCell("gooeyes", eye);

    Canvas pupil(12, 12);
    pupil.fillCircle(6, 6, 5, INK);
    pupil.fillCircle(4.5, 4.5, 1.5, withAlpha(PAPER, 200));
    features.addCell("goopupils", pupil);

    // Trimmed frames: each keeps its place in the eye's frame through its crop offset.
    const double COVERED[] = {0.1, 0.4, 0.7, 1.0};
    AnimationEntry blink{"eyelid", 0.3, false, 0, 0.5, 0.5, -14, 14, -14, 14, {}};
    for (int frame = 0; frame < 4; ++frame)
        features.addCell("goo_eyelid_" + std::to_string(frame), eyelidFrame(COVERED[frame]), true);
    for (int frame : {0, 1, 2, 3, 2, 1, 0})
        blink.frames.push_back(
            {"goo_eyelid_" + std::to_string(frame), "", 0, frame == 3 ? 2.0 : 1.0});
    Catalogue::instance().addAnimation(blink);
}

} // namespace

void addGooPictures(ImageMapSheet& sheet)
{
    addBody(sheet);
    addFeatures(sheet);
}

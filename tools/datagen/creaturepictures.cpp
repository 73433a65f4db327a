#include "canvas.h"
#include "catalogue.h"
#include "demomanifest.h"
#include "familylook.h"
#include "generators.h"
#include "imagemapsheet.h"
#include "palette.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

// A few creatures and objects for the goo to meet: a mouse and a rock as still cells, a
// fish whose tail wags and a beetle whose legs walk as animations, and the drop shadows. They
// share their sheet with the goo's pictures, so that a level of them draws from one texture.

namespace
{

using namespace palette;

constexpr double PI = 3.14159265358979;
constexpr int FISH_FRAMES = 4;
constexpr int BEETLE_FRAMES = 4;

// A closed ellipse outline for fillPolygon, turned by angle (radians) about its centre.
std::vector<double> ellipse(double cx, double cy, double rx, double ry, double angle = 0.0)
{
    std::vector<double> xy;
    constexpr int POINTS = 64;
    for (int i = 0; i < POINTS; ++i) {
        const double t = 2 * PI * i / POINTS;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        xy.push_back(cx + x * std::cos(angle) - y * std::sin(angle));
        xy.push_back(cy + x * std::sin(angle) + y * std::cos(angle));
    }
    return xy;
}

// Faces right (direction 0), as every entity picture does.
Canvas mouse()
{
    const Rgba fur{150, 128, 110, 255};
    Canvas picture(64, 40);
    picture.drawLine(4, 20, 16, 22, 2.5, mix(fur, INK, 0.3));
    picture.fillPolygon(ellipse(32, 20, 18, 12), fur);
    picture.fillCircle(44, 10, 6, mix(fur, BERRY, 0.35));
    picture.fillCircle(44, 30, 6, mix(fur, BERRY, 0.35));
    picture.fillPolygon(ellipse(49, 20, 10, 8), mix(fur, PAPER, 0.15));
    picture.fillCircle(52, 16, 2, INK);
    picture.fillCircle(52, 24, 2, INK);
    picture.fillCircle(59, 20, 2.5, BERRY);
    return picture;
}

Canvas rock()
{
    Canvas picture(56, 48);
    const std::vector<double> outline = {6, 30, 12, 10, 30, 4, 48, 12, 52, 32, 40, 44, 16, 44};
    picture.fillPolygon(outline, SLATE);
    picture.fillPolygon({14, 28, 18, 14, 30, 9, 42, 15, 44, 28, 30, 34}, STEEL);
    picture.fillCircle(26, 16, 4, withAlpha(MIST, 150));
    return picture;
}

// The fish faces right; frame turns its tail.
Canvas fish(int frame)
{
    Canvas picture(80, 48);
    const double wag = 0.35 * std::sin(2 * PI * frame / FISH_FRAMES);
    const double tailX = 18, tailY = 24;
    std::vector<double> tail = {tailX, tailY, tailX - 16, tailY - 14, tailX - 12, tailY, tailX - 16, tailY + 14};
    for (size_t i = 2; i < tail.size(); i += 2) {
        const double dx = tail[i] - tailX, dy = tail[i + 1] - tailY;
        tail[i] = tailX + dx * std::cos(wag) - dy * std::sin(wag);
        tail[i + 1] = tailY + dx * std::sin(wag) + dy * std::cos(wag);
    }
    picture.fillPolygon(tail, mix(ACCENT, BERRY, 0.4));
    picture.fillPolygon(ellipse(44, 24, 28, 14), ACCENT);
    picture.fillPolygon(ellipse(46, 28, 20, 6), mix(ACCENT, PAPER, 0.4));
    picture.fillCircle(62, 20, 4, PAPER);
    picture.fillCircle(63, 20, 2, INK);
    return picture;
}

// The beetle seen from above, facing right; frame moves its legs.
Canvas beetleLegs(int frame)
{
    Canvas picture(64, 64);
    const double swing = 6 * std::sin(2 * PI * frame / BEETLE_FRAMES);
    for (int side : {-1, 1}) {
        for (int leg = 0; leg < 3; ++leg) {
            const double x = 22 + leg * 10;
            const double s = (leg % 2 == 0 ? swing : -swing) * side;
            picture.drawLine(x, 32, x + s, 32 + side * 26, 2.5, INK);
        }
    }
    return picture;
}

Canvas beetleBody()
{
    Canvas picture(64, 64);
    picture.fillPolygon(ellipse(30, 32, 20, 15), mix(LEAF, INK, 0.35));
    picture.fillPolygon(ellipse(29, 32, 17, 12), LEAF);
    picture.drawLine(12, 32, 46, 32, 1.5, mix(LEAF, INK, 0.5));
    picture.fillCircle(50, 32, 8, INK);
    return picture;
}

// Soft towards its edge: rings of faint ink, a box for a name that says "rect", else a disc.
Canvas shadow(const std::string& name)
{
    constexpr int SIZE = 64;
    constexpr int RINGS = 8;
    const bool box = name.find("rect") != std::string::npos;
    Canvas picture(SIZE, SIZE);
    for (int ring = 0; ring < RINGS; ++ring) {
        const int inset = 2 + ring * 3;
        if (box)
            picture.fillRoundedRect(inset, inset, SIZE - 2 * inset, SIZE - 2 * inset, 4,
                                    withAlpha(INK, 40));
        else
            picture.fillCircle(SIZE / 2, SIZE / 2, SIZE / 2 - inset, withAlpha(INK, 40));
    }
    return picture;
}

// The round shadow of the creature sheet, and every shadow the manifest names.
std::set<std::string> shadowNames()
{
    std::set<std::string> names = {"shadow_round"};
    for (const std::string& cell : DemoManifest::instance().names("cell"))
        if (isShadowPicture(cell))
            names.insert(cell);
    return names;
}

} // namespace

bool generateCreaturePictures(const AssetWriter& writer)
{
    ImageMapSheet sheet = ImageMapSheet::packed("creatures", 512);
    addGooPictures(sheet);
    sheet.addCell("mouse", mouse());
    sheet.addCell("rock", rock());
    for (const std::string& name : shadowNames())
        sheet.addCell(name, shadow(name));
    sheet.addCell("beetle_body", beetleBody());

    AnimationEntry swim{"fish_swim", 0.6, true, 1, 0.5, 0.5, -40, 40, -24, 24, {}};
    for (int frame = 0; frame < FISH_FRAMES; ++frame) {
        const std::string cell = "fish_" + std::to_string(frame);
        sheet.addCell(cell, fish(frame));
        swim.frames.push_back({cell, "", 0, 1.0});
    }
    // The legs play under the body: a lower priority.
    AnimationEntry legs{"beetle_walk_legs", 0.4, true, 0, 0.5, 0.5, -32, 32, -32, 32, {}};
    for (int frame = 0; frame < BEETLE_FRAMES; ++frame) {
        const std::string cell = "beetle_legs_" + std::to_string(frame);
        sheet.addCell(cell, beetleLegs(frame));
        legs.frames.push_back({cell, "", 0, 1.0});
    }
    AnimationEntry body{"beetle_walk_body", 0.4, true, 1, 0.5, 0.5, -32, 32, -32, 32, {{"beetle_body", "", 0, 1.0}}};
    Catalogue::instance().addAnimation(swim);
    Catalogue::instance().addAnimation(legs);
    Catalogue::instance().addAnimation(body);
    return sheet.writePng(writer);
}

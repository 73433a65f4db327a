/*
 * Gives every creature family a placeholder look and paints its pictures. familyOf cuts a picture
 * name down to its family. FamilyLooks::ofManifest gathers the families of the manifest's cells,
 * animations and creature pictures, leaving shadows out, and the constructor gives each family a
 * shape from SHAPES and a hue from fromHsv. paintCreature then draws legs, body, stripes or eyes,
 * as chosen by the PartRole that partRole reads from the name.
 */
#include "familylook.h"

#include "demomanifest.h"
#include "palette.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace
{

constexpr double PI = 3.14159265358979;
// SHAPES must hold at least this many rows, since the constructor indexes it by i mod this count.
constexpr int SHAPE_COUNT = static_cast<int>(BodyShape::COUNT);
// Width of every creature picture; the height follows the shape's aspect.
constexpr int NATURAL_WIDTH = 96;
// Body radii as fractions of the picture, leaving room for the legs.
constexpr double BODY_RADIUS = 0.34;

struct ShapeRow {
    BodyShape shape;
    double aspect; // width / height
};

// Height is lround(96 / aspect): OVAL gives 60, ROUND 96, HEXAGON 83.
const ShapeRow SHAPES[] = {
    {BodyShape::OVAL, 1.6},     {BodyShape::ROUND, 1.0},   {BodyShape::WEDGE, 1.35},
    {BodyShape::DIAMOND, 1.4},  {BodyShape::BOX, 1.5},     {BodyShape::STAR, 1.0},
    {BodyShape::HEXAGON, 1.15}, {BodyShape::TEARDROP, 1.5},
};

// Words that end the names of the pictures showing one part of a creature.
const struct {
    // Tested as a prefix of each word, in table order, with the first match winning, so "legs" and
    // "footprint" both count as limbs.
    const char* word;
    PartRole role;
} PART_WORDS[] = {
    {"leg", PartRole::LIMBS},  {"feet", PartRole::LIMBS},   {"foot", PartRole::LIMBS},
    {"arm", PartRole::LIMBS},  {"wing", PartRole::LIMBS},   {"fin", PartRole::LIMBS},
    {"tail", PartRole::LIMBS}, {"hand", PartRole::LIMBS},   {"head", PartRole::HEAD},
    {"eye", PartRole::HEAD},   {"face", PartRole::HEAD},    {"mouth", PartRole::HEAD},
    {"neck", PartRole::HEAD},  {"body", PartRole::BODY},   {"torso", PartRole::BODY},
    {"shell", PartRole::BODY},
    {"spot", PartRole::MARKING}, {"stripe", PartRole::MARKING}, {"hair", PartRole::MARKING},
};

// HSV to RGB: hue is folded below 360 and split into 60-degree sectors, c is the chroma, x the
// sector's second channel, and m lifts all three channels to the value. For example, hue 120,
// saturation 0.7 and value 0.9 give c 0.63, sector 2, x 0 and m 0.27, so the result is (69, 230,
// 69).
Rgba fromHsv(double hue, double saturation, double value)
{
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    const double m = value - c;
    auto byte = [m](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

// The body outline about (cx, cy) with radii (rx, ry), facing right.
std::vector<double> outline(BodyShape shape, double cx, double cy, double rx, double ry)
{
    std::vector<double> xy;
    auto point = [&](double x, double y) {
        xy.push_back(cx + x * rx);
        xy.push_back(cy + y * ry);
    };
    // Points are spread evenly round the unit circle from turn. With innerRadius above zero, every
    // odd point sits at that radius, so STAR's 10 points make five spikes.
    auto ring = [&](int points, double turn, double innerRadius) {
        for (int i = 0; i < points; ++i) {
            const double a = turn + 2 * PI * i / points;
            const double r = (innerRadius > 0 && i % 2 == 1) ? innerRadius : 1.0;
            point(r * std::cos(a), r * std::sin(a));
        }
    };
    switch (shape) {
    case BodyShape::OVAL:
    case BodyShape::ROUND: ring(48, 0.0, 0.0); break;
    case BodyShape::WEDGE: point(1, 0); point(-1, -1); point(-0.6, 0); point(-1, 1); break;
    case BodyShape::DIAMOND: point(1, 0); point(0, -1); point(-1, 0); point(0, 1); break;
    case BodyShape::BOX:
        point(0.8, -1); point(1, -0.8); point(1, 0.8); point(0.8, 1);
        point(-0.8, 1); point(-1, 0.8); point(-1, -0.8); point(-0.8, -1);
        break;
    case BodyShape::STAR: ring(10, 0.0, 0.5); break;
    case BodyShape::HEXAGON: ring(6, 0.0, 0.0); break;
    case BodyShape::TEARDROP:
        // The tip at the front, then 23 points on an arc from about 70 to 290 degrees round
        // (-0.35, 0), whose back reaches x = -1.
        point(1, 0);
        for (int i = 1; i < 24; ++i) {
            const double a = PI / 3 + (4 * PI / 3) * i / 24;
            point(-0.35 + 0.65 * std::cos(a), 0.95 * std::sin(a));
        }
        break;
    // COUNT gives an empty outline.
    case BodyShape::COUNT: break;
    }
    return xy;
}

// Moves each x, y pair towards (cx, cy) by factor. paintCreature uses 0.86 to fill a smaller copy
// of the body in its colour, leaving a dark rim.
std::vector<double> scaled(const std::vector<double>& xy, double cx, double cy, double factor)
{
    std::vector<double> out(xy.size());
    for (size_t i = 0; i < xy.size(); i += 2) {
        out[i] = cx + (xy[i] - cx) * factor;
        out[i + 1] = cy + (xy[i + 1] - cy) * factor;
    }
    return out;
}

} // namespace

std::string familyOf(const std::string& pictureName)
{
    // With no underscore, find gives npos and substr keeps the whole name.
    std::string word = pictureName.substr(0, pictureName.find('_'));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "Egg12_x" gives "egg". A word of digits only has no letter, so "123" is kept as it is.
    const size_t lastLetter = word.find_last_not_of("0123456789");
    return lastLetter == std::string::npos ? word : word.substr(0, lastLetter + 1);
}

FamilyLooks::FamilyLooks(const std::set<std::string>& families)
{
    const int count = static_cast<int>(families.size());
    // The number of hue steps is the family count divided by the shape count, rounded up, and at
    // least 1. With 10 families there are 2, and family 9 gets ROUND at hue 180 with value 0.7.
    const int hues = std::max(1, (count + SHAPE_COUNT - 1) / SHAPE_COUNT);
    int i = 0;
    for (const std::string& family : families) {
        const ShapeRow& row = SHAPES[i % SHAPE_COUNT];
        const int hue = i / SHAPE_COUNT;
        FamilyLook look;
        look.family = family;
        look.shape = row.shape;
        // Alternate hues also alternate brightness, so neighbours on the wheel differ more.
        look.colour = fromHsv(360.0 * hue / hues, 0.7, hue % 2 == 0 ? 0.9 : 0.7);
        look.naturalWidth = NATURAL_WIDTH;
        look.naturalHeight = static_cast<int>(std::lround(NATURAL_WIDTH / row.aspect));
        looks[family] = look;
        ++i;
    }
}

bool isShadowPicture(const std::string& pictureName)
{
    // A starts-with test on the family, so "shadowrect1" (family "shadowrect") and "shadow_round"
    // both match.
    return familyOf(pictureName).rfind("shadow", 0) == 0;
}

FamilyLooks FamilyLooks::ofManifest(const DemoManifest& manifest)
{
    std::set<std::string> families;
    for (const char* kind : {"cell", "animation"})
        for (const std::string& name : manifest.names(kind))
            if (!isShadowPicture(name))
                families.insert(familyOf(name));
    for (const DemoManifest::Creature& creature : manifest.creatures())
        if (!creature.picture.empty())
            families.insert(familyOf(creature.picture));
    return FamilyLooks(families);
}

FamilyLook FamilyLooks::of(const std::string& family) const
{
    const auto found = looks.find(family);
    if (found != looks.end())
        return found->second;
    // An unknown family keeps the default OVAL shape, and its height uses SHAPES[0]'s aspect,
    // giving 60.
    FamilyLook grey;
    grey.family = family;
    grey.colour = palette::STEEL;
    grey.naturalWidth = NATURAL_WIDTH;
    grey.naturalHeight = static_cast<int>(std::lround(NATURAL_WIDTH / SHAPES[0].aspect));
    return grey;
}

PartRole partRole(const std::string& pictureName)
{
    // The last word after the family's that names a part: "ant_walk_foot_upper_left" is a foot.
    for (size_t end = pictureName.size(), underscore; (underscore = pictureName.rfind('_', end - 1)) != std::string::npos;
         end = underscore) {
        const std::string word = pictureName.substr(underscore + 1, end - underscore - 1);
        for (const auto& part : PART_WORDS)
            if (word.rfind(part.word, 0) == 0)
                return part.role;
        // Stopping here keeps end - 1 from wrapping round when the name starts with an underscore.
        if (underscore == 0)
            break;
    }
    return PartRole::WHOLE;
}

Canvas paintCreature(const FamilyLook& look, PartRole role, double phase)
{
    const int w = look.naturalWidth, h = look.naturalHeight;
    Canvas picture(w, h);
    const double cx = w / 2.0, cy = h / 2.0;
    // Phase scales both radii by up to 4 percent either way.
    const double breathe = 1.0 + 0.04 * std::sin(2 * PI * phase);
    const double rx = BODY_RADIUS * w * breathe, ry = BODY_RADIUS * h * breathe;
    const Rgba dark = mix(look.colour, palette::INK, 0.55);
    const Rgba light = mix(look.colour, palette::PAPER, 0.45);

    // Two legs on each side, at plus or minus 0.45 rx. Front and back legs swing in opposite
    // directions, and the sides mirror. For OVAL at phase 0, rx is 32.64 and ry is 20.4, so each
    // leg is 25.38 long and ends at y 55.38 within the 60-pixel picture.
    if (role == PartRole::WHOLE || role == PartRole::LIMBS) {
        const double swing = 0.35 * std::sin(2 * PI * phase);
        for (int side : {-1, 1})
            for (int leg = 0; leg < 2; ++leg) {
                const double x = cx + (leg == 0 ? 0.45 : -0.45) * rx;
                const double a = (leg == 0 ? swing : -swing) * side;
                const double length = 0.95 * ry + 0.1 * h;
                picture.drawLine(x, cy, x + length * std::sin(a), cy + side * length * std::cos(a),
                                 std::max(2.0, w / 30.0), dark);
            }
    }
    if (role == PartRole::WHOLE || role == PartRole::BODY) {
        const std::vector<double> body = outline(look.shape, cx, cy, rx, ry);
        picture.fillPolygon(body, dark);
        picture.fillPolygon(scaled(body, cx, cy, 0.86), look.colour);
        // A pale saddle along the back.
        picture.drawLine(cx - 0.5 * rx, cy, cx + 0.2 * rx, cy, std::max(2.0, h / 14.0), light);
    }
    if (role == PartRole::MARKING)
        for (int stripe = -1; stripe <= 1; ++stripe)
            picture.drawLine(cx + stripe * 0.3 * rx, cy - 0.6 * ry, cx + stripe * 0.3 * rx,
                             cy + 0.6 * ry, std::max(2.0, w / 24.0), dark);
    // WHOLE, BODY and HEAD get the eyes and a dark dot at the front, at 0.92 rx.
    if (role != PartRole::LIMBS && role != PartRole::MARKING) {
        // Eyes at the front show which way the creature faces.
        const double eyeRadius = std::max(2.5, 0.14 * std::min(rx, ry));
        for (int side : {-1, 1}) {
            const double ex = cx + 0.55 * rx, ey = cy + side * 0.35 * ry;
            picture.fillCircle(ex, ey, eyeRadius, palette::PAPER);
            picture.fillCircle(ex + 0.35 * eyeRadius, ey, 0.55 * eyeRadius, palette::INK);
        }
        picture.fillCircle(cx + 0.92 * rx, cy, std::max(1.5, 0.08 * std::min(rx, ry)), dark);
    }
    return picture;
}

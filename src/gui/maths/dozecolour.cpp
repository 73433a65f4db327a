/*
 * Gives Colour its conversions between clamped float channels, preset colours, packed integers,
 * bytes in a binary file and HSV; packing, writing and the reading paths all share toByte's
 * rounding and a division by 255.
 */
#include "dozecolour.h"

#include "dozebinaryfile.h"
#include "dozemath.h"

namespace DOZE {

namespace {

unsigned char toByte(float channel)
{
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, 1.0 gives 255.
    return static_cast<unsigned char>(truncateToInt(channel * 255.0f + 0.5f) & 0xFF);
}

float clamp01(float value)
{
    clampFloat(value, 0.0f, 1.0f);
    return value;
}

struct Preset {
    float r, g, b, a;
};

// Indexed by Colour::Type.
const Preset PRESETS[] = {
    {1.0f, 1.0f, 1.0f, 1.0f}, // white
    {0.0f, 0.0f, 0.0f, 1.0f}, // black
    {0.5f, 0.5f, 0.5f, 1.0f}, // grey
    {1.0f, 0.0f, 0.0f, 1.0f}, // red
    {0.0f, 1.0f, 0.0f, 1.0f}, // green
    {0.0f, 0.0f, 1.0f, 1.0f}, // blue
};

} // namespace

Colour::Colour(float r_, float g_, float b_, float a_)
{
    setColour(r_, g_, b_, a_);
}

Colour::Colour(int type)
{
    setColourType(type);
}

Colour::Colour(const std::string& hex)
{
    hexColourToFloat(hex, r, g, b);
    a = 1.0f;
}

void Colour::setColour(float r_, float g_, float b_, float a_)
{
    r = clamp01(r_);
    g = clamp01(g_);
    b = clamp01(b_);
    a = clamp01(a_);
}

void Colour::setColourType(int type)
{
    // Out-of-range types return early, leaving the colour as it was, which is white for a newly
    // built one.
    if (type < 0 || type >= static_cast<int>(sizeof PRESETS / sizeof PRESETS[0])) {
        return;
    }
    const Preset& preset = PRESETS[type];
    setColour(preset.r, preset.g, preset.b, preset.a);
}

int Colour::getIntRepresentation() const
{
    // Example: opaque red (1, 0, 0, 1) packs to 0xFF0000FF, which is negative as an int.
    const unsigned int packed = static_cast<unsigned int>(toByte(r)) << 24 |
                                static_cast<unsigned int>(toByte(g)) << 16 |
                                static_cast<unsigned int>(toByte(b)) << 8 |
                                static_cast<unsigned int>(toByte(a));
    return static_cast<int>(packed);
}

void Colour::setIntRepresentation(int value)
{
    const unsigned int packed = static_cast<unsigned int>(value);
    r = static_cast<float>(packed >> 24) / 255.0f;
    g = static_cast<float>((packed >> 16) & 0xFF) / 255.0f;
    b = static_cast<float>((packed >> 8) & 0xFF) / 255.0f;
    a = static_cast<float>(packed & 0xFF) / 255.0f;
}

void Colour::writeBinary(BinaryFile& file) const
{
    for (const float channel : {r, g, b, a}) {
        file.writeUnsignedChar(toByte(channel));
    }
}

void Colour::readBinary(BinaryFile& file)
{
    // Bytes read back as n / 255, so a value written and then read moves to the nearest step of
    // 1/255.
    for (float* channel : {&r, &g, &b, &a}) {
        *channel = static_cast<float>(file.readUnsignedChar()) / 255.0f;
    }
}

void Colour::setHSV(float h, float s, float v, float alpha)
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    HSVToRGB(h, s, v, red, green, blue);
    r = static_cast<float>(red);
    g = static_cast<float>(green);
    b = static_cast<float>(blue);
    // Neither the RGB result nor the alpha is clamped here, unlike in setColour.
    a = alpha;
}

void Colour::getHSV(double& h, double& s, double& v) const
{
    RGBToHSV(r, g, b, h, s, v);
}

float Colour::getHue() const
{
    double h = 0.0, s = 0.0, v = 0.0;
    getHSV(h, s, v);
    return static_cast<float>(h);
}

float Colour::getSaturation() const
{
    double h = 0.0, s = 0.0, v = 0.0;
    getHSV(h, s, v);
    return static_cast<float>(s);
}

float Colour::getBrightness() const
{
    double h = 0.0, s = 0.0, v = 0.0;
    getHSV(h, s, v);
    return static_cast<float>(v);
}

Colour Colour::operator*(const Colour& other) const
{
    // Built through the clamping constructor, so the product always stays within 0..1.
    return Colour(r * other.r, g * other.g, b * other.b, a * other.a);
}

bool Colour::operator==(const Colour& other) const
{
    // An exact float comparison: a colour taken through bytes seldom equals the float it began as.
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

} // namespace DOZE

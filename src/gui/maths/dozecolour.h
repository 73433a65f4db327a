#ifndef DOZE_COLOUR_H
#define DOZE_COLOUR_H

#include <string>

namespace DOZE {

class BinaryFile;

// An RGBA colour of four floats meant to lie in 0..1.
class Colour {
public:
    enum Type {
        WHITE = 0,
        BLACK = 1,
        GREY  = 2,
        RED   = 3,
        GREEN = 4,
        BLUE  = 5,
    };

    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    Colour() = default;
    // Each value clamped to 0..1.
    Colour(float r_, float g_, float b_, float a_);
    // A preset (Type); other numbers leave the colour white.
    explicit Colour(int type);
    // "RRGGBB", either case; alpha 1.
    explicit Colour(const std::string& hex);

    void setColour(float r_, float g_, float b_, float a_);
    // A preset (Type); other numbers change nothing.
    void setColourType(int type);

    // R<<24 | G<<16 | B<<8 | A, each channel value·255 + 0.5 truncated to 8 bits.
    int getIntRepresentation() const;
    void setIntRepresentation(int value);
    // Four unsigned bytes R, G, B, A, as getIntRepresentation rounds them.
    void writeBinary(BinaryFile& file) const;
    void readBinary(BinaryFile& file);

    // Hue in 0..1; red, green and blue from it, not clamped.
    void setHSV(float h, float s, float v, float alpha);
    float getHue() const;
    float getSaturation() const;
    float getBrightness() const;

    // Component-wise product, clamped.
    Colour operator*(const Colour& other) const;
    bool operator==(const Colour& other) const;
    bool operator!=(const Colour& other) const { return !(*this == other); }

private:
    void getHSV(double& h, double& s, double& v) const;
};

} // namespace DOZE

#endif
